/*
 * Paints wires, arrow heads, junctions, link boxes and labels on one white image through a single
 * painter. The constructor opens the painter and sets the state the drawing methods rely on: the
 * half-pixel shift, a one-pixel ink pen, no brush and the name font. A method that changes pen,
 * brush or font puts it back before it returns. Signal and JunctionInput are built from Wire and
 * Text, and Finish closes the painter, so it comes last.
 */
#include "tools/pictures/DiagramCanvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPolygonF>
#include <QVector2D>
#include <stdexcept>
#include <vector>

namespace pictures {

namespace {
const QColor Ink(0, 0, 0);
constexpr double ArrowLength = 8;
constexpr double ArrowHalfWidth = 3;
constexpr int TextPixels = 12;
constexpr int ExponentPixels = 9;
const QString FontFamily = QStringLiteral("Liberation Sans");

QFont DiagramFont(int pixels)
{
    QFont font(FontFamily);
    font.setPixelSize(pixels);
    // Without merging, a glyph the font lacks is not borrowed from another family with other
    // widths.
    font.setStyleStrategy(QFont::NoFontMerging);
    // QFont keeps the requested family name even when another font is substituted; QFontInfo
    // reports the one really matched.
    if (QFontInfo(font).family() != FontFamily)
        throw std::runtime_error("the font Liberation Sans is not installed");
    return font;
}
} // namespace

// y grows downwards, so the top point has the smaller y. For a centre at (110, 80) the left point
// is (100, 80).
QPoint LeftOf(QPoint c) { return c - QPoint(DiagramCanvas::JunctionRadius, 0); }
QPoint RightOf(QPoint c) { return c + QPoint(DiagramCanvas::JunctionRadius, 0); }
QPoint TopOf(QPoint c) { return c - QPoint(0, DiagramCanvas::JunctionRadius); }
QPoint BottomOf(QPoint c) { return c + QPoint(0, DiagramCanvas::JunctionRadius); }

DiagramCanvas::DiagramCanvas()
    : FImage(Width, Height, QImage::Format_RGB32),
      FFont(DiagramFont(TextPixels)),
      FExponentFont(DiagramFont(ExponentPixels))
{
    FImage.fill(Qt::white);
    FPainter.begin(&FImage);
    FPainter.setRenderHint(QPainter::Antialiasing);
    FPainter.setRenderHint(QPainter::TextAntialiasing);
    // Integer coordinates on pixel centres: 1-pixel wires stay sharp.
    FPainter.translate(0.5, 0.5);
    FPainter.setPen(QPen(Ink, 1));
    FPainter.setFont(FFont);
}

void DiagramCanvas::Signal(std::initializer_list<QPoint> points, QPoint nameAt, const QString &name)
{
    Wire(points);
    Text(nameAt, name);
}

// The last point of the wire is added here, so one point in from is enough. The circle itself is
// left to Junction.
void DiagramCanvas::JunctionInput(QPoint centre, Entry entry, std::initializer_list<QPoint> from, QPoint nameAt,
                                  const QString &name, bool subtracted)
{
    std::vector<QPoint> path(from);
    switch (entry) {
    case Entry::Left:
        path.push_back(LeftOf(centre));
        break;
    case Entry::Top:
        path.push_back(TopOf(centre));
        break;
    case Entry::Bottom:
        path.push_back(BottomOf(centre));
        break;
    }
    Wire(path);
    Text(nameAt, name);
    InputSign(centre, entry, subtracted);
}

// For a last leg from (8, 80) to (100, 80) the direction is (1, 0), so the head is the triangle
// (100, 80), (92, 83), (92, 77).
void DiagramCanvas::Wire(const std::vector<QPoint> &path)
{
    // Also keeps size() - 2 below from wrapping round, as it is unsigned.
    if (path.size() < 2)
        throw std::invalid_argument("a wire needs two points");
    const QPointF tip = path.back();
    const QPointF before = path[path.size() - 2];
    const QVector2D direction = QVector2D(tip - before).normalized();
    const QPointF back = tip - (direction * ArrowLength).toPointF();
    const QPointF side = QPointF(-direction.y(), direction.x()) * ArrowHalfWidth;

    // Draws every leg but the last; a path of two points skips this loop.
    for (std::size_t i = 0; i + 2 < path.size(); ++i)
        FPainter.drawLine(path[i], path[i + 1]);
    FPainter.drawLine(before, back); // stop at the head so its point stays sharp

    // With a pen the outline would widen the head beyond its computed corners.
    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(Ink);
    FPainter.drawPolygon(QPolygonF({tip, back + side, back - side}));
    FPainter.setPen(QPen(Ink, 1));
    FPainter.setBrush(Qt::NoBrush);
}

void DiagramCanvas::Junction(QPoint centre)
{
    const double r = JunctionRadius;
    // 0.7071 is about 1/sqrt(2), so the ends of the cross lie on the circle.
    const double d = r * 0.7071;
    FPainter.drawEllipse(QPointF(centre), r, r);
    FPainter.drawLine(QPointF(centre) + QPointF(-d, -d), QPointF(centre) + QPointF(d, d));
    FPainter.drawLine(QPointF(centre) + QPointF(-d, d), QPointF(centre) + QPointF(d, -d));
}

// The text starts at its left end, so the measured width is subtracted to make the sign end a
// fixed gap from the circle or wire.
void DiagramCanvas::InputSign(QPoint centre, Entry entry, bool subtracted)
{
    const QString sign = subtracted ? QStringLiteral("\u2212") : QStringLiteral("+");
    const int width = QFontMetrics(FFont).horizontalAdvance(sign);
    // Each sign stands just counter-clockwise of its arrow, clear of the wire.
    QPoint at;
    switch (entry) {
    case Entry::Left:
        at = QPoint(centre.x() - JunctionRadius - 2 - width, centre.y() - 4);
        break;
    case Entry::Top:
        at = QPoint(centre.x() - 3 - width, centre.y() - JunctionRadius - 2);
        break;
    case Entry::Bottom:
        at = QPoint(centre.x() - 3 - width, centre.y() + JunctionRadius + 11);
        break;
    }
    Text(at, sign);
}

void DiagramCanvas::BranchPoint(QPoint at)
{
    FPainter.setBrush(Ink);
    FPainter.drawEllipse(QPointF(at), 2.5, 2.5);
    FPainter.setBrush(Qt::NoBrush);
}

void DiagramCanvas::Link(QRect box, const QString &name, const QString &exponent)
{
    // The right edge is drawn at left + width, one more than QRect::right(): a box at 110 of width
    // 60 ends at 170, where an outgoing wire should start.
    FPainter.drawRect(box);
    const QFontMetrics nameMetrics(FFont);
    const QFontMetrics exponentMetrics(FExponentFont);
    const int nameWidth = nameMetrics.horizontalAdvance(name);
    const int exponentWidth = exponent.isEmpty() ? 0 : exponentMetrics.horizontalAdvance(exponent);
    // Name and exponent are centred as one piece: in a box at 110 of width 60, widths 20 and 6
    // give left = 110 + 34 / 2 = 127, and the exponent starts at 147.
    const int left = box.left() + (box.width() - nameWidth - exponentWidth) / 2;
    const int baseline = box.top() + (box.height() + nameMetrics.capHeight()) / 2;
    Text(QPoint(left, baseline), name);
    if (!exponent.isEmpty()) {
        FPainter.setFont(FExponentFont);
        FPainter.drawText(QPoint(left + nameWidth, baseline - nameMetrics.capHeight() / 2), exponent);
        FPainter.setFont(FFont);
    }
}

void DiagramCanvas::Text(QPoint baselineStart, const QString &value)
{
    // Text is placed on whole pixels, not shifted by the half-pixel wire offset.
    FPainter.drawText(QPointF(baselineStart) - QPointF(0.5, 0.5), value);
}

QImage DiagramCanvas::Finish()
{
    FPainter.end();
    return FImage;
}

} // namespace pictures
