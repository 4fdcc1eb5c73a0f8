#pragma once
// Which renumbering each scheme of a variant takes, chosen so that variants
// a few numbers apart do not look alike: two students side by side should
// not be able to copy most of a grid. The signal numbers of a scheme mean
// nothing outside it, so each scheme is renumbered on its own.
//
// A key's cell is one list of a row (its inputs or its outputs); two keys
// share a cell when the lists hold the same values. Each scheme takes one of
// the affine maps of SignalPermutation, so two variants whose scheme took
// different maps share there at most the cells of one signal. A scheme
// takes only maps that leave at most a quarter of its cells as the pack
// has them (or, where none does, the fewest), so the pack's own key passes
// no scheme of a variant. Among those, variant n's maps are searched for,
// by draws seeded by n, so that it shares at most a quarter of the cells
// with each of the Window - 1 variants before it: any Window consecutive
// numbers keep the bound among themselves. When the search finds no such
// maps (a pack with few cells may have none), it takes the ones that exceed
// the bound least. Variant n depends on the variants before it, which are
// worked out again each run (a fraction of a second for the last number):
// the same pack and number always give the same renumbering.
#include "lab/pack/AnswerKey.h"
#include "tools/pack/SignalPermutation.h"

#include <cstdint>
#include <deque>
#include <vector>

namespace packtool {

class VariantRenumbering {
public:
    static constexpr std::uint64_t Window = 30;

    // keys: each scheme's derived key, in the pack's order.
    explicit VariantRenumbering(const std::vector<std::vector<labpack::KeyRow>> &keys);

    // The renumbering of each scheme for variant number (1 or more). Fastest
    // asked in increasing order, as a range is.
    const std::vector<SignalPermutation> &Of(std::uint64_t number);

private:
    // One cell: its scheme and the values of its list, sorted.
    struct Cell {
        std::size_t scheme;
        std::vector<int> values;
    };
    // A key renumbered, one code a cell, in the order of FCells.
    using Codes = std::vector<std::uint64_t>;

    Codes CodesOf(const std::vector<SignalPermutation> &schemes) const;
    SignalPermutation Drawn(std::size_t scheme, std::uint64_t seed) const;
    std::size_t Excess(const Codes &codes, std::size_t enough) const;
    void Advance();

    std::vector<Cell> FCells;
    std::vector<std::vector<std::uint64_t>> FMaps; // the affine maps each scheme may take
    std::deque<Codes> FBefore;             // the variants just before FNumber's, oldest first
    std::uint64_t FNumber = 0;
    std::vector<SignalPermutation> FSchemes;
};

} // namespace packtool
