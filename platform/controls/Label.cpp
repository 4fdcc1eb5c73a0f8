/*
 * Measures and paints a label from a cached font and laid-out text. Caption and font changes reach
 * SizeChanged, which measures at once under a visible host and otherwise marks the size pending
 * for ResolveSize.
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
    // Cleared before SetSize, so that a size read on the way cannot start the measuring again.
    FSizePending = false;
    FFont = Font().ToQFont();
    const QFontMetrics metrics(FFont);
    // Laid out once per caption and font, not at every paint.
    FText = QStaticText(Caption());
    FText.setTextFormat(Qt::PlainText);
    FText.setPerformanceHint(QStaticText::AggressiveCaching);
    // Laid out with the font that Paint sets; a different one there would make Qt lay it out
    // again.
    FText.prepare(QTransform(), FFont);
    SetSize(metrics.horizontalAdvance(Caption()), metrics.height());
}

void TLabel::Paint(QPainter &Canvas)
{
    if (!FTransparent)
        Canvas.fillRect(0, 0, Width(), Height(), Color().ToQColor());
    Canvas.setFont(FFont);
    Canvas.setPen(Font().Color.ToQColor());
    Canvas.drawStaticText(0, 0, FText);
}
