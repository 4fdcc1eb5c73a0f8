#pragma once
// Windows icon file writer: one 32 x 32 image in the 16 colours of the
// standard Windows palette, with an AND mask for transparency.
#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <array>

namespace pictures {

// The standard 16-colour Windows palette, in its index order.
inline constexpr std::array<QRgb, 16> StandardPalette16 = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255),
};

// Takes a 32 x 32 image with alpha: a pixel with alpha below 128 is
// transparent, every other pixel takes the nearest palette colour.
// Throws std::invalid_argument for any other size.
QByteArray EncodeIcon16(const QImage &image);

} // namespace pictures
