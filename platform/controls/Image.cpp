/*
 * Holds a picture and paints it into the control's box through DrawPicture; changing the picture
 * or a drawing flag invalidates the control, so the next paint shows it.
 */
#include "platform/controls/Image.h"
#include "platform/pictures/DrawPicture.h"

TImage::TImage(TWinControl *AParent) : TGraphicControl(AParent)
{
    FPicture.OnChange = [this] { Invalidate(); };
}

void TImage::SetStretch(bool stretch)
{
    FStretch = stretch;
    Invalidate();
}

void TImage::SetCenter(bool center)
{
    FCenter = center;
    Invalidate();
}

void TImage::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    Invalidate();
}

void TImage::Paint(QPainter &Canvas)
{
    DrawPicture(Canvas, QRect(0, 0, Width(), Height()), FPicture, FStretch, FCenter, FTransparent);
}

void TImage::PaintingKept()
{
    // There may be no graphic to release.
    if (FPicture.Graphic())
        FPicture.Graphic()->ReleaseDecoded();
}
