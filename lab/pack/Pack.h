#pragma once
// A scheme pack as read from its text file: the lab's schemes in order, each
// with its two diagrams as graphs, the grid's element rows and the pictures'
// file names. Pure C++20, no Qt: the program, the instructor's tool and the
// tests share it. Every part remembers the line it was written on, so that a
// fault found after reading (in the key, the proof or the pictures) names it.
#include "lab/pack/Expression.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace labpack {

// The pack's text file in a pack folder.
inline constexpr const char *PackFileName = "blocklab-pack.txt";

// Bounds the answer table and the grid put on a pack.
inline constexpr int MaxSchemes = 9;        // the counter "N из M" shows one digit
inline constexpr int MaxElementRows = 10;   // rows of the AnswerTable
inline constexpr int MaxCellItems = 10;     // slots of one cell
inline constexpr int MaxVariant = 9999;     // a variant's number, small in a picture's corner

// The coarse grid of a diagram's picture (296 x 176 pixels): a cell is about
// 49 x 44 pixels, room for a block or a junction with its wires and labels.
inline constexpr int MaxColumns = 6;
inline constexpr int MaxRows = 4;

// A numbered signal as a wire is labelled: x1..x9, "-x2" when negated.
struct SignalLabel {
    int number = 0;       // 1..9; never 0, which an empty answer slot holds
    bool negated = false;

    // The signed value in the answer table's notation: 2 or -2.
    int Value() const { return negated ? -number : number; }
    bool operator==(const SignalLabel &) const = default;
};

// A block's transfer function: an expression (see Expression.h), and for the
// plain forms of the built-in lab what it is at a glance.
struct Transfer {
    enum class Kind {
        Unknown,   // "W1": an independent unknown
        Inverse,   // "W1(-1)": 1 / W1
        Constant,  // "-1", "2", "0.5", "1/2": a rational number
        Composite, // anything else: "W1·W2", "W/(1+W·H)"
    };
    Kind kind = Kind::Unknown;
    std::string name;                // "W1" for Unknown and Inverse
    std::int64_t numerator = 1;      // Constant: numerator / denominator,
    std::int64_t denominator = 1;    // denominator > 0, in lowest terms
    std::string text;                // as written, the block's caption: "W1", "W1(-1)", "-1"
    Expression expression;           // every kind
    bool asked = false;              // the student finds it: the picture shows "?" (equivalent diagram only)
};

// Where an element stands in its picture: a cell of a coarse grid, counted
// from 1, column left to right, row top to bottom. The renderer routes the
// wires and places the labels itself.
struct Place {
    int column = 1;
    int row = 1;
    bool operator==(const Place &) const = default;
};

enum class ElementKind {
    Input,    // a system input: no inputs, its wire carries its label
    Output,   // a system output: one input, no wire of its own
    Junction, // a summing junction: two or more inputs, each with its sign
    Block,    // a block (link): one input, multiplied by its transfer
};

// One input of an element: the wire of another element of the same diagram.
struct Term {
    int source = -1;         // index into Diagram::elements of the element whose wire this is
    bool subtracted = false; // a junction's "-" at this input; false for other kinds
};

struct Element {
    ElementKind kind = ElementKind::Block;
    std::string name;           // unique within its diagram; an Input's name is its label ("x1")
    Transfer transfer;          // Block only
    std::vector<Term> inputs;   // Junction: 2 or more; Block, Output: 1; Input: none
    SignalLabel label;          // the element's own wire; unused for an Output
    Place place;
    int line = 0;               // 1-based line of the pack file
};

struct Diagram {
    std::vector<Element> elements; // in the order written
    int line = 0;
};

// The unknowns a diagram's blocks use.
inline std::set<std::string, std::less<>> UnknownNames(const Diagram &diagram)
{
    std::set<std::string, std::less<>> names;
    for (const Element &element : diagram.elements)
        if (element.kind == ElementKind::Block)
            names.merge(Names(element.transfer.expression));
    return names;
}

// One row of the answer grid: an element of the equivalent diagram.
struct ElementRow {
    int element = -1;     // index into the equivalent diagram's elements
    std::string label;    // grid column 0, UTF-8
    int line = 0;
};

struct Scheme {
    std::string operation;          // Label5's text, blanks included, UTF-8
    std::string sourcePicture;      // Image1's file, a name without a folder
    std::string equivalentPicture;  // Image2's
    Diagram source;
    Diagram equivalent;
    std::vector<ElementRow> rows;   // 1..MaxElementRows
    int line = 0;
};

// The unknowns of a scheme: its two diagrams' together.
inline std::set<std::string, std::less<>> UnknownNames(const Scheme &scheme)
{
    std::set<std::string, std::less<>> names = UnknownNames(scheme.source);
    names.merge(UnknownNames(scheme.equivalent));
    return names;
}

// How an answer is judged against the key.
enum class CheckKind {
    List,  // every expected value among the slots, extra items allowed (the built-in lab's test)
    Exact, // every expected value present and nothing else typed
};

struct Pack {
    std::string fileName;           // as given to the reader, for messages
    CheckKind check = CheckKind::List;
    int variant = 0;                // a variant's number, shown in its pictures; 0 for none
    std::vector<Scheme> schemes;    // 1..MaxSchemes
};

} // namespace labpack
