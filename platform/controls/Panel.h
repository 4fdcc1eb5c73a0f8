#pragma once
// A container with a window of its own: button face with a raised 1-pixel
// edge, no caption, never a tab stop.
#include "platform/controls/WinControl.h"

class TPanel : public TWinControl {
public:
    explicit TPanel(TWinControl *AParent);
    void PaintWindow(QPainter &painter) override;
};
