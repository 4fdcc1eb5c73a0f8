#pragma once
// The renumbering of a variant: a permutation of the signal numbers 1..9,
// chosen by the variant's number so that numbers 1 to VariantCount() give
// keys that differ from each other and from the pack's own.
#include <array>
#include <cstdint>
#include <vector>

namespace packtool {

class SignalPermutation {
public:
    // keySignals: the signal numbers the pack's keys hold, 1..9, any order.
    // Two numbers give the same map on them only when they are equal
    // modulo VariantCount(); none gives the identity there.
    SignalPermutation(const std::vector<int> &keySignals, std::uint64_t number);

    // How many variants differ on the key's signals: 9!/(9-k)! - 1.
    static std::uint64_t VariantCount(const std::vector<int> &keySignals);

    // What signal number n (1..9) becomes.
    int operator()(int n) const { return FTo.at(static_cast<std::size_t>(n)); }

private:
    std::array<int, 10> FTo{}; // FTo[0] unused: x0 is no signal
};

} // namespace packtool
