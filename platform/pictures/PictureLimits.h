#pragma once
// How big a picture file may be. A picture box reads its file whole into
// memory, so a file is refused before reading once it holds more than any
// picture we show can need.
#include <cstdint>

// The largest picture file we read: 65 MiB, one mebibyte over the pixels of
// the largest uncompressed bitmap we decode, for its headers and colour table.
inline constexpr int64_t MaxPictureFileSize = int64_t{65} << 20;
