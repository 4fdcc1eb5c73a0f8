// The lab window as the student first sees it: the designed places of the
// boxes, frames and panes on the background, and the flat grid.
#include "platform/controls/Image.h"
#include "tests/lab/LabWindowFixture.h"
#include "platform/grid/StringGrid.h"
#include <QApplication>

namespace {

TEST_F(LabWindowTest, FirstShowingLooksAsDesigned)
{
    QImage shot;
    ShowModalAndRun([&] {
        shot = Grab();
        if (const char *path = std::getenv("BLOCKLAB_SCREENSHOT"))
            shot.save(QString::fromLocal8Bit(path));
    });
    ASSERT_EQ(shot.size(), QSize(793, 546));

    const QColor black(0, 0, 0), white(255, 255, 255);
    const QColor shadow = clBtnShadow.ToQColor(), light = clBtnHighlight.ToQColor();
    const QColor face = clBtnFace.ToQColor(), frame = clWindowFrame.ToQColor();
    const struct {
        const char *what;
        int x, y;
        QColor colour;
    } places[] = {
        {"title box, top left", 194, 10, black},
        {"title box, bottom right", 610, 48, black},
        {"title box, inside", 200, 14, white},
        {"left pane title strip", 54, 75, black},
        {"right pane title strip", 728, 92, black},
        {"status strip, top left", 42, 517, black},
        {"status strip, bottom right", 740, 544, black},
        {"status strip, inside", 400, 530, white},
        {"left pane frame, top", 200, 56, shadow},
        {"left pane frame, right", 375, 200, light},
        {"right pane frame, left", 407, 200, shadow},
        {"right pane frame, bottom", 600, 320, light},
        {"buttons frame, top left", 409, 336, shadow},
        {"buttons frame, bottom", 600, 504, light},
        {"left panel's raised edge", 53, 200, light},
        {"left panel's edge, bottom", 200, 303, shadow},
        {"left panel's face", 54, 200, face},
        {"left picture field outline", 55, 200, black},
        {"left picture field", 57, 300, white},
        {"right picture field outline", 423, 112, black},
        {"grid's flat border", 41, 400, frame},
        {"grid's flat border, right", 376, 400, frame},
    };
    for (const auto &p : places)
        EXPECT_EQ(shot.pixelColor(p.x, p.y), p.colour) << p.what;

    // The background shows where nothing lies over it, dark and blue-violet.
    const QColor ground = shot.pixelColor(20, 300);
    EXPECT_GT(ground.blue(), ground.green());
    EXPECT_LT(ground.lightness(), 200);
}

} // namespace

namespace {

// The background fills the client area at any size and, once the window is
// smaller than what the controls reach, the whole scrollable area.
TEST_F(LabWindowTest, BackgroundFollowsTheClientAreaAndScrollsWithTheControls)
{
    const struct {
        QSize client;
        QSize background;
    } sizes[] = {
        {{1200, 900}, {1200, 900}},
        {{600, 400}, {741, 545}},
        {{793, 546}, {793, 546}},
    };
    ShowModalAndRun([&] {
        for (const auto &size : sizes) {
            form->SetClientSize(size.client.width(), size.client.height());
            QApplication::processEvents();
            EXPECT_EQ(form->Image4->BoundsRect().size(), size.background) << size.client.width();
            EXPECT_EQ(form->StringGrid1->Left(), 41); // the controls keep their places
        }
    });
}

} // namespace
