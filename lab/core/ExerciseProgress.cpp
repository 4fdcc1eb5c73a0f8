/*
 * Judges an answer to the current scheme and moves the run's state on by the result. The Check
 * overloads reduce an answer to one bool and hand it to Decide, which counts a rejection or
 * advances SchemeNo; MoveToNextScheme then clears the table and the count for the scheme that
 * SchemeNo already names.
 */
#include "lab/core/ExerciseProgress.h"

#include "lab/core/FailureLadder.h"

namespace labcore {

CheckOutcome ExerciseProgress::Check(const ListTest &test)
{
    // With no current scheme Find gives nullptr, Verdict gives false, and the answer is counted as
    // a rejection.
    return Decide(Verdict(FSchemes->Find(SchemeNo), test));
}

CheckOutcome ExerciseProgress::Check(const ListTest &test, std::string_view typedTransfer)
{
    const Scheme *scheme = FSchemes->Find(SchemeNo);
    if (!scheme || !scheme->asked)
        return Check(test);
    TransferJudgement transfer = scheme->asked->judge(typedTransfer);
    if (transfer.verdict == TransferVerdict::Malformed) {
        CheckOutcome outcome;
        outcome.malformedTransfer = std::move(transfer.message);
        return outcome;
    }
    const bool gridRight = Verdict(scheme, test);
    return Decide(gridRight && transfer.verdict == TransferVerdict::Right);
}

CheckOutcome ExerciseProgress::Check()
{
    return Check([this](std::uint8_t row, std::uint8_t side, std::string_view expected) {
        return ExpectedListHolds(FSchemes->check, AnswerTable, row, side, expected);
    });
}

CheckOutcome ExerciseProgress::Decide(bool accepted)
{
    CheckOutcome outcome;
    if (accepted) {
        outcome.accepted = true;
        // Compared before the increment: of five schemes, 5 is the last, and SchemeNo then becomes
        // 6, which Find answers with nullptr.
        outcome.finished = SchemeNo == FSchemes->Count();
        ++SchemeNo;
    } else {
        // Both ladder calls take the count before this rejection, so the first one asks for 0;
        // incrementing earlier would skip a step.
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
    return SchemeNo >= 2 ? FSchemes->Find(SchemeNo) : nullptr;
}

std::string ExerciseProgress::Counter() const
{
    return SchemeCounter(SchemeNo, FSchemes->Count());
}

std::string SchemeCounter(std::uint8_t schemeNo)
{
    return SchemeCounter(schemeNo, SchemeCount);
}

std::string SchemeCounter(std::uint8_t schemeNo, int schemeCount)
{
    return std::to_string(schemeNo) + " из " + std::to_string(schemeCount);
}

} // namespace labcore
