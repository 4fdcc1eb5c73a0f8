#pragma once
// A decoded picture of some file format. Subclasses only decode; the base keeps
// the decoded image, the one full-size copy of the picture. What a picture box
// paints is made from it by the box (PictureInBox.h).
#include <QByteArray>
#include <QImage>
#include <QString>

class TGraphic {
public:
    virtual ~TGraphic() = default;
    TGraphic(const TGraphic &) = delete;
    TGraphic &operator=(const TGraphic &) = delete;

    int Width() const { return Decoded().width(); }
    int Height() const { return Decoded().height(); }
    bool Empty() const { return Decoded().isNull(); }
    const QImage &Image() const { return Decoded(); }

    // Both keep the current image when they throw.
    void LoadFromFile(const QString &fileName);
    void LoadFromData(const QByteArray &data);
    // Keeps the data and decodes it once, when the picture is first asked
    // for: for pictures built into the program, whose data the build checks.
    // Should that decoding fail all the same, the picture is empty.
    void LoadFromDataWhenNeeded(QByteArray data);

protected:
    TGraphic() = default;
    // Decodes data of the subclass's format or throws EInvalidGraphic; a
    // picture over MaxPicturePixels (PictureLimits.h) is refused as too large.
    virtual QImage Decode(const QByteArray &data) const = 0;

private:
    const QImage &Decoded() const;

    mutable QImage FImage;
    mutable QByteArray FPending;
};
