// The renderer's wires take no needless detour: between two of its bends a
// wire runs at least two routing steps, so no wire jogs a step aside to
// enter its pin straight.
#include "tests/pack/PackTexts.h"
#include "tools/pack/render/DiagramLayout.h"
#include "tools/pack/render/WireRouter.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

struct RoutedPack {
    const char *name;
    std::string text;
};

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

} // namespace

TEST_P(RoutedWires, RunAtLeastTwoStepsBetweenBends)
{
    const labpack::Pack pack = packtest::Read(GetParam().text);
    for (const labpack::Scheme &scheme : pack.schemes)
        for (const labpack::Diagram *diagram : {&scheme.source, &scheme.equivalent}) {
            const packrender::DiagramLayout layout = packrender::LayOut(*diagram, pack.fileName, packrender::Spacing::Usual);
            for (const packrender::Wire &wire : packrender::RouteWires(*diagram, layout, pack.fileName).wires) {
                const std::vector<packrender::Point> &path = wire.path;
                for (std::size_t i = 1; i + 2 < path.size(); ++i) {
                    const int length = std::abs(path[i + 1].x - path[i].x) + std::abs(path[i + 1].y - path[i].y);
                    EXPECT_GE(length, 2 * packrender::RouteStep)
                        << "line " << diagram->line << ": the wire from element " << wire.source << " to "
                        << wire.consumer << " at " << path[i].x << ", " << path[i].y;
                }
            }
        }
}

INSTANTIATE_TEST_SUITE_P(Packs, RoutedWires,
                         testing::Values(RoutedPack{"Examples", packtest::SourceFile("examples/blocklab-pack.txt")},
                                         RoutedPack{"FeedbackLoop", packtest::SourceFile(
                                                                        "tests/pack/fixtures/feedback/blocklab-pack.txt")},
                                         RoutedPack{"BranchAbovePin", BranchAbovePin}),
                         [](const testing::TestParamInfo<RoutedPack> &param) { return param.param.name; });
