// Any bytes given to TJPEGImage either decode to a 24-bit picture within the
// size bound or fail with EInvalidGraphic; libjpeg never ends the process.
#include "Exception.h"
#include "JPEGImage.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    TJPEGImage jpeg;
    try {
        jpeg.LoadFromData(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    } catch (const EInvalidGraphic &) {
        return 0;
    }
    if (jpeg.Empty() || jpeg.Width() > MaxPictureSide || jpeg.Height() > MaxPictureSide
        || jpeg.Image().format() != QImage::Format_RGB888)
        std::abort();
    return 0;
}
