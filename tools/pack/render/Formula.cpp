#include "tools/pack/render/Formula.h"

#include "tools/pack/render/Lettering.h"

#include <algorithm>

namespace packrender {

using labpack::Expression;

namespace {

const std::string Dot = "\u00B7";

// A face's line: from the top of its capitals to the bottom of its
// descenders and parentheses.
int Ascent(const Face &face) { return face.capHeight + 1; }
int Descent(const Face &face) { return face.pixels / 4; }
constexpr int Axis = 4;        // a bar's height above the baseline: the middle of a minus
constexpr int BarGap = 2;      // between a bar and its numerator or denominator
constexpr int BarOverhang = 2; // a bar's reach past the wider of the two
constexpr int FractionGap = 3; // beside a fraction in a product
constexpr int ExponentRise = 4;
constexpr int OperatorGap = 1; // either side of a sum's sign
constexpr int BracketTick = 3; // a square bracket's ends

struct Box {
    int width = 0;
    int ascent = 0;
    int descent = 0;
    bool leadingFraction = false;  // a bar at its edge: a factor beside it keeps a gap
    bool trailingFraction = false;
    bool leadingDigit = false; // starts with a number: a factor before it takes a dot
    std::vector<Formula::Stroke> strokes;
};

Box Text(const Face &face, const std::string &text)
{
    return {TextWidth(face, text), Ascent(face), Descent(face), false, false,
            !text.empty() && text[0] >= '0' && text[0] <= '9', {{&face, text, {0, 0}, {}}}};
}

// Appends b to the right of a, the baselines level.
void Append(Box &a, const Box &b, int gap = 0)
{
    if (a.strokes.empty()) {
        a.leadingDigit = b.leadingDigit;
        a.leadingFraction = b.leadingFraction;
    }
    const int shift = a.width + gap;
    for (Formula::Stroke s : b.strokes) {
        s.at.x += shift;
        s.end.x += shift;
        a.strokes.push_back(std::move(s));
    }
    a.width = shift + b.width;
    a.ascent = std::max(a.ascent, b.ascent);
    a.descent = std::max(a.descent, b.descent);
    a.trailingFraction = b.trailingFraction;
}

Box Row(std::initializer_list<Box> parts)
{
    Box row;
    for (const Box &part : parts)
        Append(row, part);
    return row;
}

// A bracket as tall as what it holds, its ticks turned towards it.
Box Bracket(int ascent, int descent, int toward)
{
    const int x = toward > 0 ? 1 : BracketTick;
    return {BracketTick + 2,
            ascent,
            descent,
            false,
            false,
            false,
            {{nullptr, {}, {x, -ascent + 1}, {x, descent - 1}},
             {nullptr, {}, {x, -ascent + 1}, {x + toward * (BracketTick - 1), -ascent + 1}},
             {nullptr, {}, {x, descent - 1}, {x + toward * (BracketTick - 1), descent - 1}}}};
}

// In parentheses, or in square brackets when it stands taller than a line.
Box Parenthesised(const Box &inner)
{
    if (inner.ascent <= Ascent(TextFace()) && inner.descent <= Descent(TextFace()))
        return Row({Text(TextFace(), "("), inner, Text(TextFace(), ")")});
    Box box = Bracket(inner.ascent, inner.descent, 1);
    Append(box, inner, 1);
    Append(box, Bracket(inner.ascent, inner.descent, -1), 1);
    return box;
}

Box Fraction(const Box &numerator, const Box &denominator)
{
    Box box;
    box.width = std::max(numerator.width, denominator.width) + 2 * BarOverhang;
    const int numeratorBaseline = -Axis - BarGap - 1 - numerator.descent;
    const int denominatorBaseline = -Axis + BarGap + 1 + denominator.ascent;
    for (const auto &[part, baseline] : {std::pair{&numerator, numeratorBaseline}, {&denominator, denominatorBaseline}})
        for (Formula::Stroke s : part->strokes) {
            const Point shift{(box.width - part->width) / 2, baseline};
            s.at = {s.at.x + shift.x, s.at.y + shift.y};
            s.end = {s.end.x + shift.x, s.end.y + shift.y};
            box.strokes.push_back(std::move(s));
        }
    box.strokes.push_back({nullptr, {}, {0, -Axis}, {box.width - 1, -Axis}});
    box.ascent = -numeratorBaseline + numerator.ascent;
    box.descent = denominatorBaseline + denominator.descent;
    box.leadingFraction = box.trailingFraction = true;
    return box;
}

// How tightly an expression binds, as its operands' places ask: a fraction
// is grouped by its bar and needs no parentheses, except to be inverted.
int Strength(const Expression &e)
{
    switch (e.kind) {
    case Expression::Kind::Sum:
    case Expression::Kind::Difference:
        return 1;
    case Expression::Kind::Negation:
        return 2;
    case Expression::Kind::Product:
        return 3;
    case Expression::Kind::Inverse:
        return 4;
    case Expression::Kind::Quotient:
    case Expression::Kind::Name:
    case Expression::Kind::Number:
        break;
    }
    return 5;
}

Box Set(const Expression &e);

Box Operand(const Expression &e, int least)
{
    const Box box = Set(e);
    const bool invertedFraction = least == 5 && e.kind == Expression::Kind::Quotient;
    return Strength(e) < least || invertedFraction ? Parenthesised(box) : box;
}

Box Set(const Expression &e)
{
    const auto operand = [&](std::size_t i, int least) { return Operand(e.operands[i], least); };
    switch (e.kind) {
    case Expression::Kind::Name:
    case Expression::Kind::Number:
        return Text(TextFace(), e.text);
    case Expression::Kind::Sum:
    case Expression::Kind::Difference: {
        Box sum = operand(0, 1);
        Append(sum, Text(TextFace(), e.kind == Expression::Kind::Sum ? "+" : Minus), OperatorGap);
        Append(sum, operand(1, 3), OperatorGap);
        return sum;
    }
    case Expression::Kind::Negation:
        return Row({Text(TextFace(), Minus), operand(0, 3)});
    case Expression::Kind::Product: {
        Box left = operand(0, 3);
        const Box right = operand(1, 4);
        if (left.trailingFraction || right.leadingFraction)
            Append(left, right, FractionGap);
        else if (right.leadingDigit)
            Append(left, Row({Text(TextFace(), Dot), right}));
        else
            Append(left, right);
        return left;
    }
    case Expression::Kind::Quotient:
        return Fraction(Set(e.operands[0]), Set(e.operands[1]));
    case Expression::Kind::Inverse: {
        Box base = operand(0, 5);
        // Raised as after a name, or to the top of a bracket.
        const int rise = ExponentRise + base.ascent - Ascent(TextFace());
        Box exponent = Text(ExponentFace(), Minus + "1");
        exponent.strokes.front().at.y -= rise;
        exponent.ascent += rise;
        Append(base, exponent);
        return base;
    }
    }
    return {};
}

} // namespace

Formula::Formula(const Expression &expression)
{
    Box box = Set(expression);
    FWidth = box.width;
    FAscent = box.ascent;
    FDescent = box.descent;
    FStrokes = std::move(box.strokes);
}

void Formula::Draw(GreyCanvas &canvas, Point topLeft) const
{
    const Point pen{topLeft.x, topLeft.y + FAscent};
    for (const Stroke &s : FStrokes) {
        const Point at{pen.x + s.at.x, pen.y + s.at.y};
        if (s.face)
            DrawText(canvas, *s.face, at, s.text);
        else
            canvas.Line(at, {pen.x + s.end.x, pen.y + s.end.y});
    }
}

} // namespace packrender
