/*
 * Measures and draws UTF-8 text with the glyph table. TextWidth and DrawText share EachGlyph,
 * which decodes each character and looks it up, so a measured width matches the pen's travel when
 * drawn.
 */
#include "tools/pack/render/Lettering.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace packrender {

// The binary search relies on the face's glyphs being sorted by code point.
const Glyph *FindGlyph(const Face &face, char32_t codePoint)
{
    const Glyph *end = face.glyphs + face.count;
    const Glyph *found =
        std::lower_bound(face.glyphs, end, codePoint, [](const Glyph &g, char32_t c) { return g.codePoint < c; });
    return found != end && found->codePoint == codePoint ? found : nullptr;
}

namespace {

// Calls letter(glyph) for each character; the texts lettered are the
// pack's names and numbers, which the reader has checked to be UTF-8.
template <typename Letter> void EachGlyph(const Face &face, std::string_view utf8, Letter letter)
{
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        // The mask keeps the lead byte's payload bits: 0x1f for two bytes, 0x0f for three, 0x07
        // for four. Each following byte then adds six bits.
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < utf8.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]) & 0x3f);
        i += static_cast<std::size_t>(length);
        const Glyph *glyph = FindGlyph(face, c);
        // Thrown in mid-text, so DrawText may already have inked the characters before the missing
        // one.
        if (!glyph)
            throw std::invalid_argument("no glyph for U+" + std::to_string(static_cast<unsigned long>(c)));
        letter(*glyph);
    }
}

} // namespace

int TextWidth(const Face &face, std::string_view utf8)
{
    int width = 0;
    EachGlyph(face, utf8, [&](const Glyph &glyph) { width += glyph.advance; });
    return width;
}

void DrawText(GreyCanvas &canvas, const Face &face, Point pen, std::string_view utf8)
{
    EachGlyph(face, utf8, [&](const Glyph &glyph) {
        canvas.Letter(face, glyph, pen);
        // The pen is a by-value parameter captured by reference, so it advances between glyphs
        // without moving the caller's point.
        pen.x += glyph.advance;
    });
}

} // namespace packrender
