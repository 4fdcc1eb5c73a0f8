// The ten scheme pictures beside the program: uncompressed bottom-up Windows
// bitmaps that fit the 303 x 191 picture box, dark lines on a white ground
// whose bottom-left pixel is white, so that the white field shows through.
#include "tests/assets/WindowsBitmap.h"

#include <gtest/gtest.h>

using namespace asset_bytes;

namespace {

// The file is read while the fixture is being constructed, before a test body runs, and again for
// each test and file name, so no test sees bytes that another has touched.
class SchemePicture : public ::testing::TestWithParam<const char *> {
protected:
    const WindowsBitmap bmp{readSourceFile(std::string("examples/") + GetParam())};
};

} // namespace

TEST_P(SchemePicture, IsAnUncompressedBottomUpBitmapThatFitsTheBox)
{
    ASSERT_TRUE(bmp.hasSignature());
    EXPECT_EQ(bmp.declaredFileSize(), bmp.bytes.size());
    EXPECT_EQ(bmp.infoHeaderSize(), 40u);
    EXPECT_EQ(bmp.planes(), 1);
    EXPECT_TRUE(bmp.bitsPerPixel() == 8 || bmp.bitsPerPixel() == 24) << bmp.bitsPerPixel();
    EXPECT_EQ(bmp.compression(), 0u);
    EXPECT_GT(bmp.width(), 0);
    EXPECT_LE(bmp.width(), 303);
    EXPECT_GT(bmp.height(), 0); // bottom-up
    EXPECT_LE(bmp.height(), 191);
    // Headers and rows must fill the file to its last byte. Rows are padded to four bytes: at 303
    // pixels wide, an 8-bit row takes 304 bytes and a 24-bit one 912.
    EXPECT_EQ(bmp.pixelOffset() + bmp.rowStride() * static_cast<std::size_t>(bmp.height()),
              bmp.bytes.size());
}

TEST_P(SchemePicture, DarkDrawingOnWhiteWithWhiteBottomLeftPixel)
{
    ASSERT_GE(bmp.pixelOffset() + bmp.rowStride() * static_cast<std::size_t>(bmp.height()),
              bmp.bytes.size());
    // Pixels count y from the top, so height - 1 is the bottom row, which is the first one stored.
    EXPECT_TRUE(bmp.pixel(0, bmp.height() - 1).isWhite());
    int white = 0, dark = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x) {
            const auto p = bmp.pixel(x, y);
            // A bool adds 0 or 1. A grey whose channels sum to 288 or more, yet is not pure white,
            // counts in neither total.
            white += p.isWhite();
            dark += p.isDark();
        }
    EXPECT_GT(dark, 500);
    EXPECT_GT(white, bmp.width() * bmp.height() * 3 / 4);
}

INSTANTIATE_TEST_SUITE_P(AllTen, SchemePicture,
                         ::testing::Values("s1_1.bmp", "s1_2.bmp", "s2_1.bmp", "s2_2.bmp", "s3_1.bmp",
                                           "s3_2.bmp", "s4_1.bmp", "s4_2.bmp", "s5_1.bmp", "s5_2.bmp"),
                         [](const ::testing::TestParamInfo<const char *> &param) {
                             // Google Test takes letters, digits and underscores in a parameter
                             // name, so the extension goes: "s1_1.bmp" becomes "s1_1".
                             std::string name = param.param;
                             return name.substr(0, name.find('.'));
                         });
