/*
 * Holds a picture either decoded at once or as encoded bytes, which a non-empty FBuiltIn marks and
 * Decoded turns into pixels at the first request.
 */
#include "platform/pictures/Graphic.h"

#include "platform/base/Exception.h"
#include "platform/pictures/PictureFile.h"

#include <utility>

void TGraphic::LoadFromFile(const QString &fileName)
{
    LoadFromData(ReadPictureFile(fileName));
}

void TGraphic::LoadFromData(const QByteArray &data)
{
    QImage decoded = Decode(data);
    FImage.swap(decoded);
    FBuiltIn.clear();
    FBuiltInSize.reset();
}

void TGraphic::LoadFromDataWhenNeeded(QByteArray data)
{
    FImage = QImage();
    FBuiltIn = std::move(data);
    FBuiltInDecoded = false;
    FBuiltInSize.reset();
}

void TGraphic::ReleaseDecoded()
{
    if (FBuiltIn.isEmpty() || !FBuiltInDecoded)
        return;
    FImage = QImage();
    FBuiltInDecoded = false;
}

const QImage &TGraphic::Decoded() const
{
    if (!FBuiltIn.isEmpty() && !FBuiltInDecoded) {
        try {
            FImage = Decode(FBuiltIn);
        } catch (const EInvalidGraphic &) {
            FImage = QImage();
        }
        // Set after a failure too, so bad data is not decoded again at each request.
        FBuiltInDecoded = true;
        FBuiltInSize = FImage.size();
    }
    return FImage;
}

QSize TGraphic::Size() const
{
    // After ReleaseDecoded the remembered size answers without decoding again.
    if (!FBuiltInDecoded && FBuiltInSize)
        return *FBuiltInSize;
    return Decoded().size();
}
