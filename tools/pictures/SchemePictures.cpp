#include "tools/pictures/SchemePictures.h"

#include "tools/pictures/DiagramCanvas.h"

namespace pictures {

namespace {

using Entry = DiagramCanvas::Entry;
const QString Minus = QStringLiteral("\u2212");

// Scheme 1, rearranging summing junctions: the first junction takes x1, -x2
// and x3, the second adds x5. After the rearrangement x5 is added first.
QImage RearrangeSource()
{
    DiagramCanvas c;
    const QPoint first(110, 80), second(210, 80);
    c.JunctionInput(first, Entry::Left, {{8, 80}}, {14, 75}, "x1");
    c.JunctionInput(first, Entry::Bottom, {{first.x(), 170}}, {first.x() + 5, 165}, "x2", true);
    c.JunctionInput(first, Entry::Top, {{first.x(), 6}}, {first.x() + 5, 18}, "x3");
    c.Junction(first);

    c.JunctionInput(second, Entry::Left, {RightOf(first)}, {152, 75}, "x7");
    c.JunctionInput(second, Entry::Bottom, {{second.x(), 170}}, {second.x() + 5, 165}, "x5");
    c.Junction(second);

    c.Signal({RightOf(second), {288, 80}}, {262, 75}, "x4");
    return c.Finish();
}

QImage RearrangeEquivalent()
{
    DiagramCanvas c;
    const QPoint second(110, 80), first(210, 80);
    c.JunctionInput(second, Entry::Left, {{8, 80}}, {14, 75}, "x1");
    c.JunctionInput(second, Entry::Bottom, {{second.x(), 170}}, {second.x() + 5, 165}, "x5");
    c.Junction(second);

    c.JunctionInput(first, Entry::Left, {RightOf(second)}, {152, 75}, "x6");
    c.JunctionInput(first, Entry::Bottom, {{first.x(), 170}}, {first.x() + 5, 165}, "x2", true);
    c.JunctionInput(first, Entry::Top, {{first.x(), 6}}, {first.x() + 5, 18}, "x3");
    c.Junction(first);

    c.Signal({RightOf(first), {288, 80}}, {262, 75}, "x4");
    return c.Finish();
}

// Scheme 2: the branch point on the junction's output x3 moves to its inputs,
// which then feed a second junction of their own.
QImage BranchFromSumOutputSource()
{
    DiagramCanvas c;
    const QPoint sum(120, 60);
    c.JunctionInput(sum, Entry::Left, {{8, 60}}, {14, 55}, "x1");
    c.JunctionInput(sum, Entry::Bottom, {{sum.x(), 166}}, {sum.x() + 5, 161}, "x2");
    c.Junction(sum);

    c.Signal({RightOf(sum), {288, 60}}, {262, 55}, "x3");
    c.BranchPoint({200, 60});
    c.Signal({{200, 60}, {200, 125}, {288, 125}}, {262, 120}, "x3");
    return c.Finish();
}

QImage BranchFromSumOutputEquivalent()
{
    DiagramCanvas c;
    const QPoint first(120, 55), second(220, 130);
    c.JunctionInput(first, Entry::Left, {{8, 55}}, {14, 50}, "x1");
    c.JunctionInput(first, Entry::Bottom, {{first.x(), 170}}, {first.x() + 5, 165}, "x2");
    c.Junction(first);
    c.Signal({RightOf(first), {288, 55}}, {262, 50}, "x3");

    // The branch of x1 crosses the wire of x2 without joining it: no dot there.
    c.BranchPoint({40, 55});
    c.JunctionInput(second, Entry::Left, {{40, 55}, {40, 130}}, {56, 125}, "x1");
    c.BranchPoint({first.x(), 100});
    c.JunctionInput(second, Entry::Top, {{first.x(), 100}, {second.x(), 100}}, {160, 95}, "x2");
    c.Junction(second);
    c.Signal({RightOf(second), {288, 130}}, {262, 125}, "x3");
    return c.Finish();
}

// Scheme 3: the branch point on the junction's input x1 moves to its output;
// x1 is then regained from x3 by adding x2 through the sign inverter.
QImage BranchFromSumInputSource()
{
    DiagramCanvas c;
    const QPoint sum(150, 100);
    c.JunctionInput(sum, Entry::Left, {{8, 100}}, {14, 95}, "x1");
    c.BranchPoint({60, 100});
    c.Signal({{60, 100}, {60, 35}, {288, 35}}, {262, 30}, "x1");
    c.JunctionInput(sum, Entry::Bottom, {{sum.x(), 170}}, {sum.x() + 5, 165}, "x2");
    c.Junction(sum);
    c.Signal({RightOf(sum), {288, 100}}, {262, 95}, "x3");
    return c.Finish();
}

QImage BranchFromSumInputEquivalent()
{
    DiagramCanvas c;
    const QPoint first(100, 50), second(210, 105);
    const QRect inverter(128, 130, 36, 20);
    const int inverterY = inverter.center().y() + 1;
    c.JunctionInput(first, Entry::Left, {{8, 50}}, {14, 45}, "x1");
    c.JunctionInput(first, Entry::Bottom, {{first.x(), 168}}, {first.x() + 5, 100}, "x2");
    c.Junction(first);
    c.Signal({RightOf(first), {288, 50}}, {262, 45}, "x3");

    c.BranchPoint({first.x(), inverterY});
    c.Signal({{first.x(), inverterY}, {inverter.left(), inverterY}}, {108, inverterY - 5}, "x2");
    c.Link(inverter, Minus + "1");
    c.JunctionInput(second, Entry::Bottom, {{inverter.right() + 1, inverterY}, {second.x(), inverterY}},
                    {170, inverterY - 5}, Minus + "x2");

    c.BranchPoint({160, 50});
    c.JunctionInput(second, Entry::Left, {{160, 50}, {160, second.y()}}, {168, second.y() - 5}, "x3");
    c.Junction(second);
    c.Signal({RightOf(second), {288, second.y()}}, {262, second.y() - 5}, "x1");
    return c.Finish();
}

// Scheme 4: the branch point on the link's output x2 moves to its input x1
// and feeds an additional link W1.
QImage BranchFromLinkOutputSource()
{
    DiagramCanvas c;
    const QRect w1(110, 45, 60, 30);
    c.Signal({{8, 60}, {w1.left(), 60}}, {14, 55}, "x1");
    c.Link(w1, "W1");
    c.Signal({{w1.right() + 1, 60}, {288, 60}}, {262, 55}, "x2");
    c.BranchPoint({220, 60});
    c.Signal({{220, 60}, {220, 130}, {288, 130}}, {262, 125}, "x2");
    return c.Finish();
}

QImage BranchFromLinkOutputEquivalent()
{
    DiagramCanvas c;
    const QRect w1(120, 35, 60, 30), additional(120, 110, 60, 30);
    c.Signal({{8, 50}, {w1.left(), 50}}, {14, 45}, "x1");
    c.Link(w1, "W1");
    c.Signal({{w1.right() + 1, 50}, {288, 50}}, {262, 45}, "x2");
    c.BranchPoint({60, 50});
    c.Signal({{60, 50}, {60, 125}, {additional.left(), 125}}, {72, 120}, "x1");
    c.Link(additional, "W1");
    c.Signal({{additional.right() + 1, 125}, {288, 125}}, {262, 120}, "x2");
    return c.Finish();
}

// Scheme 5: the branch point on the link's input x1 moves to its output x2,
// and the inverse link W1^-1 gives x1 back.
QImage BranchFromLinkInputSource()
{
    DiagramCanvas c;
    const QRect w1(120, 45, 60, 30);
    c.Signal({{8, 60}, {w1.left(), 60}}, {14, 55}, "x1");
    c.BranchPoint({60, 60});
    c.Signal({{60, 60}, {60, 130}, {288, 130}}, {262, 125}, "x1");
    c.Link(w1, "W1");
    c.Signal({{w1.right() + 1, 60}, {288, 60}}, {262, 55}, "x2");
    return c.Finish();
}

QImage BranchFromLinkInputEquivalent()
{
    DiagramCanvas c;
    const QRect w1(80, 35, 60, 30), inverse(196, 110, 56, 30);
    c.Signal({{8, 50}, {w1.left(), 50}}, {14, 45}, "x1");
    c.Link(w1, "W1");
    c.Signal({{w1.right() + 1, 50}, {288, 50}}, {262, 45}, "x2");
    c.BranchPoint({170, 50});
    c.Signal({{170, 50}, {170, 125}, {inverse.left(), 125}}, {175, 90}, "x2");
    c.Link(inverse, "W1", Minus + "1");
    c.Signal({{inverse.right() + 1, 125}, {288, 125}}, {264, 120}, "x1");
    return c.Finish();
}

} // namespace

std::vector<SchemePicture> DrawSchemePictures()
{
    return {
        {"s1_1.bmp", RearrangeSource()},
        {"s1_2.bmp", RearrangeEquivalent()},
        {"s2_1.bmp", BranchFromSumOutputSource()},
        {"s2_2.bmp", BranchFromSumOutputEquivalent()},
        {"s3_1.bmp", BranchFromSumInputSource()},
        {"s3_2.bmp", BranchFromSumInputEquivalent()},
        {"s4_1.bmp", BranchFromLinkOutputSource()},
        {"s4_2.bmp", BranchFromLinkOutputEquivalent()},
        {"s5_1.bmp", BranchFromLinkInputSource()},
        {"s5_2.bmp", BranchFromLinkInputEquivalent()},
    };
}

} // namespace pictures
