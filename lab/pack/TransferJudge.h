#pragma once
// The student's transfer function for a scheme that asks for one: the text
// typed is read with the pack's own expression notation and compared with
// the instructor's transfer at random points of the prime field, so any
// equal form is right ("W1W2/(1+W1W2H)" and "1/(1/(W1·W2)+H)" alike).
#include "lab/pack/Pack.h"

#include <string>
#include <string_view>

namespace labpack {

enum class TransferVerdict {
    Malformed, // not an expression, or a name the scheme has not: told, not counted as an answer
    Wrong,     // an expression, unequal to the asked transfer
    Right,
};

struct TransferJudgement {
    TransferVerdict verdict = TransferVerdict::Malformed;
    std::string message; // Malformed only: Russian, with the place in the text
};

// The block of the scheme's equivalent diagram whose transfer the student
// finds; nullptr when the scheme asks none.
const Element *AskedBlock(const Scheme &scheme);

// The scheme must ask a transfer (AskedBlock not nullptr). Names the student
// may use are those of the scheme's transfers, in either diagram.
TransferJudgement JudgeTransfer(const Scheme &scheme, std::string_view typed);

} // namespace labpack
