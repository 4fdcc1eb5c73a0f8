#include "Graphic.h"

#include "PictureFile.h"

void TGraphic::LoadFromFile(const QString &fileName)
{
    LoadFromData(ReadPictureFile(fileName));
}

void TGraphic::LoadFromData(const QByteArray &data)
{
    QImage decoded = Decode(data);
    FImage.swap(decoded);
}
