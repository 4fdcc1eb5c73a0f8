/*
 * Measures one line of text and paints it. A new caption or font goes through SizeChanged, which
 * measures at once or leaves it to ResolveSize. AdjustSize also caches the font Paint draws with.
 */
#include "platform/controls/Label.h"
#include "platform/controls/WinControl.h"
#include <QFontMetrics>
#include <QPainter>

TLabel::TLabel(TWinControl *AParent) : TGraphicControl(AParent)
{
    SizeChanged();
}

void TLabel::SetTransparent(bool transparent)
{
    FTransparent = transparent;
    Invalidate();
}

void TLabel::SizeChanged()
{
    const QWidget *host = Parent() ? Parent()->ClientWidget() : nullptr;
    if (host && host->isVisible())
        AdjustSize();
    else
        FSizePending = true;
}

void TLabel::ResolveSize() const
{
    // Measuring changes only what the label caches and its size.
    if (FSizePending)
        const_cast<TLabel *>(this)->AdjustSize();
}

void TLabel::AdjustSize()
{
    // Cleared before SetSize, so a ResolveSize reached from there would not measure again.
    FSizePending = false;
    FFont = Font().ToQFont();
    const QFontMetrics metrics(FFont);
    SetSize(metrics.horizontalAdvance(Caption()), metrics.height());
}

void TLabel::Paint(QPainter &Canvas)
{
    if (!FTransparent)
        Canvas.fillRect(0, 0, Width(), Height(), Color().ToQColor());
    Canvas.setFont(FFont);
    Canvas.setPen(Font().Color.ToQColor());
    // The point lies on the baseline: an ascent of 12 puts the line's top at 0.
    Canvas.drawText(QPointF(0, QFontMetricsF(FFont).ascent()), Caption());
}
