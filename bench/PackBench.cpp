// The pack side of a scheme whose transfer the student finds, Qt-free: the
// instructor's check of nine two-loop schemes with composite blocks, as
// blocklab-pack check runs it (the file read, each key derived, each
// equivalence proven, both pictures rendered and compared with the
// committed ones), and one typed transfer judged against a scheme's asked
// block.
#include "lab/pack/PackReader.h"
#include "lab/pack/TransferJudge.h"
#include "tools/pack/Commands.h"

#include <benchmark/benchmark.h>

#include <sstream>

namespace {

const char *const TwoLoopFolder = BLOCKLAB_SOURCE_DIR "/tests/pack/fixtures/two-loop";

void CheckNineTwoLoopSchemes(benchmark::State &state)
{
    for (auto _ : state) {
        std::ostringstream out, errors;
        if (!packtool::Check(TwoLoopFolder, out, errors))
            state.SkipWithError(errors.str().c_str());
    }
}

void JudgeTypedTransfer(benchmark::State &state)
{
    const std::string file = std::string(TwoLoopFolder) + "/blocklab-pack.txt";
    const labpack::Pack pack = labpack::ReadPack(file, labpack::ReadPackText(file).value());
    const labpack::Scheme &scheme = pack.schemes.at(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(labpack::JudgeTransfer(scheme, "W1/(1/W2+H2+W1H1)"));
}

} // namespace

BENCHMARK(CheckNineTwoLoopSchemes)->Unit(benchmark::kMillisecond);
BENCHMARK(JudgeTypedTransfer)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
