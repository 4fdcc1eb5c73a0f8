#pragma once
// Windows bitmap writer for grey pictures: 8 bits per pixel, a 256-entry
// palette whose entry i is grey level i, uncompressed rows stored bottom-up,
// 96 dpi. The scheme pictures and the program's placeholder are written so.
#include <cstdint>
#include <vector>

namespace packrender {

// grey: width x height levels, top row first.
std::vector<std::uint8_t> EncodeGreyBitmap(int width, int height, const std::vector<std::uint8_t> &grey);

} // namespace packrender
