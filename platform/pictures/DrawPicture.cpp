#include "DrawPicture.h"

void DrawPicture(QPainter &painter, const QRect &box, const TPicture &picture, bool stretch, bool center,
                 bool transparent)
{
    if (picture.Empty() || box.isEmpty())
        return;
    const TPictureInBox &shown = picture.InBox({box.size(), stretch, center, transparent});
    if (!shown.Image().isNull())
        painter.drawImage(box.topLeft() + shown.Offset(), shown.Image());
}
