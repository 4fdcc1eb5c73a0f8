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

namespace pictures {

class DiagramCanvas {
public:
    static constexpr int kWidth = 296;
    static constexpr int kHeight = 176;
    static constexpr int kJunctionRadius = 10;

    enum class Entry { Left, Top, Bottom };

    // Throws std::runtime_error when Liberation Sans is not installed: another
    // font would change every text width.
    DiagramCanvas();

    // A wire through the points with an arrow head at the last one.
    void wire(std::initializer_list<QPoint> points);
    void junction(QPoint centre);
    // The sign of the input arriving at the junction from the given side.
    void inputSign(QPoint centre, Entry entry, bool subtracted);
    void branchPoint(QPoint at);
    // A link box with its name centred, optionally with a raised exponent.
    void link(QRect box, const QString &name, const QString &exponent = {});
    // Text whose baseline starts at the given point.
    void text(QPoint baselineStart, const QString &text);

    // Ends the drawing; the canvas takes no more after it.
    QImage finish();

private:
    QImage FImage;
    QPainter FPainter;
    QFont FFont;
    QFont FExponentFont;
};

// Entry points on a junction's circle.
QPoint leftOf(QPoint centre);
QPoint rightOf(QPoint centre);
QPoint topOf(QPoint centre);
QPoint bottomOf(QPoint centre);

} // namespace pictures
