#include "platform/pictures/PictureInBox.h"

#include <QPainter>
#include <QRect>

namespace {

// The colour of the bottom-left pixel as the converted copy holds it. Read
// through a one-pixel conversion, so an index past a short colour table gets
// the colour the conversion gives it, not pixel()'s.
QRgb TransparentColour(const QImage &picture)
{
    return picture.copy(0, picture.height() - 1, 1, 1)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied)
        .pixel(0, 0);
}

// Nearest-pixel scaling copies source pixels unchanged, so clearing the
// colour after scaling clears exactly the pixels that had it.
void ClearColour(QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] == colour)
                row[x] = 0;
        }
    }
}

// A 24-bit picture drawn stretched into 32-bit pixels gets the same pixels
// as scaling it and converting the result, without the scaled 24-bit copy in
// between, which at the background's size is over a megabyte and a third of
// the time.
void DrawStretched(QPainter &painter, const QRect &box, const QImage &picture)
{
    painter.drawImage(box, picture);
}

// The picture stretched to `box` in `format`.
QImage Stretched(const QImage &picture, const QSize &box, QImage::Format format)
{
    if (picture.format() != QImage::Format_RGB888)
        return picture.scaled(box, Qt::IgnoreAspectRatio, Qt::FastTransformation).convertToFormat(format);
    QImage stretched(box, format);
    if (stretched.isNull())
        return stretched;
    QPainter painter(&stretched);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    DrawStretched(painter, QRect(QPoint(0, 0), box), picture);
    return stretched;
}

} // namespace

void TPictureInBox::Update(const TGraphic &graphic, const PictureLayout &layout)
{
    const QImage &picture = graphic.Image();
    FImage.Update({picture.cacheKey(), layout}, [&] {
        FOffset = QPoint();
        FStretchAtDraw = false;
        FBox = layout.box;
        if (picture.isNull() || layout.box.isEmpty())
            return QImage();
        if (layout.stretch && !layout.transparent && picture.format() == QImage::Format_RGB888) {
            FStretchAtDraw = true;
            return QImage();
        }
        const QImage::Format format = layout.transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
        QImage shown;
        if (layout.stretch) {
            shown = Stretched(picture, layout.box, format);
        } else {
            // C++ division truncates towards zero, as the placement wants.
            const QPoint at = layout.center ? QPoint((layout.box.width() - picture.width()) / 2,
                                                     (layout.box.height() - picture.height()) / 2)
                                            : QPoint(0, 0);
            const QRect part = QRect(at, picture.size()) & QRect(QPoint(0, 0), layout.box);
            if (part.isEmpty())
                return QImage();
            shown = picture.copy(part.translated(-at)).convertToFormat(format);
            FOffset = part.topLeft();
        }
        if (layout.transparent)
            ClearColour(shown, TransparentColour(picture));
        return shown;
    });
}

void TPictureInBox::Draw(QPainter &painter, const QPoint &box, const QImage &picture) const
{
    if (FStretchAtDraw)
        DrawStretched(painter, QRect(box, FBox), picture);
    else if (!FImage.Image().isNull())
        painter.drawImage(box + FOffset, FImage.Image());
}
