// A variant's renumbering: the permutations a seed gives, how the pack text
// is renumbered scheme by scheme, and how far apart the keys of variants
// near each other lie, derived from the packs the variant command writes.
#include "lab/pack/AnswerKey.h"
#include "lab/pack/Proof.h"
#include "lab/pack/TransferJudge.h"
#include "tests/pack/PackTexts.h"
#include "tools/pack/Commands.h"
#include "tools/pack/FolderPack.h"
#include "tools/pack/SignalPermutation.h"
#include "tools/pack/VariantText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using packtool::SignalPermutation;

namespace {

// The maps are the affine ones of a field: 72 different permutations of
// 1..9, any two agreeing on at most one signal, and signs kept.
TEST(SignalPermutation, AffineMapsArePermutationsThatAgreeOnAtMostOneSignal)
{
    std::vector<std::vector<int>> maps;
    // Seeds run over the range twice, to show that they wrap: seed AffineMaps must give the map of
    // seed 0 again. The first pass fills maps, the second compares with it.
    for (std::uint64_t seed = 0; seed < 2 * SignalPermutation::AffineMaps; ++seed) {
        const SignalPermutation permutation = SignalPermutation::Affine(seed);
        std::vector<int> images;
        for (int n = 1; n <= 9; ++n) {
            images.push_back(permutation(n));
            ASSERT_EQ(permutation.Signed(-n), -permutation(n)) << seed;
            ASSERT_EQ(permutation.Signed(n), permutation(n)) << seed;
        }
        // A sorted copy equal to 1..9 proves a permutation, with no image repeated or out of
        // range. The unsorted images are kept, as their order is the map itself.
        std::vector<int> sorted = images;
        std::sort(sorted.begin(), sorted.end());
        ASSERT_EQ(sorted, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << seed;
        if (seed < SignalPermutation::AffineMaps)
            maps.push_back(images);
        else
            EXPECT_EQ(images, maps[seed % SignalPermutation::AffineMaps]) << seed;
    }
    // Two affine maps an+b and cn+d of a field meet at one n if a and c differ, and nowhere if
    // only b and d do. The bound of one also proves the maps distinct, since equal ones would
    // agree on all nine signals.
    for (std::size_t a = 0; a < maps.size(); ++a)
        for (std::size_t b = a + 1; b < maps.size(); ++b) {
            int agree = 0;
            for (std::size_t n = 0; n < 9; ++n)
                agree += maps[a][n] == maps[b][n];
            EXPECT_LE(agree, 1) << "maps " << a << " and " << b;
        }
}

// The first seed whose permutation moves every signal, and unlike avoid.
SignalPermutation MovingAll(std::uint64_t seed, const SignalPermutation *avoid = nullptr)
{
    // The loop has no limit of its own. It ends because some seed gives such a map; as the maps
    // repeat after AffineMaps seeds, a condition that none of them meets would spin for ever.
    for (;; ++seed) {
        const SignalPermutation p = SignalPermutation::Affine(seed);
        bool moves = true;
        for (int n = 1; n <= 9; ++n)
            moves = moves && p(n) != n && (!avoid || p(n) != (*avoid)(n));
        if (moves)
            return p;
    }
}

TEST(VariantText, RenumbersSignalsAndNothingElse)
{
    // A renumbering that moves every signal, so that a signal left alone shows.
    const SignalPermutation permutation = MovingAll(1);
    const auto to = [&](int n) { return "x" + std::to_string(permutation(n)); };
    // Signs and spacing around a signal stay, and signals in a comment or in quotes are renumbered
    // too. The last row holds what is no signal: x10 and x0 are outside x1..x9, and ax1, x1a and
    // Сx1, the last with a Russian letter in front, are parts of longer words. Of that row only x7
    // changes.
    const struct {
        std::string text, renumbered;
    } cases[] = {
        {"сумматор С1: x1, -x2, +-x3 -> x4  @2,1", "сумматор С1: " + to(1) + ", -" + to(2) + ", +-" + to(3) + " -> " + to(4) + "  @2,1"},
        {"x5\n", to(5) + "\n"},
        {"  выход x9 # x6", "  выход " + to(9) + " # " + to(6)},
        {"x10 x0 ax1 x1a Сx1 W1 \"x7\"", "x10 x0 ax1 x1a Сx1 W1 \"" + to(7) + "\""},
    };
    // The line "схема" comes first because text before the first scheme is header and is not
    // renumbered, as the next test shows.
    for (const auto &c : cases)
        EXPECT_EQ(packtool::RenumberedText("схема\n" + c.text, {permutation}), "схема\n" + c.renumbered) << c.text;
}

TEST(VariantText, EachSchemeTakesItsOwnRenumberingTheHeaderNone)
{
    // The second map differs from the first on every signal, so a line renumbered by the wrong
    // scheme's map shows whichever signal it holds.
    const SignalPermutation first = MovingAll(1), second = MovingAll(1, &first);
    const auto in = [](const SignalPermutation &p, int n) { return "x" + std::to_string(p(n)); };
    // The comment on the text's first line belongs to the header and keeps its x1. A comment right
    // above a scheme goes with the scheme below it, even when indented, so "о второй" takes the
    // second map although the first scheme's lines precede it. What follows the last scheme's
    // lines takes that scheme's map. The \r\n endings must come through unchanged.
    const std::string text = "# x1 и x2 всего набора\n"
                             "проверка списком\n"
                             "\n"
                             "# о первой: x1\n"
                             "схема  # x2\n"
                             "  вход x1 @1,1\n"
                             "\n"
                             "  # о второй: x1\n"
                             "схема\r\n"
                             "  вход x1 @1,1\r\n"
                             "# в конце: x2\n";
    const std::string renumbered = "# x1 и x2 всего набора\n"
                                   "проверка списком\n"
                                   "\n"
                                   "# о первой: " + in(first, 1) + "\n"
                                   "схема  # " + in(first, 2) + "\n"
                                   "  вход " + in(first, 1) + " @1,1\n"
                                   "\n"
                                   "  # о второй: " + in(second, 1) + "\n"
                                   "схема\r\n"
                                   "  вход " + in(second, 1) + " @1,1\r\n"
                                   "# в конце: " + in(second, 2) + "\n";
    EXPECT_EQ(packtool::RenumberedText(text, {first, second}), renumbered);
}

TEST(VariantText, VariantLineBeforeTheFirstSchemeOrInPlaceOfTheOldOne)
{
    // The new line takes the line ending of the text around it. An old variant line is replaced
    // whole, with its indent and its comment. In the first row only the line that opens the first
    // scheme counts, not the indented "схема" under it. A text with no scheme gets the line at its
    // end, after a line break that it lacked. A byte order mark stays in front of everything.
    const struct {
        std::string text, withVariant;
    } cases[] = {
        {"# набор\nпроверка списком\n\nсхема\n  схема\n", "# набор\nпроверка списком\n\nвариант 12\nсхема\n  схема\n"},
        {"вариант 3   # старый\r\nсхема\r\n", "вариант 12\r\nсхема\r\n"},
        {"  вариант 3\nсхема\n", "вариант 12\nсхема\n"},
        {"# без схем", "# без схем\nвариант 12\n"},
        {"\xEF\xBB\xBFсхема\r\n", "\xEF\xBB\xBFвариант 12\r\nсхема\r\n"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(packtool::WithVariantLine(c.text, 12), c.withVariant) << c.text;
}

// A folder of its own under the system's temporary folder, removed after.
class ScratchFolder {
public:
    // The clock's count in the name keeps runs of the test from sharing a folder. Nothing is
    // created here, only the path is made.
    explicit ScratchFolder(const std::string &name)
        : FPath(fs::temp_directory_path() /
                (name + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
    }
    ~ScratchFolder()
    {
        // The overload with an error code is used because an exception leaving a destructor would
        // end the program; a folder that can't be removed is left behind.
        std::error_code ignored;
        fs::remove_all(FPath, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still used it.
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;
    const fs::path &Path() const { return FPath; }

private:
    fs::path FPath;
};

// A key's cells, scheme by scheme: each row's inputs and outputs, sorted,
// as the grid judges a list in any order.
using Cells = std::vector<std::vector<std::multiset<int>>>;

// Each row gives two cells, inputs and then outputs, so row r of a scheme is at 2r and 2r+1.
// Variants of one pack can thus be compared cell by cell at equal places.
Cells CellsOf(const fs::path &folder)
{
    const labpack::Pack pack = packtool::ReadFolderPack(folder).pack;
    Cells cells;
    for (const labpack::Scheme &scheme : pack.schemes) {
        cells.emplace_back();
        // A multiset makes {1, -4} and {-4, 1} equal but still tells a signal listed twice from
        // one listed once.
        for (const labpack::KeyRow &row : labpack::DeriveKey(pack, scheme))
            for (const std::vector<int> *list : {&row.inputs, &row.outputs})
                cells.back().emplace_back(list->begin(), list->end());
    }
    return cells;
}

// Counts equal cells at equal places, which is what copying a grid cell by cell would get right.
// Cells past the end of the shorter list are not counted.
std::size_t Shared(const std::vector<std::multiset<int>> &a, const std::vector<std::multiset<int>> &b)
{
    std::size_t shared = 0;
    for (std::size_t c = 0; c < a.size() && c < b.size(); ++c)
        shared += a[c] == b[c];
    return shared;
}

// Joins the schemes in their order, so that a cell keeps the same place in every variant of a
// pack.
std::vector<std::multiset<int>> All(const Cells &cells)
{
    std::vector<std::multiset<int>> all;
    for (const auto &scheme : cells)
        all.insert(all.end(), scheme.begin(), scheme.end());
    return all;
}

// Two students whose variants are at most 29 numbers apart can copy at most
// a quarter of each other's grid, and the pack's own key passes no scheme
// of a variant: held by the built-in five and the guide's examples, in the
// first thirty numbers and in thirty far on.
TEST(VariantSpread, ThirtyConsecutiveVariantsShareAtMostAQuarterOfTheKey)
{
    for (const char *pack : {"examples", "docs/examples/feedback", "docs/examples/long-loop"}) {
        SCOPED_TRACE(pack);
        const fs::path folder = fs::path(BLOCKLAB_SOURCE_DIR) / pack;
        const Cells own = CellsOf(folder);
        for (const std::uint64_t first : {1u, 4001u}) {
            SCOPED_TRACE(first);
            const ScratchFolder scratch("blocklab-variant-spread");
            std::ostringstream report;
            // The range holds both its ends, thirty numbers in all. Each variant is read back
            // below from a subfolder named by its number. The report is printed if the command
            // throws.
            ASSERT_NO_THROW(packtool::Variant(folder, {first, first + 29, true}, scratch.Path(), report)) << report.str();
            std::vector<Cells> variants;
            for (std::uint64_t number = first; number <= first + 29; ++number)
                variants.push_back(CellsOf(scratch.Path() / std::to_string(number)));
            // The division rounds down, so the bound never exceeds a quarter: 30 cells allow 7
            // shared ones.
            const std::size_t cells = All(own).size(), bound = cells / 4;
            std::size_t most = 0;
            // Every pair of the thirty is compared, 435 in all, so the distances run from 1 to 29.
            for (std::size_t a = 0; a < variants.size(); ++a) {
                for (std::size_t b = a + 1; b < variants.size(); ++b) {
                    const std::size_t shared = Shared(All(variants[a]), All(variants[b]));
                    EXPECT_LE(shared, bound) << "variants " << first + a << " and " << first + b << " of " << cells;
                    most = std::max(most, shared);
                }
                // The pack's own key is held to a quarter scheme by scheme and not in total. With
                // five schemes of 8 cells a total bound of 10 would let one scheme match whole;
                // here each may match in 2 cells at most.
                for (std::size_t scheme = 0; scheme < own.size(); ++scheme)
                    EXPECT_LE(Shared(variants[a][scheme], own[scheme]), own[scheme].size() / 4)
                        << "variant " << first + a << ", scheme " << scheme + 1;
            }
            // The largest overlap is printed even when the test passes, to show how near the bound
            // it comes.
            std::cout << pack << ", variants " << first << "-" << first + 29 << ": at most " << most << " of " << cells
                      << " cells shared\n";
        }
    }
}

// Renumbering leaves the transfers alone: each scheme of a pack of
// composite and asked transfers, renumbered by a map of its own, is proven,
// asks the same transfer, and has its own key mapped.
TEST(VariantText, APackOfExpressionsStaysProvenWithItsKeyRenumbered)
{
    const std::string text = packtest::SourceFile("tests/pack/fixtures/reduction/blocklab-pack.txt");
    const labpack::Pack pack = packtest::Read(text);
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(seed);
        std::vector<SignalPermutation> maps;
        // Seeds are 16 apart before mixing, so up to 16 schemes a pack no two of them mix the same
        // number: seed 1 gives its third scheme 18, and seed 2 starts at 32.
        for (std::size_t i = 0; i < pack.schemes.size(); ++i)
            maps.push_back(SignalPermutation::Affine(packtool::Mixed(seed * 16 + i)));
        const labpack::Pack variant = packtest::Read(packtool::RenumberedText(text, maps));
        // An assertion and not an expectation, because the loop below uses one index for both
        // packs.
        ASSERT_EQ(variant.schemes.size(), pack.schemes.size());
        for (std::size_t i = 0; i < pack.schemes.size(); ++i) {
            const labpack::Scheme &scheme = pack.schemes[i], &renumbered = variant.schemes[i];
            SCOPED_TRACE(scheme.operation);
            EXPECT_NO_THROW(labpack::ProveScheme(variant, renumbered));
            const labpack::Element *asked = labpack::AskedBlock(scheme), *stillAsked = labpack::AskedBlock(renumbered);
            // Both schemes ask a transfer or neither does. This has to stop the test on failure,
            // since stillAsked is dereferenced below on the strength of asked alone.
            ASSERT_EQ(asked == nullptr, stillAsked == nullptr);
            if (asked) {
                EXPECT_EQ(stillAsked->transfer.text, asked->transfer.text);
            }
            const std::vector<labpack::KeyRow> key = labpack::DeriveKey(pack, scheme),
                                               renumberedKey = labpack::DeriveKey(variant, renumbered);
            ASSERT_EQ(renumberedKey.size(), key.size());
            // Pointers to members let one loop check both columns of a row. The lists are compared
            // in order here, unlike the cells above, so renumbering must not reorder a row's
            // signals.
            for (std::size_t r = 0; r < key.size(); ++r)
                for (const auto side : {&labpack::KeyRow::inputs, &labpack::KeyRow::outputs}) {
                    std::vector<int> mapped;
                    // The number is mapped and the sign kept: if the map takes 4 to 7, -4 becomes
                    // -7.
                    for (const int value : key[r].*side)
                        mapped.push_back(maps[i].Signed(value));
                    EXPECT_EQ(renumberedKey[r].*side, mapped) << key[r].label;
                }
        }
    }
}

} // namespace
