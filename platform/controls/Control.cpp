/*
 * Setters store the new value before running a hook, so an override reads the new state.
 * Repainting and layout are asked of the parent; without one, a control just keeps its values.
 */
#include "platform/controls/Control.h"
#include "platform/controls/WinControl.h"

TControl::TControl(TWinControl *AParent) : FParent(AParent)
{
    // Only the TControl part exists yet, so a virtual call from the parent would reach the base
    // version.
    if (FParent)
        FParent->InsertControl(this);
}

TControl::~TControl()
{
    if (FParent)
        FParent->RemoveControl(this);
}

void TControl::SetName(const QString &name)
{
    FName = name;
    NameChanged();
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight)
{
    const QRect bounds(ALeft, ATop, AWidth, AHeight);
    if (bounds == FBounds)
        return;
    // Repaints the old rectangle, then the new one below: a 20-wide control moved from 0 to 50
    // uncovers columns 0-19 and covers 50-69.
    Invalidate();
    FBounds = bounds;
    BoundsChanged();
    Invalidate();
    if (FParent)
        FParent->ChildBoundsChanged();
}

void TControl::SetSize(int AWidth, int AHeight)
{
    // Left() and Top() read the stored place without calling ResolveSize().
    SetBounds(Left(), Top(), AWidth, AHeight);
}

void TControl::SetAlign(TAlign align)
{
    FAlign = align;
    if (FParent)
        FParent->AlignControls();
}

void TControl::SetVisible(bool visible)
{
    if (visible == FVisible)
        return;
    FVisible = visible;
    VisibleChanged();
    // A control without a window shows on its parent's face. A window that
    // shows or hides keeps its own face, which the window system brings back:
    // the kept face composed ahead is what the first paint copies.
    if (AsGraphic())
        Invalidate();
    if (FParent)
        FParent->ChildBoundsChanged();
}

void TControl::SetEnabled(bool enabled)
{
    if (enabled == FEnabled)
        return;
    FEnabled = enabled;
    EnabledChanged();
    Invalidate();
}

void TControl::SetCaption(const QString &caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    CaptionChanged();
    Invalidate();
}

const TFont &TControl::Font() const
{
    // Static, since a reference to it is returned when no control up the parent chain has a font.
    static const TFont defaultFont;
    if (FFont)
        return *FFont;
    return FParent ? FParent->Font() : defaultFont;
}

void TControl::SetFont(const TFont &font)
{
    FFont = font;
    FontChanged();
    Invalidate();
}

void TControl::ParentFontChanged()
{
    // A font of its own shields the control from the parent's changes.
    if (FFont)
        return;
    FontChanged();
    Invalidate();
}

void TControl::SetColor(TColor color)
{
    FColor = color;
    Invalidate();
}

void TControl::Invalidate()
{
    if (FParent)
        FParent->FaceChanged(FBounds);
}
