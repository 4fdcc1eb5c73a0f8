// Any bytes given to TBitmap either decode to a picture within the size bound
// or fail with EInvalidGraphic; nothing else may happen.
#include "Bitmap.h"
#include "Exception.h"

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
    TBitmap bitmap;
    try {
        bitmap.LoadFromData(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)));
    } catch (const EInvalidGraphic &) {
        return 0;
    }
    if (bitmap.Empty() || bitmap.Width() > MaxPictureSide || bitmap.Height() > MaxPictureSide)
        std::abort();
    return 0;
}
