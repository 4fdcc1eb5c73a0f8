// What a student waits for when the program starts and the lab window opens:
// building the lab window from its definition (the background JPEG decoded,
// the placeholder read), setting up scheme 1 from the pictures in examples/,
// and painting its client area once.
#include "Application.h"
#include "Unit2.h"
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

void CreateLabWindow(benchmark::State &state)
{
    for (auto _ : state) {
        TForm2 form;
        benchmark::DoNotOptimize(&form);
    }
}

void PaintLabWindow(benchmark::State &state)
{
    TForm2 form;
    form.Show();
    for (auto _ : state) {
        QPixmap shot = form.ClientWidget()->grab();
        benchmark::DoNotOptimize(shot);
    }
}

void ActivateWithSchemeOne(benchmark::State &state)
{
    TForm2 form;
    for (auto _ : state)
        form.FormActivate(&form);
}

} // namespace

BENCHMARK(CreateLabWindow)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(PaintLabWindow)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(ActivateWithSchemeOne)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    TApplication app;
    QDir::setCurrent(QStringLiteral(BLOCKLAB_SOURCE_DIR "/examples"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
