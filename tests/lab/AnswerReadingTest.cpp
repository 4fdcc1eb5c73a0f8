// The grid reading, with the mended stale slots: every reading
// starts from an all-zero table.
#include "lab/core/AnswerReading.h"

#include "tests/lab/TestGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

using labcore::AnswerTable;
using labcore::ReadAnswerCells;
using labcore::ReadingResult;
using namespace std::string_literals;
using namespace labtest;

namespace {

struct CellCase {
    std::string text;
    std::vector<int> items; // slots 1.. of that cell, the rest 0
    bool malformed = false;
};

// Reads one text in element row 2, outputs column, and checks that it lands
// in exactly those slots and nowhere else.
void ExpectCell(const CellCase &c)
{
    SCOPED_TRACE("text \"" + c.text + "\" (" + std::to_string(c.text.size()) + " bytes)");
    AnswerTable table;
    const ReadingResult result = Read(table, {{{2, 2}, c.text}});
    EXPECT_EQ(result.malformed, c.malformed);
    if (c.malformed) {
        EXPECT_EQ(result.row, 2);
        EXPECT_EQ(result.column, 2);
    }
    EXPECT_EQ(SlotsOf(table, 2, 2), Padded(c.items));
    int elsewhere = NonZeroCount(table);
    for (int v : SlotsOf(table, 2, 2))
        elsewhere -= v != 0;
    EXPECT_EQ(elsewhere, 0);
}

} // namespace

TEST(AnswerReading, ItemRules)
{
    const CellCase cases[] = {
        {"x6, -x2, x3", {6, -2, 3}},
        {"x1, -x2", {1, -2}},
        {"x1x2", {1, 2}},      // no separator needed
        {"-x3", {-3}},
        {"- x3", {3}},         // only the char right before the x signs it
        {"--x3", {-3}},
        {"+x3", {3}},
        {"x1-x2", {1, -2}},
        {"x12", {1}},          // one digit is read; the 2 is passed over
        {"x0", {0}},           // stores 0, like an empty slot
        {"x0, x5", {0, 5}},    // x0 still takes a slot
        {"max5", {5}},         // an x inside a word begins an item
        {"X1", {}},            // capital X begins nothing
        {"х1 Х1", {}},         // Cyrillic х and Х begin nothing
        {"x1 и −x2 —x3", {1, 2, 3}}, // U+2212 and em dash are not "-"
        {"", {}},
        {"1, 2, -3", {}},
        {"x1x2x3x4x5x6x7x8x9x0", {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}},
        {"x1x2x3x4x5x6x7x8x9x1x2", {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}}, // 11th not read
        {"x1x2x3x4x5x6x7x8x9x1x", {1, 2, 3, 4, 5, 6, 7, 8, 9, 1}},  // 11th malformed, not read
        // Malformed: anything but an ASCII digit after the x, or the end.
        {"x", {}, true},
        {"x1, x", {1}, true},
        {"x ", {}, true},
        {"x+1", {}, true},
        {"x-1", {}, true},
        {"xa1", {}, true},
        {"xx1", {}, true},     // the letter x too
        {"x1, xX2, x3", {1}, true},
        {"x١", {}, true},      // Arabic-Indic digit one
        {"x５", {}, true},     // full-width digit five
        {"x1x2x3x4x5x6x7x8x9x", {1, 2, 3, 4, 5, 6, 7, 8, 9}, true}, // 10th malformed
    };
    for (const CellCase &c : cases)
        ExpectCell(c);
}

TEST(AnswerReading, VisitsRowsOneToThreeInputsThenOutputs)
{
    std::vector<std::pair<int, int>> asked;
    Cells cells = Answers({{"x1", "x2"}, {"x3", "x4"}, {"x5", "x6"}, {"x7", "x8"}});
    cells[{0, 1}] = "x";  // labels are not read
    cells[{3, 1}] = "x9"; // nor a column beyond 2
    AnswerTable table;
    const ReadingResult result = ReadAnswerCells(table, 3, [&](int col, int row) {
        asked.emplace_back(col, row);
        return Accessor(cells)(col, row);
    });
    EXPECT_FALSE(result.malformed);
    EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {2, 2}, {1, 3}, {2, 3}}));
    for (int row = 1; row <= 3; ++row) {
        EXPECT_EQ(SlotsOf(table, 1, row), Padded({2 * row - 1}));
        EXPECT_EQ(SlotsOf(table, 2, row), Padded({2 * row}));
    }
    EXPECT_EQ(NonZeroCount(table), 6); // row 4 is not visited
}

TEST(AnswerReading, FirstMalformedItemStopsTheWholeReading)
{
    const struct {
        Cells cells;
        ReadingResult stop;
        int stored; // non-zero slots left
    } cases[] = {
        {Answers({{"x1", "x2, x"}, {"x3", "x4"}, {"x5", "x6"}}), {true, 1, 2}, 2},
        {Answers({{"x", "x2"}, {"x3", "x4"}}), {true, 1, 1}, 0},
        {Answers({{"x1", "x2"}, {"x3 x", "x4"}}), {true, 2, 1}, 3},
        {Answers({{"x1", "x2"}, {"x3", "x4"}, {"x5", "x6 x7 x"}}), {true, 3, 2}, 7},
        {Answers({{"x1", "x "}, {"x", "x4"}}), {true, 1, 2}, 1}, // the first in reading order
        {Answers({{"x1", "x2"}, {"x3", "x4"}, {"x5", "x6"}}), {false, 0, 0}, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "stop at " << c.stop.row << " " << c.stop.column);
        AnswerTable table;
        const ReadingResult result = Read(table, c.cells);
        EXPECT_EQ(result.malformed, c.stop.malformed);
        EXPECT_EQ(result.row, c.stop.row);
        EXPECT_EQ(result.column, c.stop.column);
        EXPECT_EQ(NonZeroCount(table), c.stored);
    }
}

// Values of an earlier reading must not stay in slots the new texts do not
// reach: each reading starts from 200 zero slots, so these cases give the
// table of the current texts alone.
TEST(AnswerReading, StartsFromAnAllZeroTable)
{
    const struct {
        const char *what;
        Cells before, now;
        Cells expected; // the table equals a fresh reading of these texts
    } cases[] = {
        {"three items then one", Answers({{"x6, -x2, x3", "x4"}}), Answers({{"x6", "x4"}}), Answers({{"x6", "x4"}})},
        {"cell emptied", Answers({{"x6, -x2, x3", "x4"}}), Answers({{"", "x4"}}), Answers({{"", "x4"}})},
        {"x12 after two items", Answers({{"x1, x5", ""}}), Answers({{"x12", ""}}), Answers({{"x1", ""}})},
        {"malformed: later cells", Answers({{"x1", "x2"}, {"x3", "x4"}}), Answers({{"x1", "x"}, {"x3", "x4"}}), Answers({{"x1", ""}})},
        {"malformed: its own slot", Answers({{"x1, x2", ""}}), Answers({{"x1, x", ""}}), Answers({{"x1", ""}})},
        {"row 3 gone from the grid", Answers({{"x1", "x3"}, {"x1, x2", "x3"}, {"x2", "-x2"}}), Answers({{"x1", "x3"}}), Answers({{"x1", "x3"}})},
        {"X1 keeps nothing", Answers({{"x1", "x2"}}), Answers({{"X1", "х2"}}), {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AnswerTable table, expected;
        Read(table, c.before);
        Read(table, c.now);
        Read(expected, c.expected);
        EXPECT_EQ(table, expected);
    }

    AnswerTable table; // slots the reading never visits are cleared too
    for (int row = 1; row <= 10; ++row)
        for (int slot = 1; slot <= 10; ++slot)
            table.At(1, row, slot) = table.At(2, row, slot) = 9;
    Read(table, {});
    EXPECT_EQ(table, AnswerTable{});
}

// Any bytes, any length: stored items or the malformed-item result, nothing
// else. Run under ASan/UBSan in CI (scripts/test --sanitize).
TEST(AnswerReading, NastyTexts)
{
    const std::string mega(1'000'000, 'a');
    std::string pairs;
    for (int i = 0; i < 500'000; ++i)
        pairs += "x1";
    std::string allBytes;
    for (int b = 0; b < 256; ++b)
        allBytes += static_cast<char>(b);

    const CellCase cases[] = {
        {"-", {}},
        {"-x", {}, true},
        {"x-", {}, true},
        {"-x1", {-1}},                   // minus at the start
        {"x\0"s, {}, true},              // NUL after the x
        {"\0x1"s, {1}},
        {"x1\0x2\0"s, {1, 2}},
        {"-\0x1"s, {1}},
        {std::string(1'000'000, '\0'), {}},
        {"\xff\xfe\xfd", {}},            // not UTF-8 at all
        {"\xd1x1", {1}},                 // cut-short UTF-8 before an item
        {"x\xd1", {}, true},             // and right after an x
        {"x\xd1\x85", {}, true},         // Cyrillic х after an x
        {"\xc1\xb8" "1", {}},            // overlong encoding of "x"
        {"\xe2\x80\x92x2", {2}},         // figure dash
        {std::string(1'000'000, '\x80'), {}},
        {std::string(1'000'000, 'x'), {}, true},
        {std::string(1'000'000, '-') + "x1", {-1}},
        {std::string(1'000'000, '9'), {}},
        {mega + "x1", {1}},
        {mega + "x", {}, true},
        {pairs, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {pairs + "x", {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, // far past the tenth: not read
        {allBytes, {}, true},            // "xy": the y after the x
    };
    for (const CellCase &c : cases)
        ExpectCell(c);

    for (int b = 0; b < 256; ++b) { // "x" followed by every byte value
        const char c = static_cast<char>(b);
        const bool digit = c >= '0' && c <= '9';
        ExpectCell({"x"s + c, digit ? std::vector<int>{b - '0'} : std::vector<int>{}, !digit});
    }
}

TEST(AnswerReading, AnyColCountVisitsOnlyTableRows)
{
    const struct { int colCount, rowsVisited; } cases[] = {
        {3, 3}, {0, 0}, {-1, 0}, {INT_MIN, 0}, {1, 1}, {10, 10}, {11, 10}, {INT_MAX, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.colCount);
        int maxRow = 0;
        AnswerTable table;
        const ReadingResult result = ReadAnswerCells(table, c.colCount, [&](int, int row) {
            maxRow = std::max(maxRow, row);
            return "x1 x2 x3 x4 x5 x6 x7 x8 x9 -x9 x1"s;
        });
        EXPECT_FALSE(result.malformed);
        EXPECT_EQ(maxRow, c.rowsVisited);
        EXPECT_EQ(NonZeroCount(table), 2 * 10 * c.rowsVisited);
    }
}

// A pack's scheme may have up to ten element rows: the reading then visits
// every row the grid has, never fewer than ColCount's three.
TEST(AnswerReading, VisitsEveryElementRowOfALargerGrid)
{
    const struct { int elementRows, rowsVisited; } cases[] = {
        {0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 4}, {7, 7}, {10, 10}, {11, 10}, {INT_MAX, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.elementRows);
        int maxRow = 0;
        AnswerTable table;
        const ReadingResult result = ReadAnswerCells(
            table, 3,
            [&](int, int row) {
                maxRow = std::max(maxRow, row);
                return "x" + std::to_string(row % 10);
            },
            c.elementRows);
        EXPECT_FALSE(result.malformed);
        EXPECT_EQ(maxRow, c.rowsVisited);
        for (int row = 1; row <= 10; ++row)
            EXPECT_EQ(table.At(2, row, 1), row <= c.rowsVisited ? row % 10 : 0) << "row " << row;
    }
    AnswerTable table;
    const ReadingResult stop = ReadAnswerCells(
        table, 3, [](int col, int row) { return row == 9 && col == 2 ? "x4, x"s : "x1"s; }, 10);
    EXPECT_TRUE(stop.malformed);
    EXPECT_EQ(stop.row, 9);
    EXPECT_EQ(stop.column, 2);
    EXPECT_EQ(NonZeroCount(table), 2 * 8 + 2);
}
