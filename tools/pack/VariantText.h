#pragma once
// A variant's pack text made from its source's, so that the instructor's
// layout and comments stay: every signal renumbered, and the variant's
// number on a line of its own.
#include "tools/pack/SignalPermutation.h"

#include <string>
#include <string_view>
#include <vector>

namespace packtool {

// Every signal "x1".."x9" of each scheme's part of the text, wherever it
// stands (diagrams, texts and comments alike, so that none speaks of the
// old numbers), renumbered by that scheme's permutation; an "x" or digit
// that is part of a longer word stays. A scheme's part runs from its
// "схема" line, with the comments right above it, to the next scheme's;
// the text before the first scheme speaks of no one scheme and stays.
std::string RenumberedText(std::string_view text, const std::vector<SignalPermutation> &schemes);

// The text with "вариант NUMBER" in place of its variant line, or before
// its first scheme when it has none, in the text's own line ending.
std::string WithVariantLine(std::string_view text, std::uint64_t number);

} // namespace packtool
