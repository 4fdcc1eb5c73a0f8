#include "tools/pictures/Icon16.h"

#include "tools/pictures/LittleEndian.h"

#include <limits>
#include <stdexcept>

namespace pictures {

namespace {
constexpr int Side = 32;
constexpr std::uint32_t DirectorySize = 6 + 16;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t PaletteSize = 16 * 4;
constexpr std::uint32_t XorRowBytes = Side / 2; // 4 bits a pixel, already a multiple of 4
constexpr std::uint32_t AndRowBytes = Side / 8; // 1 bit a pixel, already a multiple of 4
constexpr std::uint32_t XorSize = XorRowBytes * Side;
constexpr std::uint32_t AndSize = AndRowBytes * Side;

std::uint8_t NearestPaletteIndex(QRgb colour)
{
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < 16; ++i) {
        const QRgb p = StandardPalette16[static_cast<std::size_t>(i)];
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

bool IsTransparent(QRgb pixel) { return qAlpha(pixel) < 128; }
} // namespace

QByteArray EncodeIcon16(const QImage &image)
{
    if (image.width() != Side || image.height() != Side)
        throw std::invalid_argument("the program icon must be 32 x 32");
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    const std::uint32_t imageSize = InfoHeaderSize + PaletteSize + XorSize + AndSize;

    QByteArray out;
    LittleEndian le(out);

    // ICONDIR and its one ICONDIRENTRY.
    le.U16(0); // reserved
    le.U16(1); // icon
    le.U16(1); // one image
    le.U8(Side);
    le.U8(Side);
    le.U8(16); // colours
    le.U8(0);  // reserved
    le.U16(1); // planes
    le.U16(4); // bits per pixel
    le.U32(imageSize);
    le.U32(DirectorySize);

    // BITMAPINFOHEADER: the height counts the XOR image and the AND mask.
    le.U32(InfoHeaderSize);
    le.I32(Side);
    le.I32(2 * Side);
    le.U16(1);
    le.U16(4);
    le.U32(0); // BI_RGB
    le.U32(XorSize + AndSize);
    le.I32(0);
    le.I32(0);
    le.U32(0);
    le.U32(0);

    for (const QRgb colour : StandardPalette16) {
        le.U8(static_cast<std::uint8_t>(qBlue(colour)));
        le.U8(static_cast<std::uint8_t>(qGreen(colour)));
        le.U8(static_cast<std::uint8_t>(qRed(colour)));
        le.U8(0);
    }

    // XOR image, bottom-up, two pixels a byte, the left one in the high nibble;
    // transparent pixels are black so that the AND mask alone decides them.
    for (int y = Side - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < Side; x += 2) {
            const auto index = [&](int at) -> std::uint8_t {
                return IsTransparent(row[at]) ? 0 : NearestPaletteIndex(row[at]);
            };
            le.U8(static_cast<std::uint8_t>((index(x) << 4) | index(x + 1)));
        }
    }

    // AND mask, bottom-up, a set bit marks a transparent pixel, leftmost pixel in the high bit.
    for (int y = Side - 1; y >= 0; --y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < Side; x += 8) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit)
                if (IsTransparent(row[x + bit]))
                    bits |= static_cast<std::uint8_t>(0x80 >> bit);
            le.U8(bits);
        }
    }
    return out;
}

} // namespace pictures
