#pragma once
// Windows bitmap writer for grey pictures: 8 bits per pixel, a 256-entry
// palette whose entry i is grey level i, uncompressed rows stored bottom-up,
// 96 dpi, through the scheme renderer's writer.
#include <QByteArray>
#include <QImage>

namespace pictures {

// Takes any QImage; each pixel becomes its grey level (qGray).
QByteArray EncodeGreyBitmap(const QImage &image);

} // namespace pictures
