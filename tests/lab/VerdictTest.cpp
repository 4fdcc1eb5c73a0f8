// Answer checking: the list test and the verdict, with the two
// mended faults: stale slots are gone and a SchemeNo outside 1..5 is rejected.
#include "lab/core/Verdict.h"

#include "tests/lab/TestGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using labcore::AnswerTable;
using labcore::ExpectedListFound;
using labcore::Verdict;
using namespace labtest;

namespace {

AnswerTable WithSlots(int side, int row, const std::vector<int> &values)
{
    AnswerTable table;
    int slot = 1;
    for (int v : values)
        table.At(side, row, slot++) = v;
    return table;
}

AnswerTable ReadOf(const Cells &cells)
{
    AnswerTable table;
    Read(table, cells);
    return table;
}

} // namespace

TEST(ListTest, SubsetSignAndFirstMissingValue)
{
    const struct {
        std::vector<int> slots; // side 1, row 1
        int row, side;
        const char *expected;
        bool found;
    } cases[] = {
        // subset, in any order, extras allowed
        {{6, -2, 3}, 1, 1, " 6, -2, 3 ", true},
        {{3, 6, -2}, 1, 1, " 6, -2, 3 ", true},
        {{7, 3, 0, 6, -2}, 1, 1, " 6, -2, 3 ", true},
        {{1, 2}, 1, 1, " 1 ", true},
        {{6, 3}, 1, 1, " 6, -2, 3 ", false},
        // the sign: only the char right before the digit
        {{6, 2, 3}, 1, 1, " 6, -2, 3 ", false},
        {{-2}, 1, 1, " 2 ", false},
        {{-2}, 1, 1, " -2 ", true},
        {{2}, 1, 1, "- 2", true},
        {{-2}, 1, 1, "--2", true},
        {{-2}, 1, 1, "-2", true},     // a minus at the start of the text counts
        {{1, 2}, 1, 1, "12", true},   // one char, one value
        {{12}, 1, 1, "12", false},
        // the first missing value stops the test
        {{6}, 1, 1, "5, 6", false},
        {{5}, 1, 1, "5, 6", false},
        {{5, 6}, 1, 1, "5, 6", true},
        // no digits: true, whatever the table
        {{}, 1, 1, "", true},
        {{}, 1, 1, " , - x ", true},
        // an empty slot is 0 and matches an expected 0
        {{}, 1, 1, "0", true},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, -9}, 1, 1, "0", false},
        // only the given side and row
        {{1}, 1, 2, "1", false},
        {{1}, 2, 1, "1", false},
        // a side other than 1 or 2, or a row outside 1..10: no slot compared
        {{0}, 1, 0, "0", false},
        {{1}, 1, 3, "1", false},
        {{1}, 1, 255, "", true},
        {{0}, 0, 1, "0", false},
        {{0}, 11, 1, "0", false},
        {{0}, 255, 1, "0", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " side " << c.side << " \"" << c.expected << "\"");
        const AnswerTable table = WithSlots(1, 1, c.slots);
        EXPECT_EQ(ExpectedListFound(table, static_cast<std::uint8_t>(c.row), static_cast<std::uint8_t>(c.side), c.expected),
                  c.found);
    }
    const AnswerTable last = WithSlots(2, 10, {0, 0, 0, 0, 0, 0, 0, 0, 0, -7}); // slot 10 of row 10 is seen
    EXPECT_TRUE(ExpectedListFound(last, 10, 2, "-7"));
}

// Answers typed as the student would, read through the grid reading.
TEST(Verdict, EachSchemeRightWrongSwappedPartlyRight)
{
    const struct {
        int scheme;
        const char *what;
        Cells cells;
        bool accepted;
    } cases[] = {
        {1, "right", Answers({{"x6, -x2, x3", "x4"}, {"x1, x5", "x6"}}), true},
        {1, "right, other order and extras", Answers({{"x3 -x2 x6 x7", "x4, x9"}, {"x5x1", "x6"}}), true},
        {1, "2 for -2", Answers({{"x6, x2, x3", "x4"}, {"x1, x5", "x6"}}), false},
        {1, "row 2 outputs 5 for 6", Answers({{"x6, -x2, x3", "x4"}, {"x1, x5", "x5"}}), false},
        {1, "rows swapped", Answers({{"x1, x5", "x6"}, {"x6, -x2, x3", "x4"}}), false},
        {1, "inputs and outputs swapped", Answers({{"x4", "x6, -x2, x3"}, {"x6", "x1, x5"}}), false},
        {1, "row 1 only", Answers({{"x6, -x2, x3", "x4"}}), false},
        {1, "row 1 inputs incomplete", Answers({{"x6, x3", "x4"}, {"x1, x5", "x6"}}), false},
        {2, "right", Answers({{"x1, x2", "x3"}, {"x1, x2", "x3"}}), true},
        {2, "wrong", Answers({{"x1, -x2", "x3"}, {"x1, x2", "x3"}}), false},
        {2, "inputs and outputs swapped", Answers({{"x3", "x1, x2"}, {"x3", "x1, x2"}}), false},
        {2, "row 1 only", Answers({{"x1, x2", "x3"}}), false},
        {3, "right", Answers({{"x1, x2", "x3"}, {"x3, -x2", "x1"}, {"x2", "-x2"}}), true},
        {3, "row 3 empty", Answers({{"x1, x2", "x3"}, {"x3, -x2", "x1"}}), false},
        {3, "row 3 sign lost", Answers({{"x1, x2", "x3"}, {"x3, -x2", "x1"}, {"x2", "x2"}}), false},
        {3, "rows 1 and 2 swapped", Answers({{"x3, -x2", "x1"}, {"x1, x2", "x3"}, {"x2", "-x2"}}), false},
        {3, "scheme 2's answer", Answers({{"x1, x2", "x3"}, {"x1, x2", "x3"}}), false},
        {4, "right", Answers({{"x1", "x2"}, {"x1", "x2"}}), true},
        {4, "extra input", Answers({{"x1, x2", "x2"}, {"x1", "x2"}}), true},
        {4, "inputs and outputs swapped", Answers({{"x2", "x1"}, {"x2", "x1"}}), false},
        {4, "row 2 outputs missing", Answers({{"x1", "x2"}, {"x1", ""}}), false},
        {5, "right", Answers({{"x1", "x2"}, {"x2", "x1"}}), true},
        {5, "rows swapped", Answers({{"x2", "x1"}, {"x1", "x2"}}), false},
        {5, "scheme 4's answer", Answers({{"x1", "x2"}, {"x1", "x2"}}), false},
        {5, "row 1 only", Answers({{"x1", "x2"}}), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "scheme " << c.scheme << ": " << c.what);
        EXPECT_EQ(Verdict(static_cast<std::uint8_t>(c.scheme), ReadOf(c.cells)), c.accepted);
    }
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(Verdict(static_cast<std::uint8_t>(n), AnswerTable{})) << "all zero, scheme " << n;
}

TEST(Verdict, IsOnWhatTheReadingStoredBeforeAMalformedItem)
{
    // Row 2 outputs "x6, x": 6 is stored before the malformed item.
    EXPECT_TRUE(Verdict(1, ReadOf(Answers({{"x6, -x2, x3", "x4"}, {"x1, x5", "x6, x"}}))));
    EXPECT_FALSE(Verdict(1, ReadOf(Answers({{"x6, -x2, x3", "x"}, {"x1, x5", "x6"}}))));
}

// An answer the student has deleted no longer passes ("x6 alone" and its kin).
TEST(Verdict, EarlierReadingsAreNotJudged)
{
    const Cells right = Answers({{"x6, -x2, x3", "x4"}, {"x1, x5", "x6"}});
    const struct {
        const char *what;
        Cells now;
    } cases[] = {
        {"row 1 inputs changed to x6 alone", Answers({{"x6", "x4"}, {"x1, x5", "x6"}})},
        {"row 1 inputs emptied", Answers({{"", "x4"}, {"x1, x5", "x6"}})},
        {"malformed item first", Answers({{"x", "x4"}, {"x1, x5", "x6"}})},
        {"malformed item in row 1 outputs", Answers({{"x6, -x2, x3", "x 4"}, {"x1, x5", "x6"}})},
        {"grid cleared", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        AnswerTable table;
        Read(table, right);
        ASSERT_TRUE(Verdict(1, table));
        Read(table, c.now);
        EXPECT_FALSE(ExpectedListFound(table, 1, 1, " 6, -2, 3 ") && ExpectedListFound(table, 1, 2, " 4 "));
        EXPECT_FALSE(Verdict(1, table));
    }

    AnswerTable table; // scheme 3's row 3, then back to two element rows
    Read(table, Answers({{"x1, x2", "x3"}, {"x3, -x2", "x1"}, {"x2", "-x2"}}));
    ASSERT_TRUE(Verdict(3, table));
    Read(table, Answers({{"x1, x2", "x3"}, {"x3, -x2", "x1"}}));
    EXPECT_FALSE(Verdict(3, table));
}

// No scheme, no acceptance: a failed start or a finished lab accepts nothing.
TEST(Verdict, RejectsSchemeNoOutsideOneToFive)
{
    AnswerTable everything; // every slot list holds every expected value
    for (int side = 1; side <= 2; ++side)
        for (int row = 1; row <= 10; ++row) {
            int slot = 1;
            for (int v : {1, 2, 3, 4, 5, 6, -2})
                everything.At(side, row, slot++) = v;
        }
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(Verdict(static_cast<std::uint8_t>(n), everything)) << "scheme " << n;
    for (int n : {0, 6, 7, 128, 255}) {
        EXPECT_FALSE(Verdict(static_cast<std::uint8_t>(n), everything)) << "SchemeNo " << n;
        EXPECT_FALSE(Verdict(static_cast<std::uint8_t>(n), AnswerTable{})) << "SchemeNo " << n;
    }
}

namespace {

// The verdict asks the list test in order, inputs before outputs, and no more
// once one fails.
TEST(Verdict, AsksTheListTestInOrderAndStopsAtTheFirstFailure)
{
    std::vector<std::pair<int, int>> asked;
    const bool accepted = labcore::Verdict(3, [&](std::uint8_t row, std::uint8_t side, std::string_view) {
        asked.emplace_back(row, side);
        return !(row == 2 && side == 2);
    });
    EXPECT_FALSE(accepted);
    const std::vector<std::pair<int, int>> expected{{1, 1}, {1, 2}, {2, 1}, {2, 2}};
    EXPECT_EQ(asked, expected);
}

} // namespace

// The exact test a pack may choose: the typed items are the expected values,
// in any order, each as often as expected, and nothing else.
TEST(ExactTest, ExpectedValuesAndNothingElse)
{
    const struct {
        std::vector<int> slots; // side 1, row 1
        int row, side;
        const char *expected;
        bool exact;
    } cases[] = {
        {{6, -2, 3}, 1, 1, " 6, -2, 3 ", true},
        {{3, 6, -2}, 1, 1, " 6, -2, 3 ", true},
        {{6, -2, 3, 7}, 1, 1, " 6, -2, 3 ", false},  // an extra item
        {{6, -2, 3, 3}, 1, 1, " 6, -2, 3 ", false},  // one typed twice
        {{1, 1}, 1, 1, "1, 1", true},
        {{1}, 1, 1, "1, 1", false},
        {{6, 3}, 1, 1, " 6, -2, 3 ", false},         // one missing
        {{6, 2, 3}, 1, 1, " 6, -2, 3 ", false},      // its sign lost
        {{6, 0, -2, 0, 3}, 1, 1, " 6, -2, 3 ", true}, // empty slots are nothing typed
        {{}, 1, 1, "", true},
        {{1}, 1, 1, "", false},
        {{1, 2, 3, 4, 5, 6, 7, 8, 9, -2}, 1, 1, " 1, 2 ", false},
        {{1}, 1, 2, "1", false}, // only the given side and row
        {{1}, 2, 1, "1", false},
        {{1}, 1, 3, "1", false}, // no such side: nothing compared
        {{1}, 11, 1, "", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " side " << c.side << " \"" << c.expected << "\"");
        const AnswerTable table = WithSlots(1, 1, c.slots);
        const auto row = static_cast<std::uint8_t>(c.row);
        const auto side = static_cast<std::uint8_t>(c.side);
        EXPECT_EQ(labcore::ExpectedListExact(table, row, side, c.expected), c.exact);
        EXPECT_EQ(labcore::ExpectedListHolds(labcore::AnswerCheck::Exact, table, row, side, c.expected), c.exact);
        EXPECT_EQ(labcore::ExpectedListHolds(labcore::AnswerCheck::List, table, row, side, c.expected),
                  ExpectedListFound(table, row, side, c.expected));
    }
}

// Every signal in every cell passes the list test of every built-in scheme,
// and no scheme under the exact test.
TEST(ExactTest, EverySignalInEveryCellPassesOnlyTheListTest)
{
    const std::string everything = "x1, x2, x3, x4, x5, x6, x7, x8, x9, -x2";
    const AnswerTable table = ReadOf(Answers({{everything, everything}, {everything, everything}, {everything, everything}}));
    for (int n = 1; n <= labcore::SchemeCount; ++n) {
        SCOPED_TRACE(n);
        const labcore::Scheme *scheme = labcore::FindScheme(static_cast<std::uint8_t>(n));
        for (const auto check : {labcore::AnswerCheck::List, labcore::AnswerCheck::Exact})
            EXPECT_EQ(Verdict(scheme,
                              [&](std::uint8_t row, std::uint8_t side, std::string_view expected) {
                                  return labcore::ExpectedListHolds(check, table, row, side, expected);
                              }),
                      check == labcore::AnswerCheck::List);
    }
}
