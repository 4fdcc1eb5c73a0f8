#pragma once
// A mistyped keyword ("суматор", "строка") is told apart from an unknown
// word by how few letters it is off a keyword.
#include <span>
#include <string>
#include <string_view>

namespace labpack {

// The candidate at most two letters (UTF-8 characters) away from the word:
// one left out, added, changed or two swapped each; empty when none is.
std::string NearestWord(std::string_view word, std::span<const std::string_view> candidates);

} // namespace labpack
