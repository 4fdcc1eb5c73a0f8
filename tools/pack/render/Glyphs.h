#pragma once
// The lettering's glyphs: coverage boxes rasterised once from Liberation Sans
// (tools/glyphs writes GlyphTable.cpp), so that text needs no font at run time.
#include <cstddef>
#include <cstdint>

namespace packrender {

struct Glyph {
    char32_t codePoint;
    std::int16_t advance;  // pixels to the next pen position
    std::int8_t left, top; // the box's top-left from the pen on the baseline
    std::uint8_t width, height;
    std::uint32_t offset; // the box's first byte in Face::coverage
};

struct Face {
    int pixels;
    int capHeight;
    const Glyph *glyphs; // ordered by code point
    std::size_t count;
    const std::uint8_t *coverage;
};

const Face &TextFace();     // 12 px: signal names, captions, signs
const Face &ExponentFace(); // 9 px: the -1 of an inverse, the variant's number

// The glyph of a code point, or nullptr when the table has none.
const Glyph *FindGlyph(const Face &face, char32_t codePoint);

} // namespace packrender
