#pragma once
// The exercise's progress for one run and the sequence's decisions on it:
// what a checked answer leads to, what the Next command sets up. The lab
// window applies the decisions to its controls.
#include "lab/core/AnswerTable.h"
#include "lab/core/Schemes.h"
#include "lab/core/Verdict.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace labcore {

// What the Check command does after the verdict.
struct CheckOutcome {
    bool accepted = false;
    // Accepted: whether it was the last scheme's, which leaves no Next.
    bool finished = false;
    // Rejected: the ladder's message, and whether the window then closes.
    std::string_view message;
    bool closesWindow = false;
    // Neither: the typed transfer is no expression. Why and where, in
    // Russian; nothing was judged or counted.
    std::string malformedTransfer;
};

class ExerciseProgress {
public:
    // Over the built-in five.
    ExerciseProgress() = default;
    // Over a list that outlives the progress.
    explicit ExerciseProgress(const SchemeList &schemes) : FSchemes(&schemes) {}

    std::uint8_t SchemeNo = 0;   // 1..M the current scheme, M + 1 when finished, 0 before the first activation
    std::uint8_t ErrorCount = 0; // rejected answers since program start or the last Next command, 8 bits
    ::labcore::AnswerTable AnswerTable;

    const SchemeList &Schemes() const { return *FSchemes; }

    // Scheme 1 has been set up by a showing of the window.
    void FirstSchemeSetUp() { SchemeNo = 1; }

    // Judges the answer for the current scheme through the given test, then
    // moves on: an accepted answer advances SchemeNo, a rejected one counts
    // in ErrorCount (255 + 1 gives 0).
    CheckOutcome Check(const ListTest &test);
    // The same where the scheme asks a transfer function: the answer is the
    // grid and the typed transfer, accepted when both are right. A transfer
    // that is no expression (a blank one too) leaves the progress as it was.
    // A scheme that asks none ignores the text.
    CheckOutcome Check(const ListTest &test, std::string_view typedTransfer);
    // The same through the list's own test over the AnswerTable.
    CheckOutcome Check();

    // The Next command: the answer and the count start afresh; the scheme to
    // set up, or nullptr when SchemeNo names none after the first (the window
    // then keeps what it shows).
    const Scheme *MoveToNextScheme();

    // The scheme counter for SchemeNo: "N из M".
    std::string Counter() const;

private:
    CheckOutcome Decide(bool accepted);

    const SchemeList *FSchemes = &BuiltInSchemes();
};

// The scheme counter of the built-in five: "N из 5".
std::string SchemeCounter(std::uint8_t schemeNo);
// Of a list of schemeCount schemes.
std::string SchemeCounter(std::uint8_t schemeNo, int schemeCount);

} // namespace labcore
