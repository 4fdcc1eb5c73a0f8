/*
 * Holds the built-in schemes as constant text and turns them into one SchemeList on first use.
 * Lookups by number go through SchemeList::Find, and the free functions apply it to the built-in
 * list. The pointers and spans they return look into that list, which lives until the program
 * ends.
 */
#include "lab/core/Schemes.h"

#include <string_view>

namespace labcore {

const Scheme *SchemeList::Find(std::uint8_t schemeNo) const
{
    // Numbers start at 1 and the vector at 0, so 1 gives schemes[0]; 0 and Count() + 1 are both
    // values that progress can hold.
    if (schemeNo < 1 || schemeNo > Count())
        return nullptr;
    return &schemes[schemeNo - 1];
}

namespace {

// The table as constants, turned into the list once: a loop, where a list
// of literals would be code for every string of it.
struct RowText {
    std::string_view label, inputs, outputs;
};
struct SchemeText {
    std::string_view sourcePicture, equivalentPicture, operation;
    std::span<const RowText> rows;
};

// The list tests read single characters, so each value here is one digit and its minus stands
// directly before it.
constexpr RowText Rows1[] = {{"Первый сумматор", " 6, -2, 3 ", " 4 "}, {"Второй сумматор", " 1, 5 ", " 6 "}};
constexpr RowText Rows2[] = {{"Первый сумматор", " 1, 2 ", " 3 "}, {"Второй сумматор", " 1, 2 ", " 3 "}};
constexpr RowText Rows3[] = {
    {"Первый сумматор", " 1, 2 ", " 3 "}, {"Второй сумматор", "3, -2", " 1 "}, {"-1", " 2 ", " -2 "}};
constexpr RowText Rows4[] = {{"W1", " 1 ", " 2 "}, {"Дополнительное звено W1", " 1 ", " 2 "}};
constexpr RowText Rows5[] = {{"W1", " 1 ", " 2 "}, {"W1(-1)", " 2 ", " 1 "}};

// A sixth entry would not compile until SchemeCount grows; a missing one would become a scheme
// with empty texts and no rows.
constexpr SchemeText SchemeTable[SchemeCount] = {
    {"s1_1.bmp", "s1_2.bmp", "перестановка сумматоров", Rows1},
    {"s2_1.bmp", "s2_2.bmp", " Перенос узла с выхода на вход сумматора", Rows2},
    {"s3_1.bmp", "s3_2.bmp", " Перенос узла с входа на выход сумматора", Rows3},
    {"s4_1.bmp", "s4_2.bmp", " Перенос узла с выхода на вход звена", Rows4},
    {"s5_1.bmp", "s5_2.bmp", " Перенос узла с входа на выход звена", Rows5},
};

SchemeList ListOf(std::span<const SchemeText> table)
{
    SchemeList list;
    for (const SchemeText &text : table) {
        // The reference is used only until the next emplace_back, which may move the schemes.
        Scheme &scheme = list.schemes.emplace_back(Scheme{std::string(text.sourcePicture),
                                                          std::string(text.equivalentPicture),
                                                          std::string(text.operation), {}});
        for (const RowText &row : text.rows)
            scheme.rows.push_back({std::string(row.label), std::string(row.inputs), std::string(row.outputs)});
    }
    return list;
}

} // namespace

const SchemeList &BuiltInSchemes()
{
    // Built once, on the first call; ExerciseProgress keeps its address.
    static const SchemeList builtIn = ListOf(SchemeTable);
    return builtIn;
}

const Scheme *FindScheme(std::uint8_t schemeNo)
{
    return BuiltInSchemes().Find(schemeNo);
}

std::span<const ElementRow> ExpectedAnswers(std::uint8_t schemeNo)
{
    const Scheme *scheme = FindScheme(schemeNo);
    return scheme ? std::span<const ElementRow>(scheme->rows) : std::span<const ElementRow>{};
}

} // namespace labcore
