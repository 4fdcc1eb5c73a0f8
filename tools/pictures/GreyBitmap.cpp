/*
 * Flattens a picture into one grey byte per pixel, top row first without row padding, and passes
 * that to packrender's function of the same name.
 */
#include "tools/pictures/GreyBitmap.h"

#include "tools/pack/render/GreyBitmap.h"

#include <vector>

namespace pictures {

QByteArray EncodeGreyBitmap(const QImage &image)
{
    // The fixed 32-bit layout is what lets the loop read each scan line as QRgb.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint8_t> grey;
    grey.reserve(static_cast<std::size_t>(rgb.width()) * static_cast<std::size_t>(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            grey.push_back(static_cast<std::uint8_t>(qGray(row[x])));
    }
    const std::vector<std::uint8_t> bytes = packrender::EncodeGreyBitmap(rgb.width(), rgb.height(), grey);
    // This constructor copies the bytes, so the result outlives the local vector.
    return QByteArray(reinterpret_cast<const char *>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

} // namespace pictures
