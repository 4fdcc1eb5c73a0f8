#pragma once
// A mistyped keyword ("суматор", "строка") is told apart from an unknown
// word by how few letters it is off a keyword, and a name typed with a
// Latin "C" from one typed with a Cyrillic "С".
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace labpack {

// The characters of a UTF-8 text, each as its bytes.
std::vector<std::string_view> Letters(std::string_view text);

// The candidate at most two letters (UTF-8 characters) away from the word:
// one left out, added, changed or two swapped each; empty when none is.
std::string NearestWord(std::string_view word, std::span<const std::string_view> candidates);

// The word with every Latin letter that looks like a Cyrillic one ("C",
// "a", "x") replaced by it: two names equal so differ only in how they look
// alike.
std::string LookAlike(std::string_view word);

} // namespace labpack
