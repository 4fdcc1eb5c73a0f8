#pragma once
// What the fuzz targets do with a picture that decoded: paint it the ways a
// picture box can, so the copies made for painting meet every picture the
// decoders let through.
#include "platform/pictures/Graphic.h"

#include <memory>

// Paints the graphic centred and transparent in a scheme box, stretched with
// and without transparency, and at the corner of a box smaller than most
// pictures; ends the process when a painted copy breaks its promises (larger
// than its box, a transparent pixel left, a kept pixel changed).
void PaintEveryWay(const std::shared_ptr<TGraphic> &graphic);
