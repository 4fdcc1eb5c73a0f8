/*
 * Checks the answer table as a store of 2 sides by 10 rows by 10 slots, indexed from one: what a
 * new table holds, what Clear leaves behind and which indexes are refused. Each test builds its
 * own table, so the tests do not depend on their order.
 */
#include "lab/core/AnswerTable.h"

#include "tests/lab/TestGrid.h"

#include <gtest/gtest.h>

#include <utility>

using labcore::AnswerTable;

TEST(AnswerTable, StartsAllZeroAndCountsFromOne)
{
    AnswerTable table;
    EXPECT_EQ(labtest::NonZeroCount(table), 0);
    table.At(1, 1, 1) = 6;
    table.At(2, 10, 10) = -2;
    EXPECT_EQ(table.At(1, 1, 1), 6);
    EXPECT_EQ(table.At(2, 10, 10), -2);
    EXPECT_EQ(table.At(2, 1, 1), 0); // sides are apart
    EXPECT_EQ(table.At(1, 10, 10), 0);
    EXPECT_EQ(labtest::NonZeroCount(table), 2);
}

TEST(AnswerTable, ClearSetsAll200SlotsToZero)
{
    AnswerTable table;
    for (int side = 1; side <= 2; ++side)
        for (int row = 1; row <= 10; ++row)
            for (int slot = 1; slot <= 10; ++slot)
                table.At(side, row, slot) = 9;
    EXPECT_EQ(labtest::NonZeroCount(table), 200);
    table.Clear();
    EXPECT_EQ(table, AnswerTable{});
}

TEST(AnswerTable, IndexOutsideItsRangeThrows)
{
    // Each index goes one below and one above its range while the other two stay valid, so a bound
    // missing on a single index shows up. The last case is out on all three at once.
    const struct { int side, row, slot; } cases[] = {
        {0, 1, 1}, {3, 1, 1}, {1, 0, 1}, {1, 11, 1}, {1, 1, 0}, {1, 1, 11}, {-1, -1, -1},
    };
    AnswerTable table;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.side << " " << c.row << " " << c.slot);
        EXPECT_FALSE(AnswerTable::InRange(c.side, c.row, c.slot));
        EXPECT_THROW((void)table.At(c.side, c.row, c.slot), std::out_of_range);
        EXPECT_THROW((void)std::as_const(table).At(c.side, c.row, c.slot), std::out_of_range);
    }
    EXPECT_EQ(table, AnswerTable{});
}
