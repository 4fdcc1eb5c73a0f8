// What a repaint puts on the screen is what drawing the window afresh gives,
// pixel for pixel, at every stage of the five schemes: repaints copy what
// earlier ones left where nothing changed, and a caption, a picture or a
// cell that changed has to show. Surfaces the window keeps in images are
// drawn afresh beside what is kept, as drawing the window afresh copies them.
#include "platform/controls/ControlHost.h"
#include "platform/controls/Image.h"
#include "platform/pictures/JPEGImage.h"
#include "platform/controls/PaintAhead.h"
#include "tests/lab/LabWindowFixture.h"
#include <QBackingStore>
#include <QFile>
#include <QPaintDevice>
#include <QPainter>
#include <QTest>

namespace {

class LabRepaintTest : public LabWindowTest {
protected:
    // Everything in the window painted anew, as when it is uncovered.
    void RepaintWhole()
    {
        for (QWidget *child : form->Handle()->findChildren<QWidget *>())
            child->update();
        form->Handle()->repaint();
    }

    // The client area as a full repaint leaves it in the window's buffer,
    // over what the previous one left, against the client area drawn
    // straight into an image one pixel aside, where nothing an earlier paint
    // left applies. A last repaint leaves the buffer as the student's next
    // step finds it.
    void ExpectScreenShowsFreshDrawing(const QString &stage)
    {
        QWidget *window = form->Handle();
        QWidget *client = form->ClientWidget();
        RepaintWhole();
        QPaintDevice *buffer = window->backingStore()->paintDevice();
        // None on a scaled offscreen screen (QT_SCALE_FACTOR=2, say).
        ASSERT_NE(buffer, nullptr) << stage.toStdString() << ": the window's buffer cannot be read";
        ASSERT_EQ(buffer->devType(), QInternal::Image) << stage.toStdString();
        const QImage screen = *static_cast<QImage *>(buffer);
        // A window not yet exposed has an empty buffer, which any empty
        // drawing would equal.
        ASSERT_FALSE(screen.isNull()) << stage.toStdString() << ": the window's buffer is empty";
        const QImage shown = screen.copy(QRect(client->mapTo(window, QPoint(0, 0)), client->size()));
        QImage fresh(client->size() + QSize(1, 1), screen.format());
        fresh.fill(Qt::black);
        client->render(&fresh, QPoint(1, 1));
        const QImage drawn = fresh.copy(QRect(QPoint(1, 1), client->size()));
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_EQ(shown, drawn) << stage.toStdString() << ": " << FirstDifference(shown, drawn);
        ExpectKeptFacesShowFreshDrawing(stage);
        ++compared;
        RepaintWhole();
    }

    void ExpectKeptFacesShowFreshDrawing(const QString &stage)
    {
        int kept = 0;
        for (ControlHost *host : form->Handle()->findChildren<ControlHost *>()) {
            if (!host->KeptFace())
                continue;
            ++kept;
            host->UpdateKeptFace();
            const QImage &image = host->KeptFace()->Image();
            QImage fresh(image.size(), image.format());
            fresh.fill(Qt::black);
            QPainter painter(&fresh);
            host->Owner().PaintWindow(painter);
            host->Owner().PaintControls(painter, host->rect());
            painter.end();
            EXPECT_EQ(image, fresh) << stage.toStdString() << ", " << host->Owner().Name().toStdString() << ": "
                                    << FirstDifference(image, fresh);
        }
        EXPECT_EQ(kept, 1) << stage.toStdString() << ": the window's surface";
    }

    static std::string FirstDifference(const QImage &a, const QImage &b)
    {
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return QStringLiteral("first differing pixel at %1, %2: %3 against %4").arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16).toStdString();
        return "no pixel differs";
    }

    int compared = 0;
};

TEST_F(LabRepaintTest, EveryStageOfTheFiveSchemesShowsWhatDrawingAfreshGives)
{
    ShowModalAndRun([&] {
        // Painted into the window's buffer only once the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Handle()));
        RepaintWhole();
        for (int scheme = 1; scheme <= 5; ++scheme) {
            const QString name = QStringLiteral("scheme %1").arg(scheme);
            ExpectScreenShowsFreshDrawing(name + QStringLiteral(" shown"));
            AnswerRight(scheme);
            ExpectScreenShowsFreshDrawing(name + QStringLiteral(" answered"));
            Check();
            ExpectScreenShowsFreshDrawing(name + QStringLiteral(" accepted"));
            if (scheme < 5)
                Next();
        }
    });
    EXPECT_EQ(compared, 15); // the steps ran inside the showing
}

// The window's designed background, telling of each decoding.
class WatchedBackground : public TJPEGImage {
public:
    explicit WatchedBackground(std::function<void()> decoded) : FDecoded(std::move(decoded)) {}

protected:
    QImage Decode(const QByteArray &data) const override
    {
        FDecoded();
        return TJPEGImage::Decode(data);
    }

private:
    std::function<void()> FDecoded;
};

// The background is decoded to paint the kept surface and let go once it is
// there: the surface painted ahead stands when the window shows, and working
// through the five schemes changes only what lies on shapes, which the
// surface repaints without it. A new size paints it all again.
TEST_F(LabRepaintTest, TheBackgroundIsDecodedOnlyToPaintTheSurfaceAnew)
{
    int decodings = 0;
    auto background = std::make_shared<WatchedBackground>([&] { ++decodings; });
    QFile file(QStringLiteral(BLOCKLAB_SOURCE_DIR "/assets/lab_background.jpg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    background->LoadFromDataWhenNeeded(file.readAll());
    form->Image4->Picture().SetGraphic(background);
    for (const auto &step : PaintAheadSteps(*form))
        step();
    ASSERT_EQ(decodings, 1);
    QStringList decodedAt;
    ShowModalAndRun([&] {
        const auto paintAndCount = [&](const QString &stage) {
            RepaintWhole();
            EXPECT_FALSE(background->HoldsPixels()) << stage.toStdString() << ": the background was kept";
            if (decodings != 1)
                decodedAt << stage;
        };
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form->Handle()));
        paintAndCount(QStringLiteral("shown"));
        for (int scheme = 1; scheme <= 5; ++scheme) {
            AnswerRight(scheme);
            Check();
            paintAndCount(QStringLiteral("scheme %1 accepted").arg(scheme));
            if (scheme < 5) {
                Next();
                paintAndCount(QStringLiteral("scheme %1 set up").arg(scheme + 1));
            }
        }
        form->Handle()->resize(1000, 700);
        RepaintWhole();
        EXPECT_EQ(decodings, 2) << "the surface at a new size";
        EXPECT_FALSE(background->HoldsPixels());
    });
    EXPECT_TRUE(decodedAt.isEmpty()) << "decoded again: " << decodedAt.join(", ").toStdString();
}

} // namespace

