#pragma once
// The answer key derived from a scheme's equivalent diagram: for each element
// row, the signed signal numbers that enter the element (a junction's sign
// applied) and that leave it.
#include "lab/pack/Pack.h"

#include <string>
#include <vector>

namespace labpack {

struct KeyRow {
    std::string label;        // grid column 0
    std::vector<int> inputs;  // compared with side 1: 6, -2, 3
    std::vector<int> outputs; // compared with side 2
};

// Throws PackError (naming the row's line) for a key the answer check could
// not tell from a wrong answer, such as a row whose expected list is empty.
std::vector<KeyRow> DeriveKey(const Pack &pack, const Scheme &scheme);

// "6, -2, 3": the expected-list text the answer check reads.
std::string ExpectedText(const std::vector<int> &values);
// "x6, -x2, x3": what the student types.
std::string StudentNotation(const std::vector<int> &values);

} // namespace labpack
