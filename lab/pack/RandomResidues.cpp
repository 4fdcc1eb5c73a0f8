/*
 * Steps a 64-bit state on each draw and mixes its bits into a non-zero residue.
 */
#include "lab/pack/RandomResidues.h"

namespace labpack {

PrimeField::Residue RandomResidues::Next()
{
    for (;;) {
        FState += 0x9e3779b97f4a7c15;
        std::uint64_t z = FState;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9;
        z = (z ^ (z >> 27)) * 0x94d049bb133111eb;
        z ^= z >> 31;
        // 61 bits remain, so only 0 and Modulus are redrawn.
        const PrimeField::Residue residue = z >> 3;
        if (residue != 0 && residue < PrimeField::Modulus)
            return residue;
    }
}

} // namespace labpack
