#include "platform/application/IconFile.h"
#include <QFile>
#include <QPixmap>
#include <QtEndian>

#include <cstdint>

namespace {

// Offsets and sizes are worked out in 64 bits: header fields are unsigned
// 32-bit values, which a 32-bit qsizetype would turn negative past 2^31.
constexpr int64_t DirectoryHeader = 6;
constexpr int64_t DirectoryEntry = 16;
constexpr int64_t BitmapInfoHeader = 40;
// Far beyond any icon; refuses sizes that would overflow the arithmetic.
constexpr int LargestSide = 1024;

quint16 Le16(const QByteArray &data, int64_t at)
{
    return qFromLittleEndian<quint16>(data.constData() + at);
}

quint32 Le32(const QByteArray &data, int64_t at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// Rows of bitmaps are padded to whole 32-bit words.
int64_t RowBytes(int width, int bits)
{
    return (int64_t{width} * bits + 31) / 32 * 4;
}

// One image stored as a bitmap without its file header: the colour (XOR)
// image of twice the icon's height in the header, then the AND mask, both
// bottom-up. A set mask bit makes the pixel transparent.
QImage DecodeBitmapImage(const QByteArray &image)
{
    if (image.size() < BitmapInfoHeader || Le32(image, 0) < BitmapInfoHeader)
        return {};
    const qint32 width = static_cast<qint32>(Le32(image, 4));
    const qint32 height = static_cast<qint32>(Le32(image, 8)) / 2;
    const int bits = Le16(image, 14);
    if (width <= 0 || height <= 0 || width > LargestSide || height > LargestSide || Le32(image, 16) != 0)
        return {};
    if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32)
        return {};
    const int64_t paletteAt = Le32(image, 0);
    const int64_t colours = bits <= 8 ? (Le32(image, 32) ? int64_t{Le32(image, 32)} : int64_t{1} << bits) : 0;
    if (colours > (int64_t{1} << bits))
        return {};
    const int64_t pixelsAt = paletteAt + 4 * colours;
    const int64_t maskAt = pixelsAt + RowBytes(width, bits) * height;
    const int64_t end = maskAt + RowBytes(width, 1) * height;
    if (end > image.size())
        return {};

    const auto *bytes = reinterpret_cast<const uchar *>(image.constData());
    QImage out(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        const uchar *row = bytes + pixelsAt + RowBytes(width, bits) * (height - 1 - y);
        const uchar *mask = bytes + maskAt + RowBytes(width, 1) * (height - 1 - y);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x) {
            QRgb colour = 0;
            if (bits <= 8) {
                const int shift = 8 - bits - (x * bits) % 8;
                const int index = (row[x * bits / 8] >> shift) & ((1 << bits) - 1);
                if (index < colours) {
                    const uchar *entry = bytes + paletteAt + 4 * index;
                    colour = qRgb(entry[2], entry[1], entry[0]);
                } else {
                    colour = qRgb(0, 0, 0);
                }
            } else {
                const uchar *pixel = row + x * bits / 8;
                colour = qRgba(pixel[2], pixel[1], pixel[0], bits == 32 ? pixel[3] : 255);
            }
            // 32-bit pixels bring their own alpha; the mask serves older systems.
            const bool masked = bits != 32 && ((mask[x / 8] >> (7 - x % 8)) & 1);
            line[x] = masked ? 0 : colour;
        }
    }
    return out;
}

} // namespace

QList<QImage> DecodeIcon(const QByteArray &data)
{
    if (data.size() < DirectoryHeader || Le16(data, 0) != 0 || Le16(data, 2) != 1)
        return {};
    const int count = Le16(data, 4);
    if (data.size() < DirectoryHeader + DirectoryEntry * count)
        return {};
    QList<QImage> images;
    for (int i = 0; i < count; ++i) {
        const int64_t entry = DirectoryHeader + DirectoryEntry * i;
        const int64_t size = Le32(data, entry + 8);
        const int64_t offset = Le32(data, entry + 12);
        if (offset > data.size() || size > data.size() - offset)
            return {};
        // Both within the data, so they fit in qsizetype.
        const QByteArray image = data.mid(static_cast<qsizetype>(offset), static_cast<qsizetype>(size));
        QImage decoded = image.startsWith("\x89PNG") ? QImage::fromData(image, "PNG") : DecodeBitmapImage(image);
        if (decoded.isNull())
            return {};
        images.append(decoded);
    }
    return images;
}

QIcon ReadIconFile(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QIcon icon;
    for (const QImage &image : DecodeIcon(file.readAll()))
        icon.addPixmap(QPixmap::fromImage(image));
    return icon;
}
