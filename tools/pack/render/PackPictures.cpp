/*
 * Runs the whole way from a pack's diagrams to bitmap files in memory: lay out, route, paint,
 * letter the variant number, encode. Each stage works from the results of the one before, and a
 * PackError from the layout, routing or painting triggers one retry in tight spacing.
 */
#include "tools/pack/render/PackPictures.h"

#include "lab/pack/PackError.h"
#include "tools/pack/render/DiagramPainter.h"
#include "tools/pack/render/GreyBitmap.h"

namespace packrender {

namespace {

// Builds a fresh canvas on each call, so nothing painted in a failed attempt shows in the next.
GreyCanvas Draw(const labpack::Diagram &diagram, const std::string &fileName, Spacing spacing)
{
    const DiagramLayout layout = LayOut(diagram, fileName, spacing);
    const Routing routing = RouteWires(diagram, layout, fileName);
    GreyCanvas canvas(PictureWidth, PictureHeight);
    PaintDiagram(canvas, diagram, layout, routing, fileName);
    return canvas;
}

// In the usual spacing where it fits, else in the tight one; a diagram that
// fits neither is refused with the tight spacing's reason.
GreyCanvas DrawFitting(const labpack::Diagram &diagram, const std::string &fileName)
{
    try {
        return Draw(diagram, fileName, Spacing::Usual);
    } catch (const labpack::PackError &) {
        return Draw(diagram, fileName, Spacing::Tight);
    }
}

} // namespace

Bytes RenderDiagram(const labpack::Pack &pack, const labpack::Diagram &diagram)
{
    GreyCanvas canvas = DrawFitting(diagram, pack.fileName);
    // Lettered after the diagram is painted, because a corner can be judged free only once all
    // other ink is down.
    if (pack.variant != 0 && !LetterInCorner(canvas, "вариант " + std::to_string(pack.variant)))
        throw labpack::PackError(pack.fileName, diagram.line, "номеру варианта нет места ни в одном углу рисунка");
    return EncodeGreyBitmap(PictureWidth, PictureHeight, canvas.Grey());
}

std::vector<PictureFile> RenderPack(const labpack::Pack &pack)
{
    std::vector<PictureFile> files;
    // An error in one diagram leaves through here and discards the pictures already gathered, so a
    // caller gets the full set or none.
    for (const labpack::Scheme &scheme : pack.schemes) {
        files.push_back({scheme.sourcePicture, RenderDiagram(pack, scheme.source)});
        files.push_back({scheme.equivalentPicture, RenderDiagram(pack, scheme.equivalent)});
    }
    return files;
}

} // namespace packrender
