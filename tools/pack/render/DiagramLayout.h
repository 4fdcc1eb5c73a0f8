#pragma once
// Where a diagram's elements stand in its picture: the cells of the pack's
// coarse grid spread over the picture, each element's body and the pins its
// wires meet, a junction's inputs given their sides. Coordinates are whole
// pixels; wires run on a routing grid of RouteStep pixels, which every pin's
// port lies on.
#include "lab/pack/Pack.h"
#include "tools/pack/render/GreyCanvas.h"

#include <string>
#include <vector>

namespace packrender {

// Every picture's size: the grid's cells spread over it.
inline constexpr int PictureWidth = 296;
inline constexpr int PictureHeight = 176;
inline constexpr int RouteStep = 4;

inline constexpr int JunctionRadius = 10;
inline constexpr int WireLeft = 8;                        // where a system input's wire starts
inline constexpr int WireRight = PictureWidth - WireLeft; // where a system output's arrow ends
inline constexpr int WireTop = 4;
inline constexpr int WireBottom = PictureHeight - WireTop;

enum class Direction { Right, Down, Left, Up };

Point Step(Direction direction, int pixels);
bool IsHorizontal(Direction direction);

// Where a wire meets an element: the point on its body and the port, the
// first routing node outside the element's keep-out, on a straight line
// from it. direction is the wire's travel there: away from an output pin,
// into an input pin.
struct Pin {
    Point at;
    Point port;
    Direction direction = Direction::Right;
};

enum class Entry { Left, Top, Bottom };

struct PlacedElement {
    Point centre;
    int halfWidth = 0;  // the drawn body: a junction's circle, a block's box;
    int halfHeight = 0; // 0 for system inputs and outputs
    int keepOutX = 0;   // no other wire within these of the centre
    int keepOutY = 0;
    bool flipped = false;       // a block fed from its right: drawn right to left
    bool vertical = false;      // a system input starting at the top or bottom edge
    Pin output;                 // all but an Output
    std::vector<Pin> inputs;    // one per term
    std::vector<Entry> entries; // Junction: the side of each term
};

// How closely a picture is drawn: the usual spacing of the shipped
// pictures, or, for a placement that does not fit it, a tight one: narrower
// boxes, wires that branch and turn nearer their ends and at each other's
// corners, labels nearer the arrows.
enum class Spacing { Usual, Tight };

// A junction input's sign ("+", "−") and where it is lettered, its pen on
// the baseline: just counter-clockwise of the input's arrow.
std::string JunctionSign(bool subtracted);
Point SignPen(Point centre, Entry entry, int signWidth);

struct DiagramLayout {
    std::vector<PlacedElement> elements; // as Diagram::elements
    Spacing spacing = Spacing::Usual;
};

// A block's caption and the raised part of an inverse's ("W1", "−1"); "?"
// for the transfer the student finds.
struct Caption {
    std::string text;
    std::string exponent;
};
Caption BlockCaption(const labpack::Transfer &transfer);
// Whether the block shows a composite transfer, set as a formula, rather
// than a caption.
bool ShowsFormula(const labpack::Transfer &transfer);
// An element as a message names it: its name in quotes, «выход» for a
// system output, which has none.
std::string QuotedName(const labpack::Element &element);
// A wire's label as drawn: "x3", "−x2" with a real minus sign.
std::string SignalText(const labpack::SignalLabel &label);

// What a refusal of a crowded picture tells the instructor to do about the
// element that does not fit: remove the empty columns when there are any
// (every column up to the last one used takes an equal share of the width),
// else move the element to a free cell beside it, naming the cell.
std::string CrowdedHint(const labpack::Diagram &diagram, const labpack::Element &element);

// Throws labpack::PackError on the line of an element that does not fit.
DiagramLayout LayOut(const labpack::Diagram &diagram, const std::string &fileName, Spacing spacing);

} // namespace packrender
