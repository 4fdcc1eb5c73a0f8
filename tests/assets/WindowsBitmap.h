#pragma once
// The header fields and pixels of an uncompressed Windows bitmap file,
// read straight from its bytes.
#include "tests/assets/AssetBytes.h"


namespace asset_bytes {

struct WindowsBitmap {
    explicit WindowsBitmap(Bytes fileBytes) : bytes(std::move(fileBytes)) {}

    Bytes bytes;

    bool hasSignature() const { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }
    std::uint32_t declaredFileSize() const { return le32(bytes, 2); }
    std::uint32_t pixelOffset() const { return le32(bytes, 10); }
    std::uint32_t infoHeaderSize() const { return le32(bytes, 14); }
    std::int32_t width() const { return le32s(bytes, 18); }
    std::int32_t height() const { return le32s(bytes, 22); } // positive: bottom-up
    std::uint16_t planes() const { return le16(bytes, 26); }
    std::uint16_t bitsPerPixel() const { return le16(bytes, 28); }
    std::uint32_t compression() const { return le32(bytes, 30); }
    std::int32_t pixelsPerMetreX() const { return le32s(bytes, 38); }
    std::int32_t pixelsPerMetreY() const { return le32s(bytes, 42); }
    std::uint32_t coloursUsed() const { return le32(bytes, 46); }

    std::size_t rowStride() const
    {
        return (static_cast<std::size_t>(width()) * bitsPerPixel() / 8 + 3) & ~std::size_t(3);
    }
    // Palette entry as stored: blue, green, red, reserved.
    std::uint32_t paletteEntry(int index) const { return le32(bytes, 14 + infoHeaderSize() + 4 * static_cast<std::size_t>(index)); }

    struct Rgb {
        int r, g, b;
        bool isWhite() const { return r == 255 && g == 255 && b == 255; }
        bool isDark() const { return r + g + b < 3 * 96; }
    };

    // A pixel, x from the left and y from the top of the picture; 8-bit
    // pictures through their palette, 24-bit ones stored blue, green, red.
    Rgb pixel(int x, int y) const
    {
        const std::size_t row = static_cast<std::size_t>(height() - 1 - y);
        const std::size_t at = pixelOffset() + row * rowStride();
        if (bitsPerPixel() == 8) {
            const std::uint32_t e = paletteEntry(bytes.at(at + static_cast<std::size_t>(x)));
            return {static_cast<int>(e >> 16 & 0xff), static_cast<int>(e >> 8 & 0xff), static_cast<int>(e & 0xff)};
        }
        const std::size_t p = at + 3 * static_cast<std::size_t>(x);
        return {bytes.at(p + 2), bytes.at(p + 1), bytes.at(p)};
    }
};

} // namespace asset_bytes
