#pragma once
// The words of a pack line that carry a value: a signal label ("x2", "-x2"),
// a block's transfer (an expression: "W1", "W1(-1)", "-1", "W1/(1+W1·W2)") and a picture's
// file name. Each refusal says in Russian what is wrong with the word.
#include "lab/pack/Pack.h"

#include <string>
#include <string_view>

namespace labpack {

// Written as a signal would be: an optional "-", the letter x (Latin or
// Cyrillic, either case), then digits; whether or not it is a valid one.
bool LooksLikeLabel(std::string_view word);

// Throws PackError on the line for anything but x1..x9, optionally negated.
SignalLabel ParseLabel(const std::string &fileName, int line, std::string_view word);

// Throws PackError on the line for a malformed expression (naming the place
// in it) and for one that is 0, or has a denominator 0, whatever the unknowns.
Transfer ParseTransfer(const std::string &fileName, int line, std::string_view text);

// Throws PackError on the line unless the name is a plain .bmp file name.
void CheckPictureName(const std::string &fileName, int line, std::string_view name);

} // namespace labpack
