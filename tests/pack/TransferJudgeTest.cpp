// The student's typed transfer against the scheme's asked block: any equal
// form is right, an unequal one wrong, and what is no expression of the
// scheme's names is told with its place, not judged.
#include "lab/pack/TransferJudge.h"

#include "tests/pack/PackTexts.h"

#include <gtest/gtest.h>

#include <string>

using namespace labpack;
using namespace packtest;

namespace {

// One loop of two forward links, asked as one block.
const std::string AskedLoop = R"(схема
  операция "Найдите передаточную функцию"
  рисунки a.bmp b.bmp
  исходная
    вход x1 @1,2
    сумматор С: x1, -x4 -> x2 @2,2
    звено W1: x2 -> x3 @3,2
    звено W2: x3 -> x5 @4,2
    звено H: x5 -> x4 @4,3
    выход x5 @5,2
  эквивалентная
    вход x1 @1,2
    звено W ? W1·W2/(1 + W1·W2·H): x1 -> x5 @2,2
    выход x5 @3,2
  строки
    W "Вся схема"
)";

// One answer typed against AskedLoop. The fragment is read for Malformed alone and stays empty
// elsewhere, since a judged answer must carry no message.
struct Typed {
    const char *text;
    TransferVerdict verdict;
    const char *fragment; // Malformed: part of the message
};

// The asked transfer is W1W2/(1+W1W2H). Dividing both its parts by W1W2 gives 1/(1/(W1W2)+H), the
// second row, and (-1) twice in a row inverts back to the start. 1/(W1-W1) has a zero denominator
// but is well formed, so it is wrong and not malformed. Places count from one: in "W1W2/(1+W1W2H"
// the open bracket is symbol 6.
const Typed Answers[] = {
    {"W1W2/(1+W1W2H)", TransferVerdict::Right, ""},
    {"1/(1/(W1·W2)+H)", TransferVerdict::Right, ""},
    {"W1*W2/(1+W1*W2*H)", TransferVerdict::Right, ""},
    {" W2 W1 / (H W2 W1 + 1) ", TransferVerdict::Right, ""},
    {"(W1W2)(-1)(-1)/(1+W1W2H)", TransferVerdict::Right, ""},
    {"W1W2/(1-W1W2H)", TransferVerdict::Wrong, ""},
    {"W1/(1+W1W2H)", TransferVerdict::Wrong, ""},
    {"(1+W1W2H)/(W1W2)", TransferVerdict::Wrong, ""},
    {"W1W2/(1+H)", TransferVerdict::Wrong, ""},
    {"1/(W1-W1)", TransferVerdict::Wrong, ""},
    {"W1W2/(1+W1W2H", TransferVerdict::Malformed, "скобка, открытая символом 6, не закрыта"},
    {"", TransferVerdict::Malformed, "пусто"},
    {"w1w2/(1+w1w2h)", TransferVerdict::Malformed, "символ 1 «w»: обозначение начинается с большой буквы"},
    {"W1W2/(1+W1W2Н)", TransferVerdict::Malformed, "в обозначении «Н» русские буквы вместо латинских: в схеме «H»"},
    {"W1W3", TransferVerdict::Malformed, "обозначения «W3» в схеме нет: в ней H, W1, W2"},
};

TEST(TransferJudge, AnyEqualFormIsRightAnUnequalWrongAMalformedToldWithItsPlace)
{
    const Pack pack = Read(AskedLoop);
    const Scheme &scheme = pack.schemes.at(0);
    // The addresses are compared, so the block must be the scheme's own element and not an equal
    // copy. Index 1 is W, after the input x1.
    ASSERT_EQ(AskedBlock(scheme), &scheme.equivalent.elements.at(1));
    for (const Typed &typed : Answers) {
        SCOPED_TRACE(typed.text);
        const TransferJudgement judgement = JudgeTransfer(scheme, typed.text);
        EXPECT_EQ(judgement.verdict, typed.verdict) << judgement.message;
        if (typed.verdict == TransferVerdict::Malformed)
            EXPECT_NE(judgement.message.find(typed.fragment), std::string::npos) << judgement.message;
        else
            EXPECT_TRUE(judgement.message.empty()) << judgement.message;
    }
}

// A name of both alphabets, "Hос" (a Latin H): the message says which way
// the look-alike letters went.
TEST(TransferJudge, ANameOfLookAlikeLettersIsToldWhichWayTheyWereSwapped)
{
    // The block and its use in the asked expression are renamed together, as the expression may
    // use only names the scheme has.
    const Pack pack = Read(Changed(AskedLoop, {{"звено H:", "звено Hос:"}, {"W1·W2·H)", "W1·W2·Hос)"}}));
    const Scheme &scheme = pack.schemes.at(0);
    // Against "Hос", with a Latin first letter and two Russian ones, the typed names are all
    // Latin, all Russian, and the exact reverse with a Russian first letter and two Latin ones.
    // Each of them gets a wording of its own.
    const struct {
        const char *typed, *told;
    } cases[] = {
        {"W1W2/(1+W1W2Hoc)", "в обозначении «Hoc» латинские буквы вместо русских: в схеме «Hос»"},
        {"W1W2/(1+W1W2Нос)", "в обозначении «Нос» русские буквы вместо латинских: в схеме «Hос»"},
        {"W1W2/(1+W1W2Нoc)", "в обозначении «Нoc» русские и латинские буквы перепутаны: в схеме «Hос»"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        const TransferJudgement judgement = JudgeTransfer(scheme, c.typed);
        EXPECT_EQ(judgement.verdict, TransferVerdict::Malformed);
        // The whole message is compared here, opening words included, where the table above looks
        // for a part of it.
        EXPECT_EQ(judgement.message, std::string("Передаточная функция не понята: ") + c.told);
    }
    // The mixed name typed just as the scheme has it is accepted, so mixing alphabets is no error
    // in itself.
    EXPECT_EQ(JudgeTransfer(scheme, "W1W2/(1+W1W2Hос)").verdict, TransferVerdict::Right);
}

TEST(TransferJudge, ASchemeThatAsksNothingHasNoAskedBlock)
{
    const Pack pack = Read(SourceFile("examples/blocklab-pack.txt"));
    for (const Scheme &scheme : pack.schemes)
        EXPECT_EQ(AskedBlock(scheme), nullptr) << scheme.operation;
}

TEST(TransferJudge, TheTwoLoopReductionAcceptsTheStudentsOwnForm)
{
    const Pack pack = Read(SourceFile("tests/pack/fixtures/reduction/blocklab-pack.txt"));
    // The scheme is picked by its place in the fixture, the ninth, so one inserted before it would
    // shift this index.
    const Scheme &scheme = pack.schemes.at(8);
    ASSERT_NE(AskedBlock(scheme), nullptr);
    // Multiplying both parts by W2 gives W1W2/(1+W2H2+W1W2H1). The next answer lacks the term
    // W1W2H1, the second loop, and is wrong.
    EXPECT_EQ(JudgeTransfer(scheme, "W1/(1/W2+H2+W1H1)").verdict, TransferVerdict::Right);
    EXPECT_EQ(JudgeTransfer(scheme, "W1W2/(1+W2H2)").verdict, TransferVerdict::Wrong);
}

} // namespace
