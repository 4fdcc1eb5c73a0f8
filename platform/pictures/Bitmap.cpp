#include "platform/pictures/Bitmap.h"

#include "platform/pictures/BitmapHeader.h"

namespace {

// Pixels may name entries past a short colour table; Qt would make them
// transparent in one conversion and black in another. They are black, every
// way the picture is drawn.
void FillColourTable(QImage &image)
{
    QList<QRgb> table = image.colorTable();
    const qsizetype entries = qsizetype{1} << image.depth();
    if (table.size() < entries) {
        table.resize(entries, qRgb(0, 0, 0));
        image.setColorTable(table);
    }
}

} // namespace

QImage TBitmap::Decode(const QByteArray &data) const
{
    CheckBitmapHeader(data);
    QImage image;
    if (!image.loadFromData(data, "BMP"))
        ThrowInvalidBitmap();
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono) {
        FillColourTable(image);
        return image;
    }
    return image.convertToFormat(QImage::Format_RGB32);
}
