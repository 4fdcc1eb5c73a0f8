#pragma once
// Baseline JPEG writer with the JFIF fields under our control: JFIF 1.01,
// YCbCr with colour subsampled 2 x 2, density 300 dots per inch.
#include <QByteArray>
#include <QImage>

namespace pictures {

// Throws std::runtime_error when libjpeg reports an error.
QByteArray EncodeJfif(const QImage &image, int quality);

// The encoding whose size comes nearest to targetBytes over qualities 1 to 100.
QByteArray EncodeJfifNearSize(const QImage &image, qsizetype targetBytes);

} // namespace pictures
