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
    QPainter painter(this);
    painter.setClipRegion(event->region());
    FOwner.PaintWindow(painter);
    FOwner.PaintControls(painter, event->rect());
}

void ControlHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FOwner.AlignControls();
}
