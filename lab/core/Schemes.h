#pragma once
// The schemes the lab window works through, as one list: the built-in five
// in a table of their own, or a pack's read at program start. Each scheme
// has its picture files, operation text, and per element row its grid label
// and the expected answers.
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace labcore {

// One element row of a scheme's equivalent diagram. The expected texts are
// signal lists without the letter x, blanks and all.
struct ElementRow {
    std::string label;   // grid column 0
    std::string inputs;  // compared with side 1
    std::string outputs; // compared with side 2
};

// What the transfer function a student typed comes to.
enum class TransferVerdict {
    Malformed, // no expression of the scheme's names: told where, not counted as an answer
    Wrong,
    Right,
};

struct TransferJudgement {
    TransferVerdict verdict = TransferVerdict::Malformed;
    std::string message; // Malformed only: what is wrong and where, in Russian
};

// A scheme that asks for one block's transfer function instead of giving it.
struct AskedTransfer {
    std::string block; // the block's name, "W"
    std::function<TransferJudgement(std::string_view typed)> judge;
};

struct Scheme {
    std::string sourcePicture;     // Image1, a file name without a folder
    std::string equivalentPicture; // Image2
    // Label5. Scheme 1's is the designed caption of the window definition
    // (the Next command never sets up scheme 1); the built-in schemes 2-5
    // begin with a blank.
    std::string operation;
    std::vector<ElementRow> rows; // 2, or 3 for the built-in scheme 3; a pack's 1..10
    std::optional<AskedTransfer> asked{}; // a pack's; the answer is then the grid and the transfer

    int RowCount() const { return static_cast<int>(rows.size()) + 1; } // the grid's, header row included
};

// How an answer cell is judged against its expected list.
enum class AnswerCheck {
    List,  // every expected value among the slots, extra items allowed
    Exact, // the typed items are the expected values, no more and no fewer
};

struct SchemeList {
    std::vector<Scheme> schemes; // in order, 1..9
    AnswerCheck check = AnswerCheck::List;

    int Count() const { return static_cast<int>(schemes.size()); }
    // The scheme for schemeNo 1..Count(); nullptr for any other value.
    const Scheme *Find(std::uint8_t schemeNo) const;
};

inline constexpr int SchemeCount = 5;

// The built-in five with the list test.
const SchemeList &BuiltInSchemes();

// The built-in scheme for schemeNo 1..5; nullptr for any other value.
const Scheme *FindScheme(std::uint8_t schemeNo);

// The element rows with their expected texts, in order; empty outside 1..5.
std::span<const ElementRow> ExpectedAnswers(std::uint8_t schemeNo);

} // namespace labcore
