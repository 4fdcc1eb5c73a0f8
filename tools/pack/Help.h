#pragma once
// The tool's --help text, in Russian.
#include <string>

namespace packtool {

std::string HelpText();

} // namespace packtool
