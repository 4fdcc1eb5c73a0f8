// The answer key derived from the equivalent diagram, judged by the
// program's own reading and list test, and the keys that test could not
// tell from a wrong answer.
#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"

#include "lab/core/Verdict.h"
#include "tests/lab/TestGrid.h"
#include "tests/pack/SchemeBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace labpack;
using namespace packtest;

namespace {

Scheme WithRows(const DiagramBuilder &equivalent, const std::vector<std::pair<int, std::string>> &rows)
{
    Scheme scheme;
    scheme.equivalent = equivalent.Build();
    int line = 40;
    for (const auto &[element, label] : rows)
        scheme.rows.push_back({element, label, line++});
    return scheme;
}

// The equivalent diagram of moving a branch point from a junction's input
// to its output: x3 = x1 + x2, x1 = x3 - x2 through the inverter.
Scheme InverterScheme()
{
    DiagramBuilder e(20);
    int x1 = e.Input("x1"), x2 = e.Input("x2");
    int first = e.Junction("С1", {Plus(x1), Plus(x2)}, "x3");
    int inverter = e.Block("И", "-1", x2, "-x2");
    int second = e.Junction("С2", {Plus(first), Plus(inverter)}, "x1");
    e.Output(first);
    e.Output(second);
    return WithRows(e, {{first, "Первый сумматор"}, {second, "Второй сумматор"}, {inverter, "-1"}});
}

TEST(AnswerKey, SignsOfJunctionAndWire)
{
    const std::vector<KeyRow> key = DeriveKey(Pack{}, InverterScheme());
    ASSERT_EQ(key.size(), 3u);
    EXPECT_EQ(key[0].label, "Первый сумматор");
    EXPECT_EQ(key[1].inputs, (std::vector<int>{3, -2}));
    EXPECT_EQ(key[1].outputs, (std::vector<int>{1}));
    EXPECT_EQ(key[2].inputs, (std::vector<int>{2}));
    EXPECT_EQ(key[2].outputs, (std::vector<int>{-2}));
    EXPECT_EQ(ExpectedText(key[1].inputs), "3, -2");
    EXPECT_EQ(StudentNotation(key[1].inputs), "x3, -x2");

    // A subtracted input of a negated wire adds: x6 - (-x2).
    DiagramBuilder e(20);
    int x6 = e.Input("x6"), x2 = e.Input("-x2");
    int sum = e.Junction("С", {Plus(x6), Minus(x2)}, "-x4");
    EXPECT_EQ(DeriveKey(Pack{}, WithRows(e, {{sum, "С"}}))[0].inputs, (std::vector<int>{6, 2}));
    EXPECT_EQ(DeriveKey(Pack{}, WithRows(e, {{sum, "С"}}))[0].outputs, (std::vector<int>{-4}));
}

// Typed in the student's notation, the key passes the program's list test;
// with any one value left out or its sign turned, it fails.
TEST(AnswerKey, TheListTestTellsItFromEveryNearMiss)
{
    const std::vector<KeyRow> key = DeriveKey(Pack{}, InverterScheme());
    for (std::size_t r = 0; r < key.size(); ++r) {
        const auto row = static_cast<std::uint8_t>(r + 1);
        for (std::uint8_t side : {1, 2}) {
            const std::vector<int> &values = side == 1 ? key[r].inputs : key[r].outputs;
            const std::string expected = ExpectedText(values);
            const auto judge = [&](const std::vector<int> &typed) {
                labcore::AnswerTable table;
                labtest::Read(table, {{{side, static_cast<int>(row)}, StudentNotation(typed)}});
                return labcore::ExpectedListFound(table, row, side, expected);
            };
            SCOPED_TRACE(key[r].label + (side == 1 ? " inputs" : " outputs"));
            EXPECT_TRUE(judge(values));
            for (std::size_t i = 0; i < values.size(); ++i) {
                std::vector<int> missing = values, turned = values;
                missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(i));
                turned[i] = -turned[i];
                EXPECT_FALSE(judge(missing)) << StudentNotation(missing);
                EXPECT_FALSE(judge(turned)) << StudentNotation(turned);
            }
        }
    }
}

struct UntellableCase {
    const char *name;
    std::function<Scheme()> scheme;
    const char *message;
};

const UntellableCase UntellableCases[] = {
    {"RowIsASystemInput",
     [] {
         DiagramBuilder e(20);
         int x1 = e.Input("x1");
         int w1 = e.Block("W1", "W1", x1, "x2");
         e.Output(w1);
         return WithRows(e, {{w1, "W1"}, {x1, "Вход"}});
     },
     "у входа системы «x1» нет входящих сигналов: пустой список проверка примет при любом ответе"},
    {"RowIsASystemOutput",
     [] {
         DiagramBuilder e(20);
         int out = e.Output(e.Input("x1"));
         return WithRows(e, {{out, "Выход"}});
     },
     "у выхода системы «выход x1» нет выходящих сигналов"},
    {"SignalTwiceAtAJunction",
     [] {
         DiagramBuilder e(20);
         int x1 = e.Input("x1");
         int sum = e.Junction("С", {Plus(x1), Plus(x1)}, "x2");
         return WithRows(e, {{sum, "С"}});
     },
     "у сумматора «С» сигнал x1 дважды среди входящих"},
};

class UntellableKey : public testing::TestWithParam<UntellableCase> {};

TEST_P(UntellableKey, IsRefusedOnTheRowsLine)
{
    Pack pack;
    pack.fileName = "blocklab-pack.txt";
    const Scheme scheme = GetParam().scheme();
    try {
        DeriveKey(pack, scheme);
        FAIL() << "derived";
    } catch (const PackError &error) {
        EXPECT_EQ(error.Line(), scheme.rows.back().line);
        EXPECT_NE(error.Message().find(GetParam().message), std::string::npos) << error.Message();
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, UntellableKey, testing::ValuesIn(UntellableCases),
                         [](const testing::TestParamInfo<UntellableCase> &param) { return param.param.name; });

} // namespace
