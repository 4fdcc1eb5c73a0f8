#pragma once
// Remembers what one drawing left in a rectangle of the window's buffer,
// with the pixels it was drawn over. Drawn again with the same key over the
// same pixels, it copies what it left instead of drawing: text blending works
// out each pixel from the pixel beneath it alone, so the copy is the very
// pixels drawing would give. Otherwise (another key, a pixel beneath that
// differs, a device that is not an image in memory, a transform beyond a
// move) it draws as usual.
#include <QImage>
#include <QPainter>
#include <QRect>
#include <utility>

// The pixels of a memo, in the device's coordinates and format.
class PaintMemoPixels {
public:
    // Copies the remembered pixels over `rect` when they apply; false when
    // the caller has to draw.
    bool Replay(QPainter &painter, const QRect &rect) const;
    // Around a drawing into `rect`: what lies beneath, then what it left.
    // After says whether it remembered the drawing: only a drawing that
    // painted all of `rect` is remembered.
    void Before(QPainter &painter, const QRect &rect);
    bool After(QPainter &painter, const QRect &rect);

private:
    QImage FBeneath;
    QImage FLeft;
    QRect FDeviceRect;
    QPainter::RenderHints FHints;
    QImage FPendingBeneath;
    QPainter::RenderHints FPendingHints;
};

template <typename Key>
class PaintMemo {
public:
    // Draws what `draw` draws, clipped to `rect` (logical coordinates), from
    // memory when the key and the pixels beneath are those of the drawing
    // remembered. `draw` may change the pen and font, not the clip.
    template <typename Draw>
    void Paint(QPainter &painter, const QRect &rect, const Key &key, Draw &&draw)
    {
        if (key == FKey && FPixels.Replay(painter, rect))
            return;
        FPixels.Before(painter, rect);
        std::forward<Draw>(draw)();
        if (FPixels.After(painter, rect))
            FKey = key;
    }

private:
    Key FKey{};
    PaintMemoPixels FPixels;
};
