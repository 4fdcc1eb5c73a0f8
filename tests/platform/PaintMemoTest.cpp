// The paint memo copies a drawing's pixels only where drawing again would
// give the very same ones: same key, same pixels beneath, same place.
#include "PaintMemo.h"
#include <QFont>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class PaintMemoTest : public ::testing::Test {
protected:
    PaintMemoTest() : canvas(120, 40, QImage::Format_ARGB32_Premultiplied) { Ground(QColor(30, 60, 200)); }

    void Ground(const QColor &colour)
    {
        canvas.fill(colour);
        QPainter painter(&canvas);
        painter.fillRect(0, 0, 60, 40, QColor(240, 200, 10)); // two grounds under the text
    }

    // Draws the text as a label does, through the memo; returns whether it drew.
    bool Paint(const QString &text, QPoint at = QPoint(10, 10), const QRect &clip = QRect())
    {
        QPainter painter(&canvas);
        if (!clip.isNull())
            painter.setClipRect(clip);
        painter.translate(at);
        bool drew = false;
        memo.Paint(painter, QRect(0, 0, 90, 20), text, [&] {
            drew = true;
            Draw(painter, text);
        });
        return drew;
    }

    static void Draw(QPainter &painter, const QString &text)
    {
        painter.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
        painter.setPen(Qt::white);
        painter.drawText(QRect(0, 0, 90, 20), Qt::AlignLeft | Qt::AlignTop, text);
    }

    // The canvas as drawing straight onto it gives, from the same ground.
    QImage Drawn(const QString &text, QPoint at = QPoint(10, 10)) const
    {
        QImage expected = ground;
        QPainter painter(&expected);
        painter.translate(at);
        painter.setClipRect(QRect(0, 0, 90, 20));
        Draw(painter, text);
        return expected;
    }

    // The drawing left of x = 50, the ground right of it.
    QImage LeftHalfDrawn(const QString &text) const
    {
        QImage half = Drawn(text);
        QPainter painter(&half);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(50, 0), ground.copy(50, 0, ground.width() - 50, ground.height()));
        return half;
    }

    QImage canvas;
    QImage ground;
    PaintMemo<QString> memo;
};

TEST_F(PaintMemoTest, RepaintOverTheSamePixelsCopiesWhatDrawingGives)
{
    ground = canvas;
    ASSERT_TRUE(Paint(QStringLiteral("Ежик x1")));
    const QImage first = canvas;
    ASSERT_EQ(first, Drawn(QStringLiteral("Ежик x1")));
    ASSERT_NE(first, ground); // the text shows

    canvas = ground;
    EXPECT_FALSE(Paint(QStringLiteral("Ежик x1")));
    EXPECT_EQ(canvas, first);
}

TEST_F(PaintMemoTest, AnythingThatWouldDrawOtherPixelsDrawsAgain)
{
    ground = canvas;
    ASSERT_TRUE(Paint(QStringLiteral("Ежик x1")));

    canvas = ground; // another key: a new caption
    EXPECT_TRUE(Paint(QStringLiteral("Ежик x2")));
    EXPECT_EQ(canvas, Drawn(QStringLiteral("Ежик x2")));

    Ground(QColor(200, 30, 30)); // another ground beneath a transparent text
    ground = canvas;
    EXPECT_TRUE(Paint(QStringLiteral("Ежик x2")));
    EXPECT_EQ(canvas, Drawn(QStringLiteral("Ежик x2")));

    canvas = ground; // another place
    EXPECT_TRUE(Paint(QStringLiteral("Ежик x2"), QPoint(11, 10)));
    EXPECT_EQ(canvas, Drawn(QStringLiteral("Ежик x2"), QPoint(11, 10)));

    canvas = ground; // and the same again: remembered
    EXPECT_FALSE(Paint(QStringLiteral("Ежик x2"), QPoint(11, 10)));
    EXPECT_EQ(canvas, Drawn(QStringLiteral("Ежик x2"), QPoint(11, 10)));
}

TEST_F(PaintMemoTest, ADrawingThatWasClippedIsNotRemembered)
{
    ground = canvas;
    // Half of the text painted, the rest left as it was (here: the ground).
    ASSERT_TRUE(Paint(QStringLiteral("Ежик x1"), QPoint(10, 10), QRect(0, 0, 50, 40)));
    EXPECT_EQ(canvas, LeftHalfDrawn(QStringLiteral("Ежик x1")));

    // All of it over the same ground must not come out half drawn.
    canvas = ground;
    EXPECT_TRUE(Paint(QStringLiteral("Ежик x1")));
    EXPECT_EQ(canvas, Drawn(QStringLiteral("Ежик x1")));
}

TEST_F(PaintMemoTest, AClippedRepaintCopiesOnlyWithinTheClip)
{
    ground = canvas;
    ASSERT_TRUE(Paint(QStringLiteral("Ежик x1")));
    canvas = ground;
    EXPECT_FALSE(Paint(QStringLiteral("Ежик x1"), QPoint(10, 10), QRect(0, 0, 50, 40)));
    EXPECT_EQ(canvas, LeftHalfDrawn(QStringLiteral("Ежик x1")));
}

} // namespace
