#pragma once
// The renumbering of one scheme's signals: a permutation of the numbers
// 1..9, so that every label stays x1..x9 and two signals never merge.
#include <array>
#include <cstdint>
#include <vector>

namespace packtool {

class SignalPermutation {
public:
    // Every signal keeps its number.
    SignalPermutation();

    // How many maps Affine() picks from.
    static constexpr std::uint64_t AffineMaps = 72;

    // One of the maps n -> a*n + b of the field of nine elements (a not 0),
    // picked by seed modulo AffineMaps, the signals 1..9 standing for the
    // field's elements. Two different ones agree on at most one signal, so
    // two variants whose scheme took different maps share at most the cells
    // of one signal there.
    static SignalPermutation Affine(std::uint64_t seed);

    // What signal number n (1..9) becomes.
    int operator()(int n) const { return FTo.at(static_cast<std::size_t>(n)); }
    // A signed value of a key, 2 or -2, renumbered with its sign kept.
    int Signed(int value) const { return value < 0 ? -(*this)(-value) : (*this)(value); }
    // A key's list of signed values, each renumbered so.
    std::vector<int> Mapped(std::vector<int> values) const;

private:
    std::array<int, 10> FTo{}; // FTo[0] unused: x0 is no signal
};

// A step of SplitMix64: a well-mixed 64-bit value from any other, for seeds
// derived from a variant's number; the tool's own integer arithmetic, the
// same on every platform (no library distribution).
std::uint64_t Mixed(std::uint64_t value);

} // namespace packtool
