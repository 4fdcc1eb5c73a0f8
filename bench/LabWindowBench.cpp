// The lab window's costs as the student meets them, on a real display when
// DISPLAY is set: what building it costs at start-up, what opening it costs
// after the paint ahead the program does at idle (activation with scheme 1
// read from examples/, the first paint with its masking, flushed to the
// screen), a full repaint at the designed size and at 1920 x 1080, and the
// first paint after resizing to 1920 x 1080. Each opening and resize starts from a window that has not
// done it yet, so one-time work is not averaged away. The repaints' anchor is
// the least a window of the same size showing a picture does: a bare Qt
// window that blits one picture of its own size.
#include "platform/application/Application.h"
#include "platform/controls/PaintAhead.h"
#include "lab/Unit2.h"
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

namespace {

// The whole screen, as a maximised window without a frame gets it.
const QSize Large(1920, 1080);

// Everything in the window painted anew and flushed, as when it is uncovered.
void RepaintWhole(QWidget *window)
{
    for (QWidget *child : window->findChildren<QWidget *>())
        child->update();
    window->repaint();
}

// A shown lab window, at its designed size or resized to `size`, painted once.
std::unique_ptr<TForm2> ShownLabWindow(std::optional<QSize> size)
{
    auto form = std::make_unique<TForm2>();
    form->Show();
    QWidget *window = form->Handle();
    if (size)
        window->resize(*size);
    if (!QTest::qWaitForWindowExposed(window))
        qFatal("the lab window was never shown");
    RepaintWhole(window);
    QCoreApplication::processEvents();
    return form;
}

class PictureWindow : public QWidget {
public:
    explicit PictureWindow(QSize size) : FPicture(size, QImage::Format_RGB32)
    {
        FPicture.fill(QColor(60, 40, 140));
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawImage(0, 0, FPicture);
    }

private:
    QImage FPicture;
};

void CreateLabWindowAtStartUp(benchmark::State &state)
{
    for (auto _ : state) {
        TForm2 form;
        benchmark::DoNotOptimize(&form);
    }
}

void OpenLabWindow(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto form = std::make_unique<TForm2>();
        // As the program does at idle before the click.
        for (const auto &step : PaintAheadSteps(*form))
            step();
        state.ResumeTiming();
        form->Show();
        RepaintWhole(form->Handle());
        state.PauseTiming();
        form.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}

void RepaintLabWindow(benchmark::State &state)
{
    const auto form = ShownLabWindow(state.range(0) ? std::optional(Large) : std::nullopt);
    for (auto _ : state)
        RepaintWhole(form->Handle());
    state.SetLabel(QStringLiteral("client %1 x %2")
                       .arg(form->ClientWidth())
                       .arg(form->ClientHeight())
                       .toStdString());
}

void RepaintPictureWindow(benchmark::State &state)
{
    // The lab window's own size, menu bar included.
    const QSize size = ShownLabWindow(state.range(0) ? std::optional(Large) : std::nullopt)->Handle()->size();
    PictureWindow window(size);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        qFatal("the picture window was never shown");
    RepaintWhole(&window);
    QCoreApplication::processEvents();
    for (auto _ : state)
        RepaintWhole(&window);
}

void FirstPaintAfterResize(benchmark::State &state)
{
    const auto form = ShownLabWindow(std::nullopt);
    QWidget *window = form->Handle();
    const QSize designed = window->size();
    for (auto _ : state) {
        state.PauseTiming();
        window->resize(designed);
        RepaintWhole(window);
        QCoreApplication::processEvents();
        state.ResumeTiming();
        window->resize(Large);
        RepaintWhole(window);
    }
}

} // namespace

BENCHMARK(CreateLabWindowAtStartUp)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLabWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintLabWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(RepaintPictureWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstPaintAfterResize)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication qt(argc, argv);
    TApplication app;
    QDir::setCurrent(QStringLiteral(BLOCKLAB_SOURCE_DIR "/examples"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
