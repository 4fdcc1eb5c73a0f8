// libFuzzer target of the scheme renderer: any bytes that read as a pack
// (take -dict=fuzz/PackReaderFuzz.dict and the committed packs as a corpus)
// are rendered, diagram by diagram. Each ends in a picture of the fixed size
// or a PackError naming a line of the text, never a crash, a hang or another
// exception: whatever the reader lets through, the renderer draws or refuses.
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "tools/pack/render/PackPictures.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace {

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    labpack::Pack pack;
    try {
        pack = labpack::ReadPack("blocklab-pack.txt", text);
    } catch (const labpack::PackError &) {
        return 0;
    }
    constexpr std::size_t FileBytes = 14 + 40 + 256 * 4 + packrender::PictureWidth * packrender::PictureHeight;
    for (const labpack::Scheme &scheme : pack.schemes)
        for (const labpack::Diagram *diagram : {&scheme.source, &scheme.equivalent}) {
            try {
                Check(packrender::RenderDiagram(pack, *diagram).size() == FileBytes);
            } catch (const labpack::PackError &error) {
                Check(error.Line() >= 1 && error.Line() <= lines);
            }
        }
    return 0;
}
