#pragma once
// Drawing kit for block diagrams in the course's conventions: wires with
// arrows, summing junctions as crossed circles with the sign of each input,
// links as labelled boxes, branch points as filled dots, signal names beside
// the wires. Black on a pure white ground, Liberation Sans 12 px.
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QRect>
#include <QString>
#include <initializer_list>
#include <vector>

namespace pictures {

class DiagramCanvas {
public:
    static constexpr int Width = 296;
    static constexpr int Height = 176;
    static constexpr int JunctionRadius = 10;

    enum class Entry { Left, Top, Bottom };

    // Throws std::runtime_error when Liberation Sans is not installed: another
    // font would change every text width.
    DiagramCanvas();

    // A signal's wire through the points, with an arrow head at the last
    // one, and its name, the baseline starting at nameAt.
    void Signal(std::initializer_list<QPoint> points, QPoint nameAt, const QString &name);
    // A signal entering the junction: its wire through the points and on to
    // the circle on the entry's side, its name, then the input's sign.
    void JunctionInput(QPoint centre, Entry entry, std::initializer_list<QPoint> from, QPoint nameAt,
                       const QString &name, bool subtracted = false);
    void Junction(QPoint centre);
    void BranchPoint(QPoint at);
    // A link box with its name centred, optionally with a raised exponent.
    void Link(QRect box, const QString &name, const QString &exponent = {});

    // Ends the drawing; the canvas takes no more after it.
    QImage Finish();

private:
    void Wire(const std::vector<QPoint> &path);
    // The sign of the input arriving at the junction from the given side.
    void InputSign(QPoint centre, Entry entry, bool subtracted);
    // Text whose baseline starts at the given point.
    void Text(QPoint baselineStart, const QString &text);

    QImage FImage;
    QPainter FPainter;
    QFont FFont;
    QFont FExponentFont;
};

// Entry points on a junction's circle.
QPoint LeftOf(QPoint centre);
QPoint RightOf(QPoint centre);
QPoint TopOf(QPoint centre);
QPoint BottomOf(QPoint centre);

} // namespace pictures
