#pragma once
// The common part of every control: place and size in the parent's client
// area, visibility, enabled state, caption, font and colour.
#include "platform/base/Colors.h"
#include "platform/base/Font.h"
#include "platform/base/Object.h"
#include <QRect>
#include <QString>
#include <optional>

class TGraphicControl;
class TWinControl;

enum class TAlign { alNone, alClient };

class TControl : public TObject {
public:
    // A control joins its parent's list of children, which owns it from then on.
    explicit TControl(TWinControl *AParent);
    ~TControl() override;

    TWinControl *Parent() const { return FParent; }

    QString Name() const { return FName; }
    void SetName(const QString &name);

    int Left() const { return FBounds.left(); }
    int Top() const { return FBounds.top(); }
    int Width() const { return BoundsRect().width(); }
    int Height() const { return BoundsRect().height(); }
    QRect BoundsRect() const
    {
        ResolveSize();
        return FBounds;
    }
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight);

    TAlign Align() const { return FAlign; }
    void SetAlign(TAlign align);

    bool Visible() const { return FVisible; }
    void SetVisible(bool visible);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool enabled);

    const QString &Caption() const { return FCaption; }
    void SetCaption(const QString &caption);

    // Without a font of its own a control uses its parent's.
    const TFont &Font() const;
    void SetFont(const TFont &font);

    TColor Color() const { return FColor; }
    void SetColor(TColor color);

    // Repaints the control's rectangle.
    virtual void Invalidate();

    // The control as one its parent paints; null for a control with a window.
    virtual TGraphicControl *AsGraphic() { return nullptr; }

protected:
    // Hooks for the kinds of control; each runs after the value has changed.
    virtual void BoundsChanged() {}
    virtual void VisibleChanged() {}
    virtual void EnabledChanged() {}
    virtual void CaptionChanged() {}
    virtual void FontChanged() {}
    virtual void NameChanged() {}

    // Sets the size without touching the place; labels size themselves by it.
    void SetSize(int AWidth, int AHeight);
    // A kind whose size follows its content may work it out when the size is
    // first read rather than at each change; this brings it up to date.
    virtual void ResolveSize() const {}

private:
    friend class TWinControl;
    void ParentFontChanged();

    TWinControl *FParent;
    QString FName;
    QRect FBounds;
    TAlign FAlign = TAlign::alNone;
    bool FVisible = true;
    bool FEnabled = true;
    QString FCaption;
    std::optional<TFont> FFont;
    TColor FColor = clBtnFace;
};
