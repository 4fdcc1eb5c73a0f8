#include "tools/pack/render/DiagramLayout.h"

#include "lab/pack/PackError.h"
#include "tools/pack/render/Lettering.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace packrender {

using labpack::Diagram;
using labpack::Element;
using labpack::ElementKind;
using labpack::PackError;

namespace {

constexpr int JunctionKeepOut = 20; // a wire passes a circle 10 pixels off it
constexpr int BlockHalfHeight = 15;
constexpr int BlockKeepOutY = 20;
constexpr int BlockPadding = 12; // beside a caption in its box
constexpr int MinBlockHalfWidth = 30;
constexpr int CompactPadding = 8; // where the picture is too narrow for the boxes' usual width
constexpr int MinGap = 44;        // between two columns' bodies: ports, a turn, an arrow
constexpr int Edge = 2;           // no body closer to the picture's edge
const std::string Minus = "\u2212";

int RoundToStep(int v) { return (v + RouteStep / 2) / RouteStep * RouteStep; }
int CeilToStep(int v) { return (v + RouteStep - 1) / RouteStep * RouteStep; }

// A block's box is as wide as its caption needs, at least the usual width
// unless compact; a junction's circle is fixed.
int BodyHalfWidth(const Element &e, bool compact)
{
    if (e.kind == ElementKind::Junction)
        return JunctionRadius;
    if (e.kind != ElementKind::Block)
        return 0;
    const Caption caption = BlockCaption(e.transfer);
    const int width = TextWidth(TextFace(), caption.text) + TextWidth(ExponentFace(), caption.exponent);
    if (compact)
        return (width + 2 * CompactPadding + 1) / 2;
    return std::max(MinBlockHalfWidth, (width + 2 * BlockPadding + 1) / 2);
}

// The pack's cells over the picture: the first column at the inputs' edge,
// the last at the outputs', the gaps between the columns' widest bodies
// equal, the boxes narrowed to their captions when the gaps would be too
// small; rows centred in equal bands.
class CellGrid {
public:
    explicit CellGrid(const Diagram &diagram)
    {
        for (const Element &e : diagram.elements) {
            FColumns = std::max(FColumns, e.place.column);
            FRows = std::max(FRows, e.place.row);
        }
        FX.assign(static_cast<std::size_t>(FColumns) + 1, RoundToStep(PictureWidth / 2));
        if (FColumns == 1)
            return;
        Spread(diagram);
        if (FCellWidth < MinGap) {
            FCompact = true;
            Spread(diagram);
        }
    }
    bool Compact() const { return FCompact; }
    int X(int column) const { return FX[static_cast<std::size_t>(column)]; }
    int Y(int row) const { return RoundToStep(PictureHeight * (2 * row - 1) / (2 * FRows)); }
    int CellWidth() const { return FCellWidth; }
    int CellHeight() const { return PictureHeight / FRows; }

private:
    void Spread(const Diagram &diagram)
    {
        std::vector<int> half(FX.size(), 0);
        for (const Element &e : diagram.elements)
            half[static_cast<std::size_t>(e.place.column)] =
                std::max(half[static_cast<std::size_t>(e.place.column)], BodyHalfWidth(e, FCompact));
        int bodies = 0;
        for (int h : half)
            bodies += 2 * h;
        FCellWidth = (WireRight - WireLeft - bodies) / (FColumns - 1);
        int left = WireLeft;
        for (int c = 1; c <= FColumns; ++c) {
            const int h = half[static_cast<std::size_t>(c)];
            FX[static_cast<std::size_t>(c)] = RoundToStep(left + h);
            left += 2 * h + FCellWidth;
        }
    }

    int FColumns = 1;
    int FRows = 1;
    bool FCompact = false;
    std::vector<int> FX; // by column, from 1
    int FCellWidth = WireRight - WireLeft;
};


// The first element taking the wire of element index.
const Element *FirstConsumer(const Diagram &diagram, int index)
{
    for (const Element &e : diagram.elements)
        for (const labpack::Term &t : e.inputs)
            if (t.source == index)
                return &e;
    return nullptr;
}

Pin InputPin(const Element &input, const Element *consumer, const CellGrid &grid, bool &vertical)
{
    const Point centre{grid.X(input.place.column), grid.Y(input.place.row)};
    vertical = false;
    if (input.place.column == 1)
        return {{WireLeft, centre.y}, {WireLeft, centre.y}, Direction::Right};
    if (consumer && input.place.row != consumer->place.row) {
        vertical = true;
        if (input.place.row < consumer->place.row) {
            const Point top{centre.x, std::max(WireTop, RoundToStep(centre.y - grid.CellHeight() / 2))};
            return {top, top, Direction::Down};
        }
        const Point bottom{centre.x, std::min(WireBottom, RoundToStep(centre.y + grid.CellHeight() / 2))};
        return {bottom, bottom, Direction::Up};
    }
    const Point start{std::max(WireLeft, RoundToStep(centre.x - grid.CellWidth() / 2)), centre.y};
    return {start, start, Direction::Right};
}

// A pin on the body's side facing direction, its port the keep-out's width
// further on.
Pin BodyPin(const PlacedElement &p, Direction side, Direction travel)
{
    const bool horizontal = IsHorizontal(side);
    const int reach = horizontal ? p.halfWidth : p.halfHeight;
    const int keepOut = (horizontal ? p.keepOutX : p.keepOutY) + RouteStep;
    Point at = p.centre, port = p.centre;
    const Point unit = Step(side, 1);
    at.x += unit.x * reach;
    at.y += unit.y * reach;
    port.x += unit.x * keepOut;
    port.y += unit.y * keepOut;
    return {at, port, travel};
}

Direction Opposite(Direction d) { return static_cast<Direction>((static_cast<int>(d) + 2) % 4); }

Pin EntryPin(const PlacedElement &junction, Entry entry)
{
    switch (entry) {
    case Entry::Left:
        return BodyPin(junction, Direction::Left, Direction::Right);
    case Entry::Top:
        return BodyPin(junction, Direction::Up, Direction::Down);
    case Entry::Bottom:
        break;
    }
    return BodyPin(junction, Direction::Down, Direction::Up);
}

// How far a wire from the source's port goes to enter by the pin, with a
// penalty for the side's turns and a large one for arriving from behind.
int EntryCost(const Pin &source, const Pin &entry)
{
    const Point s = source.port, e = entry.port;
    int cost = std::abs(s.x - e.x) + std::abs(s.y - e.y);
    switch (entry.direction) {
    case Direction::Right:
        return cost + (s.x < e.x ? (s.y == e.y ? 0 : 60) : 400);
    case Direction::Down:
        return cost + (s.y < e.y ? (s.x == e.x ? 0 : 60) : 400);
    default:
        return cost + (s.y > e.y ? (s.x == e.x ? 0 : 60) : 400);
    }
}

// Gives each of a junction's inputs a side of its own, the cheapest way.
void AssignEntries(PlacedElement &junction, const std::vector<Pin> &sources)
{
    std::array<Entry, 3> sides{Entry::Left, Entry::Top, Entry::Bottom};
    std::array<Entry, 3> best = sides;
    int bestCost = -1;
    do {
        int cost = 0;
        for (std::size_t t = 0; t < sources.size(); ++t)
            cost += EntryCost(sources[t], EntryPin(junction, sides[t]));
        if (bestCost < 0 || cost < bestCost) {
            bestCost = cost;
            best = sides;
        }
    } while (std::next_permutation(sides.begin(), sides.end()));
    for (std::size_t t = 0; t < sources.size(); ++t) {
        junction.entries.push_back(best[t]);
        junction.inputs.push_back(EntryPin(junction, best[t]));
    }
}

// Whether two bodies stand too close for a wire to pass between them.
bool Crowded(const PlacedElement &a, const PlacedElement &b)
{
    return std::abs(a.centre.x - b.centre.x) < a.keepOutX + b.keepOutX + RouteStep &&
           std::abs(a.centre.y - b.centre.y) < a.keepOutY + b.keepOutY + RouteStep;
}

bool HasBody(const Element &e) { return e.kind == ElementKind::Junction || e.kind == ElementKind::Block; }

} // namespace

Point Step(Direction direction, int pixels)
{
    switch (direction) {
    case Direction::Right:
        return {pixels, 0};
    case Direction::Down:
        return {0, pixels};
    case Direction::Left:
        return {-pixels, 0};
    case Direction::Up:
        break;
    }
    return {0, -pixels};
}

bool IsHorizontal(Direction direction) { return direction == Direction::Right || direction == Direction::Left; }

Caption BlockCaption(const labpack::Transfer &transfer)
{
    if (transfer.kind == labpack::Transfer::Kind::Inverse)
        return {transfer.name, Minus + "1"};
    std::string text;
    for (char c : transfer.text)
        text += c == '-' ? Minus : std::string(1, c);
    return {text, {}};
}

std::string QuotedName(const labpack::Element &element)
{
    return "«" + (element.kind == ElementKind::Output ? std::string("выход") : element.name) + "»";
}

std::string SignalText(const labpack::SignalLabel &label)
{
    return (label.negated ? Minus : std::string()) + "x" + std::to_string(label.number);
}

DiagramLayout LayOut(const Diagram &diagram, const std::string &fileName)
{
    const CellGrid grid(diagram);
    DiagramLayout layout;
    layout.elements.resize(diagram.elements.size());

    // Bodies and the pins their wires leave by.
    for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
        const Element &e = diagram.elements[i];
        PlacedElement &p = layout.elements[i];
        p.centre = {grid.X(e.place.column), grid.Y(e.place.row)};
        const auto fault = [&](const std::string &message) { return PackError(fileName, e.line, message); };
        switch (e.kind) {
        case ElementKind::Input:
            p.output = InputPin(e, FirstConsumer(diagram, static_cast<int>(i)), grid, p.vertical);
            break;
        case ElementKind::Output:
            p.inputs.push_back({{WireRight, p.centre.y}, {WireRight, p.centre.y}, Direction::Right});
            break;
        case ElementKind::Junction:
            if (e.inputs.size() > 3)
                throw fault("сумматор " + QuotedName(e) + " с " + std::to_string(e.inputs.size()) +
                            " входами не помещается на рисунке: у круга три входа (слева, сверху и снизу)");
            p.halfWidth = p.halfHeight = JunctionRadius;
            p.keepOutX = p.keepOutY = JunctionKeepOut;
            p.output = BodyPin(p, Direction::Right, Direction::Right);
            break;
        case ElementKind::Block: {
            p.halfWidth = BodyHalfWidth(e, grid.Compact());
            p.halfHeight = BlockHalfHeight;
            p.keepOutX = CeilToStep(p.halfWidth + RouteStep);
            p.keepOutY = BlockKeepOutY;
            // Fed from its right, or from another row to feed back leftwards:
            // a feedback path, drawn right to left.
            const Element &source = diagram.elements[static_cast<std::size_t>(e.inputs.at(0).source)];
            const Element *consumer = FirstConsumer(diagram, static_cast<int>(i));
            p.flipped = source.place.column > e.place.column ||
                        (source.place.row != e.place.row && consumer && consumer->place.column < e.place.column);
            const Direction forward = p.flipped ? Direction::Left : Direction::Right;
            p.output = BodyPin(p, forward, forward);
            p.inputs.push_back(BodyPin(p, Opposite(forward), forward));
            break;
        }
        }
    }

    for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
        const Element &e = diagram.elements[i];
        for (std::size_t j = 0; j < i; ++j) {
            const Element &other = diagram.elements[j];
            const PlacedElement &a = layout.elements[i], &b = layout.elements[j];
            const bool clash = HasBody(e) && HasBody(other)
                                   ? Crowded(a, b)
                                   : e.kind == other.kind && e.kind != ElementKind::Block &&
                                         e.kind != ElementKind::Junction &&
                                         (e.kind == ElementKind::Output ? a.inputs[0].at == b.inputs[0].at
                                                                        : a.output.at == b.output.at);
            if (clash)
                throw PackError(fileName, e.line,
                                QuotedName(e) + " не помещается на рисунке рядом с " + QuotedName(other) +
                                    ": поставьте их дальше друг от друга");
        }
    }

    for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
        const Element &e = diagram.elements[i];
        const PlacedElement &p = layout.elements[i];
        if (HasBody(e) &&
            (p.centre.x - p.keepOutX - RouteStep < WireLeft || p.centre.x + p.keepOutX + RouteStep > WireRight ||
             p.centre.y - p.halfHeight < Edge || p.centre.y + p.halfHeight >= PictureHeight - Edge))
            throw PackError(fileName, e.line,
                            QuotedName(e) + " не помещается на рисунке: поставьте его дальше от края");
    }

    // A junction's sides, once every wire's start is known.
    for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
        const Element &e = diagram.elements[i];
        if (e.kind != ElementKind::Junction)
            continue;
        std::vector<Pin> sources;
        for (const labpack::Term &t : e.inputs)
            sources.push_back(layout.elements[static_cast<std::size_t>(t.source)].output);
        AssignEntries(layout.elements[i], sources);
    }
    return layout;
}

} // namespace packrender
