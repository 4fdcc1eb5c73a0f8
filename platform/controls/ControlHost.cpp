#include "ControlHost.h"
#include "ControlAccessible.h"
#include "WinControl.h"
#include <QPaintEvent>
#include <QPainter>

ControlHost::ControlHost(TWinControl &owner, QWidget *parent) : QWidget(parent), FOwner(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    ControlHostAccessible::Install();
}

void ControlHost::paintEvent(QPaintEvent *event)
{
    // The region is the face less the children with windows of their own.
    // Clipped to it whole, fills and glyphs are clipped span by span and a
    // picture is blended through the thread pool; one rectangle of it at a
    // time they take the direct blits. Every pixel still gets the same
    // drawing in the same order.
    QPainter painter(this);
    for (const QRect &part : event->region()) {
        painter.setClipRect(part);
        FOwner.PaintWindow(painter);
        FOwner.PaintControls(painter, part);
    }
}

void ControlHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FOwner.AlignControls();
}
