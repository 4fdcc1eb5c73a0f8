#pragma once
// The proof that a scheme's equivalent diagram is equivalent to its source:
// with every name in the transfers an independent unknown, both diagrams'
// signal equations are solved exactly at many random points (the transfers
// evaluated there as expressions), and every signal the two share, and
// every output, must take the same value in terms of the system's inputs.
#include "lab/pack/Pack.h"

namespace labpack {

// Throws PackError naming the scheme's line and each signal whose values
// differ (or a diagram whose equations have no single solution).
void ProveScheme(const Pack &pack, const Scheme &scheme);

} // namespace labpack
