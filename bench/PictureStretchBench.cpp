// One paint of the lab window's background: an 800 x 600 picture stretched to
// the 793 x 546 client area. DrawPicture keeps the stretched copy in the
// graphic; the baseline scales on every paint, as drawing into a target
// rectangle does.
#include "platform/pictures/DrawPicture.h"
#include "platform/pictures/JPEGImage.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

const QRect ClientArea(0, 0, 793, 546);

// A smooth texture like the background's, through our own JPEG decoder.
TPicture Background()
{
    QImage texture(800, 600, QImage::Format_RGB32);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixel(x, y, qRgb(40 + x / 8, 20 + y / 10, 120 + (x + y) / 16));
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    texture.save(&buffer, "JPG", 90);
    auto graphic = std::make_shared<TJPEGImage>();
    graphic->LoadFromData(jpeg);
    TPicture picture;
    picture.SetGraphic(graphic);
    return picture;
}

void StretchCached(benchmark::State &state)
{
    const TPicture picture = Background();
    QImage surface(ClientArea.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&surface);
        DrawPicture(painter, ClientArea, picture, true, false, false);
    }
}

void StretchEveryPaint(benchmark::State &state)
{
    const TPicture picture = Background();
    QImage surface(ClientArea.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&surface);
        painter.drawImage(ClientArea, picture.Graphic()->Image());
    }
}

BENCHMARK(StretchCached)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);
BENCHMARK(StretchEveryPaint)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv); // image plugins need one
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
