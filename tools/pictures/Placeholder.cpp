#include "tools/pictures/Placeholder.h"

#include <QPainter>
#include <QPainterPath>

namespace pictures {

namespace {
constexpr int Width = 177;
constexpr int Height = 116;
const QColor Ink(112, 112, 112);

// Corners of the circuit's loop of wire.
constexpr int Left = 26, Right = 150, Top = 26, Bottom = 90;
} // namespace

QImage DrawPlaceholder()
{
    QImage image(Width, Height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(0.5, 0.5); // integer coordinates on pixel centres keep 1-pixel wires sharp
    p.setPen(QPen(Ink, 1));
    p.setBrush(Qt::NoBrush);

    // Battery on the left wire: a long and a short plate.
    const int cellTop = 53, cellBottom = 59;
    p.drawLine(Left, Top, Left, cellTop);
    p.drawLine(Left, cellBottom, Left, Bottom);
    p.drawLine(Left - 10, cellTop, Left + 10, cellTop);
    p.setPen(QPen(Ink, 2));
    p.drawLine(Left - 5, cellBottom, Left + 5, cellBottom);
    p.setPen(QPen(Ink, 1));
    // Polarity marks beside the plates.
    p.drawLine(Left + 13, cellTop - 5, Left + 17, cellTop - 5);
    p.drawLine(Left + 15, cellTop - 7, Left + 15, cellTop - 3);
    p.drawLine(Left + 13, cellBottom + 5, Left + 17, cellBottom + 5);

    // Resistor on the top wire.
    const int resistorLeft = 66, resistorRight = 102;
    p.drawLine(Left, Top, resistorLeft, Top);
    p.drawRect(resistorLeft, Top - 5, resistorRight - resistorLeft, 10);
    p.drawLine(resistorRight, Top, Right, Top);

    // Lamp on the right wire: a circle with a cross.
    const int lampY = 58, lampR = 10;
    p.drawLine(Right, Top, Right, lampY - lampR);
    p.drawLine(Right, lampY + lampR, Right, Bottom);
    p.drawEllipse(QPoint(Right, lampY), lampR, lampR);
    const double d = lampR * 0.7071;
    p.drawLine(QPointF(Right - d, lampY - d), QPointF(Right + d, lampY + d));
    p.drawLine(QPointF(Right - d, lampY + d), QPointF(Right + d, lampY - d));

    // Open switch on the bottom wire.
    const int contactLeft = 78, contactRight = 104;
    p.drawLine(Left, Bottom, contactLeft, Bottom);
    p.drawLine(contactRight, Bottom, Right, Bottom);
    p.drawLine(contactLeft, Bottom, contactRight - 2, Bottom - 11);
    p.setBrush(Ink);
    p.drawEllipse(QPoint(contactLeft, Bottom), 2, 2);
    p.drawEllipse(QPoint(contactRight, Bottom), 2, 2);
    return image;
}

} // namespace pictures
