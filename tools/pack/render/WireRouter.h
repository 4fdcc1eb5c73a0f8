#pragma once
// The wires of a diagram, routed on a grid of RouteStep pixels around the
// elements' bodies: one wire from each term's source to its consumer, a
// source's later wires branching off its earlier ones (a branch point), no
// two wires along the same grid line, crossings only at right angles.
#include "tools/pack/render/DiagramLayout.h"

#include <string>
#include <vector>

namespace packrender {

struct Wire {
    int source = -1;         // the element whose signal it carries
    int consumer = -1;       // the element it enters
    int term = -1;           // which of the consumer's inputs
    bool fromBranch = false; // it starts at a branch point on an earlier wire of its source
    std::vector<Point> path; // its corners, from its start to the consumer's pin
};

struct Routing {
    std::vector<Wire> wires; // in the order routed
};

// Throws labpack::PackError on the consumer's line when a wire finds no way.
Routing RouteWires(const labpack::Diagram &diagram, const DiagramLayout &layout, const std::string &fileName);

} // namespace packrender
