#include "Shape.h"
#include <QPainter>

void TShape::Paint(QPainter &Canvas)
{
    Canvas.fillRect(0, 0, Width(), Height(), clWhite.ToQColor());
    Canvas.setPen(clBlack.ToQColor());
    Canvas.setBrush(Qt::NoBrush);
    Canvas.drawRect(0, 0, Width() - 1, Height() - 1);
}
