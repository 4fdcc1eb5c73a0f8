#include "tools/pack/render/WireRouter.h"

#include "lab/pack/PackError.h"
#include "tools/pack/render/Lettering.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <queue>
#include <utility>

namespace packrender {

using labpack::Diagram;
using labpack::ElementKind;

namespace {

constexpr int Columns = PictureWidth / RouteStep + 1;
constexpr int Rows = PictureHeight / RouteStep + 1;
constexpr int Nodes = Columns * Rows;
constexpr int None = -1;

// Costs of a route: its length, its turns, its crossings, and running close
// beside another wire, where no label would fit.
constexpr int StepCost = 10;
constexpr int BendCost = 80;
constexpr int CrossCost = 40;
constexpr int NearCost = 15;
// A branch's way along its trunk costs a little more than its own: a branch
// leaves the trunk as early as it may.
constexpr int TreeStepCost = StepCost + 1;

// The straight run out of a wire at a branch point, in steps.
constexpr int BranchRun = 2;

// Where the spacings differ: the straight runs, in steps, out of a body,
// into a pin's port before its arrow (the port itself lies a step or more
// off the body, room for the arrow; from above or below, the run keeps a
// feedback wire clear of the row it comes back under) and from a system
// input's start before its first turn (room for the label there); how far a
// branch leaves a wire from its start, its end and its corners. Tight
// spacing also cuts an input's run short where its wire goes straight into
// its consumer.
struct Clearances {
    int bodyRun;
    int arrivalRun;
    int verticalArrivalRun;
    int inputRun;
    int verticalInputRun;
    int branchFromStart;
    int branchFromInput;         // past the input's label
    int branchFromVerticalInput; // its label stands beside it
    int branchFromEnd;
    int branchFromCorner;
};
constexpr Clearances UsualClearances{1, 2, 2, 6, 4, 12, 36, 24, 16, 12};
constexpr Clearances TightClearances{0, 0, 2, 6, 4, 4, 12, 12, 4, 8};

int Index(Point p) { return p.y / RouteStep * Columns + p.x / RouteStep; }
Point NodePoint(int index) { return {index % Columns * RouteStep, index / Columns * RouteStep}; }
Point Add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
bool OnRoutes(Point p)
{
    return p.x >= WireLeft && p.x <= WireRight && p.y >= WireTop && p.y <= WireBottom && p.x % RouteStep == 0 &&
           p.y % RouteStep == 0;
}
Direction Turn(Direction d, int quarter) { return static_cast<Direction>((static_cast<int>(d) + quarter + 4) % 4); }
// The direction from a to b, one row or one column apart.
Direction Heading(Point a, Point b)
{
    if (a.y == b.y)
        return b.x > a.x ? Direction::Right : Direction::Left;
    return b.y > a.y ? Direction::Down : Direction::Up;
}

struct Connection {
    int source;
    int consumer;
    int term;
};

class Router {
public:
    Router(const Diagram &diagram, const DiagramLayout &layout, const std::string &fileName)
        : FDiagram(diagram), FLayout(layout), FFileName(fileName),
          FClear(layout.spacing == Spacing::Tight ? TightClearances : UsualClearances), FBlocked(Nodes, false),
          FAlong{std::vector<int>(Nodes, None), std::vector<int>(Nodes, None)},
          FSolid(Nodes, None), FReserved(Nodes, None), FTreeDistance(Nodes, None), FCornerArms(Nodes, 0)
    {
        for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
            const PlacedElement &p = layout.elements[i];
            if (p.keepOutX == 0)
                continue;
            Block(p.centre.x - p.keepOutX, p.centre.y - p.keepOutY, p.centre.x + p.keepOutX, p.centre.y + p.keepOutY);
            // A junction's signs, with a pixel round them.
            for (std::size_t t = 0; t < p.entries.size(); ++t) {
                const std::string sign = JunctionSign(diagram.elements[i].inputs[t].subtracted);
                const int width = TextWidth(TextFace(), sign);
                const Point pen = SignPen(p.centre, p.entries[t], width);
                Block(pen.x - 2, pen.y - TextFace().capHeight - 2, pen.x + width + 1, pen.y + 1);
            }
        }
        // Every pin's port and the straight run beside it belong to its wire's source.
        for (std::size_t i = 0; i < diagram.elements.size(); ++i) {
            const PlacedElement &p = layout.elements[i];
            if (diagram.elements[i].kind != ElementKind::Output)
                Reserve(p.output.port, p.output.direction, StartRun(static_cast<int>(i)), static_cast<int>(i));
            for (std::size_t t = 0; t < p.inputs.size(); ++t)
                Reserve(p.inputs[t].port, Turn(p.inputs[t].direction, 2), ArrivalRun(p.inputs[t]),
                        diagram.elements[i].inputs[t].source);
        }
    }

    Routing Route()
    {
        Routing routing;
        for (std::size_t s = 0; s < FDiagram.elements.size(); ++s) {
            const int source = static_cast<int>(s);
            std::vector<Connection> connections;
            for (std::size_t c = 0; c < FDiagram.elements.size(); ++c)
                for (std::size_t t = 0; t < FDiagram.elements[c].inputs.size(); ++t)
                    if (FDiagram.elements[c].inputs[t].source == source)
                        connections.push_back({source, static_cast<int>(c), static_cast<int>(t)});
            // The straight ones first, then the nearer: branches hang off the trunk.
            std::stable_sort(connections.begin(), connections.end(), [&](const Connection &a, const Connection &b) {
                return std::make_pair(!Straight(a), Distance(a)) < std::make_pair(!Straight(b), Distance(b));
            });
            for (std::size_t k = 0; k < connections.size(); ++k)
                routing.wires.push_back(RouteOne(connections[k], k > 0));
        }
        return routing;
    }

private:
    const Pin &SourcePin(const Connection &c) const
    {
        return FLayout.elements[static_cast<std::size_t>(c.source)].output;
    }
    const Pin &TargetPin(const Connection &c) const
    {
        return FLayout.elements[static_cast<std::size_t>(c.consumer)].inputs[static_cast<std::size_t>(c.term)];
    }
    // Whether the target's port lies straight ahead of the source's, entered
    // in the direction the source leaves.
    bool Straight(const Connection &c) const
    {
        const Pin &s = SourcePin(c), &t = TargetPin(c);
        const Point ahead = Step(s.direction, 1);
        const int along = (t.port.x - s.port.x) * ahead.x + (t.port.y - s.port.y) * ahead.y;
        const bool inLine = IsHorizontal(s.direction) ? s.port.y == t.port.y : s.port.x == t.port.x;
        return s.direction == t.direction && inLine && along > 0;
    }
    int Distance(const Connection &c) const
    {
        const Pin &s = SourcePin(c), &t = TargetPin(c);
        return std::abs(s.port.x - t.port.x) + std::abs(s.port.y - t.port.y);
    }
    int ArrivalRun(const Pin &pin) const
    {
        return IsHorizontal(pin.direction) ? FClear.arrivalRun : FClear.verticalArrivalRun;
    }
    int StartRun(int element) const
    {
        if (FDiagram.elements[static_cast<std::size_t>(element)].kind != ElementKind::Input)
            return FClear.bodyRun;
        return FLayout.elements[static_cast<std::size_t>(element)].vertical ? FClear.verticalInputRun
                                                                            : FClear.inputRun;
    }

    void Block(int left, int top, int right, int bottom)
    {
        for (int y = top; y <= bottom; ++y)
            for (int x = left; x <= right; ++x)
                if (OnRoutes({x, y}))
                    FBlocked[static_cast<std::size_t>(Index({x, y}))] = true;
    }

    void Reserve(Point from, Direction d, int steps, int net)
    {
        for (int k = 0; k <= steps; ++k) {
            const Point p = Add(from, Step(d, k * RouteStep));
            if (OnRoutes(p) && FReserved[static_cast<std::size_t>(Index(p))] == None)
                FReserved[static_cast<std::size_t>(Index(p))] = net;
        }
    }

    int &Along(int node, Direction d) { return FAlong[IsHorizontal(d) ? 0 : 1][static_cast<std::size_t>(node)]; }
    int AlongAt(Point p, Direction d) const
    {
        return OnRoutes(p) ? FAlong[IsHorizontal(d) ? 0 : 1][static_cast<std::size_t>(Index(p))] : None;
    }

    // Whether the net's wire may step onto p travelling d; adds the step's
    // extra cost (a crossing, a near neighbour) to extra.
    bool Enterable(Point p, Direction d, int net, int &extra) const
    {
        if (!OnRoutes(p))
            return false;
        const auto n = static_cast<std::size_t>(Index(p));
        if (FBlocked[n] || FSolid[n] != None || (FReserved[n] != None && FReserved[n] != net))
            return false;
        const int along = FAlong[IsHorizontal(d) ? 0 : 1][n];
        const int across = FAlong[IsHorizontal(d) ? 1 : 0][n];
        if (along != None || across == net)
            return false;
        if (across != None)
            extra += CrossCost;
        for (int side : {1, 3}) {
            const Direction normal = Turn(d, side);
            const int near = AlongAt(Add(p, Step(normal, RouteStep)), d);
            if (near != None && near != net)
                return false;
            const int next = AlongAt(Add(p, Step(normal, 2 * RouteStep)), d);
            if (next != None && next != net)
                extra += NearCost;
        }
        return true;
    }

    // A straight run of steps from p onwards that the net may take.
    bool RunFree(Point p, Direction d, int steps, int net) const
    {
        for (int k = 1; k <= steps; ++k) {
            int extra = 0;
            if (!Enterable(Add(p, Step(d, k * RouteStep)), d, net, extra))
                return false;
        }
        return true;
    }

    struct Seed {
        std::vector<Point> lead; // the fixed points before the searched part, its last the seed node
        Direction direction;
        int cost;
    };

    std::vector<Seed> Seeds(const Connection &c, bool branch, Point goal) const
    {
        std::vector<Seed> seeds;
        if (!branch) {
            const Pin &pin = SourcePin(c);
            int run = StartRun(c.source);
            if (FLayout.spacing == Spacing::Tight && Straight(c))
                run = std::min(run, (std::abs(goal.x - pin.port.x) + std::abs(goal.y - pin.port.y)) / RouteStep);
            if (!RunFree(pin.port, pin.direction, run, c.source))
                return seeds;
            std::vector<Point> lead{pin.at};
            for (int k = 0; k <= run; ++k)
                lead.push_back(Add(pin.port, Step(pin.direction, k * RouteStep)));
            seeds.push_back({lead, pin.direction, 0});
            return seeds;
        }
        for (int n = 0; n < Nodes; ++n) {
            if (FTreeDistance[static_cast<std::size_t>(n)] == None)
                continue;
            const Point b = NodePoint(n);
            const bool horizontal = FAlong[0][static_cast<std::size_t>(n)] == c.source;
            const int arms =
                FSolid[static_cast<std::size_t>(n)] == c.source ? FCornerArms[static_cast<std::size_t>(n)] : 0;
            if (!horizontal && FAlong[1][static_cast<std::size_t>(n)] != c.source && arms == 0)
                continue;
            for (int arm = 0; arm < 4; ++arm) {
                const auto d = static_cast<Direction>(arm);
                if (arms != 0 ? (arms & 1 << arm) == 0 : IsHorizontal(d) == horizontal)
                    continue;
                if (!RunFree(b, d, BranchRun, c.source))
                    continue;
                std::vector<Point> lead{b};
                for (int k = 1; k <= BranchRun; ++k)
                    lead.push_back(Add(b, Step(d, k * RouteStep)));
                seeds.push_back({lead, d, FTreeDistance[static_cast<std::size_t>(n)] / RouteStep * TreeStepCost});
            }
        }
        return seeds;
    }

    Wire RouteOne(const Connection &c, bool branch)
    {
        const labpack::Element &consumer = FDiagram.elements[static_cast<std::size_t>(c.consumer)];
        const auto fault = [&] {
            return labpack::PackError(FFileName, consumer.line,
                                      "провод от " + QuotedName(FDiagram.elements[static_cast<std::size_t>(c.source)]) +
                                          " к " + QuotedName(consumer) + " не проложить на рисунке: " +
                                          CrowdedHint(FDiagram, consumer));
        };
        const Pin &target = TargetPin(c);
        const Direction arrival = target.direction;
        const int arrivalRun = ArrivalRun(target);
        const Point goal = Add(target.port, Step(arrival, -arrivalRun * RouteStep));
        if (!RunFree(goal, arrival, arrivalRun, c.source) || !OnRoutes(goal))
            throw fault();

        const std::vector<Seed> seeds = Seeds(c, branch, goal);
        if (seeds.empty())
            throw fault();
        constexpr int Infinite = std::numeric_limits<int>::max();
        std::vector<int> cost(Nodes * 4, Infinite), previous(Nodes * 4, None), seedOf(Nodes * 4, None);
        using Entry = std::pair<int, int>; // cost, state: a total order, so ties pop alike everywhere
        std::priority_queue<Entry, std::vector<Entry>, std::greater<>> open;
        const auto state = [](Point p, Direction d) { return Index(p) * 4 + static_cast<int>(d); };
        for (std::size_t i = 0; i < seeds.size(); ++i) {
            const int s = state(seeds[i].lead.back(), seeds[i].direction);
            if (seeds[i].cost < cost[static_cast<std::size_t>(s)]) {
                cost[static_cast<std::size_t>(s)] = seeds[i].cost;
                seedOf[static_cast<std::size_t>(s)] = static_cast<int>(i);
                open.push({seeds[i].cost, s});
            }
        }
        // The wire ends at the goal travelling towards the pin, or turns
        // there: a wire coming down right above the goal then needs no jog
        // back to enter it straight. The turn costs one more than a bend, so
        // a way of the same length that turns earlier keeps its place.
        int goalState = None, finish = Infinite;
        while (!open.empty()) {
            const auto [at, s] = open.top();
            open.pop();
            if (at != cost[static_cast<std::size_t>(s)])
                continue;
            if (at >= finish)
                break;
            const Point p = NodePoint(s / 4);
            const auto d = static_cast<Direction>(s % 4);
            const bool crossing = AlongAt(p, Turn(d, 1)) != None;
            if (p == goal && (d == arrival || (!crossing && IsHorizontal(d) != IsHorizontal(arrival)))) {
                const int total = d == arrival ? at : at + BendCost + 1;
                if (total < finish) {
                    finish = total;
                    goalState = s;
                }
                continue;
            }
            for (int quarter : {0, 1, 3}) {
                if (quarter != 0 && crossing)
                    continue; // no turn on another wire
                const Direction next = Turn(d, quarter);
                const Point q = Add(p, Step(next, RouteStep));
                int extra = quarter != 0 ? BendCost : 0;
                if (!Enterable(q, next, c.source, extra))
                    continue;
                const int t = state(q, next);
                const int total = at + StepCost + extra;
                if (total < cost[static_cast<std::size_t>(t)]) {
                    cost[static_cast<std::size_t>(t)] = total;
                    previous[static_cast<std::size_t>(t)] = s;
                    seedOf[static_cast<std::size_t>(t)] = seedOf[static_cast<std::size_t>(s)];
                    open.push({total, t});
                }
            }
        }
        if (goalState == None)
            throw fault();

        std::vector<Point> searched;
        for (int s = goalState; previous[static_cast<std::size_t>(s)] != None;
             s = previous[static_cast<std::size_t>(s)])
            searched.push_back(NodePoint(s / 4));
        std::reverse(searched.begin(), searched.end());
        const Seed &seed = seeds[static_cast<std::size_t>(seedOf[static_cast<std::size_t>(goalState)])];
        std::vector<Point> points = seed.lead;
        points.insert(points.end(), searched.begin(), searched.end());
        for (int k = 1; k <= arrivalRun; ++k)
            points.push_back(Add(goal, Step(arrival, k * RouteStep)));
        points.push_back(target.at);

        const int treeStart = branch ? FTreeDistance[static_cast<std::size_t>(Index(points.front()))] : 0;
        int branchFromStart = FClear.branchFromStart;
        if (!branch && FDiagram.elements[static_cast<std::size_t>(c.source)].kind == ElementKind::Input)
            branchFromStart = FLayout.elements[static_cast<std::size_t>(c.source)].vertical
                                  ? FClear.branchFromVerticalInput
                                  : FClear.branchFromInput;
        Commit(points, c.source, branch, treeStart, branchFromStart);
        return {c.source, c.consumer, c.term, branch, Corners(points)};
    }

    // Marks the grid nodes of the wire's points (the first and last are its
    // pins, off the grid) and where later wires of its net may branch off.
    void Commit(const std::vector<Point> &points, int net, bool branch, int treeStart, int branchFromStart)
    {
        const std::size_t first = branch ? 0 : 1, last = points.size() - 2;
        std::vector<std::size_t> corners{first, last};
        for (std::size_t i = first + 1; i < last; ++i) {
            const Point a = points[i - 1], b = points[i], c = points[i + 1];
            if ((a.x == b.x) != (b.x == c.x))
                corners.push_back(i);
        }
        for (std::size_t i = first; i <= last; ++i) {
            const Point p = points[i];
            if (!OnRoutes(p))
                continue;
            const auto n = static_cast<std::size_t>(Index(p));
            const bool corner = std::find(corners.begin(), corners.end(), i) != corners.end();
            const bool crossing = FAlong[0][n] != None || FAlong[1][n] != None;
            const int fromStart = static_cast<int>(i - first) * RouteStep;
            const int toEnd = static_cast<int>(last - i) * RouteStep;
            const bool farFromEnd = toEnd >= FClear.branchFromEnd;
            FTreeDistance[n] = None;
            if (corner) {
                FSolid[n] = net;
                // A turn's corner: a branch may go on straight or leave opposite
                // the turn; an input's label stays on the run before it.
                if (i != first && i != last && fromStart >= FClear.branchFromStart && farFromEnd) {
                    const Direction in = Heading(points[i - 1], p), out = Heading(p, points[i + 1]);
                    FCornerArms[n] = 1 << static_cast<int>(in) | 1 << static_cast<int>(Turn(out, 2));
                    FTreeDistance[n] = treeStart + fromStart;
                }
                continue;
            }
            Along(Index(p), points[i + 1].x != p.x ? Direction::Right : Direction::Down) = net;
            // The ends are kept off by the distances from the start and the end.
            int toCorner = std::numeric_limits<int>::max();
            for (std::size_t k : corners)
                if (k != first && k != last)
                    toCorner = std::min(toCorner, std::abs(static_cast<int>(k) - static_cast<int>(i)) * RouteStep);
            if (!crossing && fromStart >= branchFromStart && farFromEnd && toCorner >= FClear.branchFromCorner)
                FTreeDistance[n] = treeStart + fromStart;
        }
        // No second branch point beside this one; at it, one more branch
        // may leave opposite this one, the way a textbook draws a take-off
        // feeding a path above and one below.
        if (branch) {
            for (int k = -FClear.branchFromCorner / RouteStep; k <= FClear.branchFromCorner / RouteStep; ++k)
                for (Direction d : {Direction::Right, Direction::Down}) {
                    const Point p = Add(points.front(), Step(d, k * RouteStep));
                    if (OnRoutes(p))
                        FTreeDistance[static_cast<std::size_t>(Index(p))] = None;
                }
            const auto n = static_cast<std::size_t>(Index(points.front()));
            if (FCornerArms[n] == 0) {
                FCornerArms[n] = 1 << static_cast<int>(Turn(Heading(points[0], points[1]), 2));
                FTreeDistance[n] = treeStart;
            }
        }
    }

    static std::vector<Point> Corners(const std::vector<Point> &points)
    {
        std::vector<Point> corners{points.front()};
        for (std::size_t i = 1; i + 1 < points.size(); ++i) {
            const Point a = corners.back(), b = points[i], c = points[i + 1];
            if (b == a)
                continue;
            if (!((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y)))
                corners.push_back(b);
        }
        corners.push_back(points.back());
        return corners;
    }

    const Diagram &FDiagram;
    const DiagramLayout &FLayout;
    const std::string &FFileName;
    const Clearances FClear;
    std::vector<bool> FBlocked;     // inside an element's keep-out
    std::vector<int> FAlong[2];     // the net running along a node, horizontally and vertically
    std::vector<int> FSolid;        // the net with a corner, a pin or a branch point there
    std::vector<int> FReserved;     // a pin's port and its run, kept for its net
    std::vector<int> FTreeDistance; // where a later wire of the net may branch: the way from its source
    std::vector<int> FCornerArms;   // at a corner that may branch: the directions it may leave in, as bits
};

} // namespace

Routing RouteWires(const Diagram &diagram, const DiagramLayout &layout, const std::string &fileName)
{
    return Router(diagram, layout, fileName).Route();
}

} // namespace packrender
