/*
 * Compares expected signal lists with the stored answer. Verdict walks the scheme's rows and hands
 * each list to a test; the table overload supplies ExpectedListFound as that test, so both forms
 * share one walk.
 */
#include "lab/core/Verdict.h"

#include "lab/core/Schemes.h"

namespace labcore {

bool ExpectedListFound(const AnswerTable &table, std::uint8_t row, std::uint8_t side,
                       std::string_view expected)
{
    // At throws on an index out of range, so a bad side or row skips the slot loop instead.
    const bool comparable = AnswerTable::InRange(side, row, 1);
    bool found = true;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const char c = expected[i];
        if (c < '0' || c > '9' || !found)
            continue;
        std::int32_t value = c - '0';
        if (i > 0 && expected[i - 1] == '-')
            value = -value;
        // Each digit has to be found anew, in any slot: for "3, -2", slots holding -2 and 3 pass,
        // while 3 and 2 fail at -2.
        found = false;
        for (int slot = 1; comparable && slot <= AnswerTable::Slots; ++slot)
            if (table.At(side, row, slot) == value)
                found = true;
    }
    return found;
}

bool Verdict(std::uint8_t schemeNo, const ListTest &test)
{
    const Scheme *scheme = FindScheme(schemeNo);
    if (!scheme)
        return false;
    std::uint8_t row = 1;
    for (const ElementRow &element : scheme->rows) {
        if (!test(row, 1, element.inputs) || !test(row, 2, element.outputs))
            return false;
        ++row;
    }
    return true;
}

bool Verdict(std::uint8_t schemeNo, const AnswerTable &table)
{
    return Verdict(schemeNo, [&table](std::uint8_t row, std::uint8_t side, std::string_view expected) {
        return ExpectedListFound(table, row, side, expected);
    });
}

} // namespace labcore
