#include "Label.h"
#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(TWinControl *AParent) : TGraphicControl(AParent)
{
    AdjustSize();
}

void TLabel::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    Invalidate();
}

void TLabel::AdjustSize()
{
    const QFontMetrics metrics(Font().ToQFont());
    SetSize(metrics.horizontalAdvance(Caption()), metrics.height());
}

void TLabel::Paint(QPainter &Canvas)
{
    if (!FTransparent)
        Canvas.fillRect(0, 0, Width(), Height(), Color().ToQColor());
    const QFont font = Font().ToQFont();
    Canvas.setFont(font);
    Canvas.setPen(Font().Color.ToQColor());
    Canvas.drawText(0, QFontMetrics(font).ascent(), Caption());
}
