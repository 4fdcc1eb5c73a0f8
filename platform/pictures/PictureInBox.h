#pragma once
// What a picture box blits: the part of its picture that shows in the box, as
// the box shows it (cut at the box's edges or stretched to the box, the
// transparent colour cleared), in 32-bit pixels that go onto the screen
// without conversion. It is never larger than the box, whatever the picture's
// size: the full-size picture is only read. Made on the first paint and kept
// while the picture, the box's size and its settings stay, so a repaint is one
// blit. One kind keeps no copy: a 24-bit picture stretched without
// transparency is drawn stretched at each paint, clipped to what is painted,
// with the very pixels a copy would have. A window that shows one as its
// background keeps its face (see TKeptFace), and so draws it rarely.
#include "platform/pictures/Graphic.h"
#include "platform/pictures/KeyedImage.h"

#include <QImage>
#include <QPoint>
#include <QSize>

class QPainter;

// How a box shows its picture. stretch: the picture fills the box, each
// direction scaled on its own. Otherwise it keeps its own size, at the box's
// top-left corner or, with center, at ((box width - w) / 2, (box height - h) / 2)
// rounded towards zero. transparent: pixels of the bottom-left pixel's colour
// are not drawn.
struct PictureLayout {
    QSize box;
    bool stretch = false;
    bool center = false;
    bool transparent = false;
    bool operator==(const PictureLayout &) const = default;
};

class TPictureInBox {
public:
    // Brings the copy up to date for the graphic and the layout. An empty
    // graphic, an empty box or a picture that misses the box leave it null.
    void Update(const TGraphic &graphic, const PictureLayout &layout);

    // Paints into the box whose top-left corner is at `box`; `picture` is
    // the graphic's image that the copy was brought up to date for.
    void Draw(QPainter &painter, const QPoint &box, const QImage &picture) const;

    // The copy, null when there is none.
    const QImage &Image() const { return FImage.Image(); }
    // Whether the box keeps no copy and draws the picture stretched.
    bool StretchesAtDraw() const { return FStretchAtDraw; }
    // Where the copy's top-left corner lies inside the box.
    QPoint Offset() const { return FOffset; }

private:
    // What the copy was made from: the picture's pixels and the layout.
    struct Source {
        qint64 picture = 0;
        PictureLayout layout;
        bool operator==(const Source &) const = default;
    };
    TKeyedImage<Source> FImage;
    QPoint FOffset;
    QSize FBox;
    bool FStretchAtDraw = false;
};
