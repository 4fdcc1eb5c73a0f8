#include "DiagramCanvas.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QPolygonF>
#include <QVector2D>
#include <stdexcept>
#include <vector>

namespace pictures {

namespace {
const QColor kInk(0, 0, 0);
constexpr double kArrowLength = 8;
constexpr double kArrowHalfWidth = 3;
constexpr int kTextPixels = 12;
constexpr int kExponentPixels = 9;
const QString kFontFamily = QStringLiteral("Liberation Sans");

QFont diagramFont(int pixels)
{
    QFont font(kFontFamily);
    font.setPixelSize(pixels);
    font.setStyleStrategy(QFont::NoFontMerging);
    if (QFontInfo(font).family() != kFontFamily)
        throw std::runtime_error("the font Liberation Sans is not installed");
    return font;
}
} // namespace

QPoint leftOf(QPoint c) { return c - QPoint(DiagramCanvas::kJunctionRadius, 0); }
QPoint rightOf(QPoint c) { return c + QPoint(DiagramCanvas::kJunctionRadius, 0); }
QPoint topOf(QPoint c) { return c - QPoint(0, DiagramCanvas::kJunctionRadius); }
QPoint bottomOf(QPoint c) { return c + QPoint(0, DiagramCanvas::kJunctionRadius); }

DiagramCanvas::DiagramCanvas()
    : FImage(kWidth, kHeight, QImage::Format_RGB32),
      FFont(diagramFont(kTextPixels)),
      FExponentFont(diagramFont(kExponentPixels))
{
    FImage.fill(Qt::white);
    FPainter.begin(&FImage);
    FPainter.setRenderHint(QPainter::Antialiasing);
    FPainter.setRenderHint(QPainter::TextAntialiasing);
    // Integer coordinates on pixel centres: 1-pixel wires stay sharp.
    FPainter.translate(0.5, 0.5);
    FPainter.setPen(QPen(kInk, 1));
    FPainter.setFont(FFont);
}

void DiagramCanvas::wire(std::initializer_list<QPoint> points)
{
    const std::vector<QPoint> path(points);
    if (path.size() < 2)
        throw std::invalid_argument("a wire needs two points");
    const QPointF tip = path.back();
    const QPointF before = path[path.size() - 2];
    const QVector2D direction = QVector2D(tip - before).normalized();
    const QPointF back = tip - (direction * kArrowLength).toPointF();
    const QPointF side = QPointF(-direction.y(), direction.x()) * kArrowHalfWidth;

    for (std::size_t i = 0; i + 2 < path.size(); ++i)
        FPainter.drawLine(path[i], path[i + 1]);
    FPainter.drawLine(before, back); // stop at the head so its point stays sharp

    FPainter.setPen(Qt::NoPen);
    FPainter.setBrush(kInk);
    FPainter.drawPolygon(QPolygonF({tip, back + side, back - side}));
    FPainter.setPen(QPen(kInk, 1));
    FPainter.setBrush(Qt::NoBrush);
}

void DiagramCanvas::junction(QPoint centre)
{
    const double r = kJunctionRadius;
    const double d = r * 0.7071;
    FPainter.drawEllipse(QPointF(centre), r, r);
    FPainter.drawLine(QPointF(centre) + QPointF(-d, -d), QPointF(centre) + QPointF(d, d));
    FPainter.drawLine(QPointF(centre) + QPointF(-d, d), QPointF(centre) + QPointF(d, -d));
}

void DiagramCanvas::inputSign(QPoint centre, Entry entry, bool subtracted)
{
    const QString sign = subtracted ? QStringLiteral("\u2212") : QStringLiteral("+");
    const int width = QFontMetrics(FFont).horizontalAdvance(sign);
    // Each sign stands just counter-clockwise of its arrow, clear of the wire.
    QPoint at;
    switch (entry) {
    case Entry::Left:
        at = QPoint(centre.x() - kJunctionRadius - 2 - width, centre.y() - 4);
        break;
    case Entry::Top:
        at = QPoint(centre.x() - 3 - width, centre.y() - kJunctionRadius - 2);
        break;
    case Entry::Bottom:
        at = QPoint(centre.x() - 3 - width, centre.y() + kJunctionRadius + 11);
        break;
    }
    text(at, sign);
}

void DiagramCanvas::branchPoint(QPoint at)
{
    FPainter.setBrush(kInk);
    FPainter.drawEllipse(QPointF(at), 2.5, 2.5);
    FPainter.setBrush(Qt::NoBrush);
}

void DiagramCanvas::link(QRect box, const QString &name, const QString &exponent)
{
    FPainter.drawRect(box);
    const QFontMetrics nameMetrics(FFont);
    const QFontMetrics exponentMetrics(FExponentFont);
    const int nameWidth = nameMetrics.horizontalAdvance(name);
    const int exponentWidth = exponent.isEmpty() ? 0 : exponentMetrics.horizontalAdvance(exponent);
    const int left = box.left() + (box.width() - nameWidth - exponentWidth) / 2;
    const int baseline = box.top() + (box.height() + nameMetrics.capHeight()) / 2;
    text(QPoint(left, baseline), name);
    if (!exponent.isEmpty()) {
        FPainter.setFont(FExponentFont);
        FPainter.drawText(QPoint(left + nameWidth, baseline - nameMetrics.capHeight() / 2), exponent);
        FPainter.setFont(FFont);
    }
}

void DiagramCanvas::text(QPoint baselineStart, const QString &value)
{
    // Text is placed on whole pixels, not shifted by the half-pixel wire offset.
    FPainter.drawText(QPointF(baselineStart) - QPointF(0.5, 0.5), value);
}

QImage DiagramCanvas::finish()
{
    FPainter.end();
    return FImage;
}

} // namespace pictures
