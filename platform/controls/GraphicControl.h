#pragma once
// A control without a window of its own: its parent paints it, in the order
// the controls were created, below every child that has a window.
#include "platform/controls/Control.h"
#include <QAccessible>

class QPainter;

class TGraphicControl : public TControl {
public:
    using TControl::TControl;
    ~TGraphicControl() override;

    // Paints in the control's own coordinates, clipped to its rectangle.
    virtual void Paint(QPainter &Canvas) = 0;
    // Whether Paint covers every pixel of the control's rectangle with
    // opaque colour, whatever lies beneath.
    virtual bool Opaque() const { return false; }
    // Its parent now keeps what it painted (a kept face): what it can make
    // again for its next painting may go.
    virtual void PaintingKept() {}

    TGraphicControl *AsGraphic() override { return this; }

    // What the control is to a screen reader; NoRole keeps it out of sight.
    virtual QAccessible::Role AccessibleRole() const { return QAccessible::NoRole; }
    // Made on first request and kept while the control lives.
    QAccessibleInterface *AccessibleInterface();

protected:
    void CaptionChanged() override;

private:
    QAccessible::Id FAccessibleId = 0;
};
