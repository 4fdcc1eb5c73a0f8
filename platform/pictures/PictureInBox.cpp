#include "PictureInBox.h"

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

} // namespace

void TPictureInBox::Update(const TGraphic &graphic, const PictureLayout &layout)
{
    const QImage &picture = graphic.Image();
    if (picture.cacheKey() == FSourceKey && layout == FLayout)
        return;
    FSourceKey = picture.cacheKey();
    FLayout = layout;
    FImage = QImage();
    FOffset = QPoint();
    if (picture.isNull() || layout.box.isEmpty())
        return;

    QImage part;
    if (layout.stretch) {
        part = picture.scaled(layout.box, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    } else {
        // C++ division truncates towards zero, as the placement wants.
        const QPoint at = layout.center ? QPoint((layout.box.width() - picture.width()) / 2,
                                                 (layout.box.height() - picture.height()) / 2)
                                        : QPoint(0, 0);
        const QRect shown = QRect(at, picture.size()) & QRect(QPoint(0, 0), layout.box);
        if (shown.isEmpty())
            return;
        part = picture.copy(shown.translated(-at));
        FOffset = shown.topLeft();
    }
    if (!layout.transparent) {
        FImage = part.convertToFormat(QImage::Format_RGB32);
        return;
    }
    FImage = part.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ClearColour(FImage, TransparentColour(picture));
}
