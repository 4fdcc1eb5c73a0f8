#include "Placeholder.h"

#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {
constexpr int kWidth = 177;
constexpr int kHeight = 116;
const QColor kInk(112, 112, 112);

// Corners of the circuit's loop of wire.
constexpr int kLeft = 26, kRight = 150, kTop = 26, kBottom = 90;
} // namespace

QImage drawPlaceholder()
{
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0.5, 0.5); // integer coordinates on pixel centres keep 1-pixel wires sharp
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);

    // Battery on the left wire: a long and a short plate.
    const int cellTop = 53, cellBottom = 59;
    p.drawLine(kLeft, kTop, kLeft, cellTop);
    p.drawLine(kLeft, cellBottom, kLeft, kBottom);
    p.drawLine(kLeft - 10, cellTop, kLeft + 10, cellTop);
    p.setPen(QPen(kInk, 2));
    p.drawLine(kLeft - 5, cellBottom, kLeft + 5, cellBottom);
    p.setPen(QPen(kInk, 1));
    // Polarity marks beside the plates.
    p.drawLine(kLeft + 13, cellTop - 5, kLeft + 17, cellTop - 5);
    p.drawLine(kLeft + 15, cellTop - 7, kLeft + 15, cellTop - 3);
    p.drawLine(kLeft + 13, cellBottom + 5, kLeft + 17, cellBottom + 5);

    // Resistor on the top wire.
    const int resistorLeft = 66, resistorRight = 102;
    p.drawLine(kLeft, kTop, resistorLeft, kTop);
    p.drawRect(resistorLeft, kTop - 5, resistorRight - resistorLeft, 10);
    p.drawLine(resistorRight, kTop, kRight, kTop);

    // Lamp on the right wire: a circle with a cross.
    const int lampY = 58, lampR = 10;
    p.drawLine(kRight, kTop, kRight, lampY - lampR);
    p.drawLine(kRight, lampY + lampR, kRight, kBottom);
    p.drawEllipse(QPoint(kRight, lampY), lampR, lampR);
    const double d = lampR * 0.7071;
    p.drawLine(QPointF(kRight - d, lampY - d), QPointF(kRight + d, lampY + d));
    p.drawLine(QPointF(kRight - d, lampY + d), QPointF(kRight + d, lampY - d));

    // Open switch on the bottom wire.
    const int contactLeft = 78, contactRight = 104;
    p.drawLine(kLeft, kBottom, contactLeft, kBottom);
    p.drawLine(contactRight, kBottom, kRight, kBottom);
    p.drawLine(contactLeft, kBottom, contactRight - 2, kBottom - 11);
    p.setBrush(kInk);
    p.drawEllipse(QPoint(contactLeft, kBottom), 2, 2);
    p.drawEllipse(QPoint(contactRight, kBottom), 2, 2);
    return image;
}

} // namespace pictures
