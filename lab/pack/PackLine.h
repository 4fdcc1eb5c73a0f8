#pragma once
// One line of a pack file cut into its tokens: words, quoted texts, ":",
// ",", "->" and a place "@column,row". A "#" outside quotes ends the line.
#include "lab/pack/Pack.h"

#include <string>
#include <string_view>
#include <vector>

namespace labpack {

struct Token {
    enum class Kind { Word, Text, Colon, Comma, Arrow, Place };
    Kind kind = Kind::Word;
    std::string text; // Word: the word; Text: what stands between the quotes
    Place place;      // Place only
};

// Throws PackError on the line for an unterminated quote, a malformed place
// or one outside the grid, and a control character.
std::vector<Token> SplitLine(const std::string &fileName, int line, std::string_view text);

} // namespace labpack
