// The pack side of a scheme whose transfer the student finds, Qt-free: the
// instructor's check of nine two-loop schemes with composite blocks (the
// file read, each key derived, each equivalence proven; the pictures'
// comparison is the renderer's and not timed here), and one typed transfer
// judged against a scheme's asked block.
#include "lab/pack/AnswerKey.h"
#include "lab/pack/PackReader.h"
#include "lab/pack/Proof.h"
#include "lab/pack/TransferJudge.h"

#include <benchmark/benchmark.h>

namespace {

const char *const TwoLoopPack = BLOCKLAB_SOURCE_DIR "/tests/pack/fixtures/two-loop/blocklab-pack.txt";

labpack::Pack ReadTwoLoopPack()
{
    return labpack::ReadPack(TwoLoopPack, labpack::ReadPackText(TwoLoopPack).value());
}

void CheckNineTwoLoopSchemes(benchmark::State &state)
{
    for (auto _ : state) {
        const labpack::Pack pack = ReadTwoLoopPack();
        for (const labpack::Scheme &scheme : pack.schemes) {
            benchmark::DoNotOptimize(labpack::DeriveKey(pack, scheme));
            labpack::ProveScheme(pack, scheme);
        }
    }
}

void JudgeTypedTransfer(benchmark::State &state)
{
    const labpack::Pack pack = ReadTwoLoopPack();
    const labpack::Scheme &scheme = pack.schemes.at(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(labpack::JudgeTransfer(scheme, "W1/(1/W2+H2+W1H1)"));
}

} // namespace

BENCHMARK(CheckNineTwoLoopSchemes)->Unit(benchmark::kMillisecond);
BENCHMARK(JudgeTypedTransfer)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
