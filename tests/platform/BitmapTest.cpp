/*
 * Checks that TBitmap decodes BMP data to the right pixels, refuses damaged data and holds to a
 * limit on pixels. The data is made in memory, and Patched overwrites single header fields to
 * spoil it. The tables hold functions and not bytes, so a picture is built only when its own test
 * runs, which matters for the largest ones. Refused data must raise EInvalidGraphic and leave the
 * bitmap as it was: the damage tests start from a loaded picture, the size tests from an empty
 * one.
 */
#include "platform/pictures/Bitmap.h"
#include "platform/base/Exception.h"
#include "tests/platform/PictureFixtures.h"
#include "platform/pictures/PictureLimits.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The sizes are asserted first, so that pixel() is never asked for a point outside either image.
// pixel() gives a colour and not a palette index, so images of different formats can be compared.
// A failed assertion leaves only this function, and the caller goes on.
void ExpectSamePixels(const QImage &actual, const QImage &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
}

TEST(Bitmap, DecodesEightBitPaletteAndTwentyFourBitFiles)
{
    // Both widths need padding, as BMP rows fill up to a multiple of four bytes: 177 one-byte
    // pixels take 180 bytes, and 33 three-byte pixels take 99 and fill 100.
    const QImage images[] = {LineDrawing(177, 116, 255, 96), CoordinatePattern(33, 7)};
    for (const QImage &image : images) {
        TBitmap bitmap;
        bitmap.LoadFromData(WriteBmp(image));
        EXPECT_EQ(bitmap.Width(), image.width());
        EXPECT_EQ(bitmap.Height(), image.height());
        ExpectSamePixels(bitmap.Image(), image);
    }
}

TEST(Bitmap, NegativeHeightMeansTopDownRows)
{
    const QImage image = CoordinatePattern(5, 4);
    QByteArray data = WriteBmp(image);
    // Byte 22 holds the signed height, and -4 is written as 0xFFFFFFFC. Only the header changes:
    // the rows stay stored bottom first and are now read as top first, so the picture comes out
    // upside down.
    PutLE(data, 22, static_cast<uint32_t>(-image.height()), 4);
    TBitmap bitmap;
    bitmap.LoadFromData(data);
    // Qt 6.9 names the flip flipped() and 6.11 deprecates mirrored(), which
    // older Qt alone has.
#if QT_VERSION >= QT_VERSION_CHECK(6, 9, 0)
    ExpectSamePixels(bitmap.Image(), image.flipped(Qt::Vertical));
#else
    ExpectSamePixels(bitmap.Image(), image.mirrored(false, true));
#endif
}

struct Damage {
    const char *name;
    std::function<QByteArray()> make;
};

QByteArray Valid8()
{
    return WriteBmp(LineDrawing(20, 10, 255, 0));
}

QByteArray Valid24()
{
    return WriteBmp(CoordinatePattern(20, 10));
}

// Works on its own copy of the data. The value is written lowest byte first and the length stays
// the same.
QByteArray Patched(QByteArray data, int at, uint32_t value, int bytes)
{
    PutLE(data, at, value, bytes);
    return data;
}

// Offsets count from the start of the file: the file header takes 14 bytes and the info header 40,
// so pixels can't begin before byte 54, and 20 lies inside the headers. In "last row missing" a
// row of 20 pixels is exactly 60 bytes with no padding, so the byte cut off belongs to a pixel.
// "not BM" writes the two letters in reverse, and 257 colours is one more than a byte can index.
const Damage Damages[] = {
    {"empty", [] { return QByteArray(); }},
    {"one byte", [] { return QByteArray("B"); }},
    {"not BM", [] { return Patched(Valid24(), 0, 'M' | 'B' << 8, 2); }},
    {"text", [] { return QByteArray("hello, this is not a picture at all"); }},
    {"file header only", [] { return Valid24().left(14); }},
    {"info header cut", [] { return Valid24().left(30); }},
    {"palette cut", [] { return Valid8().left(14 + 40 + 100); }},
    {"last row missing", [] { return Valid24().chopped(1); }},
    {"pixel offset past the end", [] { return Patched(Valid24(), 10, 1u << 30, 4); }},
    // Unsigned 32-bit fields past 2^31, which must not turn negative where
    // sizes are 32 bits wide.
    {"pixel offset 2^31", [] { return Patched(Valid24(), 10, 0x80000000u, 4); }},
    {"pixel offset 2^32 - 1", [] { return Patched(Valid24(), 10, 0xFFFFFFFFu, 4); }},
    {"info header size 2^32 - 1", [] { return Patched(Valid24(), 14, 0xFFFFFFFFu, 4); }},
    {"colours 2^31", [] { return Patched(Valid8(), 46, 0x80000000u, 4); }},
    {"colours 2^32 - 1", [] { return Patched(Valid8(), 46, 0xFFFFFFFFu, 4); }},
    {"pixel offset inside the headers", [] { return Patched(Valid24(), 10, 20, 4); }},
    {"unknown info header size", [] { return Patched(Valid24(), 14, 64, 4); }},
    {"width zero", [] { return Patched(Valid24(), 18, 0, 4); }},
    {"width negative", [] { return Patched(Valid24(), 18, static_cast<uint32_t>(-20), 4); }},
    {"height zero", [] { return Patched(Valid24(), 22, 0, 4); }},
    {"planes two", [] { return Patched(Valid24(), 26, 2, 2); }},
    {"bit count seven", [] { return Patched(Valid24(), 28, 7, 2); }},
    {"run-length with 24 bits", [] { return Patched(Valid24(), 30, 1, 4); }},
    {"unknown compression", [] { return Patched(Valid24(), 30, 9, 4); }},
    {"more colours than 8 bits hold", [] { return Patched(Valid8(), 46, 257, 4); }},
};

class BitmapDamage : public testing::TestWithParam<Damage> {};

TEST_P(BitmapDamage, FailsAsInvalidAndKeepsThePreviousImage)
{
    const QImage previous = CoordinatePattern(3, 2);
    TBitmap bitmap;
    bitmap.LoadFromData(WriteBmp(previous));
    try {
        bitmap.LoadFromData(GetParam().make());
        // FAIL() returns from the test and throws nothing, so the handler below doesn't catch it.
        FAIL() << "no exception";
    } catch (const EInvalidGraphic &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Bitmap image is not valid"));
    }
    // The first picture must survive the failed load whole, so a load may not change the bitmap
    // before the new data has proved good.
    ExpectSamePixels(bitmap.Image(), previous);
}

// gtest allows no spaces or signs in a test's name, so the rows' names go through TestName.
INSTANTIATE_TEST_SUITE_P(Table, BitmapDamage, testing::ValuesIn(Damages),
                         [](const auto &row) { return TestName(row.param.name); });

// Pictures at and past our bound on pixels. What is within it decodes (Qt's
// own allocation limit lies above it); what is past it fails saying so, at
// the header, before anything is allocated, whether its rows are there or not.
struct SizeCase {
    const char *name;
    std::function<QByteArray()> make;
    QSize size;           // decoded size when it loads
    const char *tooLarge; // otherwise the "w x h" the failure names
};

// A picture one pixel high and as long as the bound allows.
constexpr int Strip = static_cast<int>(MaxPicturePixels);

// The limit is 4096 x 4096 = 16777216 pixels, and a picture of exactly that many loads. One more
// column makes 16781312. In the strip that is one pixel over, a row of one 24-bit pixel takes 4
// bytes with its padding, hence the factor of 4. The product of the largest sides is near 2^62,
// far past 32 bits.
const SizeCase Sizes[] = {
    {"largest square, 24 bits", [] { return GreyBmp(4096, 4096, 0x5A); }, {4096, 4096}, nullptr},
    {"strip as long as the bound", [] { return GreyBmp(Strip, 1, 0x5A); }, {Strip, 1}, nullptr},
    {"run-length claiming the largest square", [] { return RunLengthBomb(4096, 4096, 3, 9); }, {4096, 4096},
     nullptr},
    {"one column over, 24 bits", [] { return GreyBmp(4097, 4096, 0x5A); }, {}, "4097 x 4096"},
    {"strip one pixel over, header only", [] { return BmpHeaders(1, Strip + 1, 24, 0, {}, int64_t{Strip + 1} * 4); },
     {}, "1 x 16777217"},
    {"8192 x 8192, 24 bits, header only", [] { return BmpHeaders(8192, 8192, 24, 0, {}, 8192 * 8192 * 3); }, {},
     "8192 x 8192"},
    {"run-length claiming 8192 x 8192", [] { return RunLengthBomb(8192, 8192, 3, 9); }, {}, "8192 x 8192"},
    // Top-down rows: the magnitude of INT32_MIN is held without overflow.
    {"height INT32_MIN", [] { return Patched(Valid24(), 22, 0x80000000u, 4); }, {}, "20 x 2147483648"},
    {"largest 32-bit sides", [] { return Patched(Patched(Valid24(), 18, 0x7FFFFFFF, 4), 22, 0x7FFFFFFF, 4); }, {},
     "2147483647 x 2147483647"},
};

class BitmapSize : public testing::TestWithParam<SizeCase> {};

TEST_P(BitmapSize, DecodesWithinTheBoundAndNamesTheSizePastIt)
{
    TBitmap bitmap;
    const SizeCase &c = GetParam();
    // A null tooLarge marks a picture that must load; only its size is checked, not its pixels.
    if (!c.tooLarge) {
        bitmap.LoadFromData(c.make());
        EXPECT_EQ(QSize(bitmap.Width(), bitmap.Height()), c.size);
        return;
    }
    try {
        bitmap.LoadFromData(c.make());
        FAIL() << "no exception";
    } catch (const EInvalidGraphic &e) {
        // The message gives the size as the header claims it, with a negative height shown by its
        // magnitude.
        EXPECT_EQ(e.Message(), QStringLiteral("Bitmap image is too large: %1 pixels, over the limit of 16777216 pixels")
                                   .arg(QLatin1String(c.tooLarge)));
    }
    // The bitmap held nothing before, and a refused picture must not leave a size or part of an
    // image behind.
    EXPECT_TRUE(bitmap.Empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BitmapSize, testing::ValuesIn(Sizes),
                         [](const auto &row) { return TestName(row.param.name); });

} // namespace
