#pragma once
// Reproducible random numbers: the Mersenne Twister's output sequence is fixed
// by the C++ standard, while the standard distributions are not, so the
// scaling to a range is done here.
#include <cstdint>
#include <random>

namespace pictures {

class SeededRandom {
public:
    explicit SeededRandom(std::uint32_t seed) : FEngine(seed) {}

    // Uniform in [low, high).
    double Uniform(double low, double high)
    {
        return low + (high - low) * (static_cast<double>(FEngine()) / 4294967296.0);
    }

private:
    std::mt19937 FEngine;
};

} // namespace pictures
