#include "platform/controls/KeptFace.h"
#include <QPainter>

void TKeptFace::Update(const QSize &size, qreal ratio, const PaintPart &paint)
{
    const bool made = FImage.Update({size, ratio}, [&] {
        // The format of a window's buffer on an ordinary screen: copied onto
        // it without conversion.
        QImage image(size * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        return image;
    });
    if (made)
        FStale = QRect(QPoint(0, 0), size);
    FStale &= QRect(QPoint(0, 0), size);
    if (FStale.isEmpty() || FImage.Image().isNull())
        return;
    QPainter painter(&FImage.Image());
    // One rectangle at a time: clipped to a whole region, Qt clips fills and
    // glyphs span by span.
    for (const QRect &part : FStale) {
        painter.setClipRect(part);
        paint(painter, part);
    }
    FStale = QRegion();
}

void TKeptFace::CopyTo(QPainter &surface) const
{
    // The whole image under the clip: a source rectangle would take Qt's
    // general path through its thread pool, several times slower.
    surface.drawImage(QPoint(0, 0), FImage.Image());
}
