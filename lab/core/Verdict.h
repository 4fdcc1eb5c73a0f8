#pragma once
// Answer checking: the list test that CompInputValue wraps, the exact test a
// pack may choose, and the verdict for a scheme.
#include "lab/core/AnswerTable.h"
#include "lab/core/Schemes.h"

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

// True when the filled slots of (side, element row) hold the expected values
// of the text, read as ExpectedListFound reads them, and nothing else: in any
// order, each as often as expected. An empty slot (0) counts as nothing typed.
bool ExpectedListExact(const AnswerTable &table, std::uint8_t row, std::uint8_t side,
                       std::string_view expected);

// The test the scheme list asks for.
bool ExpectedListHolds(AnswerCheck check, const AnswerTable &table, std::uint8_t row, std::uint8_t side,
                       std::string_view expected);

// A test with ExpectedListFound's arguments, so the lab window can run the
// verdict through its CompInputValue.
using ListTest = std::function<bool(std::uint8_t row, std::uint8_t side, std::string_view expected)>;

// Accepted when every element row of the scheme passes its inputs test and
// then its outputs test, in order, stopping at the first failure. No scheme
// (SchemeNo 0 after a failed first showing, or past the last when finished)
// is rejected.
bool Verdict(const Scheme *scheme, const ListTest &test);

// The same for a built-in SchemeNo (outside 1..5 rejected), through the list
// test over the table or through any test.
bool Verdict(std::uint8_t schemeNo, const AnswerTable &table);
bool Verdict(std::uint8_t schemeNo, const ListTest &test);

} // namespace labcore
