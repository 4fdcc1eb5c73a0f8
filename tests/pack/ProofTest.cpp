// The proof of equivalence over right transformations, a feedback loop
// among them, and over wrong ones, each failing on the signal it spoils.
#include "lab/pack/PackError.h"
#include "lab/pack/Proof.h"

#include "tests/pack/SchemeBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace labpack;
using namespace packtest;

namespace {

constexpr int SchemeLine = 5;

Scheme Of(const DiagramBuilder &source, const DiagramBuilder &equivalent)
{
    Scheme scheme;
    scheme.line = SchemeLine;
    scheme.source = source.Build();
    scheme.equivalent = equivalent.Build();
    return scheme;
}

// Junctions added in either order: x1 - x2 + x3 + x5 = x4.
Scheme Rearranged(bool subtractX2)
{
    DiagramBuilder s(10), e(20);
    int x1 = s.Input("x1"), x2 = s.Input("x2"), x3 = s.Input("x3"), x5 = s.Input("x5");
    int x7 = s.Junction("С1", {Plus(x1), Minus(x2), Plus(x3)}, "x7");
    s.Output(s.Junction("С2", {Plus(x7), Plus(x5)}, "x4"));
    x1 = e.Input("x1"), x2 = e.Input("x2"), x3 = e.Input("x3"), x5 = e.Input("x5");
    int x6 = e.Junction("С2", {Plus(x1), Plus(x5)}, "x6");
    e.Output(e.Junction("С1", {Plus(x6), subtractX2 ? Minus(x2) : Plus(x2), Plus(x3)}, "x4"));
    return Of(s, e);
}

// The branch point at a junction's input moves to its output; x1 comes back
// as x3 - x2 through the inverter, or, when the inverter is left out, wrong.
Scheme BranchToSumOutput(bool inverter)
{
    DiagramBuilder s(10), e(20);
    int x1 = s.Input("x1"), x2 = s.Input("x2");
    s.Output(x1);
    s.Output(s.Junction("С", {Plus(x1), Plus(x2)}, "x3"));
    x1 = e.Input("x1"), x2 = e.Input("x2");
    int x3 = e.Junction("С1", {Plus(x1), Plus(x2)}, "x3");
    int back = inverter ? e.Block("И", "-1", x2, "-x2") : x2;
    e.Output(x3);
    e.Output(e.Junction("С2", {Plus(x3), Plus(back)}, "x1"));
    return Of(s, e);
}

// The branch point at a link's input moves to its output, with W1(-1) to
// give x1 back, or without it.
Scheme BranchToLinkOutput(bool inverse)
{
    DiagramBuilder s(10), e(20);
    int x1 = s.Input("x1");
    s.Output(x1);
    s.Output(s.Block("W1", "W1", x1, "x2"));
    x1 = e.Input("x1");
    int x2 = e.Block("W1", "W1", x1, "x2");
    e.Output(x2);
    e.Output(inverse ? e.Block("W1(-1)", "W1(-1)", x2, "x1") : x2);
    return Of(s, e);
}

// x2 = x1 -+ x4, x3 = W1 x2, x4 = W2 x3: the loop's feedback is written
// after the junction that takes it.
int Loop(DiagramBuilder &d, bool negative, bool movedBranch)
{
    int x1 = d.Input("x1");
    int sum = d.Junction("С", {Plus(x1), negative ? Minus(-1) : Plus(-1)}, "x2");
    int x3 = d.Block("W1", "W1", sum, "x3");
    int x4 = movedBranch ? d.Block("W2", "W2", d.Block("Доп", "W1", sum, "x5"), "x4") : d.Block("W2", "W2", x3, "x4");
    d.Connect(sum, 1, x4);
    return x3;
}

// The feedback's branch point moved from W1's output to its input, with a
// second W1 on the branch.
Scheme FeedbackLoop(bool sameSign)
{
    DiagramBuilder s(10), e(20);
    s.Output(Loop(s, true, false));
    e.Output(Loop(e, sameSign, true));
    return Of(s, e);
}

// Series links commute; parallel constants add: 2 x1 + 3/2 x1 = 7/2 x1.
Scheme SeriesAndParallel(const std::string &sum)
{
    DiagramBuilder s(10), e(20);
    int x1 = s.Input("x1");
    int x3 = s.Block("W2", "W2", s.Block("W1", "W1", x1, "x2"), "x3");
    int x4 = s.Junction("С", {Plus(s.Block("2", "2", x3, "x5")), Plus(s.Block("3/2", "3/2", x3, "x6"))}, "x4");
    s.Output(x4);
    x1 = e.Input("x1");
    x3 = e.Block("W1", "W1", e.Block("W2", "W2", x1, "x7"), "x3");
    e.Output(e.Block(sum, sum, x3, "x4"));
    return Of(s, e);
}

struct ProofCase {
    const char *name;
    std::function<Scheme()> scheme;
    std::vector<std::string> named; // in the message; empty: the proof holds
};

const ProofCase ProofCases[] = {
    {"Rearranged", [] { return Rearranged(true); }, {}},
    {"BranchToSumOutput", [] { return BranchToSumOutput(true); }, {}},
    {"BranchToLinkOutput", [] { return BranchToLinkOutput(true); }, {}},
    {"FeedbackLoop", [] { return FeedbackLoop(true); }, {}},
    {"SeriesAndParallel", [] { return SeriesAndParallel("7/2"); }, {}},
    {"SignFlipped", [] { return Rearranged(false); }, {"x4 (строка 25) эквивалентной схемы не согласуется с x4 (строка 15) исходной"}},
    {"InverterLeftOut",
     [] { return BranchToSumOutput(false); },
     {"в эквивалентной схеме x1 (строка 20) и x1 (строка 24) не согласуются"}},
    {"BranchMovedWithoutInverse",
     [] { return BranchToLinkOutput(false); },
     {"выходы различаются: у исходной x1, x2, у эквивалентной x2, x2"}},
    {"LoopClosedWithWrongSign",
     [] { return FeedbackLoop(false); },
     {"x2 (строка 21) эквивалентной", "x3 (строка 22) эквивалентной", "x4 (строка 24) эквивалентной"}},
    {"ParallelSumWrong", [] { return SeriesAndParallel("3"); }, {"x4 (строка 23) эквивалентной"}},
};

class Proof : public testing::TestWithParam<ProofCase> {};

TEST_P(Proof, HoldsOrNamesTheSignals)
{
    Pack pack;
    pack.fileName = "blocklab-pack.txt";
    const Scheme scheme = GetParam().scheme();
    const std::vector<std::string> &named = GetParam().named;
    try {
        ProveScheme(pack, scheme);
        EXPECT_TRUE(named.empty()) << "the proof held";
    } catch (const PackError &error) {
        ASSERT_FALSE(named.empty()) << error.what();
        EXPECT_EQ(error.Line(), SchemeLine);
        EXPECT_EQ(error.FileName(), "blocklab-pack.txt");
        for (const std::string &text : named)
            EXPECT_NE(error.Message().find(text), std::string::npos) << error.Message() << "\nlacks: " << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Transformations, Proof, testing::ValuesIn(ProofCases),
                         [](const testing::TestParamInfo<ProofCase> &param) { return param.param.name; });

TEST(Proof, LoopWithoutLinkHasNoSingleSolution)
{
    DiagramBuilder s(10), e(20);
    int x1 = s.Input("x1");
    int x2 = s.Junction("С", {Plus(x1), Plus(-1)}, "x2");
    s.Connect(x2, 1, x2);
    s.Output(x2);
    e.Output(e.Input("x1"));
    Pack pack;
    try {
        ProveScheme(pack, Of(s, e));
        FAIL() << "a junction adding its own output proved";
    } catch (const PackError &error) {
        EXPECT_NE(error.Message().find("исходной схемы не определяются однозначно"), std::string::npos)
            << error.Message();
    }
}

} // namespace
