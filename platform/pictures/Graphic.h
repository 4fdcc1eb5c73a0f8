#pragma once
// A decoded picture of some file format. Subclasses only decode; the base keeps
// the decoded image, the one full-size copy of the picture. What a picture box
// paints is made from it by the box (PictureInBox.h).
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>

class TGraphic {
public:
    virtual ~TGraphic() = default;
    TGraphic(const TGraphic &) = delete;
    TGraphic &operator=(const TGraphic &) = delete;

    int Width() const { return Size().width(); }
    int Height() const { return Size().height(); }
    bool Empty() const { return Size().isEmpty(); }
    const QImage &Image() const { return Decoded(); }

    // Both keep the current image when they throw.
    void LoadFromFile(const QString &fileName);
    void LoadFromData(const QByteArray &data);
    // Keeps the data and decodes it when the picture is first asked for:
    // for pictures built into the program, whose data the build checks.
    // Should that decoding fail all the same, the picture is empty.
    void LoadFromDataWhenNeeded(QByteArray data);

    // A picture built into the program lets go of its decoded pixels, for a
    // box whose drawing is kept elsewhere: it decodes its data again when
    // next drawn, and its size stays known meanwhile. Any other picture keeps
    // its pixels, which it could not get back.
    void ReleaseDecoded();
    // Whether the decoded pixels are in memory.
    bool HoldsPixels() const { return !FImage.isNull(); }

protected:
    TGraphic() = default;
    // Decodes data of the subclass's format or throws EInvalidGraphic; a
    // picture over MaxPicturePixels (PictureLimits.h) is refused as too large.
    virtual QImage Decode(const QByteArray &data) const = 0;

private:
    const QImage &Decoded() const;
    QSize Size() const;

    mutable QImage FImage;
    // The data of a picture built into the program, kept to decode again.
    QByteArray FBuiltIn;
    mutable bool FBuiltInDecoded = false; // FImage is what FBuiltIn decodes to
    mutable std::optional<QSize> FBuiltInSize;
};
