#pragma once
// The scheme pictures of a pack, drawn from its diagrams: 8-bit grey Windows
// bitmaps of PictureWidth x PictureHeight, black on white, the lettering in
// Liberation Sans from a built-in glyph table. No Qt and no floating point in
// what decides a pixel, so the same pack gives the same bytes on every
// platform.
#include "lab/pack/Pack.h"
#include "tools/pack/render/DiagramLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace packrender {

using Bytes = std::vector<std::uint8_t>;

struct PictureFile {
    std::string fileName; // Scheme::sourcePicture or equivalentPicture
    Bytes bytes;          // the whole .bmp file
    bool operator==(const PictureFile &) const = default;
};

// One diagram of the pack as a .bmp file, with pack.variant in a corner when
// it is not 0. Throws labpack::PackError on the line of the element that
// does not fit the picture (pack.fileName names the file).
Bytes RenderDiagram(const labpack::Pack &pack, const labpack::Diagram &diagram);

// Both pictures of every scheme, in the pack's order: s1 source, s1
// equivalent, s2 source ... Throws labpack::PackError as RenderDiagram.
std::vector<PictureFile> RenderPack(const labpack::Pack &pack);

} // namespace packrender
