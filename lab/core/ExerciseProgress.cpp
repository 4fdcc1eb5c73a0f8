/*
 * Turns a verdict on the current scheme into the next step: both checks end in Decide, which alone
 * moves SchemeNo or ErrorCount, and MoveToNextScheme then clears the answer and the count.
 */
#include "lab/core/ExerciseProgress.h"

#include "lab/core/FailureLadder.h"

namespace labcore {

CheckOutcome ExerciseProgress::Check(const ListTest &test)
{
    return Decide(Verdict(SchemeNo, test));
}

CheckOutcome ExerciseProgress::Check()
{
    return Decide(Verdict(SchemeNo, AnswerTable));
}

CheckOutcome ExerciseProgress::Decide(bool accepted)
{
    CheckOutcome outcome;
    if (accepted) {
        outcome.accepted = true;
        // Must be read before SchemeNo advances: accepting scheme 5 sets finished and leaves
        // SchemeNo at 6.
        outcome.finished = SchemeNo == SchemeCount;
        ++SchemeNo;
    } else {
        outcome.message = FailureMessage(ErrorCount);
        outcome.closesWindow = FailureClosesWindow(ErrorCount);
        ++ErrorCount;
    }
    return outcome;
}

const Scheme *ExerciseProgress::MoveToNextScheme()
{
    AnswerTable.Clear();
    ErrorCount = 0;
    return SchemeNo >= 2 ? FindScheme(SchemeNo) : nullptr;
}

std::string SchemeCounter(std::uint8_t schemeNo)
{
    return std::to_string(schemeNo) + " из 5";
}

} // namespace labcore
