#pragma once
// How a picture box paints its picture into its box.
#include "Picture.h"

#include <QPainter>
#include <QRect>

// stretch: the picture fills the box, each direction scaled on its own.
// Otherwise it keeps its own size, at the box's top-left corner or, with
// center, at ((box width - w) / 2, (box height - h) / 2) rounded towards zero,
// cut at the box's edges. transparent: pixels of the bottom-left pixel's colour
// are not drawn. Nothing outside the picture is painted; an empty picture
// paints nothing.
void DrawPicture(QPainter &painter, const QRect &box, const TPicture &picture, bool stretch, bool center,
                 bool transparent);
