#pragma once
// What the first paint of a hidden window would do, done ahead of it: each
// control without a window of its own, in the window and in its containers,
// is painted once into a scratch image, so its pictures are decoded and
// fitted to its box and the glyphs of its text are in the font caches when
// the window first shows. Nothing shows: the window stays hidden and nothing
// on the screen or in the focus changes.
#include <functional>
#include <vector>

class TForm;

// A step that lays the window out as showing it would, then one step per
// control (two for a picture: decoding it, then painting it), each cheap
// enough to run between two events. A step whose window or control has gone
// meanwhile does nothing.
std::vector<std::function<void()>> PaintAheadSteps(TForm &window);
