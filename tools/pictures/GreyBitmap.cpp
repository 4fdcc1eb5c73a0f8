/*
 * Builds the whole bitmap file in memory, in file order: file header, info header, palette, then
 * pixel rows. The sizes are worked out first because the headers, written before the pixels, must
 * state them.
 */
#include "tools/pictures/GreyBitmap.h"

#include "tools/pictures/LittleEndian.h"

namespace pictures {

namespace {
constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t PaletteSize = 256 * 4;
constexpr std::int32_t PixelsPerMetreAt96Dpi = 3780;
} // namespace

QByteArray EncodeGreyBitmap(const QImage &image)
{
    // Gives every row 32-bit pixels, which the QRgb cast in the row loop depends on.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // Rows are padded to a multiple of 4 bytes: width 5 gives (5 + 3) & ~3 = 8, so three zero
    // bytes follow each row.
    const std::uint32_t stride = (static_cast<std::uint32_t>(width) + 3u) & ~3u;
    const std::uint32_t pixelBytes = stride * static_cast<std::uint32_t>(height);
    const std::uint32_t dataOffset = FileHeaderSize + InfoHeaderSize + PaletteSize;

    QByteArray out;
    out.reserve(static_cast<qsizetype>(dataOffset + pixelBytes));
    LittleEndian le(out);

    le.U8('B');
    le.U8('M');
    le.U32(dataOffset + pixelBytes);
    le.U32(0); // reserved
    le.U32(dataOffset);

    le.U32(InfoHeaderSize);
    le.I32(width);
    le.I32(height); // positive: bottom-up
    le.U16(1);      // planes
    le.U16(8);      // bits per pixel
    le.U32(0);      // BI_RGB
    le.U32(pixelBytes);
    le.I32(PixelsPerMetreAt96Dpi);
    le.I32(PixelsPerMetreAt96Dpi);
    le.U32(256); // colours used
    le.U32(0);   // all colours important

    // Each entry is blue, green, red and a zero byte. As entry i is grey i, a pixel's grey level
    // serves directly as its index.
    for (int level = 0; level < 256; ++level) {
        const auto g = static_cast<std::uint8_t>(level);
        le.U8(g);
        le.U8(g);
        le.U8(g);
        le.U8(0);
    }

    // The last image row goes first, to match the positive height in the header.
    for (int y = height - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x)
            le.U8(static_cast<std::uint8_t>(qGray(row[x])));
        for (std::uint32_t pad = static_cast<std::uint32_t>(width); pad < stride; ++pad)
            le.U8(0);
    }
    return out;
}

} // namespace pictures
