#pragma once
// The picture that stands in the lab window's scheme boxes until the scheme
// pictures are loaded: a thin grey line drawing of a small electric circuit
// (battery, resistor, switch, lamp) on white.
#include <QImage>

namespace pictures {

QImage DrawPlaceholder(); // 177 x 116, grey on white, white bottom-left pixel

} // namespace pictures
