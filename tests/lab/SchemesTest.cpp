// The scheme table: the scheme rows and the expected texts,
// byte for byte.
#include "lab/core/Schemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using labcore::ElementRow;
using labcore::FindScheme;

// Walks the numbers 1 to SchemeCount, finds each scheme with FindScheme and compares it with the
// entry at index n - 1. A higher SchemeCount needs a new entry here first, as the index would
// otherwise run past the end of the table.
TEST(Schemes, TheFiveSchemes)
{
    // The spaces count: " 6, -2, 3 " is padded while "3, -2" is not, and some operations begin
    // with a space. rowCount is one more than the element rows listed, so scheme 3 has three rows
    // and a count of 4.
    const struct {
        const char *source, *equivalent, *operation;
        int rowCount;
        std::vector<std::vector<std::string>> rows; // label, inputs, outputs
    } expected[] = {
        {"s1_1.bmp", "s1_2.bmp", "перестановка сумматоров", 3,
         {{"Первый сумматор", " 6, -2, 3 ", " 4 "}, {"Второй сумматор", " 1, 5 ", " 6 "}}},
        {"s2_1.bmp", "s2_2.bmp", " Перенос узла с выхода на вход сумматора", 3,
         {{"Первый сумматор", " 1, 2 ", " 3 "}, {"Второй сумматор", " 1, 2 ", " 3 "}}},
        {"s3_1.bmp", "s3_2.bmp", " Перенос узла с входа на выход сумматора", 4,
         {{"Первый сумматор", " 1, 2 ", " 3 "}, {"Второй сумматор", "3, -2", " 1 "}, {"-1", " 2 ", " -2 "}}},
        {"s4_1.bmp", "s4_2.bmp", " Перенос узла с выхода на вход звена", 3,
         {{"W1", " 1 ", " 2 "}, {"Дополнительное звено W1", " 1 ", " 2 "}}},
        {"s5_1.bmp", "s5_2.bmp", " Перенос узла с входа на выход звена", 3,
         {{"W1", " 1 ", " 2 "}, {"W1(-1)", " 2 ", " 1 "}}},
    };
    for (int n = 1; n <= labcore::SchemeCount; ++n) {
        SCOPED_TRACE(n);
        const auto &e = expected[n - 1];
        const labcore::Scheme *s = FindScheme(static_cast<std::uint8_t>(n));
        // Stops the test here, since the lines below dereference s.
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->sourcePicture, e.source);
        EXPECT_EQ(s->equivalentPicture, e.equivalent);
        EXPECT_EQ(s->operation, e.operation);
        EXPECT_EQ(s->RowCount(), e.rowCount);
        std::vector<std::vector<std::string>> rows;
        // Copied into strings so that the rows compare by content.
        for (const ElementRow &r : labcore::ExpectedAnswers(static_cast<std::uint8_t>(n)))
            rows.push_back({std::string(r.label), std::string(r.inputs), std::string(r.outputs)});
        EXPECT_EQ(rows, e.rows);
    }
}

TEST(Schemes, NoSchemeOutsideOneToFive)
{
    // 0 and 6 lie just outside the range, and 255 is the largest number a uint8_t holds.
    for (int n : {0, 6, 7, 255}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(FindScheme(static_cast<std::uint8_t>(n)), nullptr);
        EXPECT_TRUE(labcore::ExpectedAnswers(static_cast<std::uint8_t>(n)).empty());
    }
}
