#include "Background.h"

#include "SeededRandom.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace pictures {

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
constexpr std::uint32_t kSeed = 2002;
constexpr int kBlobCount = 16;

struct Blob {
    double x, y, radius, weight;
};

struct Rgb {
    double r, g, b;
};

// Dark blue through violet to pale lilac.
constexpr std::array<Rgb, 3> kRamp = {{{14, 20, 78}, {92, 52, 156}, {206, 188, 236}}};

// The field runs through a logistic curve before the ramp: strong blobs
// saturate smoothly instead of ending in flat plateaus with visible rims.
Rgb rampColour(double field)
{
    double t = 1.0 / (1.0 + std::exp(-4.5 * (field - 0.5)));
    t = t * (kRamp.size() - 1);
    const auto lower = std::min(static_cast<std::size_t>(t), kRamp.size() - 2);
    const double f = t - static_cast<double>(lower);
    const Rgb &a = kRamp[lower];
    const Rgb &b = kRamp[lower + 1];
    return {a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f, a.b + (b.b - a.b) * f};
}

int toByte(double v) { return static_cast<int>(std::clamp(std::floor(v + 0.5), 0.0, 255.0)); }

} // namespace

QImage drawBackground()
{
    SeededRandom random(kSeed);
    std::vector<Blob> blobs;
    for (int i = 0; i < kBlobCount; ++i) {
        const double x = random.uniform(-80, kWidth + 80);
        const double y = random.uniform(-80, kHeight + 80);
        const double radius = random.uniform(70, 210);
        const double weight = random.uniform(-0.5, 0.6);
        blobs.push_back({x, y, radius, weight});
    }

    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    for (int y = 0; y < kHeight; ++y) {
        auto *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < kWidth; ++x) {
            // A gentle diagonal slope under soft Gaussian blobs: no edge survives.
            double t = 0.1 + 0.25 * (static_cast<double>(x) / kWidth) -
                       0.10 * (static_cast<double>(y) / kHeight);
            for (const Blob &b : blobs) {
                const double dx = x - b.x;
                const double dy = y - b.y;
                t += b.weight * std::exp(-(dx * dx + dy * dy) / (2 * b.radius * b.radius));
            }
            const Rgb c = rampColour(t);
            row[x] = qRgb(toByte(c.r), toByte(c.g), toByte(c.b));
        }
    }
    return image;
}

} // namespace pictures
