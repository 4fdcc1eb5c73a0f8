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
    FFont = Font().ToQFont();
    const QFontMetrics metrics(FFont);
    // Laid out once per caption and font, not at every paint.
    FText = QStaticText(Caption());
    FText.setTextFormat(Qt::PlainText);
    FText.setPerformanceHint(QStaticText::AggressiveCaching);
    FText.prepare(QTransform(), FFont);
    SetSize(metrics.horizontalAdvance(Caption()), metrics.height());
}

void TLabel::Paint(QPainter &Canvas)
{
    const QRect face(0, 0, Width(), Height());
    const QColor fill = Color().ToQColor();
    const QColor ink = Font().Color.ToQColor();
    FPainted.Paint(Canvas, face, PaintKey(FText.text(), FFont, ink.rgba(), fill.rgba(), FTransparent, face.size()),
                   [&] {
                       if (!FTransparent)
                           Canvas.fillRect(face, fill);
                       Canvas.setFont(FFont);
                       Canvas.setPen(ink);
                       Canvas.drawStaticText(0, 0, FText);
                   });
}
