#include "platform/controls/ControlHost.h"
#include "platform/controls/ControlAccessible.h"
#include "platform/controls/GraphicControl.h"
#include "platform/controls/WinControl.h"
#include <QPaintEvent>
#include <QPainter>

ControlHost::ControlHost(TWinControl &owner, QWidget *parent) : QWidget(parent), FOwner(owner)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    ControlHostAccessible::Install();
}

void ControlHost::SetKeepsFace(bool keep)
{
    if (keep && !FKeptFace)
        FKeptFace.emplace();
    else if (!keep)
        FKeptFace.reset();
    update();
}

void ControlHost::FaceChanged(const QRect &rect)
{
    if (FKeptFace)
        FKeptFace->Invalidate(rect);
    update(rect);
}

void ControlHost::UpdateKeptFace()
{
    if (!FKeptFace)
        return;
    FKeptFace->Update(size(), devicePixelRatioF(),
                      [this](QPainter &painter, const QRect &dirty) { PaintFace(painter, dirty); });
    for (TControl *control : FOwner.Controls())
        if (TGraphicControl *graphic = control->AsGraphic())
            graphic->PaintingKept();
}

void ControlHost::PaintFace(QPainter &painter, const QRect &dirty)
{
    FOwner.PaintWindow(painter);
    FOwner.PaintControls(painter, dirty);
}

void ControlHost::paintEvent(QPaintEvent *event)
{
    UpdateKeptFace();
    QPainter painter(this);
    const auto paint = [&](const QRect &dirty) {
        if (FKeptFace)
            FKeptFace->CopyTo(painter);
        else
            PaintFace(painter, dirty);
    };
    // The region is the face less the children with windows of their own.
    // Clipped to it whole, Qt clips fills and glyphs span by span and blends
    // pictures through its thread pool; one rectangle of it at a time they
    // take the direct blits, several times cheaper. The first paint at a new
    // size is the exception: it writes the window's fresh buffer, whose page
    // faults the thread pool takes in parallel. Every pixel gets the same
    // drawing in the same order either way; a kept face is copied by the
    // same rule.
    if (size() != FPaintedSize) {
        FPaintedSize = size();
        painter.setClipRegion(event->region());
        paint(event->rect());
        return;
    }
    for (const QRect &part : event->region()) {
        painter.setClipRect(part);
        paint(part);
    }
}

void ControlHost::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    FOwner.AlignControls();
}
