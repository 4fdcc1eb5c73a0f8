// Any bytes given to TJPEGImage either decode to a 24-bit picture within the
// bound on pixels, which every kind of picture box then paints, or fail with
// EInvalidGraphic; libjpeg never ends the process.
#include "platform/base/Exception.h"
#include "platform/pictures/JPEGImage.h"
#include "fuzz/PaintEveryWay.h"
#include "platform/pictures/PictureLimits.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto jpeg = std::make_shared<TJPEGImage>();
    try {
        jpeg->LoadFromData(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    } catch (const EInvalidGraphic &) {
        return 0;
    }
    if (jpeg->Empty() || !PictureSizeAllowed(jpeg->Width(), jpeg->Height())
        || jpeg->Image().format() != QImage::Format_RGB888)
        std::abort();
    PaintEveryWay(jpeg);
    return 0;
}
