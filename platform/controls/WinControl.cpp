/*
 * Ties a control to its QWidget: changes of bounds, visibility, font and name are passed on to the
 * handle, and painting comes back through PaintWindow and then the children without a window.
 * FControls, in creation order, drives painting, tab order, alignment and destruction alike.
 * Repaint requests go to the ControlHost when the client area is one, otherwise to the plain
 * widget. The handle is held by a QPointer, which turns null if the widget is destroyed elsewhere.
 */
#include "platform/controls/WinControl.h"
#include "platform/controls/ControlHost.h"
#include "platform/controls/GraphicControl.h"
#include <QPainter>
#include <algorithm>

TWinControl::TWinControl(TWinControl *AParent, QWidget *handle) : TControl(AParent), FHandle(handle)
{
    if (AParent) {
        FHandle->setParent(AParent->ClientWidget());
        // Next in the tab sequence after the windowed controls made before it;
        // counted here, since the base's constructor cannot tell it is windowed.
        const auto &siblings = AParent->Controls();
        // The last entry is the new control itself and is left out: after two windowed controls
        // and one without a window, the order is 2.
        FTabOrder = static_cast<int>(std::count_if(siblings.begin(), siblings.end() - 1, [](TControl *c) {
            return dynamic_cast<TWinControl *>(c) != nullptr;
        }));
    }
    FHandle->setAutoFillBackground(false);
    TWinControl::FontChanged();
}

TWinControl::~TWinControl()
{
    // Children go first, newest first, while this window still exists.
    while (!FControls.empty())
        delete FControls.back();
    // Null if the widget has already gone, and deleting null does nothing.
    delete FHandle.data();
}

void TWinControl::InsertControl(TControl *control)
{
    // Appending keeps creation order, on which PaintControls relies for what lies on top.
    FControls.push_back(control);
}

void TWinControl::RemoveControl(TControl *control)
{
    std::erase(FControls, control);
    // Cleared so that the control does not keep pointing at a parent that no longer lists it.
    control->FParent = nullptr;
}

void TWinControl::SetTabOrder(int order)
{
    // Siblings are not renumbered, so two may share an order; TabSequence settles such ties.
    FTabOrder = order;
}

void TWinControl::SetTabStop(bool stop)
{
    FTabStop = stop;
    // StrongFocus takes focus by Tab and by click, so switching the stop off ends both.
    FHandle->setFocusPolicy(stop ? Qt::StrongFocus : Qt::NoFocus);
}

std::vector<TWinControl *> TWinControl::TabSequence() const
{
    std::vector<TWinControl *> children;
    for (TControl *c : FControls)
        if (auto *win = dynamic_cast<TWinControl *>(c))
            children.push_back(win);
    // Stable, so controls of equal order stay in creation order.
    std::stable_sort(children.begin(), children.end(),
                     [](TWinControl *a, TWinControl *b) { return a->TabOrder() < b->TabOrder(); });
    std::vector<TWinControl *> sequence;
    for (TWinControl *child : children) {
        // Each child is followed at once by all below it: with A at 1 and B at 0 holding C, the
        // result is B, C, A. Controls that are no tab stop are listed too.
        sequence.push_back(child);
        const auto inner = child->TabSequence();
        sequence.insert(sequence.end(), inner.begin(), inner.end());
    }
    return sequence;
}

ControlHost *TWinControl::FaceHost() const
{
    // Null when the client area is some other kind of widget; callers test for that.
    return qobject_cast<ControlHost *>(ClientWidget());
}

void TWinControl::Invalidate()
{
    // A container's face is its host's to repaint (and to keep); other
    // controls are their window.
    if (ControlHost *host = FaceHost())
        host->FaceChanged(host->rect());
    else if (FHandle)
        FHandle->update();
}

void TWinControl::FaceChanged(const QRect &rect)
{
    if (ControlHost *host = FaceHost())
        host->FaceChanged(rect);
    else if (QWidget *client = ClientWidget())
        client->update(rect);
}

void TWinControl::SetKeepsFace(bool keep)
{
    // Without a host there is nothing to keep the face in, and the call has no effect.
    if (ControlHost *host = FaceHost())
        host->SetKeepsFace(keep);
}

QRegion TWinControl::FaceLeftBare(const QRect &face) const
{
    QRegion bare(face);
    for (TControl *c : FControls) {
        // Null for a child that is not a graphic control; such a child spares nothing.
        const TGraphicControl *graphic = c->AsGraphic();
        if (graphic && graphic->Visible() && graphic->Opaque())
            bare -= graphic->BoundsRect();
        if (bare.isEmpty())
            break;
    }
    return bare;
}

void TWinControl::PaintWindow(QPainter &painter)
{
    const QRegion bare = FaceLeftBare(ClientWidget()->rect());
    if (bare.isEmpty())
        return;
    const QColor colour = Color().ToQColor();
    for (const QRect &part : bare)
        painter.fillRect(part, colour);
}

void TWinControl::PaintControls(QPainter &painter, const QRect &dirty)
{
    // A control whose part of `dirty` the opaque ones painted after it hide
    // is left out: the pixels are the same, and a kept face's background
    // need not be decoded again for a caption that changed on a shape.
    std::vector<TGraphicControl *> shown;
    QRegion hidden;
    // From the topmost down, so that `hidden` holds just the opaque areas painted later than the
    // control being looked at.
    for (auto c = FControls.rbegin(); c != FControls.rend(); ++c) {
        TGraphicControl *graphic = (*c)->AsGraphic();
        if (!graphic || !graphic->Visible())
            continue;
        // Only the part inside `dirty` counts: a control covered there is skipped even if it shows
        // elsewhere.
        const QRect part = graphic->BoundsRect() & dirty;
        if (part.isEmpty() || (QRegion(part) - hidden).isEmpty())
            continue;
        shown.push_back(graphic);
        if (graphic->Opaque())
            hidden += part;
    }
    // Collected topmost first, so walking backwards paints in creation order again.
    for (auto g = shown.rbegin(); g != shown.rend(); ++g) {
        TGraphicControl *graphic = *g;
        // Each control paints with its own top left corner as 0,0; restoring keeps its move, clip
        // and pen from reaching the next one.
        painter.save();
        painter.translate(graphic->BoundsRect().topLeft());
        // Intersected rather than replaced, so a clip already on the painter still holds.
        painter.setClipRect(QRect(QPoint(0, 0), graphic->BoundsRect().size()), Qt::IntersectClip);
        graphic->Paint(painter);
        painter.restore();
    }
}

void TWinControl::AlignControls()
{
    const QSize area = ClientWidget()->size();
    for (TControl *c : FControls)
        if (c->Align() == TAlign::alClient)
            c->SetBounds(0, 0, area.width(), area.height());
}

void TWinControl::BoundsChanged()
{
    // With no parent the handle is a top-level window, and its geometry is not set from here.
    if (Parent())
        FHandle->setGeometry(BoundsRect());
}

void TWinControl::VisibleChanged()
{
    if (Parent())
        FHandle->setVisible(Visible());
}

void TWinControl::EnabledChanged()
{
    FHandle->setEnabled(Enabled());
}

void TWinControl::FontChanged()
{
    FHandle->setFont(Font().ToQFont());
    // The font colour holds while enabled; disabled text keeps the style's grey.
    QPalette palette = FHandle->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
            palette.setColor(group, role, Font().Color.ToQColor());
    FHandle->setPalette(palette);
    ApplyFontToChildren();
}

void TWinControl::ApplyFontToChildren()
{
    for (TControl *c : FControls)
        c->ParentFontChanged();
}

void TWinControl::NameChanged()
{
    FHandle->setObjectName(Name());
    UpdateAccessibleName();
}

void TWinControl::CaptionChanged()
{
    UpdateAccessibleName();
}

void TWinControl::UpdateAccessibleName()
{
    // The caption is preferred; the name stands in while it is empty, so both changes lead here.
    FHandle->setAccessibleName(Caption().isEmpty() ? Name() : Caption());
}
