// The lab window's background: a baseline JFIF 1.01 JPEG, 800 x 600, YCbCr
// with colour subsampled 2 x 2, 300 dots per inch.
#include "tests/assets/AssetBytes.h"

#include <gtest/gtest.h>
#include <map>

using namespace asset_bytes;

namespace {

// The length is kept as stored and counts its own two bytes, so the payload holds length - 2
// bytes.
struct Segment {
    std::size_t payload; // offset of the bytes after the length field
    std::uint16_t length;
};

// The marker segments from SOI up to the start of scan, by marker code.
std::multimap<std::uint8_t, Segment> headerSegments(const Bytes &b)
{
    // A multimap keeps repeated markers, which lets only() notice a duplicate.
    std::multimap<std::uint8_t, Segment> segments;
    std::size_t at = 2;
    // Marker and length take four bytes; with fewer left the walk ends without an error.
    while (at + 4 <= b.size()) {
        if (b[at] != 0xFF)
            throw std::runtime_error("marker expected at " + std::to_string(at));
        const std::uint8_t code = b[at + 1];
        const std::uint16_t length = be16(b, at + 2);
        segments.insert({code, {at + 4, length}});
        if (code == 0xDA) // start of scan: entropy-coded data follows
            break;
        // The stored length leaves out the two marker bytes: a segment at 2 with length 16 is
        // followed by one at 20.
        at += 2 + length;
    }
    return segments;
}

class LabBackground : public ::testing::Test {
protected:
    // Must be declared before segments, whose initialiser reads it.
    const Bytes jpeg = readSourceFile("assets/lab_background.jpg");
    const std::multimap<std::uint8_t, Segment> segments = headerSegments(jpeg);

    const Segment &only(std::uint8_t code) const
    {
        // EXPECT_EQ records a failure but goes on, so a duplicate still yields one of the
        // segments; a missing marker has nothing to return and throws.
        EXPECT_EQ(segments.count(code), 1u) << "marker 0x" << std::hex << int(code);
        const auto it = segments.find(code);
        if (it == segments.end())
            throw std::runtime_error("marker missing");
        return it->second;
    }
};

} // namespace

TEST_F(LabBackground, StartsWithSoiAndEndsWithEoi)
{
    // Keeps size() - 2 below from wrapping round on an empty file.
    ASSERT_GE(jpeg.size(), 4u);
    EXPECT_EQ(be16(jpeg, 0), 0xFFD8);
    EXPECT_EQ(be16(jpeg, jpeg.size() - 2), 0xFFD9);
    EXPECT_GE(jpeg.size(), 20'000u);
    EXPECT_LE(jpeg.size(), 30'000u);
}

TEST_F(LabBackground, App0IsJfif101At300DotsPerInch)
{
    EXPECT_EQ(be16(jpeg, 2), 0xFFE0) << "APP0 comes right after SOI";
    const Segment &app0 = only(0xE0);
    // 16 is 2 for the length, 5 for the identifier, 2 for the version, 1 for the units, 4 for the
    // densities and 2 for the thumbnail's size.
    ASSERT_GE(app0.length, 16);
    const std::size_t p = app0.payload;
    EXPECT_EQ(std::string(jpeg.begin() + static_cast<long>(p), jpeg.begin() + static_cast<long>(p) + 5),
              std::string("JFIF\0", 5));
    EXPECT_EQ(u8(jpeg, p + 5), 1); // version 1.01
    EXPECT_EQ(u8(jpeg, p + 6), 1);
    EXPECT_EQ(u8(jpeg, p + 7), 1); // units: dots per inch
    EXPECT_EQ(be16(jpeg, p + 8), 300);
    EXPECT_EQ(be16(jpeg, p + 10), 300);
}

TEST_F(LabBackground, BaselineFrame800x600YCbCrSubsampled2x2)
{
    // 0xC4, 0xC8 and 0xCC are left out because they do not start a frame; 0xC4 carries the Huffman
    // tables.
    for (const std::uint8_t other : {0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD, 0xCE, 0xCF})
        EXPECT_EQ(segments.count(other), 0u) << "non-baseline frame 0x" << std::hex << int(other);
    const Segment &sof = only(0xC0);
    // Eight bytes cover length, precision, height, width and component count; each component adds
    // three.
    ASSERT_EQ(sof.length, 8 + 3 * 3);
    const std::size_t p = sof.payload;
    EXPECT_EQ(u8(jpeg, p), 8); // sample precision
    // The frame header stores height before width.
    EXPECT_EQ(be16(jpeg, p + 1), 600);
    EXPECT_EQ(be16(jpeg, p + 3), 800);
    ASSERT_EQ(u8(jpeg, p + 5), 3);
    // High four bits are the horizontal factor, low four the vertical: 0x22 against 0x11 leaves Cb
    // and Cr at 400 x 300.
    const std::uint8_t sampling[3] = {0x22, 0x11, 0x11};
    for (std::size_t c = 0; c < 3; ++c) {
        EXPECT_EQ(u8(jpeg, p + 6 + 3 * c), c + 1) << "component ids 1, 2, 3: Y, Cb, Cr";
        EXPECT_EQ(u8(jpeg, p + 7 + 3 * c), sampling[c]) << "component " << c + 1;
    }
}
