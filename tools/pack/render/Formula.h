#pragma once
// A composite transfer set as a textbook prints it inside its block: factors
// side by side (a dot only before a number), a quotient as a fraction with
// a bar, an inverse with its raised −1, parentheses only where the bar does
// not already group (square brackets round a fraction). Measured and drawn in whole pixels with the lettering's
// faces.
#include "lab/pack/Expression.h"
#include "tools/pack/render/GreyCanvas.h"

#include <string>
#include <vector>

namespace packrender {

// The largest formula a block holds: wider ones, or fractions stacked
// deeper than one fraction inside another, are refused.
inline constexpr int MaxFormulaWidth = 220;
inline constexpr int MaxFormulaHeight = 66;

class Formula {
public:
    explicit Formula(const labpack::Expression &expression);

    int Width() const { return FWidth; }
    int Height() const { return FAscent + FDescent; }
    // Draws it with its box's top-left at the point.
    void Draw(GreyCanvas &canvas, Point topLeft) const;

    // A piece of ink relative to the formula's pen on its baseline: text
    // with its baseline starting at a point, or a line from it to another.
    struct Stroke {
        const Face *face = nullptr; // nullptr for a line
        std::string text;
        Point at;
        Point end;
    };

private:
    int FWidth = 0;
    int FAscent = 0;
    int FDescent = 0;
    std::vector<Stroke> FStrokes;
};

} // namespace packrender
