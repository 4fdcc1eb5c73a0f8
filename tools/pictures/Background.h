#pragma once
// The lab window's background: a calm, strongly blurred texture in dark blue,
// violet and pale lilac that lies behind the window's white boxes.
#include <QImage>

namespace pictures {

QImage DrawBackground(); // 800 x 600, RGB

} // namespace pictures
