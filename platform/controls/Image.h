#pragma once
// A picture box: draws its picture stretched, centred or at its corner, and
// optionally with the colour of the picture's bottom-left pixel left out.
#include "platform/controls/GraphicControl.h"
#include "platform/pictures/Picture.h"

class TImage : public TGraphicControl {
public:
    explicit TImage(TWinControl *AParent);

    TPicture &Picture() { return FPicture; }
    const TPicture &Picture() const { return FPicture; }

    bool Stretch() const { return FStretch; }
    void SetStretch(bool stretch);
    bool Center() const { return FCenter; }
    void SetCenter(bool center);
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool transparent);

    void Paint(QPainter &Canvas) override;
    // A stretched picture without a transparent colour fills the box.
    bool Opaque() const override { return FStretch && !FTransparent && !FPicture.Empty(); }
    // A picture built into the program decodes again when next painted.
    void PaintingKept() override;
    QAccessible::Role AccessibleRole() const override { return QAccessible::Graphic; }

private:
    TPicture FPicture;
    bool FStretch = false;
    bool FCenter = false;
    bool FTransparent = false;
};
