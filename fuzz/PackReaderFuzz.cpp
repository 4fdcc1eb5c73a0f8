// libFuzzer target of the pack reader. Any bytes are a pack file: reading
// ends in a Pack or a PackError, never a crash, a hang or memory it should
// not touch. A Pack that comes out must hold what the key, the proof and the
// renderer index by without checking: inputs that exist, labels x1..x9,
// places on the grid, one element a cell, rows of the equivalent diagram,
// transfers defined and nonzero somewhere, an asked one only in the
// equivalent diagram.
// An error names a line of the text.
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string_view>
#include <utility>

using namespace labpack;

namespace {

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

void CheckDiagram(const Scheme &scheme, const Diagram &diagram)
{
    const auto count = static_cast<int>(diagram.elements.size());
    Check(count > 0);
    std::set<std::pair<int, int>> cells;
    for (int i = 0; i < count; ++i) {
        const Element &element = diagram.elements[static_cast<std::size_t>(i)];
        const auto inputs = element.inputs.size();
        switch (element.kind) {
        case ElementKind::Input: Check(inputs == 0); break;
        case ElementKind::Output:
        case ElementKind::Block: Check(inputs == 1); break;
        case ElementKind::Junction: Check(inputs >= 2 && inputs <= std::size_t{MaxCellItems}); break;
        }
        for (const Term &term : element.inputs) {
            Check(term.source >= 0 && term.source < count && term.source != i);
            Check(diagram.elements[static_cast<std::size_t>(term.source)].kind != ElementKind::Output);
        }
        if (element.kind != ElementKind::Output)
            Check(element.label.number >= 1 && element.label.number <= 9);
        if (element.kind == ElementKind::Block) {
            Check(element.transfer.kind != Transfer::Kind::Constant ||
                  (element.transfer.numerator != 0 && element.transfer.denominator > 0));
            Check(Classify(element.transfer.expression) == Definedness::Nonzero);
            Check(!element.transfer.asked || &diagram == &scheme.equivalent);
        }
        Check(element.place.column >= 1 && element.place.column <= MaxColumns && element.place.row >= 1 &&
              element.place.row <= MaxRows);
        Check(cells.emplace(element.place.column, element.place.row).second);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    try {
        const Pack pack = ReadPack("fuzz.txt", text);
        Check(!pack.schemes.empty() && pack.schemes.size() <= std::size_t{MaxSchemes});
        std::set<std::string> pictures;
        for (const Scheme &scheme : pack.schemes) {
            CheckDiagram(scheme, scheme.source);
            CheckDiagram(scheme, scheme.equivalent);
            Check(!scheme.rows.empty() && scheme.rows.size() <= std::size_t{MaxElementRows});
            for (const ElementRow &row : scheme.rows)
                Check(row.element >= 0 && row.element < static_cast<int>(scheme.equivalent.elements.size()));
            Check(pictures.insert(scheme.sourcePicture).second && pictures.insert(scheme.equivalentPicture).second);
        }
    } catch (const PackError &error) {
        Check(error.Line() >= 0 && error.Line() <= lines && error.FileName() == "fuzz.txt");
    }
    return 0;
}
