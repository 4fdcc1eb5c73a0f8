// The answer key derived from the equivalent diagram, judged by the
// program's own reading and list test, and the keys that test could not
// tell from a wrong answer.
#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"

#include "lab/core/Verdict.h"
#include "tests/lab/TestGrid.h"
#include "tests/pack/PackTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace labpack;
using namespace packtest;

namespace {

// UntellableCases edits this pack by quoting its text and picks its schemes and rows by index, so
// rewording or reordering them there means updating the cases here.
const std::string BuiltIn = "examples/blocklab-pack.txt";

TEST(AnswerKey, SignsOfJunctionAndWire)
{
    // x6 - (-x2): a subtracted input of a negated wire adds.
    const Pack pack = Read(R"(схема
  операция "знаки"
  рисунки a.bmp b.bmp
  исходная
    вход x6                        @1,1
    вход x2                        @1,2
    сумматор С: x6, x2 -> x4       @2,1
    выход x4                       @3,1
  эквивалентная
    вход x6                        @1,1
    вход x2                        @1,2
    звено И -1: x2 -> -x2          @2,2
    сумматор С: x6, --x2 -> x4     @3,1
    выход x4                       @4,1
  строки
    С "Сумматор"
    И "-1"
)");
    const std::vector<KeyRow> key = DeriveKey(pack, pack.schemes.at(0));
    // Stops on a wrong size, since the checks below index key[0] and key[1]. The rows come in the
    // order of the pack's row section: С, then И.
    ASSERT_EQ(key.size(), 2u);
    EXPECT_EQ(key[0].label, "Сумматор");
    // The junction lists --x2: one minus is the junction's, the other belongs to the wire -x2, and
    // together they give 2. Dropping either one would give -2.
    EXPECT_EQ(key[0].inputs, (std::vector<int>{6, 2}));
    EXPECT_EQ(key[0].outputs, (std::vector<int>{4}));
    EXPECT_EQ(key[1].label, "-1");
    EXPECT_EQ(key[1].inputs, (std::vector<int>{2}));
    EXPECT_EQ(key[1].outputs, (std::vector<int>{-2}));
    EXPECT_EQ(ExpectedText({6, -2, 3}), "6, -2, 3");
    EXPECT_EQ(StudentNotation({6, -2, 3}), "x6, -x2, x3");
}

// Typed in the student's notation, every key of the committed packs passes
// the program's list test; with any one value left out or its sign turned,
// it fails.
TEST(AnswerKey, TheListTestTellsItFromEveryNearMiss)
{
    for (const std::string &file : {BuiltIn, std::string("docs/examples/feedback/blocklab-pack.txt")}) {
        const Pack pack = Read(SourceFile(file));
        for (const Scheme &scheme : pack.schemes) {
            const std::vector<KeyRow> key = DeriveKey(pack, scheme);
            for (std::size_t r = 0; r < key.size(); ++r) {
                for (std::uint8_t side : {1, 2}) {
                    const std::vector<int> &values = side == 1 ? key[r].inputs : key[r].outputs;
                    const std::string expected = ExpectedText(values);
                    // Typed into element row 1: the row's number plays no part here.
                    const auto judge = [&](const std::vector<int> &typed) {
                        labcore::AnswerTable table;
                        // Cells are keyed by column and row, with inputs in column 1 and outputs
                        // in column 2, so side doubles as the column. Going through the grid
                        // reading also shows that what StudentNotation writes is read back as the
                        // same values.
                        labtest::Read(table, {{{side, 1}, StudentNotation(typed)}});
                        return labcore::ExpectedListFound(table, 1, side, expected);
                    };
                    SCOPED_TRACE(file + ", " + key[r].label + (side == 1 ? " inputs" : " outputs"));
                    EXPECT_TRUE(judge(values));
                    for (std::size_t i = 0; i < values.size(); ++i) {
                        // Both copies start from the full answer, so each try differs from it in
                        // one value. For 6, -2, 3 and i = 1 they become 6, 3 and 6, 2, 3; the list
                        // test looks for -2 and fails both.
                        std::vector<int> missing = values, turned = values;
                        // Fails the test only while no value repeats: from 1, 1, 2 one 1 could go
                        // and the list test would still pass.
                        missing.erase(missing.begin() + static_cast<std::ptrdiff_t>(i));
                        turned[i] = -turned[i];
                        EXPECT_FALSE(judge(missing)) << StudentNotation(missing);
                        EXPECT_FALSE(judge(turned)) << StudentNotation(turned);
                    }
                }
            }
        }
    }
}

struct UntellableCase {
    const char *name;
    Changes changes; // to the built-in pack
    std::size_t scheme, row;
    const char *message;
};

// Found by gtest through the type's namespace, so failures show the case name instead of raw
// bytes.
void PrintTo(const UntellableCase &c, std::ostream *out) { *out << c.name; }

// Two keys the list test cannot judge: an empty expected list, which holds whatever is typed, and
// 1, 1, 2, which a typed x1, x2 satisfies because one slot can match both ones.
const UntellableCase UntellableCases[] = {
    {"RowIsASystemInput",
     {{"    С2 \"Второй сумматор\"", "    x5 \"Вход\""}},
     0,
     1,
     "у входа системы «x5» нет входящих сигналов: пустой список проверка примет при любом ответе"},
    {"SignalTwiceAtAJunction",
     {{"сумматор С2: x1, x2 -> x3 ", "сумматор С2: x1, x1, x2 -> x3"}},
     1,
     1,
     "у сумматора «С2» сигнал x1 дважды среди входящих: проверка списком не отличит ответ, где он назван один раз"},
};

class UntellableKey : public testing::TestWithParam<UntellableCase> {};

TEST_P(UntellableKey, IsRefusedOnTheRowsLine)
{
    const UntellableCase &c = GetParam();
    // Read outside the try: the changed pack has to read without a fault, and a PackError thrown
    // here fails the test instead of passing for DeriveKey's refusal.
    const Pack pack = Read(Changed(SourceFile(BuiltIn), c.changes));
    const Scheme &scheme = pack.schemes.at(c.scheme);
    try {
        DeriveKey(pack, scheme);
        FAIL() << "derived";
    } catch (const PackError &error) {
        // The error points at the row that asks for the key, not at the element's line in the
        // diagram.
        EXPECT_EQ(error.Line(), scheme.rows.at(c.row).line);
        EXPECT_EQ(error.Message(), c.message);
    }
}

INSTANTIATE_TEST_SUITE_P(Keys, UntellableKey, testing::ValuesIn(UntellableCases),
                         [](const testing::TestParamInfo<UntellableCase> &param) { return param.param.name; });

} // namespace
