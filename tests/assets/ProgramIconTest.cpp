// The program icon: one 32 x 32 image, 4 bits per pixel in the standard
// 16-colour palette, with an AND mask.
#include "tests/assets/AssetBytes.h"

#include <gtest/gtest.h>

using namespace asset_bytes;

namespace {

constexpr std::size_t kEntry = 6;          // the one ICONDIRENTRY
constexpr std::size_t kXorBytes = 32 * 16; // 32 rows of 32 4-bit pixels
constexpr std::size_t kAndBytes = 32 * 4;  // 32 rows of 32 mask bits

class ProgramIcon : public ::testing::Test {
protected:
    const Bytes ico = readSourceFile("assets/program_icon.ico");
    std::size_t image() const { return le32(ico, kEntry + 12); }
};

} // namespace

TEST_F(ProgramIcon, DirectoryHoldsOne32x32SixteenColourImage)
{
    ASSERT_GE(ico.size(), 22u);
    EXPECT_EQ(le16(ico, 0), 0); // reserved
    EXPECT_EQ(le16(ico, 2), 1); // icon, not cursor
    EXPECT_EQ(le16(ico, 4), 1); // one image
    EXPECT_EQ(u8(ico, kEntry + 0), 32);
    EXPECT_EQ(u8(ico, kEntry + 1), 32);
    EXPECT_EQ(u8(ico, kEntry + 2), 16);
    EXPECT_EQ(u8(ico, kEntry + 3), 0);
    EXPECT_EQ(le16(ico, kEntry + 4), 1); // planes
    EXPECT_EQ(le16(ico, kEntry + 6), 4); // bits per pixel
    EXPECT_EQ(image(), 22u);
    EXPECT_EQ(le32(ico, kEntry + 8), 40 + 16 * 4 + kXorBytes + kAndBytes);
    EXPECT_EQ(ico.size(), image() + le32(ico, kEntry + 8));
}

TEST_F(ProgramIcon, BitmapHeaderCountsXorImageAndMask)
{
    const std::size_t h = image();
    EXPECT_EQ(le32(ico, h), 40u);
    EXPECT_EQ(le32s(ico, h + 4), 32);
    EXPECT_EQ(le32s(ico, h + 8), 64); // XOR image and AND mask, one above the other
    EXPECT_EQ(le16(ico, h + 12), 1);
    EXPECT_EQ(le16(ico, h + 14), 4);
    EXPECT_EQ(le32(ico, h + 16), 0u); // BI_RGB
    EXPECT_EQ(le32(ico, h + 20), kXorBytes + kAndBytes);
}

TEST_F(ProgramIcon, PaletteIsTheStandardSixteenColours)
{
    // Red, green, blue of black, maroon, green, olive, navy, purple, teal,
    // silver, grey, red, lime, yellow, blue, fuchsia, aqua, white.
    const std::uint32_t standard[16] = {
        0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080, 0x008080, 0xC0C0C0,
        0x808080, 0xFF0000, 0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF,
    };
    const std::size_t palette = image() + 40;
    for (std::size_t i = 0; i < 16; ++i)
        EXPECT_EQ(le32(ico, palette + 4 * i), standard[i]) << "entry " << i; // stored blue, green, red, 0
}

TEST_F(ProgramIcon, MaskLeavesAGroundAndAMotif)
{
    const std::size_t mask = image() + 40 + 16 * 4 + kXorBytes;
    int transparent = 0;
    for (std::size_t i = 0; i < kAndBytes; ++i)
        for (int bit = 0; bit < 8; ++bit)
            transparent += (ico.at(mask + i) >> bit) & 1;
    EXPECT_GT(transparent, 32 * 32 / 2); // a transparent ground
    EXPECT_LT(transparent, 32 * 32 - 100); // around a visible drawing
}
