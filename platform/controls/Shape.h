#pragma once
// A rectangle filled with white and outlined by a black 1-pixel line along its
// outer edge.
#include "platform/controls/GraphicControl.h"

class TShape : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint(QPainter &Canvas) override;
    bool Opaque() const override { return true; }
};
