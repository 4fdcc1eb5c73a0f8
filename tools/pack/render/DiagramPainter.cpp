#include "tools/pack/render/DiagramPainter.h"

#include "lab/pack/PackError.h"
#include "tools/pack/render/Formula.h"
#include "tools/pack/render/Lettering.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace packrender {

using labpack::Diagram;
using labpack::ElementKind;

namespace {

constexpr int ArrowLength = 8;
constexpr int ArrowHalfWidth = 3;
constexpr int DotRadius = SubPixel * 5 / 2;                          // 2.5 pixels
constexpr int CrossReach = JunctionRadius * SubPixel * 7071 / 10000; // the cross's ends on the circle
constexpr int HalfLine = SubPixel / 2;
constexpr int DiagonalHalfLine = SubPixel * 3536 / 10000; // half a line's width along each axis at 45 degrees
constexpr int LabelGap = 5;                               // between a wire and its label's baseline or side
constexpr int LabelClear = 1;                             // free pixels around a label
constexpr int CornerMargin = 4;

Point Sub(Point p) { return {p.x * SubPixel, p.y * SubPixel}; }
Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

void DrawJunction(GreyCanvas &canvas, Point centre)
{
    const Point c = Sub(centre);
    canvas.Ring(c, JunctionRadius * SubPixel - HalfLine, JunctionRadius * SubPixel + HalfLine);
    for (int s : {1, -1}) {
        const Point a{c.x - CrossReach, c.y - s * CrossReach}, b{c.x + CrossReach, c.y + s * CrossReach};
        const Point n{DiagonalHalfLine, -s * DiagonalHalfLine};
        canvas.ConvexPolygon({Add(a, n), Add(b, n), {b.x - n.x, b.y - n.y}, {a.x - n.x, a.y - n.y}});
    }
}

void DrawBlock(GreyCanvas &canvas, const PlacedElement &p, const labpack::Transfer &transfer)
{
    const int l = p.centre.x - p.halfWidth, r = p.centre.x + p.halfWidth;
    const int t = p.centre.y - p.halfHeight, b = p.centre.y + p.halfHeight;
    canvas.Line({l, t}, {r, t});
    canvas.Line({l, b}, {r, b});
    canvas.Line({l, t}, {l, b});
    canvas.Line({r, t}, {r, b});
    if (ShowsFormula(transfer)) {
        const Formula formula(transfer.expression);
        formula.Draw(canvas, {p.centre.x - formula.Width() / 2, p.centre.y - formula.Height() / 2});
        return;
    }
    const Caption caption = BlockCaption(transfer);
    const Face &face = TextFace();
    const int textWidth = TextWidth(face, caption.text);
    const int width = textWidth + TextWidth(ExponentFace(), caption.exponent);
    const Point pen{p.centre.x - width / 2, p.centre.y + face.capHeight / 2};
    DrawText(canvas, face, pen, caption.text);
    DrawText(canvas, ExponentFace(), {pen.x + textWidth, pen.y - face.capHeight / 2}, caption.exponent);
}

// A wire through its corners, the arrow's point on the last.
void DrawWire(GreyCanvas &canvas, const std::vector<Point> &path)
{
    const Point tip = path.back(), before = path[path.size() - 2];
    const Point unit{(tip.x > before.x) - (tip.x < before.x), (tip.y > before.y) - (tip.y < before.y)};
    const Point back{tip.x - unit.x * ArrowLength, tip.y - unit.y * ArrowLength};
    for (std::size_t i = 0; i + 2 < path.size(); ++i)
        canvas.Line(path[i], path[i + 1]);
    canvas.Line(before, back);
    const Point t = Sub(tip), k = Sub(back),
                side{-unit.y * ArrowHalfWidth * SubPixel, unit.x * ArrowHalfWidth * SubPixel};
    canvas.ConvexPolygon({t, Add(k, side), {k.x - side.x, k.y - side.y}});
}

// The sign of a junction's input.
void DrawSign(GreyCanvas &canvas, Point centre, Entry entry, bool subtracted)
{
    const std::string sign = JunctionSign(subtracted);
    DrawText(canvas, TextFace(), SignPen(centre, entry, TextWidth(TextFace(), sign)), sign);
}

// Whether the text fits with its pen there, clear of all ink; draws it if so.
bool TryLetter(GreyCanvas &canvas, const Face &face, Point pen, const std::string &text)
{
    const int width = TextWidth(face, text);
    const int top = pen.y - face.capHeight;
    if (canvas.Inked(pen.x - LabelClear, top - LabelClear, pen.x + width - 1 + LabelClear, pen.y - 1 + LabelClear))
        return false;
    DrawText(canvas, face, pen, text);
    return true;
}

// Where along a run of a wire its label goes.
enum class Anchor { Start, Middle, End };

struct Segment {
    Point a, b; // in the wire's direction
    int Length() const { return std::abs(b.x - a.x) + std::abs(b.y - a.y); }
    bool Horizontal() const { return a.y == b.y; }
};

// How far a label along a wire keeps from the run's start and end, above
// the wire and below it: the usual spacing leaves room for an arrow at
// either end; the tight one comes as near as the arrow, a dot or the wire's
// start allow, and above an arrow keeps a space from a junction's sign.
struct LabelRoom {
    int fromStart;
    int toEnd;
    int toEndBelow;
};
constexpr LabelRoom UsualRoom{6, 13, 13};
constexpr int TightFromStart = 2;
constexpr int TightToArrow = ArrowLength + 2;
constexpr int TightToSign = ArrowLength + 4;
constexpr int TightToDot = 4;

// Pens for the label along the segment: above it, then below (beside it,
// right then left, for an upright one), from the anchor's end onwards.
std::vector<Point> Pens(const Segment &s, Anchor anchor, int width, int capHeight, LabelRoom room)
{
    std::vector<Point> pens;
    if (s.Horizontal()) {
        const int low = std::min(s.a.x, s.b.x), high = std::max(s.a.x, s.b.x);
        const bool rightwards = s.b.x > s.a.x;
        for (const auto &[baseline, toEnd] :
             {std::pair{s.a.y - LabelGap, room.toEnd}, {s.a.y + LabelGap + capHeight, room.toEndBelow}}) {
            std::vector<int> xs;
            for (int x = low + room.fromStart; x <= high - width - toEnd; x += 2)
                xs.push_back(x);
            if (anchor == Anchor::Middle) {
                const int middle = (low + high - width) / 2;
                std::stable_sort(xs.begin(), xs.end(),
                                 [&](int u, int v) { return std::abs(u - middle) < std::abs(v - middle); });
            } else if ((anchor == Anchor::End) == rightwards)
                std::reverse(xs.begin(), xs.end());
            for (int x : xs)
                pens.push_back({x, baseline});
        }
        return pens;
    }
    const int low = std::min(s.a.y, s.b.y), high = std::max(s.a.y, s.b.y);
    std::vector<int> baselines;
    for (int y = low + capHeight + 4; y <= high - 4; y += 2)
        baselines.push_back(y);
    if (anchor == Anchor::Middle) {
        const int middle = (low + high + capHeight) / 2;
        std::stable_sort(baselines.begin(), baselines.end(),
                         [&](int u, int v) { return std::abs(u - middle) < std::abs(v - middle); });
    } else if ((anchor == Anchor::End) == (s.b.y > s.a.y))
        std::reverse(baselines.begin(), baselines.end());
    for (int x : {s.a.x + LabelGap, s.a.x - LabelGap - width})
        for (int y : baselines)
            pens.push_back({x, y});
    return pens;
}

// A part of a wire between its start, its branch points and its end.
struct Run {
    std::vector<Point> path;
    bool fromSource; // starts at its source's pin
    bool turning;    // starts at a branch point, leaving the wire it branches off
    bool toConsumer; // ends at its consumer's pin
};

bool OnSegment(Point p, Point a, Point b)
{
    return (a.x == b.x && p.x == a.x && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y)) ||
           (a.y == b.y && p.y == a.y && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x));
}

// The wire cut at the branch points of its source's later wires.
std::vector<Run> Runs(const Wire &wire, const std::vector<Point> &branchPoints)
{
    std::vector<Run> runs{{{wire.path.front()}, !wire.fromBranch, wire.fromBranch, false}};
    for (std::size_t i = 0; i + 1 < wire.path.size(); ++i) {
        const Point a = wire.path[i], b = wire.path[i + 1];
        std::vector<Point> cuts;
        for (const Point &p : branchPoints)
            if (OnSegment(p, a, b) && !(p == a))
                cuts.push_back(p);
        std::sort(cuts.begin(), cuts.end(), [&](Point u, Point v) {
            return std::abs(u.x - a.x) + std::abs(u.y - a.y) < std::abs(v.x - a.x) + std::abs(v.y - a.y);
        });
        for (const Point &p : cuts) {
            runs.back().path.push_back(p);
            if (!(p == wire.path.back()))
                runs.push_back({{p}, false, false, false});
        }
        if (!(runs.back().path.back() == b))
            runs.back().path.push_back(b);
    }
    runs.back().toConsumer = true;
    return runs;
}

bool LabelRun(GreyCanvas &canvas, const Run &run, Anchor anchor, const std::string &text, Spacing spacing)
{
    const Face &face = TextFace();
    const int width = TextWidth(face, text);
    std::vector<Segment> segments;
    std::vector<LabelRoom> rooms;
    for (std::size_t i = 0; i + 1 < run.path.size(); ++i) {
        segments.push_back({run.path[i], run.path[i + 1]});
        const bool arrow = run.toConsumer && i + 2 == run.path.size();
        rooms.push_back(spacing == Spacing::Usual ? UsualRoom
                                                  : arrow ? LabelRoom{TightFromStart, TightToSign, TightToArrow}
                                                        : LabelRoom{TightFromStart, TightToDot, TightToDot});
    }
    // The segment the anchor names first: the first or last that is long
    // enough, or the longest for the middle; then the others.
    std::vector<std::size_t> order(segments.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    const auto roomy = [&](std::size_t i) {
        return segments[i].Length() >= (segments[i].Horizontal() ? width + rooms[i].fromStart + rooms[i].toEnd + 1 : 26);
    };
    if (anchor == Anchor::End)
        std::reverse(order.begin(), order.end());
    if (anchor == Anchor::Middle)
        std::stable_sort(order.begin(), order.end(), [&](std::size_t u, std::size_t v) {
            return std::make_pair(!segments[u].Horizontal(), -segments[u].Length()) <
                   std::make_pair(!segments[v].Horizontal(), -segments[v].Length());
        });
    else {
        std::stable_partition(order.begin(), order.end(), roomy);
        // A branch's name goes where it runs on, past its turn, as the course draws it.
        if (run.turning)
            std::stable_partition(order.begin(), order.end(),
                                  [&](std::size_t i) { return roomy(i) && segments[i].Horizontal(); });
    }
    for (std::size_t i : order)
        for (const Point &pen : Pens(segments[i], anchor, width, face.capHeight, rooms[i]))
            if (TryLetter(canvas, face, pen, text))
                return true;
    return false;
}

} // namespace

void PaintDiagram(GreyCanvas &canvas, const Diagram &diagram, const DiagramLayout &layout, const Routing &routing,
                  const std::string &fileName)
{
    for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
        const labpack::Element &e = diagram.elements[i];
        const PlacedElement &p = layout.elements[i];
        if (e.kind == ElementKind::Junction) {
            DrawJunction(canvas, p.centre);
            for (std::size_t t = 0; t < e.inputs.size(); ++t)
                DrawSign(canvas, p.centre, p.entries[t], e.inputs[t].subtracted);
        } else if (e.kind == ElementKind::Block)
            DrawBlock(canvas, p, e.transfer);
    }
    std::vector<Point> branchPoints;
    for (const Wire &wire : routing.wires) {
        DrawWire(canvas, wire.path);
        if (wire.fromBranch) {
            branchPoints.push_back(wire.path.front());
            canvas.Disc(Sub(wire.path.front()), DotRadius);
        }
    }
    // Labels last, each where no ink is yet.
    for (const Wire &wire : routing.wires) {
        const labpack::Element &source = diagram.elements[static_cast<std::size_t>(wire.source)];
        const bool toOutput = diagram.elements[static_cast<std::size_t>(wire.consumer)].kind == ElementKind::Output;
        const std::string text = SignalText(source.label);
        const std::vector<Run> runs = Runs(wire, branchPoints);
        for (const Run &run : runs) {
            std::optional<Anchor> anchor;
            if (run.toConsumer && toOutput)
                anchor = Anchor::End;
            else if (run.fromSource && source.kind == ElementKind::Input)
                anchor = Anchor::Start;
            else if (run.turning)
                anchor = Anchor::Start;
            else if (run.fromSource && run.toConsumer)
                anchor = Anchor::Middle;
            // A run too short for its label lends it to a longer run of the
            // wire; else a branch of the signal, which is always labelled,
            // names it, or another of its wires takes the label.
            const auto labelled = [&](const Wire &other) {
                const std::vector<Run> otherRuns = Runs(other, branchPoints);
                return std::any_of(otherRuns.rbegin(), otherRuns.rend(),
                                   [&](const Run &r) { return LabelRun(canvas, r, *anchor, text, layout.spacing); });
            };
            const auto namedByBranch = std::any_of(routing.wires.begin(), routing.wires.end(), [&](const Wire &other) {
                return &other != &wire && other.source == wire.source && other.fromBranch;
            });
            if (anchor && !LabelRun(canvas, run, *anchor, text, layout.spacing) && !labelled(wire) && !namedByBranch &&
                std::none_of(routing.wires.begin(), routing.wires.end(),
                             [&](const Wire &other) { return other.source == wire.source && labelled(other); }))
                // A system input stays where the inputs stand: its consumer moves.
                throw labpack::PackError(
                    fileName, source.line,
                    "подпись «" + text + "» не помещается на рисунке: " +
                        CrowdedHint(diagram, source.kind == ElementKind::Input
                                                 ? diagram.elements[static_cast<std::size_t>(wire.consumer)]
                                                 : source));
        }
    }
}

bool LetterInCorner(GreyCanvas &canvas, const std::string &text)
{
    const Face &face = ExponentFace();
    const int width = TextWidth(face, text);
    const int right = canvas.Width() - CornerMargin - width, bottom = canvas.Height() - CornerMargin;
    const int top = CornerMargin + face.capHeight;
    for (const Point &pen : {Point{right, top}, Point{right, bottom}, Point{CornerMargin, top}})
        if (TryLetter(canvas, face, pen, text))
            return true;
    return false;
}

} // namespace packrender
