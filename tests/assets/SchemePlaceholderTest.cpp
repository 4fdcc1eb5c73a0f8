// The placeholder picture: an 8-bit grey Windows bitmap of fixed layout.
#include "tests/assets/WindowsBitmap.h"

#include <gtest/gtest.h>

using namespace asset_bytes;

namespace {
WindowsBitmap placeholder() { return WindowsBitmap(readSourceFile("assets/scheme_placeholder.bmp")); }
} // namespace

TEST(SchemePlaceholder, HeaderIsUncompressedGreyBottomUpAt96Dpi)
{
    const WindowsBitmap bmp = placeholder();
    ASSERT_TRUE(bmp.hasSignature());
    EXPECT_EQ(bmp.bytes.size(), 21958u);
    EXPECT_EQ(bmp.declaredFileSize(), bmp.bytes.size());
    EXPECT_EQ(bmp.infoHeaderSize(), 40u);
    EXPECT_EQ(bmp.width(), 177);
    EXPECT_EQ(bmp.height(), 116); // positive: rows stored bottom-up
    EXPECT_EQ(bmp.planes(), 1);
    EXPECT_EQ(bmp.bitsPerPixel(), 8);
    EXPECT_EQ(bmp.compression(), 0u); // BI_RGB
    EXPECT_EQ(bmp.pixelsPerMetreX(), 3780);
    EXPECT_EQ(bmp.pixelsPerMetreY(), 3780);
    EXPECT_EQ(bmp.pixelOffset(), 14u + 40u + 256u * 4u);
    // A row of 177 one-byte pixels is padded to the next multiple of four, 180.
    EXPECT_EQ(bmp.rowStride(), 180u);
    // 1078 bytes of headers and palette and 116 rows of 180 make 1078 + 20880 = 21958, the size
    // expected above.
    EXPECT_EQ(bmp.pixelOffset() + bmp.rowStride() * 116u, bmp.bytes.size());
}

TEST(SchemePlaceholder, PaletteEntryIsItsOwnGreyLevel)
{
    const WindowsBitmap bmp = placeholder();
    // The counter is unsigned to match the stored value. Entry 5 must read 0x050505, which also
    // demands that the reserved top byte is zero.
    for (std::uint32_t i = 0; i < 256; ++i)
        EXPECT_EQ(bmp.paletteEntry(static_cast<int>(i)), i | i << 8 | i << 16) << "entry " << i;
}

TEST(SchemePlaceholder, GreyDrawingOnWhiteWithWhiteBottomLeftPixel)
{
    const WindowsBitmap bmp = placeholder();
    EXPECT_TRUE(bmp.pixel(0, bmp.height() - 1).isWhite());
    int white = 0, drawn = 0;
    for (int y = 0; y < bmp.height(); ++y)
        for (int x = 0; x < bmp.width(); ++x)
            (bmp.pixel(x, y).isWhite() ? white : drawn) += 1;
    // Thin lines: mostly ground, but a drawing there is.
    EXPECT_GT(white, 10 * drawn);
    // Anything short of pure white counts as drawn, light greys included. Of the 177 x 116 = 20532
    // pixels, the two checks together allow 301 to 1866 drawn ones.
    EXPECT_GT(drawn, 300);
}
