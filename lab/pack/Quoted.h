#pragma once
// A word or a text of the pack, or one a student typed, quoted in a message
// as Russian quotes it: «W1».
#include <string>
#include <string_view>

namespace labpack {

inline std::string Quoted(std::string_view text) { return "«" + std::string(text) + "»"; }

} // namespace labpack
