#pragma once
// The five schemes in one table: picture files, operation
// text, and per element row its grid label and the expected answers.
#include <cstdint>
#include <span>
#include <string_view>

namespace labcore {

// One element row of a scheme's equivalent diagram. The expected texts are
// signal lists without the letter x, blanks and all.
struct ElementRow {
    std::string_view label;   // grid column 0
    std::string_view inputs;  // compared with side 1
    std::string_view outputs; // compared with side 2
};

struct Scheme {
    std::string_view sourcePicture;     // Image1, a file name without a folder
    std::string_view equivalentPicture; // Image2
    // Label5. Scheme 1's is the designed caption of the window definition
    // (the Next command never sets up scheme 1); schemes 2-5 begin with a blank.
    std::string_view operation;
    std::span<const ElementRow> rows; // 2, or 3 for scheme 3

    int RowCount() const { return static_cast<int>(rows.size()) + 1; } // the grid's, header row included
};

inline constexpr int SchemeCount = 5;

// The scheme for schemeNo 1..5; nullptr for any other value.
const Scheme *FindScheme(std::uint8_t schemeNo);

// The element rows with their expected texts, in order; empty outside 1..5.
std::span<const ElementRow> ExpectedAnswers(std::uint8_t schemeNo);

} // namespace labcore
