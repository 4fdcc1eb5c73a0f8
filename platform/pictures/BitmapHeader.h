#pragma once
// Checks of a Windows bitmap file's headers, made before the data reaches a
// decoder, so a damaged or hostile file is refused before anything is
// allocated for it.
#include <QByteArray>

// Throws EInvalidGraphic("Bitmap image is not valid") unless the data starts
// with a bitmap file header and an info header of a kind we decode, with sane
// dimensions, a colour table and pixel offset inside the data and, for
// uncompressed pixels, all rows present; a picture over MaxPicturePixels
// (PictureLimits.h) fails as too large, naming its size. Never reads past the
// end of data.
void CheckBitmapHeader(const QByteArray &data);

[[noreturn]] void ThrowInvalidBitmap();
