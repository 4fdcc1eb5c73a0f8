// Our icon reader against Qt's own icon plugin: the same pixels for the
// palette depths with their mask and for 32 bits with alpha; 24 bits keep
// their mask, which Qt's plugin drops; nothing for broken files.
#include "platform/application/IconFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

#include <gtest/gtest.h>

namespace {

void Put16(QByteArray &data, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    data.append(bytes, 2);
}

void Put32(QByteArray &data, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    data.append(bytes, 4);
}

// An icon file of one width x height bitmap image of `bits` per pixel, its
// pixels and mask bits drawn from a fixed pattern.
QByteArray MakeIcon(int width, int height, int bits)
{
    // Rows are padded to whole 32-bit words: 13 pixels at 4 bits are 52 bits, so a row takes 8
    // bytes, and its mask row takes 4.
    const int rowBytes = (width * bits + 31) / 32 * 4;
    const int maskRowBytes = (width + 31) / 32 * 4;
    // 4 bits give 16 palette entries; 24 and 32 bits give none, so the pixels follow the header
    // directly.
    const int colours = bits <= 8 ? 1 << bits : 0;
    QByteArray image;
    Put32(image, 40);
    Put32(image, static_cast<quint32>(width));
    // An icon's image header counts the colour rows and the mask rows together, so 16 rows are
    // stored as 32.
    Put32(image, static_cast<quint32>(2 * height));
    Put16(image, 1);
    Put16(image, static_cast<quint16>(bits));
    // Zeros for the rest of the 40-byte header. A zero colour count means the full palette for the
    // depth.
    for (int i = 0; i < 6; ++i)
        Put32(image, 0);
    // Blue is the low byte: entry 1 is blue 53, green 101, red 29. As 53 is odd, no two entries
    // share a blue, so a wrong palette index shows in the pixels.
    for (int i = 0; i < colours; ++i)
        Put32(image, static_cast<quint32>((i * 53 % 256) | (i * 101 % 256) << 8 | (i * 29 % 256) << 16));
    unsigned seed = 7;
    // Unsigned arithmetic wraps, so each call of MakeIcon yields the same bytes.
    const auto next = [&seed] { return static_cast<char>((seed = seed * 1103515245 + 12345) >> 16); };
    // At 32 bits every fourth byte is alpha and is kept opaque; the other bytes come from the
    // pattern.
    for (int i = 0; i < rowBytes * height; ++i)
        image.append(bits == 32 && i % 4 == 3 ? '\xff' : next());
    for (int i = 0; i < maskRowBytes * height; ++i)
        image.append(next());

    QByteArray file;
    Put16(file, 0);
    Put16(file, 1);
    Put16(file, 1);
    file.append(static_cast<char>(width));
    file.append(static_cast<char>(height));
    // The field is one byte, so 256 colours are written as 0, as is the lack of a palette.
    file.append(static_cast<char>(colours == 256 ? 0 : colours));
    file.append('\0');
    Put16(file, 1);
    Put16(file, static_cast<quint16>(bits));
    Put32(file, static_cast<quint32>(image.size()));
    // The image starts right after the 6-byte file header and the one 16-byte directory entry.
    Put32(file, 22);
    return file + image;
}

// Works on its own copy, so the caller's bytes stay as they were. The four bytes from `at` must
// lie inside the data.
QByteArray Patched32(QByteArray data, int at, quint32 value)
{
    qToLittleEndian(value, data.data() + at);
    return data;
}

// The reader opens the buffer itself. The conversion gives the result one fixed format for
// comparing; a failed read stays a null image.
QImage ThroughQtPlugin(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "ico");
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

TEST(IconFile, DecodesEveryDepthAsQtsPluginDoes)
{
    // Widths 13 and 7 end inside a mask byte and need row padding, which the widths that are
    // multiples of 16 don't test.
    const struct {
        int width, height, bits;
    } cases[] = {{32, 32, 4}, {16, 16, 1}, {32, 32, 8}, {48, 48, 32}, {13, 7, 4}, {7, 5, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " at " << c.bits << " bits");
        const QByteArray icon = MakeIcon(c.width, c.height, c.bits);
        const QImage expected = ThroughQtPlugin(icon);
        // Without this, a plugin that is absent or refuses the icon would leave nothing to compare
        // with.
        ASSERT_FALSE(expected.isNull());
        const QList<QImage> images = DecodeIcon(icon);
        ASSERT_EQ(images.size(), 1);
        EXPECT_EQ(images[0].size(), QSize(c.width, c.height));
        EXPECT_EQ(images[0], expected);
    }
}

TEST(IconFile, TwentyFourBitsKeepTheirMask)
{
    // 8 pixels of 3 bytes fill 24 bytes with no padding, and there is no palette: pixels start at
    // 62 and the mask at 62 + 192 = 254.
    const int side = 8, rowBytes = 24, maskAt = 22 + 40 + rowBytes * side;
    const QByteArray icon = MakeIcon(side, side, 24);
    const QList<QImage> images = DecodeIcon(icon);
    ASSERT_EQ(images.size(), 1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const int stored = side - 1 - y; // rows bottom-up
            // Mask rows are 4 bytes long and the leftmost pixel is the highest bit: x = 0 shifts
            // by 7, x = 7 by 0.
            const bool masked = (static_cast<uchar>(icon[maskAt + 4 * stored + x / 8]) >> (7 - x % 8)) & 1;
            const auto *bgr = reinterpret_cast<const uchar *>(icon.constData()) + 22 + 40 + rowBytes * stored + 3 * x;
            // A masked pixel must be zero in all four channels, not just in alpha.
            EXPECT_EQ(images[0].pixel(x, y), masked ? 0u : qRgb(bgr[2], bgr[1], bgr[0])) << x << "," << y;
        }
    }
}

TEST(IconFile, TheProgramIconReadsAsQtsPluginReadsIt)
{
    QFile file(QStringLiteral(BLOCKLAB_SOURCE_DIR "/assets/program_icon.ico"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    const QList<QImage> images = DecodeIcon(data);
    ASSERT_EQ(images.size(), 1);
    EXPECT_EQ(images[0], ThroughQtPlugin(data));
    // Both see-through and solid pixels, so the mask was applied.
    int clear = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            clear += qAlpha(images[0].pixel(x, y)) == 0;
    EXPECT_GT(clear, 0);
    EXPECT_LT(clear, 32 * 32);
    EXPECT_FALSE(ReadIconFile(file.fileName()).isNull());
}

TEST(IconFile, BrokenFilesGiveNothing)
{
    const QByteArray good = MakeIcon(16, 16, 4);
    QByteArray cursor = good;
    cursor[2] = 2; // a cursor file, not an icon
    QByteArray offsetPastEnd = good;
    // The offset goes from 22 to 127. The 296 bytes of the image would then end at 423, in a file
    // of 318.
    offsetPastEnd[18] = '\x7f';
    QByteArray oddDepth = good;
    // Changes the depth in the image header; the directory entry still says 4.
    oddDepth[22 + 14] = 5;
    QByteArray hugeWidth = good;
    // Sets the top byte of the width, making it 0x40000010: still positive as a signed number, but
    // its row size in bits no longer fits 32 bits.
    hugeWidth[22 + 7] = '\x40';
    // The directory entry's size and offset, and the image's header size
    // (where its palette starts) and colour count: unsigned 32-bit fields,
    // which must not turn negative where sizes are 32 bits wide.
    constexpr int sizeAt = 14, offsetAt = 18, headerSizeAt = 22, coloursAt = 22 + 32;
    const struct {
        const char *name;
        QByteArray data;
    } cases[] = {
        {"empty", QByteArray()},
        {"directory cut", good.left(12)},
        {"image cut", good.left(good.size() - 1)},
        {"cursor", cursor},
        {"offset past the end", offsetPastEnd},
        {"5 bits a pixel", oddDepth},
        {"huge width", hugeWidth},
        {"offset 2^31", Patched32(good, offsetAt, 0x80000000u)},
        {"offset 2^32 - 1", Patched32(good, offsetAt, 0xFFFFFFFFu)},
        {"size 2^31", Patched32(good, sizeAt, 0x80000000u)},
        {"size 2^32 - 1", Patched32(good, sizeAt, 0xFFFFFFFFu)},
        {"header size 2^31", Patched32(good, headerSizeAt, 0x80000000u)},
        {"header size 2^32 - 16", Patched32(good, headerSizeAt, 0xFFFFFFF0u)},
        {"colours 2^31", Patched32(good, coloursAt, 0x80000000u)},
        {"colours 2^32 - 1", Patched32(good, coloursAt, 0xFFFFFFFFu)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(DecodeIcon(c.data).isEmpty());
    }
    EXPECT_TRUE(ReadIconFile(QStringLiteral("/nonexistent/icon.ico")).isNull());
}
