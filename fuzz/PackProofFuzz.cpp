// libFuzzer target of the key and the proof, on every pack the reader takes:
// each ends in a result or a PackError on a line, never a crash or a hang; a
// key holds signals x1..x9 only, on the lines of the answer table; and a
// diagram set against itself differs in no input, output or shared signal
// (its own wires may still disagree, or its equations have no single
// solution).
#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackError.h"
#include "lab/pack/PackReader.h"
#include "lab/pack/Proof.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using namespace labpack;

namespace {

void Check(bool holds)
{
    if (!holds)
        __builtin_trap();
}

void CheckKey(const Pack &pack, const Scheme &scheme)
{
    try {
        for (const KeyRow &row : DeriveKey(pack, scheme))
            for (const std::vector<int> *side : {&row.inputs, &row.outputs}) {
                Check(!side->empty() && side->size() <= std::size_t{MaxCellItems});
                for (int value : *side)
                    Check(value != 0 && value >= -9 && value <= 9);
            }
    } catch (const PackError &error) {
        bool onARow = false;
        for (const ElementRow &row : scheme.rows)
            onARow = onARow || error.Line() == row.line;
        Check(onARow);
    }
}

void CheckProof(const Pack &pack, const Scheme &scheme)
{
    try {
        ProveScheme(pack, scheme);
    } catch (const PackError &error) {
        Check(error.Line() >= 1);
    }
    Scheme itself = scheme;
    itself.equivalent = scheme.source;
    try {
        ProveScheme(pack, itself);
    } catch (const PackError &error) {
        const std::string &message = error.Message();
        Check(error.Line() == scheme.source.line ||
              (error.Line() == scheme.line && message.find("различаются") == std::string::npos &&
               message.find("не согласуется с") == std::string::npos));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Pack pack;
    try {
        pack = ReadPack("fuzz.txt", std::string_view(reinterpret_cast<const char *>(data), size));
    } catch (const PackError &) {
        return 0;
    }
    for (const Scheme &scheme : pack.schemes) {
        CheckKey(pack, scheme);
        CheckProof(pack, scheme);
    }
    return 0;
}
