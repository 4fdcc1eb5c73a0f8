#include "tools/pack/render/DiagramLayout.h"

#include "lab/pack/PackError.h"
#include "tools/pack/render/Formula.h"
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

constexpr int JunctionKeepOut = 20;      // a wire passes a circle 10 pixels off it
constexpr int TightJunctionKeepOut = 16; // 6 pixels off, clear of the signs, which the router keeps off
constexpr int BlockHalfHeight = 15;
constexpr int BlockKeepOutY = 20;
constexpr int FormulaPadding = 4; // above and below a formula in its box
constexpr int BlockPadding = 12; // beside a caption in its box
constexpr int MinBlockHalfWidth = 30;
constexpr int CompactPadding = 8; // where the picture is too narrow for the boxes' usual width
constexpr int TightPadding = 5;   // tight spacing, where even the compact boxes leave too little
constexpr int MinGap = 44;        // between two columns' bodies: ports, a turn, an arrow
constexpr int Edge = 2;           // no body closer to the picture's edge

int RoundToStep(int v) { return (v + RouteStep / 2) / RouteStep * RouteStep; }
int CeilToStep(int v) { return (v + RouteStep - 1) / RouteStep * RouteStep; }

// The columns and rows up to the last ones used, at least one of each.
struct GridExtent {
    int columns = 1;
    int rows = 1;
};

GridExtent ExtentOf(const Diagram &diagram)
{
    GridExtent extent;
    for (const Element &e : diagram.elements) {
        extent.columns = std::max(extent.columns, e.place.column);
        extent.rows = std::max(extent.rows, e.place.row);
    }
    return extent;
}

// How a block's box is sized: its usual width, or narrowed to its caption
// with some room beside it.
enum class Boxes { Usual, Compact, Tight };

// A block's box is as wide as its caption needs, at least the usual width
// unless narrowed; a junction's circle is fixed.
int BodyHalfWidth(const Element &e, Boxes boxes)
{
    if (e.kind == ElementKind::Junction)
        return JunctionRadius;
    if (e.kind != ElementKind::Block)
        return 0;
    const Caption caption = BlockCaption(e.transfer);
    const int width = ShowsFormula(e.transfer)
                          ? Formula(e.transfer.expression).Width()
                          : TextWidth(TextFace(), caption.text) + TextWidth(ExponentFace(), caption.exponent);
    switch (boxes) {
    case Boxes::Compact:
        return (width + 2 * CompactPadding + 1) / 2;
    case Boxes::Tight:
        return (width + 2 * TightPadding + 1) / 2;
    case Boxes::Usual:
        break;
    }
    return std::max(MinBlockHalfWidth, (width + 2 * BlockPadding + 1) / 2);
}

// The pack's cells over the picture: the first column at the inputs' edge,
// the last at the outputs', the gaps between the bodies equal, the boxes
// narrowed to their captions when the gaps would be too small (and narrower
// still in tight spacing); rows centred in equal bands.
class CellGrid {
public:
    CellGrid(const Diagram &diagram, Spacing spacing)
    {
        const GridExtent extent = ExtentOf(diagram);
        FColumns = extent.columns;
        FRows = extent.rows;
        FX.assign(static_cast<std::size_t>(FColumns) + 1, RoundToStep(PictureWidth / 2));
        if (FColumns == 1)
            return;
        Spread(diagram, spacing);
        if (FCellWidth < MinGap) {
            FBoxes = Boxes::Compact;
            Spread(diagram, spacing);
        }
        if (FCellWidth < MinGap && spacing == Spacing::Tight) {
            FBoxes = Boxes::Tight;
            Spread(diagram, spacing);
        }
    }
    Boxes BoxSize() const { return FBoxes; }
    int X(int column) const { return FX[static_cast<std::size_t>(column)]; }
    int Y(int row) const { return RoundToStep(PictureHeight * (2 * row - 1) / (2 * FRows)); }
    int CellWidth() const { return FCellWidth; }
    int CellHeight() const { return PictureHeight / FRows; }

private:
    // The gaps between neighbouring columns equal, each at least as wide as
    // the bodies beside it need: the columns' widest bodies in the usual
    // spacing, the widest pair standing side by side in one row in the tight
    // one.
    void Spread(const Diagram &diagram, Spacing spacing)
    {
        // Half-widths by row and column; row 0 holds each column's widest.
        std::vector<std::vector<int>> half(static_cast<std::size_t>(FRows) + 1, std::vector<int>(FX.size(), 0));
        for (const Element &e : diagram.elements) {
            const int body = BodyHalfWidth(e, FBoxes);
            for (const int row : {0, e.place.row}) {
                int &h = half[static_cast<std::size_t>(row)][static_cast<std::size_t>(e.place.column)];
                h = std::max(h, body);
            }
        }
        const auto at = [&](int row, int column) {
            return half[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
        };
        const auto apart = [&](int column) {
            if (spacing == Spacing::Usual)
                return at(0, column) + at(0, column + 1);
            int widest = 0;
            for (int row = 1; row <= FRows; ++row)
                widest = std::max(widest, at(row, column) + at(row, column + 1));
            return widest;
        };
        int bodies = at(0, 1) + at(0, FColumns);
        for (int c = 1; c < FColumns; ++c)
            bodies += apart(c);
        FCellWidth = (WireRight - WireLeft - bodies) / (FColumns - 1);
        int x = WireLeft + at(0, 1);
        for (int c = 1; c <= FColumns; ++c) {
            FX[static_cast<std::size_t>(c)] = RoundToStep(x);
            if (c < FColumns)
                x += apart(c) + FCellWidth;
        }
    }

    int FColumns = 1;
    int FRows = 1;
    Boxes FBoxes = Boxes::Usual;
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

// Whether the wire of element index goes both to a row above it and to one below.
bool FeedsUpAndDown(const Diagram &diagram, int index)
{
    const int row = diagram.elements[static_cast<std::size_t>(index)].place.row;
    bool up = false, down = false;
    for (const Element &e : diagram.elements)
        for (const labpack::Term &t : e.inputs)
            if (t.source == index) {
                up = up || e.place.row < row;
                down = down || e.place.row > row;
            }
    return up && down;
}

// An input starts at the picture's left edge in the first column; else at
// the edge of its cell facing its first consumer, or, feeding rows both
// above and below, at its cell's left, to branch there up and down.
Pin InputPin(const Diagram &diagram, int index, const CellGrid &grid, bool &vertical)
{
    const Element &input = diagram.elements[static_cast<std::size_t>(index)];
    const Element *consumer = FirstConsumer(diagram, index);
    const Point centre{grid.X(input.place.column), grid.Y(input.place.row)};
    vertical = false;
    if (input.place.column == 1)
        return {{WireLeft, centre.y}, {WireLeft, centre.y}, Direction::Right};
    if (consumer && input.place.row != consumer->place.row && !FeedsUpAndDown(diagram, index)) {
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
int EntryCost(const Pin &source, const Pin &entry, Point junction)
{
    const Point s = source.port, e = entry.port;
    int cost = std::abs(s.x - e.x) + std::abs(s.y - e.y);
    switch (entry.direction) {
    case Direction::Right:
        return cost + (s.x < e.x ? (s.y == e.y ? 0 : 60) : 400);
    case Direction::Down:
        // From behind at the junction's own height, the bottom goes first:
        // feedback is drawn below the forward path.
        return cost + (s.y < e.y ? (s.x == e.x ? 0 : 60) : 400 + (s.y == junction.y));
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
            cost += EntryCost(sources[t], EntryPin(junction, sides[t]), junction.centre);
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

// Whether two bodies stand too close: for a wire to pass between them in
// the usual spacing; nearer than two routing steps in the tight one, where
// the router finds whether any wire needs to pass.
bool Crowded(const PlacedElement &a, const PlacedElement &b, Spacing spacing)
{
    if (spacing == Spacing::Tight)
        return std::abs(a.centre.x - b.centre.x) < a.halfWidth + b.halfWidth + 2 * RouteStep &&
               std::abs(a.centre.y - b.centre.y) < a.halfHeight + b.halfHeight + 2 * RouteStep;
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

std::string JunctionSign(bool subtracted) { return subtracted ? Minus : "+"; }

Point SignPen(Point centre, Entry entry, int signWidth)
{
    switch (entry) {
    case Entry::Left:
        return {centre.x - JunctionRadius - 2 - signWidth, centre.y - 4};
    case Entry::Top:
        return {centre.x - 3 - signWidth, centre.y - JunctionRadius - 2};
    case Entry::Bottom:
        break;
    }
    return {centre.x - 3 - signWidth, centre.y + JunctionRadius + 11};
}

Caption BlockCaption(const labpack::Transfer &transfer)
{
    if (transfer.asked)
        return {"?", {}};
    if (transfer.kind == labpack::Transfer::Kind::Inverse)
        return {transfer.name, Minus + "1"};
    std::string text;
    for (char c : transfer.text)
        text += c == '-' ? Minus : std::string(1, c);
    return {text, {}};
}

bool ShowsFormula(const labpack::Transfer &transfer)
{
    return transfer.kind == labpack::Transfer::Kind::Composite && !transfer.asked;
}

std::string QuotedName(const labpack::Element &element)
{
    return "«" + (element.kind == ElementKind::Output ? std::string("выход") : element.name) + "»";
}

std::string SignalText(const labpack::SignalLabel &label)
{
    return (label.negated ? Minus : std::string()) + "x" + std::to_string(label.number);
}

std::string CrowdedHint(const Diagram &diagram, const Element &element)
{
    const auto [columns, rows] = ExtentOf(diagram);
    const auto taken = [&](labpack::Place place) {
        return std::any_of(diagram.elements.begin(), diagram.elements.end(),
                           [&](const Element &e) { return e.place == place; });
    };
    std::vector<int> empty;
    for (int c = 2; c < columns; ++c)
        if (std::none_of(diagram.elements.begin(), diagram.elements.end(),
                         [&](const Element &e) { return e.place.column == c; }))
            empty.push_back(c);
    if (!empty.empty()) {
        std::string list;
        for (int c : empty)
            list += (list.empty() ? "" : ", ") + std::to_string(c);
        return (empty.size() == 1 ? "уберите пустой столбец " : "уберите пустые столбцы ") + list +
               ": ширина рисунка делится поровну между всеми столбцами до последнего занятого";
    }
    const std::string limit = "в сетке рисунка (" + std::to_string(PictureWidth) + " × " +
                              std::to_string(PictureHeight) + " точек; столбцов " + std::to_string(columns) +
                              ", строк " + std::to_string(rows) + ") проводам с подписями здесь тесно";
    // The nearest free cell in the element's column, then in the columns beside it.
    for (int dc : {0, 1, -1})
        for (int dr : {1, -1, 2, -2, 3, -3}) {
            const labpack::Place place{element.place.column + dc, element.place.row + dr};
            if (place.column > 1 && place.column < columns && place.row >= 1 && place.row <= labpack::MaxRows &&
                !taken(place))
                return limit + ": перенесите " + QuotedName(element) + " в свободную клетку @" +
                       std::to_string(place.column) + "," + std::to_string(place.row);
        }
    return limit + ": уберите часть элементов из строки " + std::to_string(element.place.row) +
           " или разделите схему на две";
}

namespace {

// What a body over the picture's edge tells the instructor: which edge, what
// stands there, and what makes room. Rows, like columns, share the height
// equally up to the last one used, so an empty row takes a band of its own.
std::string Points(int n)
{
    const int last = n % 10, tens = n % 100 / 10;
    return std::to_string(n) + (tens == 1 || last == 0 || last >= 5 ? " точек" : last == 1 ? " точка" : " точки");
}

std::string EdgeHint(const Diagram &diagram, const Element &element, const PlacedElement &placed)
{
    const std::string name = QuotedName(element);
    if (placed.centre.x - placed.keepOutX - RouteStep < WireLeft)
        return name + " не помещается на рисунке: у левого края, в столбце 1, стоят только входы; поставьте его "
                      "дальше от края, в столбец 2 или правее";
    const auto [columns, rows] = ExtentOf(diagram);
    if (placed.centre.x + placed.keepOutX + RouteStep > WireRight)
        return name + " не помещается на рисунке: у правого края, в последнем занятом столбце " +
               std::to_string(columns) + ", стоят только выходы; поставьте его дальше от края, левее выходов";
    const bool bottom = placed.centre.y + placed.halfHeight >= PictureHeight - Edge;
    const int room = bottom ? 2 * (PictureHeight - Edge - 1 - placed.centre.y) : 2 * (placed.centre.y - Edge);
    const std::string limit = name + " высотой " + Points(2 * placed.halfHeight) + " не помещается у " +
                              (bottom ? "нижнего" : "верхнего") + " края рисунка: в строке " +
                              std::to_string(element.place.row) + " из " + std::to_string(rows) +
                              " помещается элемент высотой до " + Points(room);
    std::string empty;
    for (int r = 1; r < rows; ++r)
        if (std::none_of(diagram.elements.begin(), diagram.elements.end(),
                         [&](const Element &e) { return e.place.row == r; }))
            empty += (empty.empty() ? "" : ", ") + std::to_string(r);
    if (!empty.empty())
        return limit + (empty.find(',') == std::string::npos ? "; уберите пустую строку " : "; уберите пустые строки ") +
               empty + ": высота рисунка делится поровну между всеми строками до последней занятой";
    return limit + "; поставьте его дальше от края или запишите функцию короче";
}

} // namespace

DiagramLayout LayOut(const Diagram &diagram, const std::string &fileName, Spacing spacing)
{
    const CellGrid grid(diagram, spacing);
    DiagramLayout layout;
    layout.spacing = spacing;
    layout.elements.resize(diagram.elements.size());

    // Bodies and the pins their wires leave by.
    for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
        const Element &e = diagram.elements[i];
        PlacedElement &p = layout.elements[i];
        p.centre = {grid.X(e.place.column), grid.Y(e.place.row)};
        const auto fault = [&](const std::string &message) { return PackError(fileName, e.line, message); };
        switch (e.kind) {
        case ElementKind::Input:
            p.output = InputPin(diagram, static_cast<int>(i), grid, p.vertical);
            break;
        case ElementKind::Output:
            p.inputs.push_back({{WireRight, p.centre.y}, {WireRight, p.centre.y}, Direction::Right});
            break;
        case ElementKind::Junction:
            if (e.inputs.size() > 3)
                throw fault("сумматор " + QuotedName(e) + " с " + std::to_string(e.inputs.size()) +
                            " входами не помещается на рисунке: у круга три входа (слева, сверху и снизу)");
            p.halfWidth = p.halfHeight = JunctionRadius;
            p.keepOutX = p.keepOutY = spacing == Spacing::Tight ? TightJunctionKeepOut : JunctionKeepOut;
            p.output = BodyPin(p, Direction::Right, Direction::Right);
            break;
        case ElementKind::Block: {
            p.halfWidth = BodyHalfWidth(e, grid.BoxSize());
            p.halfHeight = BlockHalfHeight;
            p.keepOutY = BlockKeepOutY;
            if (ShowsFormula(e.transfer)) {
                const Formula formula(e.transfer.expression);
                if (formula.Width() > MaxFormulaWidth || formula.Height() > MaxFormulaHeight)
                    throw fault("передаточная функция звена " + QuotedName(e) + " не помещается в звено: её запись " +
                                std::to_string(formula.Width()) + " × " + std::to_string(formula.Height()) +
                                " точек, а в звене помещается до " + std::to_string(MaxFormulaWidth) + " × " +
                                std::to_string(MaxFormulaHeight) +
                                " (около 30 знаков в строку и до четырёх строк одна над другой: дробь с дробями в "
                                "числителе и в знаменателе): разбейте звено на два последовательных или запишите "
                                "функцию короче");
                p.halfHeight = std::max(BlockHalfHeight, (formula.Height() + 2 * FormulaPadding + 1) / 2);
                p.keepOutY = CeilToStep(p.halfHeight + BlockKeepOutY - BlockHalfHeight);
            }
            p.keepOutX = CeilToStep(p.halfWidth + RouteStep);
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
                                   ? Crowded(a, b, spacing)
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
            throw PackError(fileName, e.line, EdgeHint(diagram, e, p));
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
