#include "lab/core/Schemes.h"

namespace labcore {

const Scheme *SchemeList::Find(std::uint8_t schemeNo) const
{
    if (schemeNo < 1 || schemeNo > Count())
        return nullptr;
    return &schemes[schemeNo - 1];
}

const SchemeList &BuiltInSchemes()
{
    static const SchemeList builtIn{{
        {"s1_1.bmp", "s1_2.bmp", "перестановка сумматоров",
         {{"Первый сумматор", " 6, -2, 3 ", " 4 "}, {"Второй сумматор", " 1, 5 ", " 6 "}}},
        {"s2_1.bmp", "s2_2.bmp", " Перенос узла с выхода на вход сумматора",
         {{"Первый сумматор", " 1, 2 ", " 3 "}, {"Второй сумматор", " 1, 2 ", " 3 "}}},
        {"s3_1.bmp", "s3_2.bmp", " Перенос узла с входа на выход сумматора",
         {{"Первый сумматор", " 1, 2 ", " 3 "}, {"Второй сумматор", "3, -2", " 1 "}, {"-1", " 2 ", " -2 "}}},
        {"s4_1.bmp", "s4_2.bmp", " Перенос узла с выхода на вход звена",
         {{"W1", " 1 ", " 2 "}, {"Дополнительное звено W1", " 1 ", " 2 "}}},
        {"s5_1.bmp", "s5_2.bmp", " Перенос узла с входа на выход звена",
         {{"W1", " 1 ", " 2 "}, {"W1(-1)", " 2 ", " 1 "}}},
    }};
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
