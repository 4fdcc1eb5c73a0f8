#pragma once
// What a container paints on its own surface, its face and the controls
// without a window over it, kept in an image of the surface's size: a
// repaint copies it, and only what changed since is painted again. Nothing
// painted there depends on the windows above it, so a window uncovered or a
// child window moved or hidden only copies.
#include "platform/pictures/KeyedImage.h"
#include <QRegion>
#include <QSize>
#include <functional>

class QPainter;

class TKeptFace {
public:
    // Paints a part of the surface: the painter is clipped to the rectangle.
    using PaintPart = std::function<void(QPainter &, const QRect &)>;

    // What lies under `rect` changed: it is painted again when next needed.
    void Invalidate(const QRect &rect) { FStale += rect; }
    // Brings the kept image up to date for a surface of `size` at the
    // screen's device pixel ratio; a new size or ratio paints it all.
    void Update(const QSize &size, qreal ratio, const PaintPart &paint);
    // Copies the kept image onto the surface, within the painter's clip.
    void CopyTo(QPainter &surface) const;
    // What is kept, null before the first update.
    const QImage &Image() const { return FImage.Image(); }

private:
    struct Surface {
        QSize size;
        qreal ratio = 0;
        bool operator==(const Surface &) const = default;
    };
    TKeyedImage<Surface> FImage;
    QRegion FStale;
};
