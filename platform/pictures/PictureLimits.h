#pragma once
// How big a picture may be: one bound on its pixels for every format, checked
// on the headers before anything is allocated for the picture, and the size
// of file that follows from it.
//
// What a picture costs within the bound: its decoded copy, at most 4 bytes a
// pixel (64 MiB), shared by the boxes that show it; each picture box adds one
// copy no larger than the box (see PictureInBox.h). While it loads, the file's
// bytes (at most MaxPictureFileSize) are held too, and Qt's bitmap decoder may
// hold a second decoded copy; a progressive JPEG needs up to 6 bytes a pixel
// more for its coefficients. The bound keeps the largest bitmap below Qt's
// own image allocation limit (128 MB in Qt 6.4), so every picture we accept
// is one Qt decodes.
#include <QString>

#include <cstdint>

// At most 4096 x 4096 pixels' worth, in any shape.
inline constexpr int64_t MaxPicturePixels = int64_t{4096} * 4096;

// The largest picture file we read: the pixels of the largest uncompressed
// 32-bit bitmap, and one mebibyte for its headers and colour table: 65 MiB.
inline constexpr int64_t MaxPictureFileSize = MaxPicturePixels * 4 + (int64_t{1} << 20);

// Whether a picture of width x height pixels (both positive) is within the bound.
bool PictureSizeAllowed(int64_t width, int64_t height);

// The failure of a picture over the bound; kind is "Bitmap" or "JPEG".
[[noreturn]] void ThrowPictureTooLarge(const char *kind, int64_t width, int64_t height);
