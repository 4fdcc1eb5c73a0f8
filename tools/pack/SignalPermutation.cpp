#include "tools/pack/SignalPermutation.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace packtool {

namespace {

constexpr int Signals = 9;

std::vector<int> Distinct(std::vector<int> signals)
{
    std::sort(signals.begin(), signals.end());
    signals.erase(std::unique(signals.begin(), signals.end()), signals.end());
    if (signals.empty() || signals.front() < 1 || signals.back() > Signals)
        throw std::invalid_argument("key signals outside 1..9");
    return signals;
}

// The numbers 1..9 not yet taken, ascending.
std::vector<int> AllSignals()
{
    std::vector<int> all(Signals);
    std::iota(all.begin(), all.end(), 1);
    return all;
}

// The rank of the map sending each key signal to itself, in the mixed radix
// 9, 8, 7 ... that the constructor reads the rank in.
std::uint64_t IdentityRank(const std::vector<int> &signals)
{
    std::vector<int> free = AllSignals();
    std::uint64_t rank = 0, weight = 1;
    for (int signal : signals) {
        const auto at = std::find(free.begin(), free.end(), signal);
        rank += weight * static_cast<std::uint64_t>(at - free.begin());
        weight *= free.size();
        free.erase(at);
    }
    return rank;
}

} // namespace

std::uint64_t SignalPermutation::VariantCount(const std::vector<int> &keySignals)
{
    std::uint64_t maps = 1;
    for (std::size_t i = 0; i < Distinct(keySignals).size(); ++i)
        maps *= Signals - i;
    return maps - 1;
}

SignalPermutation::SignalPermutation(const std::vector<int> &keySignals, std::uint64_t number)
{
    const std::vector<int> signals = Distinct(keySignals);
    const std::uint64_t count = VariantCount(signals);
    // A stride coprime to the count spreads neighbouring numbers over the
    // maps, so variant 2 is not variant 1 with two signals swapped.
    std::uint64_t stride = 0x9e3779b9 % count;
    while (std::gcd(stride, count) != 1)
        ++stride;
    std::uint64_t rank = (number % count) * stride % count;
    if (rank >= IdentityRank(signals))
        ++rank;
    std::vector<int> free = AllSignals();
    for (int signal : signals) {
        const std::size_t digit = rank % free.size();
        rank /= free.size();
        FTo[static_cast<std::size_t>(signal)] = free[digit];
        free.erase(free.begin() + static_cast<std::ptrdiff_t>(digit));
    }
    // The signals outside the key take what is left, in order.
    for (int n = 1; n <= Signals; ++n)
        if (!std::binary_search(signals.begin(), signals.end(), n)) {
            FTo[static_cast<std::size_t>(n)] = free.front();
            free.erase(free.begin());
        }
}

} // namespace packtool
