#pragma once
// Static text on one line, sized to its text: the left and top edges stay,
// the label grows or shrinks to the right and downwards.
#include "platform/controls/GraphicControl.h"
#include <QFont>

class TLabel : public TGraphicControl {
public:
    explicit TLabel(TWinControl *AParent);

    // Transparent labels draw only their letters; opaque ones fill with Color first.
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);

    void Paint(QPainter &Canvas) override;
    QAccessible::Role AccessibleRole() const override { return QAccessible::StaticText; }

protected:
    void CaptionChanged() override
    {
        SizeChanged();
        TGraphicControl::CaptionChanged();
    }
    void FontChanged() override { SizeChanged(); }
    // A size given by SetBounds stands until the caption or font changes.
    void BoundsChanged() override { FSizePending = false; }
    void ResolveSize() const override;

private:
    // On the screen the label measures its text at once; in a hidden window
    // when its size is first read, which spares a window built ahead of its
    // showing the setting up of its fonts.
    void SizeChanged();
    void AdjustSize();
    bool FTransparent = false;
    bool FSizePending = false;
    // The font painting needs, made when the label measures its text.
    QFont FFont;
};
