/*
 * Decides whether a picture's sides stay within the pixel bound and builds the EInvalidGraphic
 * failure for one that does not.
 */
#include "platform/pictures/PictureLimits.h"

#include "platform/base/Exception.h"

// Width must not be zero, as it divides. At width 4096 the quotient is 4096, so height 4097 is
// refused.
bool PictureSizeAllowed(int64_t width, int64_t height)
{
    // Each side alone may reach the bound; divided, the product cannot overflow.
    return width <= MaxPicturePixels && height <= MaxPicturePixels / width;
}

void ThrowPictureTooLarge(const char *kind, int64_t width, int64_t height)
{
    throw EInvalidGraphic(QStringLiteral("%1 image is too large: %2 x %3 pixels, over the limit of %4 pixels")
                              .arg(QLatin1String(kind))
                              .arg(width)
                              .arg(height)
                              .arg(MaxPicturePixels));
}
