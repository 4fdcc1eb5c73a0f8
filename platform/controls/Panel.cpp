/*
 * Fills only what opaque children leave bare, then draws the edge over that fill; the panel's
 * handle takes no keyboard focus.
 */
#include "platform/controls/Panel.h"
#include "platform/controls/ControlHost.h"
#include "platform/controls/Edges.h"

TPanel::TPanel(TWinControl *AParent) : TWinControl(AParent, new ControlHost(*this))
{
    SetTabStop(false);
}

void TPanel::PaintWindow(QPainter &painter)
{
    const QRect r(0, 0, Width(), Height());
    const QColor face = clBtnFace.ToQColor();
    for (const QRect &part : FaceLeftBare(r))
        painter.fillRect(part, face);
    DrawEdge(painter, r, clBtnHighlight, clBtnShadow);
}
