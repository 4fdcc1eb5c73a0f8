// A hidden window's first paint done ahead at idle: after the main window's
// first paint, without showing anything, and with the same looks later.
#include "platform/application/AfterFirstPaint.h"
#include "platform/application/Application.h"
#include "platform/controls/BitBtn.h"
#include "platform/controls/Form.h"
#include "platform/pictures/Graphic.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Menus.h"
#include "platform/controls/PaintAhead.h"
#include "platform/controls/Panel.h"
#include <QApplication>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// A picture of one colour, counting its decodings.
class CountingGraphic : public TGraphic {
public:
    mutable int Decodings = 0;

protected:
    QImage Decode(const QByteArray &) const override
    {
        ++Decodings;
        QImage image(40, 30, QImage::Format_RGB888);
        image.fill(QColor(200, 120, 40));
        return image;
    }
};

// A stretched background, texts in three faces, a panel with a text of its
// own, a button and a menu bar: what a window's first paint meets.
struct SampleForm : TForm {
    std::shared_ptr<CountingGraphic> background = std::make_shared<CountingGraphic>();
    TImage *image = new TImage(this);
    TLabel *title = new TLabel(this);
    TLabel *heading = new TLabel(this);
    TPanel *panel = new TPanel(this);
    TLabel *inPanel = new TLabel(panel);
    TBitBtn *button = new TBitBtn(this);
    SampleForm()
    {
        SetClientSize(320, 200);
        background->LoadFromDataWhenNeeded("picture");
        image->SetAlign(TAlign::alClient);
        image->SetStretch(true);
        image->Picture().SetGraphic(background);
        title->SetBounds(10, 10, 0, 0);
        title->SetTransparent(true);
        title->SetFont({QStringLiteral("Times New Roman"), 12, true, clBlue});
        title->SetCaption(QStringLiteral("Преобразования схем"));
        heading->SetBounds(10, 40, 0, 0);
        heading->SetFont({QStringLiteral("MS Sans Serif"), 8, true, clNavy});
        heading->SetCaption(QStringLiteral("Исходная схема 1 из 5"));
        panel->SetBounds(10, 80, 200, 60);
        inPanel->SetBounds(5, 5, 0, 0);
        inPanel->SetCaption(QStringLiteral("Операция:"));
        button->SetBounds(220, 150, 90, 25);
        button->SetCaption(QStringLiteral("Проверка"));
        auto menu = std::make_unique<TMainMenu>();
        menu->Add(std::make_unique<TMenuItem>(QStringLiteral("Файл")));
        SetMenu(std::move(menu));
    }
};

void RunAll(const std::vector<std::function<void()>> &steps)
{
    for (const auto &step : steps)
        step();
}

QImage ShownLooks(SampleForm &form)
{
    form.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.Handle()));
    return form.ClientWidget()->grab().toImage();
}

class PaintAheadTest : public ::testing::Test {
protected:
    TApplication app;
};

TEST_F(PaintAheadTest, DecodesAheadWithoutShowingAndTheWindowLooksTheSame)
{
    SampleForm other; // the window that was active before, as the main window is
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other.Handle()));
    QWidget *active = QApplication::activeWindow();
    QWidget *focused = QApplication::focusWidget();

    SampleForm prepared;
    EXPECT_EQ(prepared.Handle()->findChild<QMenuBar *>(), nullptr);
    RunAll(PaintAheadSteps(prepared));
    // Made ahead as well: the menu bar, which showing would make first.
    EXPECT_NE(prepared.Handle()->findChild<QMenuBar *>(), nullptr);
    EXPECT_FALSE(prepared.Visible());
    EXPECT_FALSE(prepared.Handle()->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), active);
    EXPECT_EQ(QApplication::focusWidget(), focused);
    EXPECT_EQ(prepared.background->Decodings, 1);
    // Fitted to the client area it will show: the first paint stretches no more.
    EXPECT_EQ(prepared.image->BoundsRect(), QRect(0, 0, 320, 200));

    SampleForm plain;
    const QImage expected = ShownLooks(plain);
    const QImage looks = ShownLooks(prepared);
    EXPECT_EQ(prepared.background->Decodings, 1);
    ASSERT_EQ(looks.size(), expected.size());
    EXPECT_TRUE(looks == expected);
    // The picture and the texts really are on the face, not only the form colour.
    EXPECT_EQ(looks.pixelColor(300, 5), QColor(200, 120, 40));
    const QRect title = prepared.title->BoundsRect();
    int lettered = 0;
    for (int y = title.top(); y <= title.bottom(); ++y)
        for (int x = title.left(); x <= title.right(); ++x)
            lettered += looks.pixelColor(x, y) != QColor(200, 120, 40);
    EXPECT_GT(lettered, 20);
}

TEST_F(PaintAheadTest, StepsOfAWindowThatWentDoNothing)
{
    auto form = std::make_unique<SampleForm>();
    const auto steps = PaintAheadSteps(*form);
    EXPECT_GE(steps.size(), 4u);
    form.reset();
    RunAll(steps);
}

TEST_F(PaintAheadTest, StepsRunInOrderOnlyAfterTheWindowFirstPainted)
{
    SampleForm main;
    std::vector<int> ran;
    RunAfterFirstPaint(main.Handle(), {[&] { ran.push_back(1); }, [&] { ran.push_back(2); }});
    QCoreApplication::processEvents();
    EXPECT_TRUE(ran.empty()); // nothing before the window shows

    main.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main.Handle()));
    QTRY_COMPARE(ran.size(), 2u);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));

    // A second paint runs nothing again.
    main.Handle()->repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(ran.size(), 2u);
}

TEST_F(PaintAheadTest, StepsLeftWhenTheWindowGoesAreDropped)
{
    auto main = std::make_unique<SampleForm>();
    bool lastRan = false;
    RunAfterFirstPaint(main->Handle(), {[&] { main.reset(); }, [&] { lastRan = true; }});
    main->Show();
    QTRY_VERIFY(!main);
    QCoreApplication::processEvents();
    EXPECT_FALSE(lastRan);
}

} // namespace
