#pragma once
// Text in the glyph table's faces: UTF-8 strings measured and drawn with
// whole-pixel advances.
#include "tools/pack/render/GreyCanvas.h"

#include <string>
#include <string_view>

namespace packrender {

// The minus sign (U+2212) that pictures letter, never a hyphen.
inline const std::string Minus = "\u2212";

// The pixels from the pen to the end of the last advance.
int TextWidth(const Face &face, std::string_view utf8);
// Draws the text with its baseline starting at the pen.
void DrawText(GreyCanvas &canvas, const Face &face, Point pen, std::string_view utf8);

} // namespace packrender
