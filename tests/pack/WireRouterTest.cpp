// The renderer's wires, in each spacing that routes a diagram, take no
// needless detour: between two of its bends a wire runs at least two
// routing steps, so no wire jogs a step aside to enter its pin straight;
// and a branch leaves an earlier wire of its own signal, never another's.
#include "lab/pack/PackError.h"
#include "tests/pack/PackTexts.h"
#include "tools/pack/render/DiagramLayout.h"
#include "tools/pack/render/WireRouter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

// One pack to route. The name becomes the end of a test's name, so it may hold only letters,
// digits and underscores.
struct RoutedPack {
    const char *name;
    std::string text;
};

// gtest finds this by the argument's type and prints the short name for a parameter, in place of
// the bytes of the struct.
void PrintTo(const RoutedPack &c, std::ostream *out) { *out << c.name; }

// A branch point straight above the pin of a block below it.
const std::string BranchAbovePin = R"(схема
  операция "o"
  рисунки a.bmp b.bmp
  исходная
    вход x1                   @1,2
    звено W1: x1 -> x2        @2,2
    сумматор С: x2, x1 -> x3  @3,2
    выход x3                  @4,2
  эквивалентная
    вход x1                   @1,2
    звено W1(-1): x1 -> x4    @2,3
    сумматор С: x1, x4 -> x5  @2,2
    звено W1: x5 -> x3        @3,2
    выход x3                  @4,2
  строки
    С "Сумматор"
)";

class RoutedWires : public testing::TestWithParam<RoutedPack> {};

// Tells whether p lies on the path, bends and ends included. Only level and upright segments can
// match, and a path of fewer than two points holds nothing. The test i + 1 < size() also keeps an
// empty path from wrapping the unsigned size.
bool OnPath(packrender::Point p, const std::vector<packrender::Point> &path)
{
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        const packrender::Point a = path[i], b = path[i + 1];
        if ((a.x == b.x && p.x == a.x && p.y >= std::min(a.y, b.y) && p.y <= std::max(a.y, b.y)) ||
            (a.y == b.y && p.y == a.y && p.x >= std::min(a.x, b.x) && p.x <= std::max(a.x, b.x)))
            return true;
    }
    return false;
}

} // namespace

TEST_P(RoutedWires, RunAtLeastTwoStepsBetweenBendsAndBranchOffTheirOwnSignal)
{
    const labpack::Pack pack = packtest::Read(GetParam().text);
    // Counts the drawings that were checked. Failed spacings are skipped below, so without the
    // final check on this count a pack that no spacing could route would pass.
    int routed = 0;
    for (const labpack::Scheme &scheme : pack.schemes)
        for (const labpack::Diagram *diagram : {&scheme.source, &scheme.equivalent})
            for (const packrender::Spacing spacing : {packrender::Spacing::Usual, packrender::Spacing::Tight}) {
                std::vector<packrender::Wire> wires;
                // Layout and routing are tried together, since either may report that the diagram
                // doesn't fit this spacing.
                try {
                    const packrender::DiagramLayout layout = packrender::LayOut(*diagram, pack.fileName, spacing);
                    wires = packrender::RouteWires(*diagram, layout, pack.fileName).wires;
                } catch (const labpack::PackError &) {
                    continue; // the other spacing draws it
                }
                ++routed;
                for (std::size_t w = 0; w < wires.size(); ++w) {
                    const std::vector<packrender::Point> &path = wires[w].path;
                    // Called only when an expectation fails, as gtest evaluates the streamed text
                    // only then.
                    const auto where = [&] {
                        return "line " + std::to_string(diagram->line) +
                               (spacing == packrender::Spacing::Tight ? ", tight" : "") + ": the wire from element " +
                               std::to_string(wires[w].source) + " to " + std::to_string(wires[w].consumer);
                    };
                    // The first and last segments are left out, as they have a bend at one end at
                    // most. A path of four points has one segment to check, from point 1 to point
                    // 2; a shorter path has none.
                    for (std::size_t i = 1; i + 2 < path.size(); ++i) {
                        // On a level or upright segment one of the two differences is zero, so the
                        // sum is its length.
                        const int length = std::abs(path[i + 1].x - path[i].x) + std::abs(path[i + 1].y - path[i].y);
                        EXPECT_GE(length, 2 * packrender::RouteStep)
                            << where() << " at " << path[i].x << ", " << path[i].y;
                    }
                    if (!wires[w].fromBranch)
                        continue;
                    bool onItsSignal = false;
                    // Only wires before this one count, because a branch must start on a wire that
                    // is already drawn. Wires with the same source element carry the same signal;
                    // lying on another signal's wire doesn't help.
                    for (std::size_t earlier = 0; earlier < w; ++earlier)
                        onItsSignal = onItsSignal || (wires[earlier].source == wires[w].source &&
                                                      OnPath(path.front(), wires[earlier].path));
                    EXPECT_TRUE(onItsSignal) << where() << " branches at " << path.front().x << ", "
                                             << path.front().y << " off no wire of its signal";
                }
            }
    EXPECT_GT(routed, 0);
}

// Each pack becomes a test of its own, so a failure names the pack and the others still run.
INSTANTIATE_TEST_SUITE_P(
    Packs, RoutedWires,
    testing::Values(RoutedPack{"Examples", packtest::SourceFile("examples/blocklab-pack.txt")},
                    RoutedPack{"FeedbackLoop", packtest::SourceFile("docs/examples/feedback/blocklab-pack.txt")},
                    RoutedPack{"BranchAbovePin", BranchAbovePin},
                    RoutedPack{"Textbook", packtest::SourceFile("docs/examples/textbook/blocklab-pack.txt")},
                    RoutedPack{"Composite", packtest::SourceFile("docs/examples/composite/blocklab-pack.txt")}),
    [](const testing::TestParamInfo<RoutedPack> &param) { return param.param.name; });
