#pragma once
// A control without a window of its own: its parent paints it, in the order
// the controls were created, below every child that has a window.
#include "Control.h"

class QPainter;

class TGraphicControl : public TControl {
public:
    using TControl::TControl;

    // Paints in the control's own coordinates, clipped to its rectangle.
    virtual void Paint(QPainter &Canvas) = 0;
};
