/*
 * Draws the edge along the outline of the control's full size.
 */
#include "platform/controls/Bevel.h"
#include "platform/controls/Edges.h"

void TBevel::Paint(QPainter &Canvas)
{
    DrawEdge(Canvas, QRect(0, 0, Width(), Height()), clBtnShadow, clBtnHighlight);
}
