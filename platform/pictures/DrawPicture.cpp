#include "DrawPicture.h"

void DrawPicture(QPainter &painter, const QRect &box, const TPicture &picture, bool stretch, bool center,
                 bool transparent)
{
    if (picture.Empty() || box.isEmpty())
        return;
    const TGraphic &graphic = *picture.Graphic();
    if (stretch) {
        painter.drawImage(box.topLeft(), graphic.Stretched(box.size(), transparent));
        return;
    }
    const QImage &image = transparent ? graphic.Masked() : graphic.Image();
    // C++ division truncates towards zero, as the placement wants.
    const QPoint offset = center ? QPoint((box.width() - image.width()) / 2, (box.height() - image.height()) / 2)
                                 : QPoint(0, 0);
    const QRect placed(box.topLeft() + offset, image.size());
    const QRect shown = placed & box;
    if (shown.isEmpty())
        return;
    painter.drawImage(shown.topLeft(), image, shown.translated(-placed.topLeft()));
}
