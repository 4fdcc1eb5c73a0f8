/*
 * Holds the schemes as compile-time constants and looks them up by number. Each scheme's span
 * points into one of the row arrays, which last for the whole run, so the pointers and spans
 * handed out stay valid.
 */
#include "lab/core/Schemes.h"

#include <array>

namespace labcore {

namespace {

// The list test reads each digit as a value of its own, so these inputs ask for 6, -2 and 3, and a
// signal number must stay a single digit.
constexpr std::array<ElementRow, 2> Rows1{{
    {"Первый сумматор", " 6, -2, 3 ", " 4 "},
    {"Второй сумматор", " 1, 5 ", " 6 "},
}};
constexpr std::array<ElementRow, 2> Rows2{{
    {"Первый сумматор", " 1, 2 ", " 3 "},
    {"Второй сумматор", " 1, 2 ", " 3 "},
}};
constexpr std::array<ElementRow, 3> Rows3{{
    {"Первый сумматор", " 1, 2 ", " 3 "},
    {"Второй сумматор", "3, -2", " 1 "},
    {"-1", " 2 ", " -2 "},
}};
constexpr std::array<ElementRow, 2> Rows4{{
    {"W1", " 1 ", " 2 "},
    {"Дополнительное звено W1", " 1 ", " 2 "},
}};
constexpr std::array<ElementRow, 2> Rows5{{
    {"W1", " 1 ", " 2 "},
    {"W1(-1)", " 2 ", " 1 "},
}};

// Position gives the scheme number: entry 0 is scheme 1, so reordering the entries renumbers the
// schemes.
constexpr std::array<Scheme, SchemeCount> SchemeTable{{
    {"s1_1.bmp", "s1_2.bmp", "перестановка сумматоров", Rows1},
    {"s2_1.bmp", "s2_2.bmp", " Перенос узла с выхода на вход сумматора", Rows2},
    {"s3_1.bmp", "s3_2.bmp", " Перенос узла с входа на выход сумматора", Rows3},
    {"s4_1.bmp", "s4_2.bmp", " Перенос узла с выхода на вход звена", Rows4},
    {"s5_1.bmp", "s5_2.bmp", " Перенос узла с входа на выход звена", Rows5},
}};

} // namespace

const Scheme *FindScheme(std::uint8_t schemeNo)
{
    if (schemeNo < 1 || schemeNo > SchemeCount)
        return nullptr;
    return &SchemeTable[schemeNo - 1];
}

std::span<const ElementRow> ExpectedAnswers(std::uint8_t schemeNo)
{
    const Scheme *scheme = FindScheme(schemeNo);
    return scheme ? scheme->rows : std::span<const ElementRow>{};
}

} // namespace labcore
