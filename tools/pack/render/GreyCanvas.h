#pragma once
// A grey picture drawn in integers: black ink on white, shapes anti-aliased
// by counting which of 16 x 16 sample points of a pixel they cover. Shape
// coordinates are in SubPixel units (1/32 of a pixel) with the pixel centres
// on multiples of 32, so a 1-pixel line along a row of centres stays sharp.
#include "tools/pack/render/Glyphs.h"

#include <cstdint>
#include <vector>

namespace packrender {

inline constexpr int SubPixel = 32;

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point &) const = default;
};

class GreyCanvas {
public:
    GreyCanvas(int width, int height);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }

    // Whole pixels from a to b, a and b in one row or one column.
    void Line(Point a, Point b);
    // Polygons and circles, in SubPixel units.
    void ConvexPolygon(const std::vector<Point> &corners);
    void Ring(Point centre, int innerRadius, int outerRadius);
    void Disc(Point centre, int radius) { Ring(centre, 0, radius); }
    // A glyph's coverage box with its pen on the baseline at a pixel.
    void Letter(const Face &face, const Glyph &glyph, Point pen);

    // Whether any pixel of the rectangle (whole pixels, inclusive) holds
    // ink, or lies off the picture.
    bool Inked(int left, int top, int right, int bottom) const;

    // Grey levels, top row first: 255 white, 0 black.
    std::vector<std::uint8_t> Grey() const;

private:
    void Cover(int x, int y, int ink);
    template <typename Inside> void Sample(int left, int top, int right, int bottom, Inside inside);

    int FWidth;
    int FHeight;
    std::vector<std::uint8_t> FInk; // 0 none .. 255 full
};

} // namespace packrender
