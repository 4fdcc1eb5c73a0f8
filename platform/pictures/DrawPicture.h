#pragma once
// How a picture box paints its picture into its box.
#include "platform/pictures/Picture.h"

#include <QPainter>
#include <QRect>

// Paints the picture into box as stretch, center and transparent say (see
// PictureLayout), cut at the box's edges. Nothing outside the picture is
// painted; an empty picture paints nothing.
void DrawPicture(QPainter &painter, const QRect &box, const TPicture &picture, bool stretch, bool center,
                 bool transparent);
