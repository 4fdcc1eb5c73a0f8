// What the controls without a window, the panel and the edit look like on the screen.
#include "platform/application/Application.h"
#include "platform/controls/Bevel.h"
#include "platform/controls/Edit.h"
#include "platform/pictures/Bitmap.h"
#include "platform/controls/Image.h"
#include "platform/controls/Form.h"
#include "platform/controls/Label.h"
#include "platform/controls/Panel.h"
#include "platform/controls/Shape.h"
#include <QPainter>
#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Builds controls on a form, shows it and compares single pixels of a grabbed image with the
// colours expected there. Each test gets a fresh application and form from the fixture, sets the
// client size, places controls by SetBounds and then samples points worked out from those bounds.
// Other tests read sizes, typed text or scroll bars instead of pixels. The last one never shows
// the form: it paints into images directly and compares PaintControls with painting every control
// in turn.
class ControlLooksTest : public ::testing::Test {
protected:
    // Members are built in declaration order and destroyed in reverse, so the application exists
    // before the form and outlives it.
    TApplication app;
    TForm form;

    // Renders the client widget with its children from its own origin, so a control's bounds on
    // the form serve directly as image coordinates.
    QImage Grab() { return form.ClientWidget()->grab().toImage(); }
    static QColor At(const QImage &image, int x, int y) { return image.pixelColor(x, y); }
};

TEST_F(ControlLooksTest, ShapeBevelAndPanelEdges)
{
    form.SetClientSize(300, 200);
    auto *shape = new TShape(&form);
    // Bounds are left, top, width, height: 10 + 50 - 1 = 59 and 10 + 20 - 1 = 29 give the last
    // outlined pixel, (59, 29). The bevel and panel points follow the same way.
    shape->SetBounds(10, 10, 50, 20);
    auto *bevel = new TBevel(&form);
    bevel->SetBounds(70, 10, 50, 20);
    auto *panel = new TPanel(&form);
    panel->SetBounds(10, 40, 100, 50);
    form.Show();
    const QImage image = Grab();

    const QColor face = clBtnFace.ToQColor(), shadow = clBtnShadow.ToQColor(), light = clBtnHighlight.ToQColor();
    // With equal colours the edge cases below could not tell a raised edge from a sunken one.
    ASSERT_NE(shadow, light);
    // The bevel is dark at top and left and light at bottom and right, the panel the reverse. Edge
    // points lie away from the corners, where the two colours meet.
    struct Case { const char *what; int x, y; QColor colour; } cases[] = {
        {"shape outline top left", 10, 10, Qt::black},
        {"shape outline bottom right", 59, 29, Qt::black},
        {"shape inside", 11, 11, Qt::white},
        {"shape middle", 35, 20, Qt::white},
        {"bevel top", 90, 10, shadow},
        {"bevel left", 70, 20, shadow},
        {"bevel bottom", 90, 29, light},
        {"bevel right", 119, 20, light},
        {"bevel inside not painted", 90, 20, face},
        {"panel top", 50, 40, light},
        {"panel left", 10, 60, light},
        {"panel bottom", 50, 89, shadow},
        {"panel right", 109, 60, shadow},
        {"panel face", 50, 60, face},
        {"form ground", 200, 150, face},
    };
    for (const Case &c : cases)
        EXPECT_EQ(At(image, c.x, c.y), c.colour) << c.what;
}

TEST_F(ControlLooksTest, LabelsSizeToTheirTextAndAreOpaqueOrTransparent)
{
    form.SetClientSize(300, 200);
    auto *shape = new TShape(&form);
    // Covers rows 0 to 99, so both labels lie on its white inside.
    shape->SetBounds(0, 0, 300, 100);
    auto *opaque = new TLabel(&form);
    // Too small for the text on purpose: setting the caption has to widen the label while its left
    // edge stays at 20.
    opaque->SetBounds(20, 20, 5, 5);
    opaque->SetColor(clNavy);
    opaque->SetCaption(QStringLiteral("Ворселиум"));
    auto *clear = new TLabel(&form);
    clear->SetBounds(20, 60, 5, 5);
    clear->SetTransparent(true);
    clear->SetCaption(QStringLiteral("Ворселиум"));
    form.Show();

    EXPECT_EQ(opaque->Left(), 20);
    EXPECT_GT(opaque->Width(), 40);
    EXPECT_NEAR(opaque->Height(), 13, 1); // a line of the 8 pt window font
    EXPECT_EQ(clear->Width(), opaque->Width());

    const int before = opaque->Width();
    opaque->SetCaption(QStringLiteral("Ворселиум и ещё"));
    EXPECT_EQ(opaque->Left(), 20);
    EXPECT_GT(opaque->Width(), before);

    const QImage image = Grab();
    EXPECT_EQ(At(image, 20, 20), QColor(0, 0, 128)); // filled with its colour
    EXPECT_EQ(At(image, 20, 60), Qt::white);        // the shape shows through
    int dark = 0;
    // The shape behind the transparent label is white, so pixels darker than half lightness can
    // only come from letters. Each one adds 1 to the count.
    for (int x = clear->Left(); x < clear->Left() + clear->Width(); ++x)
        for (int y = clear->Top(); y < clear->Top() + clear->Height(); ++y)
            dark += At(image, x, y).lightness() < 128;
    EXPECT_GT(dark, 20); // the letters are drawn
}

// The classic edit: a sunken 2-pixel edge around a field in the window
// colour, whatever the form's; the text typed there is its Text.
TEST_F(ControlLooksTest, AnEditIsSunkenAndHoldsWhatIsTyped)
{
    form.SetClientSize(200, 60);
    auto *edit = new TEdit(&form);
    edit->SetBounds(10, 10, 150, 21);
    form.Show();
    // Text goes both ways: keys typed into the Qt editor must be read back by Text, and SetText
    // must reach the editor. Emptying it also keeps letters off the field point sampled below.
    QTest::keyClicks(edit->Editor(), QStringLiteral("W1·W2/(1+H)"));
    EXPECT_EQ(edit->Text(), QStringLiteral("W1·W2/(1+H)"));
    edit->SetText(QString());
    EXPECT_EQ(edit->Editor()->text(), QString());

    const QImage image = Grab();
    const QColor shadow = clBtnShadow.ToQColor(), light = clBtnHighlight.ToQColor();
    // The edit spans x 10 to 159 and y 10 to 30. Only the outer ring of its edge is sampled, not
    // the inner one.
    struct Case { const char *what; int x, y; QColor colour; } cases[] = {
        {"outer edge, top", 80, 10, shadow},
        {"outer edge, left", 10, 20, shadow},
        {"outer edge, bottom", 80, 30, light},
        {"outer edge, right", 159, 20, light},
        {"field", 80, 20, clWindow.ToQColor()},
        {"form around it", 80, 40, clBtnFace.ToQColor()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(At(image, c.x, c.y), c.colour) << c.what;
}

// A centred, transparent picture box: its picture at ((303 - w) div 2,
// (191 - h) div 2), its bottom-left colour left out.
TEST_F(ControlLooksTest, PictureBoxCentresAndLeavesOutTheGroundColour)
{
    form.SetClientSize(320, 200);
    auto *panel = new TPanel(&form);
    panel->SetBounds(0, 0, 309, 196);
    auto *image = new TImage(panel);
    image->SetBounds(2, 2, 303, 191);
    image->SetCenter(true);
    image->SetTransparent(true);

    QImage picture(177, 116, QImage::Format_RGB32);
    // White fills the bottom-left pixel (0, 115) too, which makes white the colour left out. The
    // red and blue pixels mark the opposite corners, so both position and size can be checked.
    picture.fill(Qt::white);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(176, 115, Qt::blue);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(picture.save(&buffer, "BMP"));
    auto graphic = std::make_shared<TBitmap>();
    graphic->LoadFromData(bmp);
    image->Picture().SetGraphic(graphic);
    form.Show();

    const QImage shot = Grab();
    // The box starts at 2, 2; centring adds (303 - 177) / 2 = 63 and (191 - 116) / 2 = 37, the
    // half pixel dropped.
    const QPoint origin(2 + 63, 2 + 37);
    EXPECT_EQ(shot.pixelColor(origin), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(176, 115)), QColor(Qt::blue));
    EXPECT_EQ(shot.pixelColor(origin + QPoint(50, 50)), clBtnFace.ToQColor()); // white left out
    EXPECT_EQ(shot.pixelColor(origin - QPoint(1, 1)), clBtnFace.ToQColor());   // nothing around it
}

TEST_F(ControlLooksTest, ClientAreaScrollsWhenSmallerThanTheControlsReach)
{
    form.SetClientSize(300, 100);
    auto *ground = new TShape(&form);
    ground->SetAlign(TAlign::alClient);
    auto *far = new TShape(&form);
    // Reaches to 350 + 50 = 400 across and 150 + 50 = 200 down, past the 300 x 100 client area.
    // The client-aligned shape must fill that whole reach, not just the visible part.
    far->SetBounds(350, 150, 50, 50);
    form.Show();
    // Lets pending events run before scroll bars and sizes are read.
    QTest::qWait(0);
    // A scroll area's widget is a child of its viewport, hence two parents up.
    auto *scroll = qobject_cast<QScrollArea *>(form.ClientWidget()->parentWidget()->parentWidget());
    ASSERT_NE(scroll, nullptr);
    EXPECT_TRUE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    EXPECT_EQ(ground->Width(), 400);
    EXPECT_EQ(ground->Height(), 200);

    form.SetClientSize(600, 400);
    QTest::qWait(0);
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    EXPECT_EQ(ground->Width(), 600);
    EXPECT_EQ(ground->Height(), 400);
}

// A control hidden under opaque ones painted after it is left out of a
// repaint of that part: the same pixels as painting every control in turn,
// and the picture beneath a caption that changed on a shape is not decoded.
TEST_F(ControlLooksTest, ControlsHiddenUnderOpaqueOnesAreLeftOutOfARepaint)
{
    form.SetClientSize(200, 120);
    auto *background = new TImage(&form);
    background->SetBounds(0, 0, 200, 120);
    background->SetStretch(true);
    background->Picture().LoadBuiltIn(QStringLiteral(BLOCKLAB_SOURCE_DIR "/assets/lab_background.jpg"));
    auto *strip = new TShape(&form);
    strip->SetBounds(20, 80, 160, 30);
    auto *caption = new TLabel(&form);
    caption->SetBounds(30, 88, 0, 0);
    caption->SetCaption(QStringLiteral("ВЕРНО!"));
    const TGraphic &picture = *background->Picture().Graphic();

    // The strip covers x 20 to 179 and y 80 to 109. The first rectangle, x 25 to 124 and y 85 to
    // 104, lies wholly within it, so the background is not needed; the other two reach uncovered
    // background.
    const struct {
        const char *what;
        QRect dirty;
        bool decodes;
    } cases[] = {
        {"inside the shape", QRect(25, 85, 100, 20), false},
        {"across the shape's edge", QRect(10, 70, 100, 20), true},
        {"beside the shape", QRect(0, 0, 50, 50), true},
    };
    // The reference: paints all three controls from the bottom up, each moved to its own origin
    // and clipped to its bounds. IntersectClip keeps the dirty clip in force as well, and restore
    // undoes both for the next control.
    const auto paintEveryControl = [&](QImage &image, const QRect &dirty) {
        QPainter painter(&image);
        painter.setClipRect(dirty);
        for (TGraphicControl *control : {static_cast<TGraphicControl *>(background), static_cast<TGraphicControl *>(strip),
                                         static_cast<TGraphicControl *>(caption)}) {
            painter.save();
            painter.translate(control->BoundsRect().topLeft());
            painter.setClipRect(QRect(QPoint(0, 0), control->BoundsRect().size()), Qt::IntersectClip);
            control->Paint(painter);
            painter.restore();
        }
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QImage expected(form.ClientWidth(), form.ClientHeight(), QImage::Format_RGB32);
        expected.fill(Qt::black);
        // Both images start black, so painting outside the dirty rectangle would show up as a
        // difference.
        QImage painted = expected;
        paintEveryControl(expected, c.dirty);
        // Must come after the reference painting, which may decode the picture, and before
        // PaintControls, so that HoldsPixels tells what PaintControls alone did.
        background->Picture().Graphic()->ReleaseDecoded();
        {
            // The block ends this painter before the image is compared.
            QPainter painter(&painted);
            painter.setClipRect(c.dirty);
            form.PaintControls(painter, c.dirty);
        }
        EXPECT_EQ(picture.HoldsPixels(), c.decodes);
        EXPECT_EQ(painted, expected);
    }
}

} // namespace

