/*
 * Serialises a grey raster into an uncompressed 8-bit Windows bitmap held in memory.
 * EncodeGreyBitmap works out the sizes first, because the headers state them ahead of the data,
 * then appends headers, palette and rows strictly in file order through LittleEndian.
 */
#include "tools/pack/render/GreyBitmap.h"

#include <cstddef>

namespace packrender {

namespace {
constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint32_t PaletteSize = 256 * 4;
constexpr std::uint32_t PixelsPerMetreAt96Dpi = 3780;

// Splits values by shifts, so the host's byte order never reaches the file. It keeps a reference
// to the vector, which must outlive it.
class LittleEndian {
public:
    explicit LittleEndian(std::vector<std::uint8_t> &out) : FOut(out) {}
    void U8(std::uint32_t v) { FOut.push_back(static_cast<std::uint8_t>(v)); }
    void U16(std::uint32_t v)
    {
        U8(v & 0xff);
        U8(v >> 8 & 0xff);
    }
    void U32(std::uint32_t v)
    {
        U16(v & 0xffff);
        U16(v >> 16);
    }

private:
    std::vector<std::uint8_t> &FOut;
};
} // namespace

std::vector<std::uint8_t> EncodeGreyBitmap(int width, int height, const std::vector<std::uint8_t> &grey)
{
    const auto w = static_cast<std::uint32_t>(width);
    const auto h = static_cast<std::uint32_t>(height);
    // The format pads rows to a multiple of 4 bytes: a width of 5 gives (5 + 3) & ~3 = 8, while 8
    // stays 8.
    const std::uint32_t stride = (w + 3u) & ~3u;
    const std::uint32_t pixelBytes = stride * h;
    const std::uint32_t dataOffset = FileHeaderSize + InfoHeaderSize + PaletteSize;

    std::vector<std::uint8_t> out;
    out.reserve(dataOffset + pixelBytes);
    LittleEndian le(out);
    le.U8('B');
    le.U8('M');
    le.U32(dataOffset + pixelBytes);
    le.U32(0); // reserved
    le.U32(dataOffset);

    le.U32(InfoHeaderSize);
    le.U32(w);
    le.U32(h); // positive: bottom-up
    le.U16(1); // planes
    le.U16(8); // bits per pixel
    le.U32(0); // BI_RGB
    le.U32(pixelBytes);
    le.U32(PixelsPerMetreAt96Dpi);
    le.U32(PixelsPerMetreAt96Dpi);
    le.U32(256); // colours used
    le.U32(0);   // all colours important
    for (std::uint32_t level = 0; level < 256; ++level) {
        le.U8(level);
        le.U8(level);
        le.U8(level);
        le.U8(0);
    }
    // The test reads y before decrementing it, so the body sees h - 1 down to 0 and the unsigned
    // counter ends the loop cleanly, even for a height of 0.
    for (std::uint32_t y = h; y-- > 0;) {
        const std::size_t row = static_cast<std::size_t>(y) * w;
        out.insert(out.end(), grey.begin() + static_cast<std::ptrdiff_t>(row),
                   grey.begin() + static_cast<std::ptrdiff_t>(row + w));
        out.resize(out.size() + (stride - w), 0);
    }
    return out;
}

} // namespace packrender
