#include "Graphic.h"

#include "Exception.h"
#include "PictureFile.h"

#include <utility>

void TGraphic::LoadFromFile(const QString &fileName)
{
    LoadFromData(ReadPictureFile(fileName));
}

void TGraphic::LoadFromData(const QByteArray &data)
{
    QImage decoded = Decode(data);
    FImage.swap(decoded);
    FPending.clear();
}

void TGraphic::LoadFromDataWhenNeeded(QByteArray data)
{
    FImage = QImage();
    FPending = std::move(data);
}

const QImage &TGraphic::Decoded() const
{
    if (!FPending.isEmpty()) {
        const QByteArray data = std::exchange(FPending, QByteArray());
        try {
            FImage = Decode(data);
        } catch (const EInvalidGraphic &) {
            FImage = QImage();
        }
    }
    return FImage;
}
