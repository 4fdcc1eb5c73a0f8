/*
 * Decides whether the answers in the table match a scheme. Verdict walks the scheme's rows and
 * asks a ListTest about each side; the list tests turn the expected text into signed numbers
 * through ExpectedValues and compare them with the table's slots.
 */
#include "lab/core/Verdict.h"

#include <algorithm>
#include <vector>

namespace labcore {

namespace {

// The expected values of a text: each ASCII digit, negated after a "-".
std::vector<std::int32_t> ExpectedValues(std::string_view expected)
{
    std::vector<std::int32_t> values;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char c = expected[i];
        if (c < '0' || c > '9')
            continue;
        const std::int32_t value = c - '0';
        // " 6, -2, 3 " gives 6, -2, 3. Only the character directly before the digit is looked at,
        // so "- 2" gives 2, and "12" gives 1 and 2.
        values.push_back(i > 0 && expected[i - 1] == '-' ? -value : value);
    }
    return values;
}

} // namespace

bool ExpectedListFound(const AnswerTable &table, std::uint8_t row, std::uint8_t side,
                       std::string_view expected)
{
    // Side and row stay the same for all slots, so slot 1 stands for them all.
    const bool comparable = AnswerTable::InRange(side, row, 1);
    for (const std::int32_t value : ExpectedValues(expected)) {
        bool found = false;
        // Slots are not used up by a match: for "1, 1" a single 1 in the table is enough.
        for (int slot = 1; comparable && slot <= AnswerTable::Slots; ++slot)
            if (table.At(side, row, slot) == value)
                found = true;
        if (!found)
            return false;
    }
    return true;
}

bool ExpectedListExact(const AnswerTable &table, std::uint8_t row, std::uint8_t side,
                       std::string_view expected)
{
    std::vector<std::int32_t> wanted = ExpectedValues(expected);
    std::vector<std::int32_t> typed;
    // A side or row out of range ends the loop at once, leaving typed empty.
    for (int slot = 1; AnswerTable::InRange(side, row, slot); ++slot)
        if (table.At(side, row, slot) != 0)
            typed.push_back(table.At(side, row, slot));
    // Sorting drops the order but keeps repeats: 3, 1 equals 1, 3, while 1, 1, 3 does not.
    std::sort(wanted.begin(), wanted.end());
    std::sort(typed.begin(), typed.end());
    return typed == wanted;
}

bool ExpectedListHolds(AnswerCheck check, const AnswerTable &table, std::uint8_t row, std::uint8_t side,
                       std::string_view expected)
{
    return check == AnswerCheck::Exact ? ExpectedListExact(table, row, side, expected)
                                       : ExpectedListFound(table, row, side, expected);
}

bool Verdict(const Scheme *scheme, const ListTest &test)
{
    if (!scheme)
        return false;
    // Table rows count from 1, in the order of the scheme's rows.
    std::uint8_t row = 1;
    for (const ElementRow &element : scheme->rows) {
        if (!test(row, 1, element.inputs) || !test(row, 2, element.outputs))
            return false;
        ++row;
    }
    return true;
}

bool Verdict(std::uint8_t schemeNo, const ListTest &test)
{
    return Verdict(FindScheme(schemeNo), test);
}

bool Verdict(std::uint8_t schemeNo, const AnswerTable &table)
{
    return Verdict(schemeNo, [&table](std::uint8_t row, std::uint8_t side, std::string_view expected) {
        return ExpectedListFound(table, row, side, expected);
    });
}

} // namespace labcore
