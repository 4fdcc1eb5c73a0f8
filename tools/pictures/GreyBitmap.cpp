#include "GreyBitmap.h"

#include "LittleEndian.h"

namespace pictures {

namespace {
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteSize = 256 * 4;
constexpr std::int32_t kPixelsPerMetreAt96Dpi = 3780;
} // namespace

QByteArray encodeGreyBitmap(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3u) & ~3u;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height);
    const std::uint32_t dataOffset = kFileHeaderSize + kInfoHeaderSize + kPaletteSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(dataOffset + pixelBytes));
    LittleEndian le(out);

    le.u8('B');
    le.u8('M');
    le.u32(dataOffset + pixelBytes);
    le.u32(0); // reserved
    le.u32(dataOffset);

    le.u32(kInfoHeaderSize);
    le.i32(width);
    le.i32(height); // positive: bottom-up
    le.u16(1);      // planes
    le.u16(8);      // bits per pixel
    le.u32(0);      // BI_RGB
    le.u32(pixelBytes);
    le.i32(kPixelsPerMetreAt96Dpi);
    le.i32(kPixelsPerMetreAt96Dpi);
    le.u32(256); // colours used
    le.u32(0);   // all colours important

    for (int level = 0; level < 256; ++level) {
        const auto g = static_cast<std::uint8_t>(level);
        le.u8(g);
        le.u8(g);
        le.u8(g);
        le.u8(0);
    }

    for (int y = height - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            le.u8(static_cast<std::uint8_t>(qGray(row[x])));
        for (std::uint32_t pad = static_cast<std::uint32_t>(width); pad < stride; ++pad)
            le.u8(0);
    }
    return out;
}

} // namespace pictures
