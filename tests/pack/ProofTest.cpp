// The proof of equivalence over right transformations (the built-in five, a
// feedback loop, series and parallel links, the textbook's reductions with
// composite transfers) and over wrong ones, each failing on the signals it
// spoils.
#include "lab/pack/PackError.h"
#include "lab/pack/Proof.h"

#include "tests/pack/PackTexts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace labpack;
using namespace packtest;

namespace {

// Cases hold these loaders as function pointers, so a file is read when its test runs, not while
// the static table of cases is built.
std::string BuiltIn()
{
    return SourceFile("examples/blocklab-pack.txt");
}

std::string Feedback()
{
    return SourceFile("docs/examples/feedback/blocklab-pack.txt");
}

// Series, parallel, each feedback form, a junction and a branch point moved
// across a composite block, a two-loop diagram reduced a loop at a time and
// to one block.
std::string Reduction()
{
    return SourceFile("tests/pack/fixtures/reduction/blocklab-pack.txt");
}

// Nine two-loop diagrams with composite blocks, each reduced to one block.
std::string TwoLoop()
{
    return SourceFile("tests/pack/fixtures/two-loop/blocklab-pack.txt");
}

// Links in series commute; constants in parallel add: 2 + 3/2 = 7/2.
std::string SeriesAndParallel()
{
    return R"(схема
  операция "последовательное и параллельное соединение"
  рисунки a.bmp b.bmp
  исходная
    вход x1                       @1,2
    звено W1: x1 -> x2            @2,2
    звено W2: x2 -> x3            @3,2
    звено 2: x3 -> x5             @4,1
    звено 3/2: x3 -> x6           @4,3
    сумматор С: x5, x6 -> x4      @5,2
    выход x4                      @6,2
  эквивалентная
    вход x1                       @1,2
    звено W2: x1 -> x7            @2,2
    звено W1: x7 -> x3            @3,2
    звено 7/2: x3 -> x4           @4,2
    выход x4                      @5,2
  строки
    W1 "W1"
)";
}

// A signal named in the message with the line of the wire that carries it.
struct Named {
    std::string label;
    // LineOf takes the first line that holds the snippet, so it must be long enough not to match
    // an earlier wire; some cases include the @ position for this.
    std::string snippet; // the wire's line holds it; empty: label is the whole fragment
};

struct ProofCase {
    const char *name;
    std::string (*text)();
    Changes changes;
    // Indexes Pack::schemes, so reordering the schemes of a pack file breaks the cases that use
    // it.
    std::size_t scheme;       // from 0
    std::vector<Named> named; // empty: the proof holds
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case's name instead
// of its raw bytes.
void PrintTo(const ProofCase &c, std::ostream *out) { *out << c.name; }

// The first seven cases change nothing and expect the proof to hold; each later one spoils a
// single scheme. A "#" put in place of a line's beginning keeps its newline, so the lines below
// keep their numbers. Some faults spoil several signals: flipping the sign of x6 at the junction
// changes x3 and also x4 = W2·x3 behind it, so both are expected. Others stay local: with 3 in
// place of 7/2, x3 still agrees and just x4 differs.
const ProofCase ProofCases[] = {
    {"BuiltInOne", BuiltIn, {}, 0, {}},
    {"BuiltInTwo", BuiltIn, {}, 1, {}},
    {"BuiltInThree", BuiltIn, {}, 2, {}},
    {"BuiltInFour", BuiltIn, {}, 3, {}},
    {"BuiltInFive", BuiltIn, {}, 4, {}},
    {"FeedbackLoop", Feedback, {}, 0, {}},
    {"SeriesAndParallel", SeriesAndParallel, {}, 0, {}},
    {"SignFlipped",
     BuiltIn,
     {{"С1: x6, -x2, x3 -> x4", "С1: x6, x2, x3 -> x4"}},
     0,
     {{"x4", "С1: x6, x2, x3 -> x4"}}},
    {"InverterLeftOut",
     BuiltIn,
     {{"    звено И -1: x2 -> -x2", "#"}, {"x3, И -> x1", "x3, x2 -> x1"}, {"    И  \"-1\"", "#"}},
     2,
     {{"x1", "x3, x2 -> x1"}}},
    {"BranchMovedWithoutItsLink",
     BuiltIn,
     {{"    звено Д W1: x1 -> x2", "#"}, {"выход Д", "выход x1"}, {"    Д  \"Дополнительное", "#"}},
     3,
     {{"выходы различаются: у исходной x2, x2, у эквивалентной x1, x2", ""}}},
    {"BranchMovedWithoutTheInverse",
     BuiltIn,
     {{"    звено W1(-1): x2 -> x1", "#"}, {"выход W1(-1)", "выход W1"}, {"    W1(-1) \"W1(-1)\"", "#"}},
     4,
     {{"выходы различаются: у исходной x1, x2, у эквивалентной x2, x2", ""}}},
    {"LoopClosedWithWrongSign",
     Feedback,
     {{"С: x5, -x6 -> x3", "С: x5, x6 -> x3"}},
     0,
     {{"x3", "С: x5, x6 -> x3"}, {"x4", "звено W2: x3 -> x4                  @4,3"}}},
    {"ParallelSumWrong", SeriesAndParallel, {{"звено 7/2", "звено 3"}}, 0, {{"x4", "звено 3: x3 -> x4"}}},
    {"SeriesFactorMissing", Reduction, {{"W W1·W2: x1", "W W1: x1"}}, 0, {{"x3", "звено W W1: x1 -> x3"}}},
    {"ParallelSignWrong", Reduction, {{"W1 + W2", "W1 - W2"}}, 1, {{"x4", "звено W W1 - W2"}}},
    {"NegativeFeedbackSignOfTheLoop", Reduction, {{"W/(1 + W·H)", "W/(1 - W·H)"}}, 2, {{"x3", "звено Wз W/(1 - W·H)"}}},
    {"PositiveFeedbackSignOfTheLoop", Reduction, {{"W/(1 - W·H)", "W/(1+W·H)"}}, 3, {{"x3", "звено Wз W/(1+W·H)"}}},
    {"FeedbackNumeratorAndDenominatorSwapped",
     Reduction,
     {{"W/(1 + W·H)", "(1 + W·H)/W"}},
     2,
     {{"x3", "звено Wз (1 + W·H)/W"}}},
    {"UnitFeedbackTakenAsAFactorOfOne", Reduction, {{"W/(1+W)", "W/(1+1)"}}, 4, {{"x3", "звено Wз W/(1+1)"}}},
    {"JunctionMovedWithoutTheCompositeBlock",
     Reduction,
     {{"звено Д W1/(1+W1·H): x2", "звено Д W1: x2"}},
     5,
     {{"x4", "сумматор С: x5, x6 -> x4"}}},
    {"BranchMovedWithoutTheInverseOfTheProduct",
     Reduction,
     {{"звено Д (W1·W2)(-1)", "звено Д W1(-1)·W2"}},
     6,
     {{"x1", "звено Д W1(-1)·W2"}}},
    {"InnerLoopCollapsedWithoutItsForwardLink",
     Reduction,
     {{"W2/(1 + W2·H2): x3", "W2/(1 + H2): x3"}},
     7,
     {{"x6", "звено Wв W2/(1 + H2)"}, {"x2", "сумматор С1: x1, -x7 -> x2          @2,2"}}},
    {"TwoLoopsReducedWithoutTheInnerLoop",
     Reduction,
     {{"W1·W2/(1 + W2·H2 + W1·W2·H1)", "W1·W2/(1 + W1·W2·H1)"}},
     8,
     {{"x6", "звено W ? W1·W2/(1 + W1·W2·H1)"}}},
    {"ABlockNamedByAnUnknownIsNamedInTheMessage",
     Reduction,
     {{"W W1·W2: x1", "W1 W2: x1"}, {"    W \"W1·W2\"", "    x3 \"W1·W2\""}},
     0,
     {{"x3", "звено W1 W2: x1 -> x3"}, {"названо «W1», как неизвестная, а его функция — «W2»", ""}}},
    {"NewNameForAProductIsNamedInTheMessage",
     Reduction,
     {{"W W1·W2: x1", "W W12: x1"}},
     0,
     {{"x3", "звено W W12: x1 -> x3"}, {"в исходной схеме нет: каждое обозначение — своя неизвестная", ""}}},
};

class Proof : public testing::TestWithParam<ProofCase> {};

// One body serves both outcomes: an empty named list demands that ProveScheme return, a filled one
// that it throw a PackError whose message holds each fragment. Signals named in the message beyond
// those listed do not fail the case.
TEST_P(Proof, HoldsOrNamesTheSignals)
{
    const ProofCase &c = GetParam();
    const std::string text = Changed(c.text(), c.changes);
    // Reading stays outside the try block, so a change that makes the text unreadable fails the
    // test instead of passing for a refused proof.
    const Pack pack = Read(text);
    // Stops before the indexing below, which would be undefined for a scheme the pack does not
    // have.
    ASSERT_LT(c.scheme, pack.schemes.size());
    const Scheme &scheme = pack.schemes[c.scheme];
    try {
        ProveScheme(pack, scheme);
        // Reached only when ProveScheme did not throw, so a case that expects named signals fails
        // here.
        EXPECT_TRUE(c.named.empty()) << "the proof held";
    } catch (const PackError &error) {
        ASSERT_FALSE(c.named.empty()) << error.what();
        // A failed proof is reported at the scheme's own line; the lines of the wires appear only
        // inside the message.
        EXPECT_EQ(error.Line(), scheme.line);
        EXPECT_EQ(error.FileName(), "blocklab-pack.txt");
        for (const Named &named : c.named) {
            const std::string fragment = named.snippet.empty()
                                             ? named.label
                                             : named.label + " (строка " + std::to_string(LineOf(text, named.snippet)) + ")";
            EXPECT_NE(error.Message().find(fragment), std::string::npos) << error.Message() << "\nlacks: " << fragment;
        }
    }
}

// The case name becomes part of the test name, so it must be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Transformations, Proof, testing::ValuesIn(ProofCases),
                         [](const testing::TestParamInfo<ProofCase> &param) { return param.param.name; });

TEST(Proof, EveryTextbookReductionHolds)
{
    for (const auto text : {Reduction, TwoLoop}) {
        const Pack pack = Read(text());
        // Fixing the count keeps the loop below from passing over a fixture that has lost schemes.
        // The cases above also index Reduction from 0 to 8.
        ASSERT_EQ(pack.schemes.size(), 9u);
        for (const Scheme &scheme : pack.schemes) {
            SCOPED_TRACE(scheme.operation);
            EXPECT_NO_THROW(ProveScheme(pack, scheme));
        }
    }
}

// The link of gain 1 gives x3 = x2, so the junction reads x2 = x1 + x2. The coefficient of x2 is 1
// - 1 = 0, which leaves x2 undetermined, and the proof must refuse the diagram before any
// comparison of signals can mean something.
TEST(Proof, LoopOfGainOneHasNoSingleSolution)
{
    const Pack pack = Read(R"(схема
  операция "петля"
  рисунки a.bmp b.bmp
  исходная
    вход x1                       @1,1
    сумматор С: x1, x3 -> x2      @2,1
    звено 1: x2 -> x3             @3,2
    выход x2                      @4,1
  эквивалентная
    вход x1                       @1,1
    выход x1                      @2,1
  строки
    x1 "x1"
)");
    try {
        ProveScheme(pack, pack.schemes.at(0));
        // Without this the test would pass silently if ProveScheme returned normally.
        FAIL() << "x2 = x1 + x2 proved";
    } catch (const PackError &error) {
        EXPECT_EQ(error.Line(), 4);
        EXPECT_NE(error.Message().find("сигналы исходной схемы не определяются однозначно"), std::string::npos)
            << error.Message();
    }
}

} // namespace
