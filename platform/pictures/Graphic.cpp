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
    FMasked = QImage();
    FStretched = QImage();
    FStretchedSize = QSize();
}

const QImage &TGraphic::Masked() const
{
    if (FMasked.isNull() && !FImage.isNull()) {
        QImage masked = FImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        const QRgb key = masked.pixel(0, masked.height() - 1);
        for (int y = 0; y < masked.height(); ++y) {
            auto *row = reinterpret_cast<QRgb *>(masked.scanLine(y));
            for (int x = 0; x < masked.width(); ++x) {
                if (row[x] == key)
                    row[x] = 0;
            }
        }
        FMasked = std::move(masked);
    }
    return FMasked;
}

const QImage &TGraphic::Stretched(QSize size, bool transparent) const
{
    if (FStretched.isNull() || FStretchedSize != size || FStretchedTransparent != transparent) {
        const QImage &source = transparent ? Masked() : FImage;
        // Nearest pixel keeps the colours exact, so a masked colour stays masked;
        // 32-bit pixels blit onto the screen's surface without conversion.
        FStretched = source.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                         .convertToFormat(transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        FStretchedSize = size;
        FStretchedTransparent = transparent;
    }
    return FStretched;
}
