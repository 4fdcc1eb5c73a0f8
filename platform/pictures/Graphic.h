#pragma once
// A decoded picture of some file format. Subclasses only decode; the base keeps
// the decoded image and the copies that painting needs, so a paint costs no
// more than a blit once they exist.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The largest width and height of a picture we decode; anything claiming more
// is refused before memory is allocated for it.
inline constexpr int MaxPictureSide = 16384;

class TGraphic {
public:
    virtual ~TGraphic() = default;
    TGraphic(const TGraphic &) = delete;
    TGraphic &operator=(const TGraphic &) = delete;

    int Width() const { return FImage.width(); }
    int Height() const { return FImage.height(); }
    bool Empty() const { return FImage.isNull(); }
    const QImage &Image() const { return FImage; }

    // Both keep the current image when they throw.
    void LoadFromFile(const QString &fileName);
    void LoadFromData(const QByteArray &data);

    // The image with every pixel of the bottom-left pixel's colour made fully
    // transparent; computed on first use.
    const QImage &Masked() const;
    // The image (masked or not) scaled to exactly `size`, each direction by its
    // own factor; the last size asked for is kept, so repeated paints at one
    // size scale once.
    const QImage &Stretched(QSize size, bool transparent) const;

protected:
    TGraphic() = default;
    // Decodes data of the subclass's format or throws EInvalidGraphic.
    virtual QImage Decode(const QByteArray &data) const = 0;

private:
    QImage FImage;
    mutable QImage FMasked;
    mutable QImage FStretched;
    mutable QSize FStretchedSize;
    mutable bool FStretchedTransparent = false;
};
