#include "tools/pack/VariantRenumbering.h"

#include <algorithm>
#include <limits>

namespace packtool {

namespace {

// How long the search for a renumbering within the bounds goes on: rounds
// over the schemes, and draws of one scheme a round. Plenty for a pack that
// can meet the bounds, and a bound on the work for one that cannot.
constexpr std::uint64_t Rounds = 8;
constexpr std::uint64_t Draws = 8;

std::size_t Quarter(std::size_t cells)
{
    return cells / 4;
}

} // namespace

VariantRenumbering::VariantRenumbering(const std::vector<std::vector<labpack::KeyRow>> &keys)
    : FSchemes(keys.size())
{
    for (std::size_t scheme = 0; scheme < keys.size(); ++scheme)
        for (const labpack::KeyRow &row : keys[scheme])
            for (const std::vector<int> *list : {&row.inputs, &row.outputs})
                FCells.push_back({scheme, *list});
    // The maps each scheme may take: those that leave at most a quarter of
    // its cells as the pack has them, or, where none does, those that
    // leave the fewest.
    const Codes own = CodesOf(FSchemes);
    std::vector<std::vector<std::size_t>> ownShared(keys.size());
    for (std::uint64_t map = 0; map < SignalPermutation::AffineMaps; ++map) {
        const Codes codes = CodesOf(std::vector(keys.size(), SignalPermutation::Affine(map)));
        for (std::vector<std::size_t> &shared : ownShared)
            shared.push_back(0);
        for (std::size_t c = 0; c < codes.size(); ++c)
            ownShared[FCells[c].scheme].back() += codes[c] == own[c];
    }
    FMaps.resize(keys.size());
    for (std::size_t scheme = 0; scheme < keys.size(); ++scheme) {
        const std::vector<std::size_t> &shared = ownShared[scheme];
        // Two cells a row: its inputs and its outputs.
        const std::size_t bound =
            std::max(Quarter(2 * keys[scheme].size()), *std::min_element(shared.begin(), shared.end()));
        for (std::uint64_t map = 0; map < shared.size(); ++map)
            if (shared[map] <= bound)
                FMaps[scheme].push_back(map);
    }
}

SignalPermutation VariantRenumbering::Drawn(std::size_t scheme, std::uint64_t seed) const
{
    const std::vector<std::uint64_t> &maps = FMaps[scheme];
    return SignalPermutation::Affine(maps[Mixed(seed ^ Mixed(scheme)) % maps.size()]);
}

VariantRenumbering::Codes VariantRenumbering::CodesOf(const std::vector<SignalPermutation> &schemes) const
{
    Codes codes;
    codes.reserve(FCells.size());
    for (const Cell &cell : FCells) {
        std::vector<int> values = schemes[cell.scheme].Mapped(cell.values);
        // A list compares as the student's grid judges it: in any order.
        std::sort(values.begin(), values.end());
        // Five bits a value (-9..9 shifted to 1..19) and at most ten values:
        // equal codes are equal lists.
        std::uint64_t code = 0;
        for (int value : values)
            code = code << 5 | static_cast<std::uint64_t>(value + 10);
        codes.push_back(code);
    }
    return codes;
}

// How far a candidate goes past the bound with the variants before it: the
// squares of the cells each is exceeded by, summed, so that one key nearly
// copied weighs more than a cell too many in several. Counting stops once
// it reaches enough, no better than a candidate in hand.
std::size_t VariantRenumbering::Excess(const Codes &codes, std::size_t enough) const
{
    std::size_t excess = 0;
    for (const Codes &before : FBefore) {
        if (excess >= enough)
            return excess;
        std::size_t shared = 0;
        for (std::size_t c = 0; c < codes.size(); ++c)
            shared += codes[c] == before[c];
        const std::size_t over = shared - std::min(shared, Quarter(codes.size()));
        excess += over * over;
    }
    return excess;
}

void VariantRenumbering::Advance()
{
    ++FNumber;
    // A first draw, then scheme by scheme other draws of that scheme alone
    // while they lower the excess: the cells shared with a variant add up
    // over the schemes, so one scheme redrawn can mend a near copy.
    const std::uint64_t seed = Mixed(FNumber);
    std::vector<SignalPermutation> chosen(FSchemes.size());
    for (std::size_t scheme = 0; scheme < chosen.size(); ++scheme)
        chosen[scheme] = Drawn(scheme, seed);
    Codes codes = CodesOf(chosen);
    std::size_t excess = Excess(codes, std::numeric_limits<std::size_t>::max());
    std::uint64_t draw = 0;
    for (std::uint64_t round = 0; round < Rounds && excess > 0; ++round)
        for (std::size_t scheme = 0; scheme < chosen.size() && excess > 0; ++scheme)
            for (std::uint64_t attempt = 0; attempt < Draws && excess > 0; ++attempt) {
                std::vector<SignalPermutation> candidate = chosen;
                candidate[scheme] = Drawn(scheme, Mixed(seed + ++draw));
                Codes candidateCodes = CodesOf(candidate);
                const std::size_t candidateExcess = Excess(candidateCodes, excess);
                if (candidateExcess < excess) {
                    chosen = std::move(candidate);
                    codes = std::move(candidateCodes);
                    excess = candidateExcess;
                }
            }
    FSchemes = std::move(chosen);
    FBefore.push_back(std::move(codes));
    if (FBefore.size() >= Window)
        FBefore.pop_front();
}

const std::vector<SignalPermutation> &VariantRenumbering::Of(std::uint64_t number)
{
    if (number < FNumber) {
        FNumber = 0;
        FBefore.clear();
    }
    while (FNumber < number)
        Advance();
    return FSchemes;
}

} // namespace packtool
