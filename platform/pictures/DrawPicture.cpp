/*
 * Fits the picture to the box's size and draws it from the box's top left corner.
 */
#include "platform/pictures/DrawPicture.h"

void DrawPicture(QPainter &painter, const QRect &box, const TPicture &picture, bool stretch, bool center,
                 bool transparent)
{
    if (picture.Empty() || box.isEmpty())
        return;
    picture.InBox({box.size(), stretch, center, transparent}).Draw(painter, box.topLeft(), picture.Graphic()->Image());
}
