#pragma once
// Random points of the prime field for the proof and the judging of a typed
// transfer: splitmix64 from a fixed seed, reproducible on every platform
// (unlike std's distributions), so that what fails, fails the same way
// every time.
#include "lab/pack/PrimeField.h"

#include <cstdint>

namespace labpack {

class RandomResidues {
public:
    static constexpr std::uint64_t DefaultSeed = 0x626c6f636b6c6162;

    explicit RandomResidues(std::uint64_t seed = DefaultSeed) : FState(seed) {}

    // Uniform over the non-zero residues (near enough).
    PrimeField::Residue Next();

private:
    std::uint64_t FState;
};

} // namespace labpack
