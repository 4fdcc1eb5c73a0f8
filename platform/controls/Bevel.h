#pragma once
// A lowered frame of 1-pixel lines: shadow at the top and left, highlight at
// the right and bottom. Its inside is left unpainted.
#include "platform/controls/GraphicControl.h"

class TBevel : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void Paint(QPainter &Canvas) override;
};
