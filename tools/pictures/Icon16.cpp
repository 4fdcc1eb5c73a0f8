#include "Icon16.h"

#include "LittleEndian.h"

#include <limits>
#include <stdexcept>

namespace pictures {

namespace {
constexpr int kSide = 32;
constexpr std::uint32_t kDirectorySize = 6 + 16;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kPaletteSize = 16 * 4;
constexpr std::uint32_t kXorRowBytes = kSide / 2; // 4 bits a pixel, already a multiple of 4
constexpr std::uint32_t kAndRowBytes = kSide / 8; // 1 bit a pixel, already a multiple of 4
constexpr std::uint32_t kXorSize = kXorRowBytes * kSide;
constexpr std::uint32_t kAndSize = kAndRowBytes * kSide;

std::uint8_t nearestPaletteIndex(QRgb colour)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < 16; ++i) {
        const QRgb p = kStandardPalette16[static_cast<std::size_t>(i)];
        const int dr = qRed(colour) - qRed(p);
        const int dg = qGreen(colour) - qGreen(p);
        const int db = qBlue(colour) - qBlue(p);
        const int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
        }
    }
    return static_cast<std::uint8_t>(best);
}

bool isTransparent(QRgb pixel) { return qAlpha(pixel) < 128; }
} // namespace

QByteArray encodeIcon16(const QImage &image)
{
    if (image.width() != kSide || image.height() != kSide)
        throw std::invalid_argument("the program icon must be 32 x 32");
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const std::uint32_t imageSize = kInfoHeaderSize + kPaletteSize + kXorSize + kAndSize;

    QByteArray out;
    LittleEndian le(out);

    // ICONDIR and its one ICONDIRENTRY.
    le.u16(0); // reserved
    le.u16(1); // icon
    le.u16(1); // one image
    le.u8(kSide);
    le.u8(kSide);
    le.u8(16); // colours
    le.u8(0);  // reserved
    le.u16(1); // planes
    le.u16(4); // bits per pixel
    le.u32(imageSize);
    le.u32(kDirectorySize);

    // BITMAPINFOHEADER: the height counts the XOR image and the AND mask.
    le.u32(kInfoHeaderSize);
    le.i32(kSide);
    le.i32(2 * kSide);
    le.u16(1);
    le.u16(4);
    le.u32(0); // BI_RGB
    le.u32(kXorSize + kAndSize);
    le.i32(0);
    le.i32(0);
    le.u32(0);
    le.u32(0);

    for (const QRgb colour : kStandardPalette16) {
        le.u8(static_cast<std::uint8_t>(qBlue(colour)));
        le.u8(static_cast<std::uint8_t>(qGreen(colour)));
        le.u8(static_cast<std::uint8_t>(qRed(colour)));
        le.u8(0);
    }

    // XOR image, bottom-up, two pixels a byte, the left one in the high nibble;
    // transparent pixels are black so that the AND mask alone decides them.
    for (int y = kSide - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < kSide; x += 2) {
            const auto index = [&](int at) -> std::uint8_t {
                return isTransparent(row[at]) ? 0 : nearestPaletteIndex(row[at]);
            };
            le.u8(static_cast<std::uint8_t>((index(x) << 4) | index(x + 1)));
        }
    }

    // AND mask, bottom-up, a set bit marks a transparent pixel, leftmost pixel in the high bit.
    for (int y = kSide - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < kSide; x += 8) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (isTransparent(row[x + bit]))
                    bits |= static_cast<std::uint8_t>(0x80 >> bit);
            le.u8(bits);
        }
    }
    return out;
}

} // namespace pictures
