#include "SchemePictures.h"

#include "DiagramCanvas.h"

namespace pictures {

namespace {

using Entry = DiagramCanvas::Entry;
const QString kMinus = QStringLiteral("\u2212");

// Scheme 1, rearranging summing junctions: the first junction takes x1, -x2
// and x3, the second adds x5. After the rearrangement x5 is added first.
QImage rearrangeSource()
{
    DiagramCanvas c;
    const QPoint first(110, 80), second(210, 80);
    c.wire({{8, 80}, leftOf(first)});
    c.text({14, 75}, "x1");
    c.inputSign(first, Entry::Left, false);
    c.wire({{first.x(), 170}, bottomOf(first)});
    c.text({first.x() + 5, 165}, "x2");
    c.inputSign(first, Entry::Bottom, true);
    c.wire({{first.x(), 6}, topOf(first)});
    c.text({first.x() + 5, 18}, "x3");
    c.inputSign(first, Entry::Top, false);
    c.junction(first);

    c.wire({rightOf(first), leftOf(second)});
    c.text({152, 75}, "x7");
    c.inputSign(second, Entry::Left, false);
    c.wire({{second.x(), 170}, bottomOf(second)});
    c.text({second.x() + 5, 165}, "x5");
    c.inputSign(second, Entry::Bottom, false);
    c.junction(second);

    c.wire({rightOf(second), {288, 80}});
    c.text({262, 75}, "x4");
    return c.finish();
}

QImage rearrangeEquivalent()
{
    DiagramCanvas c;
    const QPoint second(110, 80), first(210, 80);
    c.wire({{8, 80}, leftOf(second)});
    c.text({14, 75}, "x1");
    c.inputSign(second, Entry::Left, false);
    c.wire({{second.x(), 170}, bottomOf(second)});
    c.text({second.x() + 5, 165}, "x5");
    c.inputSign(second, Entry::Bottom, false);
    c.junction(second);

    c.wire({rightOf(second), leftOf(first)});
    c.text({152, 75}, "x6");
    c.inputSign(first, Entry::Left, false);
    c.wire({{first.x(), 170}, bottomOf(first)});
    c.text({first.x() + 5, 165}, "x2");
    c.inputSign(first, Entry::Bottom, true);
    c.wire({{first.x(), 6}, topOf(first)});
    c.text({first.x() + 5, 18}, "x3");
    c.inputSign(first, Entry::Top, false);
    c.junction(first);

    c.wire({rightOf(first), {288, 80}});
    c.text({262, 75}, "x4");
    return c.finish();
}

// Scheme 2: the branch point on the junction's output x3 moves to its inputs,
// which then feed a second junction of their own.
QImage branchFromSumOutputSource()
{
    DiagramCanvas c;
    const QPoint sum(120, 60);
    c.wire({{8, 60}, leftOf(sum)});
    c.text({14, 55}, "x1");
    c.inputSign(sum, Entry::Left, false);
    c.wire({{sum.x(), 166}, bottomOf(sum)});
    c.text({sum.x() + 5, 161}, "x2");
    c.inputSign(sum, Entry::Bottom, false);
    c.junction(sum);

    c.wire({rightOf(sum), {288, 60}});
    c.text({262, 55}, "x3");
    c.branchPoint({200, 60});
    c.wire({{200, 60}, {200, 125}, {288, 125}});
    c.text({262, 120}, "x3");
    return c.finish();
}

QImage branchFromSumOutputEquivalent()
{
    DiagramCanvas c;
    const QPoint first(120, 55), second(220, 130);
    c.wire({{8, 55}, leftOf(first)});
    c.text({14, 50}, "x1");
    c.inputSign(first, Entry::Left, false);
    c.wire({{first.x(), 170}, bottomOf(first)});
    c.text({first.x() + 5, 165}, "x2");
    c.inputSign(first, Entry::Bottom, false);
    c.junction(first);
    c.wire({rightOf(first), {288, 55}});
    c.text({262, 50}, "x3");

    // The branch of x1 crosses the wire of x2 without joining it: no dot there.
    c.branchPoint({40, 55});
    c.wire({{40, 55}, {40, 130}, leftOf(second)});
    c.text({56, 125}, "x1");
    c.inputSign(second, Entry::Left, false);
    c.branchPoint({first.x(), 100});
    c.wire({{first.x(), 100}, {second.x(), 100}, topOf(second)});
    c.text({160, 95}, "x2");
    c.inputSign(second, Entry::Top, false);
    c.junction(second);
    c.wire({rightOf(second), {288, 130}});
    c.text({262, 125}, "x3");
    return c.finish();
}

// Scheme 3: the branch point on the junction's input x1 moves to its output;
// x1 is then regained from x3 by adding x2 through the sign inverter.
QImage branchFromSumInputSource()
{
    DiagramCanvas c;
    const QPoint sum(150, 100);
    c.wire({{8, 100}, leftOf(sum)});
    c.text({14, 95}, "x1");
    c.inputSign(sum, Entry::Left, false);
    c.branchPoint({60, 100});
    c.wire({{60, 100}, {60, 35}, {288, 35}});
    c.text({262, 30}, "x1");
    c.wire({{sum.x(), 170}, bottomOf(sum)});
    c.text({sum.x() + 5, 165}, "x2");
    c.inputSign(sum, Entry::Bottom, false);
    c.junction(sum);
    c.wire({rightOf(sum), {288, 100}});
    c.text({262, 95}, "x3");
    return c.finish();
}

QImage branchFromSumInputEquivalent()
{
    DiagramCanvas c;
    const QPoint first(100, 50), second(210, 105);
    const QRect inverter(128, 130, 36, 20);
    const int inverterY = inverter.center().y() + 1;
    c.wire({{8, 50}, leftOf(first)});
    c.text({14, 45}, "x1");
    c.inputSign(first, Entry::Left, false);
    c.wire({{first.x(), 168}, bottomOf(first)});
    c.text({first.x() + 5, 100}, "x2");
    c.inputSign(first, Entry::Bottom, false);
    c.junction(first);
    c.wire({rightOf(first), {288, 50}});
    c.text({262, 45}, "x3");

    c.branchPoint({first.x(), inverterY});
    c.wire({{first.x(), inverterY}, {inverter.left(), inverterY}});
    c.text({108, inverterY - 5}, "x2");
    c.link(inverter, kMinus + "1");
    c.wire({{inverter.right() + 1, inverterY}, {second.x(), inverterY}, bottomOf(second)});
    c.text({170, inverterY - 5}, kMinus + "x2");
    c.inputSign(second, Entry::Bottom, false);

    c.branchPoint({160, 50});
    c.wire({{160, 50}, {160, second.y()}, leftOf(second)});
    c.text({168, second.y() - 5}, "x3");
    c.inputSign(second, Entry::Left, false);
    c.junction(second);
    c.wire({rightOf(second), {288, second.y()}});
    c.text({262, second.y() - 5}, "x1");
    return c.finish();
}

// Scheme 4: the branch point on the link's output x2 moves to its input x1
// and feeds an additional link W1.
QImage branchFromLinkOutputSource()
{
    DiagramCanvas c;
    const QRect w1(110, 45, 60, 30);
    c.wire({{8, 60}, {w1.left(), 60}});
    c.text({14, 55}, "x1");
    c.link(w1, "W1");
    c.wire({{w1.right() + 1, 60}, {288, 60}});
    c.text({262, 55}, "x2");
    c.branchPoint({220, 60});
    c.wire({{220, 60}, {220, 130}, {288, 130}});
    c.text({262, 125}, "x2");
    return c.finish();
}

QImage branchFromLinkOutputEquivalent()
{
    DiagramCanvas c;
    const QRect w1(120, 35, 60, 30), additional(120, 110, 60, 30);
    c.wire({{8, 50}, {w1.left(), 50}});
    c.text({14, 45}, "x1");
    c.link(w1, "W1");
    c.wire({{w1.right() + 1, 50}, {288, 50}});
    c.text({262, 45}, "x2");
    c.branchPoint({60, 50});
    c.wire({{60, 50}, {60, 125}, {additional.left(), 125}});
    c.text({72, 120}, "x1");
    c.link(additional, "W1");
    c.wire({{additional.right() + 1, 125}, {288, 125}});
    c.text({262, 120}, "x2");
    return c.finish();
}

// Scheme 5: the branch point on the link's input x1 moves to its output x2,
// and the inverse link W1^-1 gives x1 back.
QImage branchFromLinkInputSource()
{
    DiagramCanvas c;
    const QRect w1(120, 45, 60, 30);
    c.wire({{8, 60}, {w1.left(), 60}});
    c.text({14, 55}, "x1");
    c.branchPoint({60, 60});
    c.wire({{60, 60}, {60, 130}, {288, 130}});
    c.text({262, 125}, "x1");
    c.link(w1, "W1");
    c.wire({{w1.right() + 1, 60}, {288, 60}});
    c.text({262, 55}, "x2");
    return c.finish();
}

QImage branchFromLinkInputEquivalent()
{
    DiagramCanvas c;
    const QRect w1(80, 35, 60, 30), inverse(196, 110, 56, 30);
    c.wire({{8, 50}, {w1.left(), 50}});
    c.text({14, 45}, "x1");
    c.link(w1, "W1");
    c.wire({{w1.right() + 1, 50}, {288, 50}});
    c.text({262, 45}, "x2");
    c.branchPoint({170, 50});
    c.wire({{170, 50}, {170, 125}, {inverse.left(), 125}});
    c.text({175, 90}, "x2");
    c.link(inverse, "W1", kMinus + "1");
    c.wire({{inverse.right() + 1, 125}, {288, 125}});
    c.text({264, 120}, "x1");
    return c.finish();
}

} // namespace

std::vector<SchemePicture> drawSchemePictures()
{
    return {
        {"s1_1.bmp", rearrangeSource()},
        {"s1_2.bmp", rearrangeEquivalent()},
        {"s2_1.bmp", branchFromSumOutputSource()},
        {"s2_2.bmp", branchFromSumOutputEquivalent()},
        {"s3_1.bmp", branchFromSumInputSource()},
        {"s3_2.bmp", branchFromSumInputEquivalent()},
        {"s4_1.bmp", branchFromLinkOutputSource()},
        {"s4_2.bmp", branchFromLinkOutputEquivalent()},
        {"s5_1.bmp", branchFromLinkInputSource()},
        {"s5_2.bmp", branchFromLinkInputEquivalent()},
    };
}

} // namespace pictures
