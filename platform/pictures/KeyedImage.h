#pragma once
// An image made for a key and kept while the key stays the same: what is
// drawn often and changes seldom is made once per key and blitted. A new key
// lets the old image go before the new one is made, so the two are never
// held together.
#include <QImage>
#include <optional>

template <typename Key>
class TKeyedImage {
public:
    // Makes the image with `make` unless it was made for this very key;
    // whether it did. Should `make` throw, nothing is kept.
    template <typename Make>
    bool Update(const Key &key, Make &&make)
    {
        if (FKey == key)
            return false;
        FKey.reset();
        FImage = QImage();
        FImage = make();
        FKey = key;
        return true;
    }

    // The image last made, null before the first.
    const QImage &Image() const { return FImage; }
    // For drawing into it in place.
    QImage &Image() { return FImage; }

private:
    std::optional<Key> FKey;
    QImage FImage;
};
