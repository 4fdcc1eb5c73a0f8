/*
 * Rasterises lines, convex shapes and glyph boxes into one buffer of ink, using integers alone.
 * Polygons and rings pass a point test to Sample, which turns the share of sample points hit into
 * ink; lines and letters supply their ink directly. All of them write through Cover, which clips
 * to the picture and keeps the darkest value. Inked reads that same buffer, so its answer depends
 * on what has been drawn so far, and Grey inverts it into levels.
 */
#include "tools/pack/render/GreyCanvas.h"

#include <algorithm>
#include <cstdint>

namespace packrender {

namespace {
constexpr int Samples = 16; // a side of a pixel's grid of sample points

// The sign tells on which side of the line from a to b the point p lies, 0 meaning on it. The
// factors are widened before multiplying so that the products do not overflow an int.
std::int64_t Cross(Point a, Point b, Point p)
{
    return static_cast<std::int64_t>(b.x - a.x) * (p.y - a.y) - static_cast<std::int64_t>(b.y - a.y) * (p.x - a.x);
}

// Integer division truncates towards zero, so negatives are shifted down first: -1 gives -32 / 32
// = -1 and -33 gives -64 / 32 = -2.
int FloorPixel(int sub) { return (sub >= 0 ? sub : sub - SubPixel + 1) / SubPixel; }
} // namespace

GreyCanvas::GreyCanvas(int width, int height)
    : FWidth(width), FHeight(height), FInk(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)
{
}

void GreyCanvas::Cover(int x, int y, int ink)
{
    if (x < 0 || y < 0 || x >= FWidth || y >= FHeight)
        return;
    std::uint8_t &pixel =
        FInk[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(x)];
    // Taking the maximum instead of a sum keeps overlapping shapes from darkening each other's
    // soft edges and makes the result independent of drawing order.
    pixel = static_cast<std::uint8_t>(std::max<int>(pixel, ink));
}

void GreyCanvas::Line(Point a, Point b)
{
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y)
        for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x)
            Cover(x, y, 255);
}

// Counts the sample points of each pixel of the box (SubPixel units) for
// which inside(point) holds.
template <typename Inside> void GreyCanvas::Sample(int left, int top, int right, int bottom, Inside inside)
{
    // Pixel n spans 32n - 16 to 32n + 16, as its centre lies on 32n. Adding half before flooring
    // picks the right pixel: 15 falls in pixel 0, 16 in pixel 1.
    const int half = SubPixel / 2;
    for (int py = FloorPixel(top + half); py <= FloorPixel(bottom + half); ++py)
        for (int px = FloorPixel(left + half); px <= FloorPixel(right + half); ++px) {
            int count = 0;
            // The samples sit at odd offsets from -15 to 15 about the centre, so they are
            // symmetrical and none lies on a pixel's edge.
            for (int j = 0; j < Samples; ++j)
                for (int i = 0; i < Samples; ++i)
                    count += inside(Point{px * SubPixel - half + 2 * i + 1, py * SubPixel - half + 2 * j + 1});
            // Rounds to the nearest level: all 256 samples give 255, 128 give 128, and a single
            // one still gives 1.
            if (count > 0)
                Cover(px, py, (count * 255 + Samples * Samples / 2) / (Samples * Samples));
        }
}

void GreyCanvas::ConvexPolygon(const std::vector<Point> &corners)
{
    // Needs at least one corner, since the box starts from the first.
    int left = corners[0].x, right = left, top = corners[0].y, bottom = top;
    for (const Point &c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    Sample(left, top, right, bottom, [&](Point p) {
        bool anyPositive = false, anyNegative = false;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            const std::int64_t side = Cross(corners[i], corners[(i + 1) % corners.size()], p);
            anyPositive |= side > 0;
            anyNegative |= side < 0;
        }
        // Inside a convex polygon the edges all see the point on the same side, so either winding
        // works; a point on an edge yields 0 and counts as inside.
        return !(anyPositive && anyNegative);
    });
}

void GreyCanvas::Ring(Point centre, int innerRadius, int outerRadius)
{
    const std::int64_t inner = static_cast<std::int64_t>(innerRadius) * innerRadius;
    const std::int64_t outer = static_cast<std::int64_t>(outerRadius) * outerRadius;
    Sample(centre.x - outerRadius, centre.y - outerRadius, centre.x + outerRadius, centre.y + outerRadius,
           [&](Point p) {
               const std::int64_t dx = p.x - centre.x, dy = p.y - centre.y;
               const std::int64_t d = dx * dx + dy * dy;
               return d >= inner && d <= outer;
           });
}

void GreyCanvas::Letter(const Face &face, const Glyph &glyph, Point pen)
{
    const std::uint8_t *coverage = face.coverage + glyph.offset;
    // The pointer advances for clipped pixels too, which keeps the rows of a glyph that hangs over
    // the border in step.
    for (int y = 0; y < glyph.height; ++y)
        for (int x = 0; x < glyph.width; ++x)
            Cover(pen.x + glyph.left + x, pen.y + glyph.top + y, *coverage++);
}

bool GreyCanvas::Inked(int left, int top, int right, int bottom) const
{
    if (left < 0 || top < 0 || right >= FWidth || bottom >= FHeight)
        return true;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if (FInk[static_cast<std::size_t>(y) * static_cast<std::size_t>(FWidth) + static_cast<std::size_t>(x)] != 0)
                return true;
    return false;
}

std::vector<std::uint8_t> GreyCanvas::Grey() const
{
    std::vector<std::uint8_t> grey(FInk.size());
    std::transform(FInk.begin(), FInk.end(), grey.begin(),
                   [](std::uint8_t ink) { return static_cast<std::uint8_t>(255 - ink); });
    return grey;
}

} // namespace packrender
