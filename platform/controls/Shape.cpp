#include "platform/controls/Shape.h"
#include "platform/controls/Edges.h"
#include <QPainter>

void TShape::Paint(QPainter &Canvas)
{
    Canvas.fillRect(0, 0, Width(), Height(), clWhite.ToQColor());
    // The outline as four 1-pixel fills: a stroked rectangle costs far more.
    DrawEdge(Canvas, QRect(0, 0, Width(), Height()), clBlack, clBlack);
}
