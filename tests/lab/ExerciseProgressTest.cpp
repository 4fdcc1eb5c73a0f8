// The scheme sequence without a window: what a checked answer leads to, the
// ladder's count, and what the Next command clears and sets up.
#include "lab/core/ExerciseProgress.h"

#include "lab/core/FailureLadder.h"
#include "tests/lab/TestGrid.h"

#include <gtest/gtest.h>

#include <string>

using labcore::CheckOutcome;
using labcore::ExerciseProgress;
using namespace labtest;

namespace {

// The scheme's expected lists as the student types them: " 6, -2, 3 " as " x6, -x2, x3 ".
Cells RightAnswer(std::uint8_t schemeNo)
{
    // The x goes before each digit, not before each number, so this fits one-digit element numbers
    // only: "10" would come out as "x1x0".
    const auto studentNotation = [](std::string_view expected) {
        std::string text;
        for (char c : expected) {
            if (c >= '0' && c <= '9')
                text += 'x';
            text += c;
        }
        return text;
    };
    // Keyed by column and row as in the grid: column 1 takes the inputs and column 2 the outputs.
    // Rows count from 1, since row 0 of the grid holds the headings.
    Cells cells;
    int row = 1;
    for (const labcore::ElementRow &element : labcore::ExpectedAnswers(schemeNo)) {
        cells[{1, row}] = studentNotation(element.inputs);
        cells[{2, row}] = studentNotation(element.outputs);
        ++row;
    }
    return cells;
}

TEST(ExerciseProgress, StartsAsAtProgramStart)
{
    const ExerciseProgress progress;
    EXPECT_EQ(progress.SchemeNo, 0);
    EXPECT_EQ(progress.ErrorCount, 0);
    EXPECT_EQ(progress.AnswerTable, labcore::AnswerTable{});
}

TEST(ExerciseProgress, RightAnswersLeadThroughTheFiveSchemes)
{
    ExerciseProgress progress;
    progress.FirstSchemeSetUp();
    for (std::uint8_t scheme = 1; scheme <= 5; ++scheme) {
        SCOPED_TRACE(testing::Message() << "scheme " << int(scheme));
        progress.ErrorCount = 2; // an accepted answer leaves the count alone
        Read(progress.AnswerTable, RightAnswer(scheme));
        const CheckOutcome outcome = progress.Check();
        EXPECT_TRUE(outcome.accepted);
        EXPECT_EQ(outcome.finished, scheme == 5);
        EXPECT_TRUE(outcome.message.empty());
        EXPECT_FALSE(outcome.closesWindow);
        EXPECT_EQ(progress.SchemeNo, scheme + 1);
        EXPECT_EQ(progress.ErrorCount, 2);
        // There is no Next after the last acceptance, so the table still holds scheme 5's right
        // answer, which the check after the loop relies on.
        if (scheme == 5)
            break;
        // Check has already raised SchemeNo, so this looks up the current number and does not
        // count on: after scheme 1 is accepted it returns scheme 2, and it clears the 2 that was
        // put into ErrorCount above.
        EXPECT_EQ(progress.MoveToNextScheme(), labcore::FindScheme(scheme + 1));
        EXPECT_EQ(progress.ErrorCount, 0);
        EXPECT_EQ(progress.AnswerTable, labcore::AnswerTable{});
    }
    // Finished: even the last scheme's right answer is no longer accepted.
    EXPECT_FALSE(progress.Check().accepted);
}

TEST(ExerciseProgress, EachRejectionTakesTheLadderStepOfTheCountBeforeIt)
{
    ExerciseProgress progress;
    progress.FirstSchemeSetUp();
    Read(progress.AnswerTable, RightAnswer(2)); // scheme 2's answer to scheme 1
    // The 300 passes run beyond the 8-bit counter. With 256 rejections before, count is 0 again,
    // so the first message returns and the window stays open until count reaches 7 once more, at
    // 263.
    for (int before = 0; before < 300; ++before) {
        SCOPED_TRACE(testing::Message() << before << " rejections before");
        const auto count = static_cast<std::uint8_t>(before);
        ASSERT_EQ(progress.ErrorCount, count); // 8 bits: 256 rejections come back to 0
        const CheckOutcome outcome = progress.Check();
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.message, labcore::FailureMessage(count));
        EXPECT_EQ(outcome.closesWindow, count >= 7) << "the eighth rejection closes, and every one after it";
        EXPECT_EQ(progress.SchemeNo, 1);
    }
}

TEST(ExerciseProgress, CheckJudgesThroughTheGivenListTest)
{
    ExerciseProgress progress;
    progress.SchemeNo = 3;
    int asked = 0;
    // The table is still all zero, so the acceptance can only come from this function. It agrees
    // to each list, so that no refusal can cut the asking short.
    const CheckOutcome outcome = progress.Check([&](std::uint8_t, std::uint8_t, std::string_view) {
        ++asked;
        return true;
    });
    EXPECT_TRUE(outcome.accepted);
    EXPECT_EQ(asked, 6); // scheme 3's three element rows, inputs and outputs
    EXPECT_EQ(progress.SchemeNo, 4);
}

TEST(ExerciseProgress, NextClearsTheAnswerAndSetsUpOnlySchemesTwoToFive)
{
    // 0 is the state before the set-up and 6 the finished exercise; 1 is set up by
    // FirstSchemeSetUp, not by Next. For these three the answer and the count are cleared all the
    // same, but the result is null.
    for (int schemeNo : {0, 1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(testing::Message() << "SchemeNo " << schemeNo);
        ExerciseProgress progress;
        progress.SchemeNo = static_cast<std::uint8_t>(schemeNo);
        progress.ErrorCount = 9;
        Read(progress.AnswerTable, RightAnswer(1));
        const labcore::Scheme *scheme = progress.MoveToNextScheme();
        EXPECT_EQ(scheme, schemeNo >= 2 && schemeNo <= 5 ? labcore::FindScheme(progress.SchemeNo) : nullptr);
        EXPECT_EQ(progress.SchemeNo, schemeNo);
        EXPECT_EQ(progress.ErrorCount, 0);
        EXPECT_EQ(progress.AnswerTable, labcore::AnswerTable{});
    }
}

// The number is printed as given and not held to the total: 6 is what SchemeNo becomes after the
// last acceptance.
TEST(ExerciseProgress, SchemeCounter)
{
    EXPECT_EQ(labcore::SchemeCounter(1), "1 из 5");
    EXPECT_EQ(labcore::SchemeCounter(6), "6 из 5");
}

} // namespace

namespace {

// A list of two schemes of one and four element rows, judged exactly.
const labcore::SchemeList TwoSchemes{
    {
        {"a1.bmp", "a2.bmp", "первая", {{"Звено", " 1 ", " 2 "}}},
        {"b1.bmp", "b2.bmp", "вторая",
         {{"С1", " 1, -2 ", " 3 "}, {"С2", " 3, 4 ", " 5 "}, {"W1", " 5 ", " 6 "}, {"W2", " 6 ", " 7 "}}},
    },
    labcore::AnswerCheck::Exact,
};

TEST(ExerciseProgress, RunsAnyListOfSchemesToItsEnd)
{
    ExerciseProgress progress(TwoSchemes);
    EXPECT_EQ(&progress.Schemes(), &TwoSchemes);
    progress.FirstSchemeSetUp();
    EXPECT_EQ(progress.Counter(), "1 из 2");

    Read(progress.AnswerTable, Answers({{"x1", "x2, x3"}})); // an extra item: exact rejects it
    EXPECT_FALSE(progress.Check().accepted);
    Read(progress.AnswerTable, Answers({{"x1", "x2"}}));
    const CheckOutcome first = progress.Check();
    EXPECT_TRUE(first.accepted);
    EXPECT_FALSE(first.finished);
    EXPECT_EQ(progress.ErrorCount, 1);

    EXPECT_EQ(progress.MoveToNextScheme(), &TwoSchemes.schemes[1]);
    EXPECT_EQ(progress.Counter(), "2 из 2");
    EXPECT_EQ(progress.ErrorCount, 0);
    Cells cells = Answers({{"-x2 x1", "x3"}, {"x4, x3", "x5"}, {"x5", "x6"}, {"x6", "x7"}});
    cells[{2, 4}] = "x7, x8";
    ReadAnswerCells(progress.AnswerTable, 3, Accessor(cells), 4);
    EXPECT_FALSE(progress.Check().accepted) << "row 4 outputs hold an extra x8";
    cells[{2, 4}] = "x7";
    ReadAnswerCells(progress.AnswerTable, 3, Accessor(cells), 4);
    const CheckOutcome last = progress.Check();
    EXPECT_TRUE(last.accepted);
    EXPECT_TRUE(last.finished);
    EXPECT_EQ(progress.SchemeNo, 3);
    EXPECT_EQ(progress.MoveToNextScheme(), nullptr);
    EXPECT_FALSE(progress.Check().accepted);
}

TEST(ExerciseProgress, TheBuiltInFiveAreTheDefaultList)
{
    const ExerciseProgress progress;
    EXPECT_EQ(&progress.Schemes(), &labcore::BuiltInSchemes());
    EXPECT_EQ(progress.Schemes().check, labcore::AnswerCheck::List);
    EXPECT_EQ(progress.Schemes().Count(), labcore::SchemeCount);
    EXPECT_EQ(labcore::SchemeCounter(3, 9), "3 из 9");
}


// The list's own test over the progress's table, as Check() without a test runs it.
labcore::ListTest OwnTest(const ExerciseProgress &progress)
{
    return [&progress](std::uint8_t row, std::uint8_t side, std::string_view expected) {
        return labcore::ExpectedListHolds(progress.Schemes().check, progress.AnswerTable, row, side, expected);
    };
}

// A scheme that asks for its block's transfer: accepted only with the grid
// and the transfer both right; a transfer that is no expression is told and
// neither judged nor counted, a wrong one climbs the ladder like a wrong grid.
TEST(ExerciseProgress, AnAskedTransferIsJudgedWithTheGridAndAMalformedOneIsNotCounted)
{
    labcore::SchemeList asking = TwoSchemes;
    asking.schemes[0].asked = labcore::AskedTransfer{"W", [](std::string_view typed) {
        using labcore::TransferVerdict;
        if (typed == "W1W2")
            return labcore::TransferJudgement{TransferVerdict::Right, ""};
        if (typed == "W1")
            return labcore::TransferJudgement{TransferVerdict::Wrong, ""};
        return labcore::TransferJudgement{TransferVerdict::Malformed, "не понята: «" + std::string(typed) + "»"};
    }};
    const struct {
        const char *grid, *transfer;
        bool accepted;
        int errorCount; // after the check, from 3 before it
        const char *told;
    } cases[] = {
        {"x2", "W1W2", true, 3, ""},
        {"x3", "W1W2", false, 4, ""},
        {"x2", "W1", false, 4, ""},
        {"x3", "W1", false, 4, ""},
        {"x2", "W1(", false, 3, "не понята: «W1(»"},
        {"x3", "", false, 3, "не понята: «»"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.grid) + " / " + c.transfer);
        ExerciseProgress progress(asking);
        progress.FirstSchemeSetUp();
        progress.ErrorCount = 3;
        Read(progress.AnswerTable, Answers({{"x1", c.grid}}));
        const CheckOutcome outcome = progress.Check(OwnTest(progress), c.transfer);
        EXPECT_EQ(outcome.accepted, c.accepted);
        EXPECT_EQ(outcome.malformedTransfer, c.told);
        EXPECT_EQ(outcome.message.empty(), c.accepted || *c.told);
        EXPECT_EQ(progress.ErrorCount, c.errorCount);
        EXPECT_EQ(progress.SchemeNo, c.accepted ? 2 : 1);
    }

    // The second scheme asks nothing: the text is not looked at.
    ExerciseProgress progress(asking);
    progress.SchemeNo = 2;
    ReadAnswerCells(progress.AnswerTable, 3,
                    Accessor(Answers({{"-x2 x1", "x3"}, {"x4, x3", "x5"}, {"x5", "x6"}, {"x6", "x7"}})), 4);
    EXPECT_TRUE(progress.Check(OwnTest(progress), "W1(").accepted);
}

} // namespace
