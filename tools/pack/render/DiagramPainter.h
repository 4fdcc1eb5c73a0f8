#pragma once
// Draws a laid-out, routed diagram in the course's conventions: junctions as
// crossed circles with the sign of each input, blocks as captioned boxes,
// wires with arrow heads, branch points as dots, signal names beside the
// wires where the shipped pictures put them.
#include "tools/pack/render/WireRouter.h"

namespace packrender {

// Throws labpack::PackError on the source's line when a wire's label finds
// no free place.
void PaintDiagram(GreyCanvas &canvas, const labpack::Diagram &diagram, const DiagramLayout &layout,
                  const Routing &routing, const std::string &fileName);

// Text in the 9 px face in the first free corner of the picture; false when
// none is free.
bool LetterInCorner(GreyCanvas &canvas, const std::string &text);

} // namespace packrender
