// The lab window as the student first sees it.
#include "BitBtn.h"
#include "Image.h"
#include "Label.h"
#include "LabWindowFixture.h"
#include "StringGrid.h"
#include <QApplication>

namespace {

TEST_F(LabWindowTest, FirstShowing)
{
    QImage shot;
    ShowModalAndRun([&] {
        shot = Grab();
        if (const char *path = std::getenv("BLOCKLAB_SCREENSHOT"))
            shot.save(QString::fromLocal8Bit(path));
    });
    EXPECT_EQ(shot.size(), QSize(793, 546));
}

} // namespace
