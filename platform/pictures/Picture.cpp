/*
 * Loads a picture file into a graphic chosen by the file's extension and keeps the drawing made
 * from it for a box. Both loaders end in SetGraphic, which drops the old drawing before calling
 * OnChange, so a listener that repaints gets the new picture. InBox then updates the drawing to
 * the layout asked for.
 */
#include "platform/pictures/Picture.h"

#include "platform/pictures/Bitmap.h"
#include "platform/base/Exception.h"
#include "platform/pictures/JPEGImage.h"
#include "platform/pictures/PictureFile.h"

#include <QFileInfo>

namespace {

std::shared_ptr<TGraphic> GraphicForFile(const QString &fileName)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    if (extension == QLatin1String("bmp"))
        return std::make_shared<TBitmap>();
    if (extension == QLatin1String("jpg") || extension == QLatin1String("jpeg"))
        return std::make_shared<TJPEGImage>();
    throw EInvalidGraphic(QStringLiteral("Unknown picture file extension (.%1)").arg(extension));
}

} // namespace

void TPicture::LoadFromFile(const QString &fileName)
{
    // Loaded aside first: if this throws, the old picture stays and OnChange is not called.
    std::shared_ptr<TGraphic> graphic = GraphicForFile(fileName);
    graphic->LoadFromFile(fileName);
    SetGraphic(std::move(graphic));
}

void TPicture::LoadBuiltIn(const QString &fileName)
{
    std::shared_ptr<TGraphic> graphic = GraphicForFile(fileName);
    graphic->LoadFromDataWhenNeeded(ReadPictureFile(fileName));
    SetGraphic(std::move(graphic));
}

void TPicture::SetGraphic(std::shared_ptr<TGraphic> graphic)
{
    FGraphic = std::move(graphic);
    // The old picture's copy goes now, not at the next paint.
    FInBox = TPictureInBox();
    if (OnChange)
        OnChange();
}

const TPictureInBox &TPicture::InBox(const PictureLayout &layout) const
{
    // Needs a graphic already set, since FGraphic is dereferenced here.
    FInBox.Update(*FGraphic, layout);
    return FInBox;
}
