/*
 * Checks the JPEG picture class on sound, damaged and oversized data. Small pictures of four flat
 * colours are encoded in memory, then loaded whole, cut short, with one byte changed, or with a
 * frame header that claims another size. A load that fails must throw EInvalidGraphic and leave
 * the object as it was, so a picture loaded earlier is looked at again after the failure.
 */
#include "platform/base/Exception.h"
#include "platform/pictures/JPEGImage.h"
#include "tests/platform/PictureFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Four flat quarters: JPEG keeps flat areas close to their colour.
QImage Quarters(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, x < width / 2 ? (y < height / 2 ? qRgb(200, 30, 30) : qRgb(30, 200, 30))
                                               : (y < height / 2 ? qRgb(30, 30, 200) : qRgb(220, 220, 60)));
    return image;
}

// Sum of the differences in red, green and blue; alpha is ignored. (200, 30, 30) against (196, 33,
// 30) gives 7.
int ColourDistance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

TEST(JPEGImage, DecodesAtFullSizeIn24BitColour)
{
    const QImage original = Quarters(80, 60);
    TJPEGImage jpeg;
    jpeg.LoadFromData(WriteJpeg(original, 95));
    ASSERT_EQ(jpeg.Width(), 80);
    ASSERT_EQ(jpeg.Height(), 60);
    EXPECT_EQ(jpeg.Image().format(), QImage::Format_RGB888);
    // One point well inside each quarter, away from the borders where compression mixes colours,
    // and the last pixel of the last row.
    for (const QPoint at : {QPoint(10, 10), QPoint(70, 10), QPoint(10, 50), QPoint(70, 50), QPoint(79, 59)})
        EXPECT_LT(ColourDistance(jpeg.Image().pixel(at), original.pixel(at)), 24) << at.x() << ", " << at.y();
}

struct BadJpeg {
    const char *name;
    QByteArray data;
};

std::vector<BadJpeg> BadJpegs()
{
    const QByteArray good = WriteJpeg(Quarters(64, 48), 90);
    return {
        {"empty", QByteArray()},
        {"start of image only", good.left(2)},
        {"header cut", good.left(40)},
        {"scan cut in half", good.left(good.size() / 2)},
        {"scan cut before its end marker", good.left(good.size() - 2 - 64)},
        {"bitmap bytes", WriteBmp(Quarters(4, 4))},
        {"garbage after the start marker", QByteArray("\xFF\xD8") + QByteArray(300, '\x55')},
    };
}

TEST(JPEGImage, BadDataFailsAsInvalidAndKeepsThePreviousImage)
{
    const QImage previous = Quarters(16, 16);
    for (const BadJpeg &bad : BadJpegs()) {
        TJPEGImage jpeg;
        jpeg.LoadFromData(WriteJpeg(previous, 90));
        // Compression loses detail, so the later comparison needs the decoded picture, not the one
        // that was encoded.
        const QImage before = jpeg.Image();
        EXPECT_THROW(jpeg.LoadFromData(bad.data), EInvalidGraphic) << bad.name;
        EXPECT_EQ(jpeg.Image(), before) << bad.name;
    }
}

TEST(JPEGImage, FlippedBytesInTheScanNeverCrash)
{
    // Damage inside entropy-coded data may decode to a wrong picture or fail;
    // either way the size stays the stated one.
    const QByteArray good = WriteJpeg(Quarters(64, 48), 90);
    for (qsizetype at = 200; at < good.size() - 2; at += 13) {
        QByteArray damaged = good;
        // The exclusive or with a nonzero value changes every byte it meets: 0x00 becomes 0x5A.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5A);
        // A new object each time, so that being empty after a failure shows nothing half decoded
        // was kept.
        TJPEGImage jpeg;
        try {
            jpeg.LoadFromData(damaged);
            EXPECT_EQ(jpeg.Image().size(), QSize(64, 48));
        } catch (const EInvalidGraphic &) {
            EXPECT_TRUE(jpeg.Empty());
        }
    }
}

// A small JPEG whose frame header claims another size; its scan is for the
// small one, so it fails if it gets as far as decoding.
QByteArray ClaimingSize(int width, int height)
{
    QByteArray data = WriteJpeg(Quarters(16, 16), 90);
    // Finds the baseline frame marker. Two length bytes and one precision byte follow it, then
    // height before width, high byte first: 4097 goes in as 0x10, 0x01.
    const qsizetype frame = data.indexOf(QByteArray("\xFF\xC0", 2));
    data[frame + 5] = static_cast<char>(height >> 8);
    data[frame + 6] = static_cast<char>(height & 0xFF);
    data[frame + 7] = static_cast<char>(width >> 8);
    data[frame + 8] = static_cast<char>(width & 0xFF);
    return data;
}

TEST(JPEGImage, DecodesWithinTheBoundOnPixelsAndNamesTheSizePastIt)
{
    // 4096 x 4096 is exactly the 16777216 pixels allowed; the first case below is one row more.
    QImage largest(4096, 4096, QImage::Format_RGB32);
    largest.fill(qRgb(40, 30, 120));
    TJPEGImage jpeg;
    jpeg.LoadFromData(WriteJpeg(largest, 75));
    EXPECT_EQ(jpeg.Image().size(), QSize(4096, 4096));

    struct Case {
        int width;
        int height;
    } const over[] = {{4096, 4097}, {8192, 8192}, {65500, 1000}};
    for (const Case &c : over) {
        try {
            jpeg.LoadFromData(ClaimingSize(c.width, c.height));
            ADD_FAILURE() << "no exception for " << c.width << " x " << c.height;
        } catch (const EInvalidGraphic &e) {
            // The small scan would fail with the same exception type, so only the message proves
            // that the size was refused.
            EXPECT_EQ(e.Message(), QStringLiteral("JPEG image is too large: %1 x %2 pixels, over the limit of "
                                                  "16777216 pixels")
                                       .arg(c.width)
                                       .arg(c.height));
        }
    }
    // The refused loads left the large picture in place.
    EXPECT_EQ(jpeg.Image().size(), QSize(4096, 4096));
}

} // namespace
