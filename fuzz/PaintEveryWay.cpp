/*
 * Puts one decoded picture through four box layouts, checks the copy made for each box, then draws
 * the picture into that box through DrawPicture. The bottom-left pixel's colour, taken once before
 * the loop, is the key that Check looks for in transparent copies. A broken rule prints one line
 * to stderr and aborts, which a fuzzer records as a crash.
 */
#include "fuzz/PaintEveryWay.h"

#include "platform/pictures/DrawPicture.h"

#include <QPainter>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Broken(const char *what)
{
    std::fprintf(stderr, "painted copy: %s\n", what);
    std::abort();
}

// Cuts out the single pixel before converting, so a large picture is not converted whole.
QRgb BottomLeftColour(const QImage &image)
{
    return image.copy(0, image.height() - 1, 1, 1).convertToFormat(QImage::Format_ARGB32_Premultiplied).pixel(0, 0);
}

void Check(const TPictureInBox &shown, const PictureLayout &layout, QRgb key)
{
    const QImage &copy = shown.Image();
    // No copy is allowed only for a stretched, opaque box: of the layouts below, the third.
    if (copy.isNull() && shown.StretchesAtDraw()) {
        if (layout.transparent || !layout.stretch)
            Broken("drawn at each paint, yet transparent or not stretched");
        return;
    }
    if (copy.isNull())
        Broken("none made for a picture in a box");
    // In a 16 x 16 box a 16 x 16 copy passes at offset (0, 0) and fails at (1, 0).
    if (!QRect(QPoint(0, 0), layout.box).contains(QRect(shown.Offset(), copy.size())))
        Broken("reaches out of its box");
    if (!layout.transparent)
        return;
    for (int y = 0; y < copy.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(copy.constScanLine(y));
        for (int x = 0; x < copy.width(); ++x) {
            // The key has alpha 255, so a cleared pixel with alpha 0 never matches it.
            if (row[x] == key)
                Broken("keeps a pixel of the transparent colour");
            if (qAlpha(row[x]) != 0 && qAlpha(row[x]) != 255)
                Broken("has a half-transparent pixel");
        }
    }
}

} // namespace

void PaintEveryWay(const std::shared_ptr<TGraphic> &graphic)
{
    const PictureLayout layouts[] = {
        {{303, 191}, false, true, true}, // a scheme picture box
        {{64, 48}, true, false, true},
        {{64, 48}, true, false, false},
        {{16, 16}, false, false, false},
    };
    const QRgb key = BottomLeftColour(graphic->Image());
    if (qAlpha(key) != 255)
        Broken("the picture's bottom-left pixel is not opaque");
    QImage canvas(303, 191, QImage::Format_ARGB32_Premultiplied);
    for (const PictureLayout &layout : layouts) {
        // The TPicture is new for each layout but the graphic is shared, so anything the graphic
        // keeps from one layout meets the next.
        TPicture picture;
        picture.SetGraphic(graphic);
        Check(picture.InBox(layout), layout, key);
        QPainter painter(&canvas);
        DrawPicture(painter, QRect(QPoint(0, 0), layout.box), picture, layout.stretch, layout.center,
                    layout.transparent);
    }
}
