// Labels in a hidden window measure their texts when their size is first
// read, or when the window shows: the sizes come out as if measured at once.
#include "platform/application/Application.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/Shape.h"
#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Builds the same label in a form that is never shown and in one already shown, and expects equal
// bounds from both. MakeLabel makes each pair from a row of Cases, so the two differ only in their
// parent. The other tests show the form after its labels are made, and look at a size given by
// hand and at the scroll range. The application object is a fixture member, so it exists before
// any form in a test body and outlives it.
class DeferredLabelSizeTest : public ::testing::Test {
protected:
    TApplication app;
};

struct Case {
    QString caption;
    // Without a value the label keeps the font it starts with, and that font is the one measured.
    std::optional<TFont> font;
};

// The empty caption matters: its label must come out 0 wide but still one line of its font high.
const Case Cases[] = {
    {QStringLiteral("Ворселиум"), std::nullopt},
    {QString(), TFont{QStringLiteral("Times New Roman"), 12, false, clBlue}},
    {QStringLiteral("1 из 5"), std::nullopt},
    {QStringLiteral("Преобразования структурных схем линейных систем"),
     TFont{QStringLiteral("Times New Roman"), 12, true, clBlue}},
    {QStringLiteral("Операция:"), TFont{QStringLiteral("Times New Roman"), 12, false, clBlue}},
    {QStringLiteral("Исходная схема"), TFont{QStringLiteral("MS Sans Serif"), 8, true, clNavy}},
    {QStringLiteral("WWW"), TFont{QStringLiteral("Times New Roman"), 18, false, clBlack}},
};

// Caption and font set in either order, or the caption set twice.
enum class Order { FontFirst, CaptionFirst, CaptionTwice };

TLabel *MakeLabel(TForm &form, const Case &c, Order order)
{
    auto *label = new TLabel(&form);
    // The zero size is set before any caption, so width and height can only come from the text,
    // while the position 30, 40 must survive the measuring.
    label->SetBounds(30, 40, 0, 0);
    if (order == Order::CaptionTwice)
        label->SetCaption(QStringLiteral("a much longer caption set first"));
    if (order == Order::CaptionFirst)
        label->SetCaption(c.caption);
    if (c.font)
        label->SetFont(*c.font);
    // Runs for every order. With CaptionFirst it repeats the same text after the font has changed,
    // and with CaptionTwice it replaces the longer text, whose width must not remain.
    label->SetCaption(c.caption);
    return label;
}

TEST_F(DeferredLabelSizeTest, HiddenWindowsLabelsGetTheSizesOfLabelsMeasuredAtOnce)
{
    TForm shown;
    shown.SetClientSize(600, 200);
    shown.Show();
    for (const Case &c : Cases) {
        for (Order order : {Order::FontFirst, Order::CaptionFirst, Order::CaptionTwice}) {
            SCOPED_TRACE(c.caption.toStdString() + " order " + std::to_string(static_cast<int>(order)));
            TForm hidden;
            TLabel *deferred = MakeLabel(hidden, c, order);
            TLabel *atOnce = MakeLabel(shown, c, order);
            // Taking the metrics from the label's own font keeps the expected size right whichever
            // fonts the machine has.
            const QFontMetrics metrics(atOnce->Font().ToQFont());
            EXPECT_EQ(atOnce->BoundsRect(), QRect(30, 40, metrics.horizontalAdvance(c.caption), metrics.height()));
            EXPECT_EQ(deferred->BoundsRect(), atOnce->BoundsRect());
            // Keeps the shown form from gathering one label for each of the 21 rounds (7 cases in
            // 3 orders).
            delete atOnce;
        }
    }
}

TEST_F(DeferredLabelSizeTest, SizeGivenAfterTheCaptionStandsAndShowingMeasuresTheRest)
{
    TForm form;
    auto *given = new TLabel(&form);
    given->SetCaption(QStringLiteral("Ворселиум"));
    // Comes after the caption, so 7 x 9 must stand although the text needs more room.
    given->SetBounds(10, 10, 7, 9);
    auto *measured = new TLabel(&form);
    measured->SetBounds(10, 30, 0, 0);
    measured->SetCaption(QStringLiteral("Ворселиум"));
    form.Show();
    EXPECT_EQ(given->BoundsRect(), QRect(10, 10, 7, 9));
    // Only a loose lower bound, as the exact width depends on the font.
    EXPECT_GT(measured->Width(), 40);
}

TEST_F(DeferredLabelSizeTest, HiddenWindowScrollsOnceShownWhenALabelReachesPastIt)
{
    const struct {
        QString caption;
        bool scrolls;
    } cases[] = {
        {QStringLiteral("Преобразования структурных схем линейных систем"), true},
        {QStringLiteral("Ок"), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.caption.toStdString());
        TForm form;
        form.SetClientSize(200, 100);
        auto *ground = new TShape(&form);
        ground->SetAlign(TAlign::alClient);
        auto *label = new TLabel(&form);
        label->SetBounds(150, 10, 0, 0);
        label->SetCaption(c.caption);
        form.Show();
        // Lets pending events run, so that the scroll bars have settled before they are read.
        QTest::qWait(0);
        // A scroll area holds its widget inside a viewport, hence two parents up from the client
        // widget.
        auto *scroll = qobject_cast<QScrollArea *>(form.ClientWidget()->parentWidget()->parentWidget());
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->horizontalScrollBar()->isVisible(), c.scrolls);
        // The label starts at 150 in a client area 200 wide, so scrolling begins once its text is
        // wider than 50.
        EXPECT_EQ(form.ClientWidget()->minimumWidth(), label->Left() + label->Width());
    }
}

} // namespace
