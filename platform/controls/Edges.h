#pragma once
// The 1-pixel edge of the classic look: one colour along the top and left,
// another along the right and bottom.
#include "platform/base/Colors.h"
#include <QPainter>
#include <QRect>

inline void DrawEdge(QPainter &painter, const QRect &r, TColor topLeft, TColor bottomRight)
{
    const QColor tl = topLeft.ToQColor();
    const QColor br = bottomRight.ToQColor();
    painter.fillRect(r.left(), r.top(), r.width(), 1, tl);
    painter.fillRect(r.left(), r.top(), 1, r.height(), tl);
    painter.fillRect(r.left(), r.bottom(), r.width(), 1, br);
    painter.fillRect(r.right(), r.top(), 1, r.height(), br);
}
