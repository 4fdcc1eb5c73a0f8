#pragma once
// The escalating answers to a rejected solution, chosen by how many were
// rejected before it since the last move to a new scheme.
#include <cstdint>
#include <string_view>

namespace labcore {

// The message for a rejection with errorCount failures before it.
std::string_view FailureMessage(std::uint8_t errorCount);

// Whether that rejection is the last one the lab window takes: it closes.
bool FailureClosesWindow(std::uint8_t errorCount);

} // namespace labcore
