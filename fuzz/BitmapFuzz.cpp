// Any bytes given to TBitmap either decode to a picture within the bound on
// pixels, which every kind of picture box then paints, or fail with
// EInvalidGraphic; nothing else may happen.
#include "platform/pictures/Bitmap.h"
#include "platform/base/Exception.h"
#include "fuzz/PaintEveryWay.h"
#include "platform/pictures/PictureLimits.h"

#include <QtGlobal>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Qt's decoder warns about every bad file; the output would slow the run.
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    auto bitmap = std::make_shared<TBitmap>();
    try {
        bitmap->LoadFromData(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    } catch (const EInvalidGraphic &) {
        return 0;
    }
    if (bitmap->Empty() || !PictureSizeAllowed(bitmap->Width(), bitmap->Height()))
        std::abort();
    PaintEveryWay(bitmap);
    return 0;
}
