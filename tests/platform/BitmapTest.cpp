#include "Bitmap.h"
#include "Exception.h"
#include "PictureFixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

void ExpectSamePixels(const QImage &actual, const QImage &expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            ASSERT_EQ(actual.pixel(x, y), expected.pixel(x, y)) << "at " << x << ", " << y;
}

TEST(Bitmap, DecodesEightBitPaletteAndTwentyFourBitFiles)
{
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
    PutLE(data, 22, static_cast<uint32_t>(-image.height()), 4);
    TBitmap bitmap;
    bitmap.LoadFromData(data);
    ExpectSamePixels(bitmap.Image(), image.mirrored(false, true));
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

QByteArray Patched(QByteArray data, int at, uint32_t value, int bytes)
{
    PutLE(data, at, value, bytes);
    return data;
}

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
    {"pixel offset inside the headers", [] { return Patched(Valid24(), 10, 20, 4); }},
    {"unknown info header size", [] { return Patched(Valid24(), 14, 64, 4); }},
    {"width zero", [] { return Patched(Valid24(), 18, 0, 4); }},
    {"width negative", [] { return Patched(Valid24(), 18, static_cast<uint32_t>(-20), 4); }},
    {"height zero", [] { return Patched(Valid24(), 22, 0, 4); }},
    {"height INT32_MIN", [] { return Patched(Valid24(), 22, 0x80000000u, 4); }},
    {"width beyond the bound", [] { return Patched(Valid24(), 18, MaxPictureSide + 1, 4); }},
    {"height beyond the bound", [] { return Patched(Valid24(), 22, MaxPictureSide + 1, 4); }},
    // A few bytes of run-length data may claim the largest size we accept.
    {"run-length at the bound with no runs",
     [] { return Patched(Patched(Patched(Valid8(), 30, 1, 4), 18, MaxPictureSide, 4), 22, MaxPictureSide, 4); }},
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
        FAIL() << "no exception";
    } catch (const EInvalidGraphic &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Bitmap image is not valid"));
    }
    ExpectSamePixels(bitmap.Image(), previous);
}

INSTANTIATE_TEST_SUITE_P(Table, BitmapDamage, testing::ValuesIn(Damages),
                         [](const auto &row) { return TestName(row.param.name); });

} // namespace
