#pragma once
// Answer checking: the list test that CompInputValue wraps, and
// the verdict for a SchemeNo.
#include "lab/core/AnswerTable.h"

#include <cstdint>
#include <functional>
#include <string_view>

namespace labcore {

// True when every expected value of the text is among the ten slots of
// (side, element row). Each ASCII digit is one value, negated when the char
// before it is "-"; the first value missing ends the test with false; a text
// without digits gives true. A side other than 1 or 2, or a row outside
// 1..10, compares no slot (so a text with a digit gives false).
bool ExpectedListFound(const AnswerTable &table, std::uint8_t row, std::uint8_t side,
                       std::string_view expected);

// Accepted when every element row of the scheme passes its inputs test and
// then its outputs test, in order, stopping at the first failure. A SchemeNo
// outside 1..5 (0 after a failed first showing, 6 when finished) is rejected.
bool Verdict(std::uint8_t schemeNo, const AnswerTable &table);

// The same verdict over any list test with ExpectedListFound's arguments, so
// the lab window can run it through its CompInputValue.
using ListTest = std::function<bool(std::uint8_t row, std::uint8_t side, std::string_view expected)>;
bool Verdict(std::uint8_t schemeNo, const ListTest &test);

} // namespace labcore
