#include "tools/pictures/IconMotif.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace pictures {

namespace {

// Drawn pixel by pixel, since at 32 x 32 every pixel shows: the summing
// Junction (a crossed circle) feeds the Link (the box), whose output is taken
// off at a branch point and fed back into the junction.
//   n navy, w white, r red, y yellow, . transparent
constexpr std::array<std::string_view, 32> Art = {
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".................nnnnnnnn.......",
    "......nnnnn......nyyyyyyn.......",
    ".....nwwwwwn.....nyyyyyyn.......",
    ".n..nwrwwwrwn.n..nyyyyyyn....n..",
    ".nn.nwwrwrwwn.nn.nyyyyyynnnn.nn.",
    "nnnnnwwwrwwwnnnnnnyyyyyynnnnnnnn",
    ".nn.nwwrwrwwn.nn.nyyyyyynnnn.nn.",
    ".n..nwrwwwrwn.n..nyyyyyyn.n..n..",
    ".....nwwwwwn.....nyyyyyyn.n.....",
    "......nnnnn......nyyyyyyn.n.....",
    "........n........nnnnnnnn.n.....",
    ".......nnn................n.....",
    "......nnnnn...............n.....",
    "........n.................n.....",
    "........n.................n.....",
    "........n.................n.....",
    "........n.................n.....",
    "........n.................n.....",
    "........n.................n.....",
    "........nnnnnnnnnnnnnnnnnnn.....",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};

QRgb ColourOf(char code)
{
    switch (code) {
    case '.': return qRgba(0, 0, 0, 0);
    case 'n': return qRgb(0, 0, 128);
    case 'w': return qRgb(255, 255, 255);
    case 'r': return qRgb(255, 0, 0);
    case 'y': return qRgb(255, 255, 0);
    }
    throw std::logic_error("unknown colour code in the icon drawing");
}

} // namespace

QImage DrawIconMotif()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        const std::string_view row = Art[static_cast<std::size_t>(y)];
        if (row.size() != 32)
            throw std::logic_error("the icon drawing needs rows of 32 pixels");
        for (int x = 0; x < 32; ++x)
            image.setPixel(x, y, ColourOf(row[static_cast<std::size_t>(x)]));
    }
    return image;
}

} // namespace pictures
