#include "Bitmap.h"

#include "BitmapHeader.h"

QImage TBitmap::Decode(const QByteArray &data) const
{
    CheckBitmapHeader(data);
    QImage image;
    if (!image.loadFromData(data, "BMP"))
        ThrowInvalidBitmap();
    return image.convertToFormat(QImage::Format_RGB32);
}
