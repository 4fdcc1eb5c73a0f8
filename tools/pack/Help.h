#pragma once
// The tool's --help text, in Russian.
#include <string_view>

namespace packtool {

extern const std::string_view HelpText;

} // namespace packtool
