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
