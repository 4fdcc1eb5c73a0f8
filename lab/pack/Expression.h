#pragma once
// A transfer function as an expression over named unknowns: the tree, its
// reading from text (a block of a pack, or what a student types), its value
// at a point of the proof's prime field, and its printing. Pure C++20.
//
// The notation, as an instructor or a student writes it:
//   a name     a capital letter (Latin or Cyrillic), then any lower-case
//              letters and digits: W1, H, K2, Wос, W12. The next capital
//              starts the next name, so W1W2H is W1·W2·H. Each name is an
//              unknown of its own.
//   a number   digits, optionally a decimal point and digits: 2, 0.5
//   W1(-1)     the inverse (1/W1), after any name, number or parenthesis
//   · or *     product (also ⋅ ∙ ×, as a word processor writes it); factors side by side (W1W2, 2W1, W1(1+H)) also
//              multiply, and bind tighter than · and /: 1/W1W2 is 1/(W1·W2)
//   /          quotient
//   + and − or -  sum and difference (also the en dash –); a minus also at
//              the start of a term
//   ( )        grouping
// Blanks between the parts (no-break and thin spaces too) are ignored.
#include "lab/pack/PrimeField.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace labpack {

// Bounds that keep reading, evaluating and printing small (the reader is fuzzed).
inline constexpr std::size_t MaxExpressionLength = 200; // characters
inline constexpr int MaxExpressionDepth = 16;           // parentheses within parentheses

struct Expression {
    enum class Kind {
        Name,       // an unknown: text
        Number,     // numerator / denominator, text as written ("0.5")
        Sum,        // operands[0] + operands[1]
        Difference, // operands[0] − operands[1]
        Product,    // operands[0] · operands[1]
        Quotient,   // operands[0] / operands[1]
        Negation,   // −operands[0]
        Inverse,    // operands[0] to the power −1, written "(-1)"
    };
    Kind kind = Kind::Number;
    std::string text;               // Name and Number
    std::int64_t numerator = 1;     // Number: in lowest terms, denominator > 0
    std::int64_t denominator = 1;
    std::vector<Expression> operands; // two for the binary kinds, one for Negation and Inverse
    std::size_t position = 0;       // 1-based character of the source text where it starts
};

// A text that is no expression: the message (Russian) names the place, as
// "символ 7 «)»" or "в конце"; position is that character, 1-based (one
// past the last character for the end).
class ExpressionError : public std::runtime_error {
public:
    ExpressionError(std::size_t position, const std::string &message)
        : std::runtime_error(message), FPosition(position)
    {
    }
    std::size_t Position() const { return FPosition; }

private:
    std::size_t FPosition;
};

// The operation sign ('+', '-', '*', '/', '(' or ')', whichever of its
// spellings is written) the text starts or ends with; 0 for none.
char OperationAtStart(std::string_view text);
char OperationAtEnd(std::string_view text);

// Throws ExpressionError for a malformed text, one too long or nested too deep.
Expression ParseExpression(std::string_view text);

using Residue = PrimeField::Residue;
using NameValues = std::map<std::string, Residue, std::less<>>;

// The value with each name given its value (every name must be there);
// nullopt where a denominator (or an inverted value) is 0.
std::optional<Residue> Evaluate(const Expression &expression, const NameValues &values);

// The names the expression uses.
std::set<std::string, std::less<>> Names(const Expression &expression);

// Canonical text: products with "·", difference and negation with "−"
// (U+2212), parentheses only where needed: "W1·W2/(1+W1·W2·H)".
std::string Print(const Expression &expression);

// How an expression behaves over the whole field, judged at random points.
enum class Definedness {
    Nonzero,           // defined and not 0 at some point: a transfer a block may have
    ZeroEverywhere,    // "W1−W1": the block breaks the signal
    UndefinedEverywhere, // "1/(W1−W1)": a denominator 0 for every value
};
Definedness Classify(const Expression &expression);

} // namespace labpack
