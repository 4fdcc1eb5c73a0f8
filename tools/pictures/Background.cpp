#include "tools/pictures/Background.h"

#include "tools/pictures/SeededRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pictures {

namespace {

constexpr int Width = 800;
constexpr int Height = 600;
constexpr std::uint32_t Seed = 2002;
constexpr int BlobCount = 16;

struct Blob {
    double x, y, radius, weight;
};

struct Rgb {
    double r, g, b;
};

// Dark blue through violet to pale lilac.
constexpr std::array<Rgb, 3> Ramp = {{{14, 20, 78}, {92, 52, 156}, {206, 188, 236}}};

// The field runs through a logistic curve before the ramp: strong blobs
// saturate smoothly instead of ending in flat plateaus with visible rims.
Rgb RampColour(double field)
{
    double t = 1.0 / (1.0 + std::exp(-4.5 * (field - 0.5)));
    t = t * (Ramp.size() - 1);
    const auto lower = std::min(static_cast<std::size_t>(t), Ramp.size() - 2);
    const double f = t - static_cast<double>(lower);
    const Rgb &a = Ramp[lower];
    const Rgb &b = Ramp[lower + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

int ToByte(double v) { return static_cast<int>(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); }

} // namespace

QImage DrawBackground()
{
    SeededRandom random(Seed);
    std::vector<Blob> blobs;
    for (int i = 0; i < BlobCount; ++i) {
        const double x = random.Uniform(-80, Width + 80);
        const double y = random.Uniform(-80, Height + 80);
        const double radius = random.Uniform(70, 210);
        const double weight = random.Uniform(-0.5, 0.6);
        blobs.push_back({x, y, radius, weight});
    }

    QImage image(Width, Height, QImage::Format_RGB32);
    for (int y = 0; y < Height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < Width; ++x) {
            // A gentle diagonal slope under soft Gaussian blobs: no edge survives.
            double t = 0.1 + 0.25 * (static_cast<double>(x) / Width) -
                       0.10 * (static_cast<double>(y) / Height);
            for (const Blob &b : blobs) {
                const double dx = x - b.x;
                const double dy = y - b.y;
                t += b.weight * std::exp(-(dx * dx + dy * dy) / (2 * b.radius * b.radius));
            }
            const Rgb c = RampColour(t);
            row[x] = qRgb(ToByte(c.r), ToByte(c.g), ToByte(c.b));
        }
    }
    return image;
}

} // namespace pictures
