#pragma once
// The program icon's drawing: a tiny closed loop, a summing junction and a
// link with arrows, on a transparent ground.
#include <QImage>

namespace pictures {

QImage DrawIconMotif(); // 32 x 32, ARGB, transparent ground

} // namespace pictures
