/*
 * Computes the signal renumberings that variants are built from, and the seeds that pick them, in
 * plain integer arithmetic. Affine() starts from the identity table and overwrites entries 1 to 9.
 */
#include "tools/pack/SignalPermutation.h"

#include <numeric>

namespace packtool {

std::uint64_t Mixed(std::uint64_t value)
{
    value += 0x9e3779b97f4a7c15u;
    value = (value ^ (value >> 30)) * 0xbf58476d1ce4e5b9u;
    value = (value ^ (value >> 27)) * 0x94d049bb133111ebu;
    return value ^ (value >> 31);
}

SignalPermutation::SignalPermutation()
{
    std::iota(FTo.begin(), FTo.end(), 0);
}

std::vector<int> SignalPermutation::Mapped(std::vector<int> values) const
{
    for (int &value : values)
        value = Signed(value);
    return values;
}

SignalPermutation SignalPermutation::Affine(std::uint64_t seed)
{
    // The field of nine elements as u + v*i over the integers modulo 3, with
    // i*i = -1; signal n stands for u + 3v = n - 1.
    struct Element {
        int u, v;
    };
    const auto of = [](int index) { return Element{index % 3, index / 3}; };
    const auto index = [](Element e) { return e.u + 3 * e.v; };
    const std::uint64_t map = seed % AffineMaps;
    // map / 9 gives 0..7, so a is never the zero element and no two signals merge. Seed 9 gives a
    // = 2, b = 0: signal 2 (x = 1) becomes 1 + 2 = 3.
    const Element a = of(static_cast<int>(map / 9) + 1), b = of(static_cast<int>(map % 9));
    SignalPermutation permutation;
    for (int n = 1; n <= 9; ++n) {
        const Element x = of(n - 1);
        const Element image{(a.u * x.u + 2 * a.v * x.v + b.u) % 3, (a.u * x.v + a.v * x.u + b.v) % 3};
        permutation.FTo[static_cast<std::size_t>(n)] = 1 + index(image);
    }
    return permutation;
}

} // namespace packtool
