// Draws the program's built-in pictures and writes them into the given
// folder's assets/ (the scheme pictures are the pack renderer's).
//   blocklab_pictures <output folder>
// The output depends on nothing but this code and the libraries: no clock,
// no unseeded randomness.
#include "tools/pictures/Background.h"
#include "tools/pictures/GreyBitmap.h"
#include "tools/pictures/Icon16.h"
#include "tools/pictures/IconMotif.h"
#include "tools/pictures/JfifEncoder.h"
#include "tools/pictures/Placeholder.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>

namespace {

constexpr qsizetype BackgroundTargetBytes = 25'000;

void WriteFile(const QDir &folder, const QString &name, const QByteArray &bytes)
{
    if (!folder.mkpath("."))
        throw std::runtime_error("cannot create " + folder.path().toStdString());
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.fileName().toStdString());
    std::printf("%s: %lld bytes\n", qPrintable(QDir::cleanPath(file.fileName())),
                static_cast<long long>(bytes.size()));
}

// The icon's pixels, each a square of scale x scale.
QByteArray PngOf(const QByteArray &ico, int scale)
{
    const QImage icon = QImage::fromData(ico, "ICO");
    if (icon.isNull())
        throw std::runtime_error("cannot read back the icon");
    const QImage image = icon.scaled(icon.size() * scale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw std::runtime_error("cannot write the icon as PNG");
    return png;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    // Painting needs a GUI application; no display is needed to draw into images.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);

    try {
        const QDir root(QString::fromLocal8Bit(argv[1]));
        const QDir assets(root.filePath("assets"));
        using namespace pictures;
        WriteFile(assets, "lab_background.jpg",
                  EncodeJfifNearSize(DrawBackground(), BackgroundTargetBytes));
        WriteFile(assets, "scheme_placeholder.bmp", EncodeGreyBitmap(DrawPlaceholder()));
        const QByteArray icon = EncodeIcon16(DrawIconMotif());
        WriteFile(assets, "program_icon.ico", icon);
        // The same pixels for desktops whose icon themes take PNG only, and
        // enlarged for software centres, which want 64 pixels or more.
        WriteFile(assets, "program_icon.png", PngOf(icon, 1));
        WriteFile(assets, "program_icon_64.png", PngOf(icon, 2));
        WriteFile(assets, "program_icon_128.png", PngOf(icon, 4));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "blocklab_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}
