// The main window and the program's start: looks, keyboard order, the lab
// window shown modally and closed back to an enabled main window, the exit.
#include "platform/application/Application.h"
#include "platform/controls/BitBtn.h"
#include "shell/Lab1.h"
#include "platform/controls/Label.h"
#include "tests/support/MessageBoxRecorder.h"
#include "lab/Unit2.h"
#include "platform/office/WordApplication.h"
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

namespace {

// Fixture that rebuilds the application and both forms for each test. The tests reach the forms
// through the globals Form1 and Form2 after CreateForm has run. Member order matters: boxes is
// built after app and destroyed before it, so its polling timer runs only within the application's
// lifetime.
class MainWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The working directory belongs to the whole process, so the old one is kept here and
        // restored in TearDown.
        previousDir = QDir::currentPath();
        QDir::setCurrent(QStringLiteral(BLOCKLAB_SOURCE_DIR "/examples"));
        app.CreateForm(Form1);
        app.CreateForm(Form2);
    }
    void TearDown() override { QDir::setCurrent(previousDir); }

    // Runs steps once the given form's modal loop (or the main loop) runs.
    static void WhenModal(QWidget *window, std::function<void()> steps)
    {
        // Opening a modal window blocks the caller, so this must be called before the click that
        // opens it. The timer then fires from inside the window's own event loop. If the window
        // never becomes the active modal widget, steps never run.
        auto *timer = new QTimer;
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [timer, window, steps] {
            if (QApplication::activeModalWidget() != window)
                return;
            // Stopped before steps runs, because steps may spin the event loop and a second
            // timeout would run it again. The timer is inside its own signal here, so it is
            // deleted later, not at once.
            timer->stop();
            timer->deleteLater();
            steps();
        });
        timer->start();
    }

    TApplication app;
    QString previousDir;
    MessageBoxRecorder boxes;
};

TEST_F(MainWindowTest, LooksAsDesigned)
{
    Form1->Show();
    EXPECT_EQ(Form1->ClientWidth(), 427);
    EXPECT_EQ(Form1->ClientHeight(), 338);
    EXPECT_EQ(Form1->Handle()->windowTitle(), "Лабораторная работа");
    const QImage shot = Form1->ClientWidget()->grab().toImage();
    // Optional: saves the picture for a person to look at. The checks below don't depend on it.
    if (const char *path = std::getenv("BLOCKLAB_SCREENSHOT"))
        shot.save(QString::fromLocal8Bit(path));
    const QColor white(255, 255, 255), black(0, 0, 0);
    EXPECT_EQ(shot.pixelColor(8, 8), black);     // Shape1's outline
    EXPECT_EQ(shot.pixelColor(416, 40), black);
    EXPECT_EQ(shot.pixelColor(161, 311), black); // Shape2's outline
    EXPECT_EQ(shot.pixelColor(10, 10), white);
    EXPECT_EQ(shot.pixelColor(8, 48), clBtnHighlight.ToQColor()); // Panel1's raised edge
    EXPECT_EQ(shot.pixelColor(416, 304), clBtnShadow.ToQColor());
    EXPECT_EQ(shot.pixelColor(300, 320), clBtnFace.ToQColor());
    EXPECT_EQ(Form1->Label1->Left(), 35);
    EXPECT_GT(Form1->Label1->Width(), 40);
    EXPECT_FALSE(Form1->WordApplication1->Connected()); // nothing starts with the window
}

TEST_F(MainWindowTest, TabGoesThroughTheThreeCommands)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Handle()));
    QStringList order;
    // Four rounds for three commands: the name is noted before Tab is pressed, so the first entry
    // is the initial focus and the fourth shows that the order wraps around.
    for (int i = 0; i < 4; ++i) {
        auto *focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        order << focused->accessibleName();
        QTest::keyClick(focused, Qt::Key_Tab);
    }
    EXPECT_EQ(order, QStringList({"Задание", "Начало лабораторной работы", "Выход", "Задание"}));
}

// Enter on a focused command runs it: the lab window opens modally, and
// Enter on its focused "Выход" brings the student back.
TEST_F(MainWindowTest, EnterRunsTheFocusedCommand)
{
    Form1->Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1->Handle()));
    bool labShown = false;
    // The lambda captures locals by reference, which holds because the key press that opens the
    // lab window returns only after that window has closed.
    WhenModal(Form2->Handle(), [&] {
        labShown = Form2->Visible();
        Form2->BitBtn3->Handle()->setFocus();
        QTest::keyClick(Form2->Handle()->windowHandle(), Qt::Key_Return);
    });
    Form1->BitBtn2->Handle()->setFocus();
    QTest::keyClick(Form1->Handle()->windowHandle(), Qt::Key_Return);
    EXPECT_TRUE(labShown);
    EXPECT_FALSE(Form2->Visible());
    EXPECT_EQ(Form2->Progress.SchemeNo, 1) << "the lab window was not activated";

    // Queued now, delivered once app.Run() starts its loop.
    QTimer::singleShot(0, [] {
        Form1->BitBtn3->Handle()->setFocus();
        QTest::keyClick(Form1->Handle()->windowHandle(), Qt::Key_Return);
    });
    bool timedOut = false;
    // If the exit command fails to end the loop, this ends it after ten seconds, so the test fails
    // instead of hanging.
    QTimer::singleShot(10000, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    app.Run();
    EXPECT_FALSE(timedOut) << "Enter on Выход did not end the program";
    EXPECT_FALSE(Form1->Visible());
}

TEST_F(MainWindowTest, LabWindowComesBackToAnEnabledMainWindowByEveryExit)
{
    int activations = 0;
    // The form's own handler is kept and called from the counting one, so activation still does
    // its normal work.
    const auto activate = Form2->OnActivate;
    Form2->OnActivate = [&](TObject *sender) {
        ++activations;
        activate(sender);
    };
    const std::function<void()> exits[] = {
        [] { Form2->BitBtn3->Click(); },
        [] { Form2->Handle()->close(); },
        [] {
            for (int i = 0; i < 8; ++i)
                Form2->BitBtn1->Click(); // the ladder's last step closes the window
        },
    };
    Form1->Show();
    for (const auto &exit : exits) {
        bool mainBlocked = false;
        WhenModal(Form2->Handle(), [&] {
            // Set only inside the steps, so a true value also proves that the lab window's modal
            // loop was reached.
            mainBlocked = QApplication::activeModalWidget() == Form2->Handle();
            exit();
        });
        Form1->BitBtn2->Click();
        EXPECT_TRUE(mainBlocked);
        EXPECT_FALSE(Form2->Visible());
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_TRUE(Form1->Visible());
    }
    EXPECT_EQ(activations, 3); // once per showing
    // Without this check the loop below would pass even if no box had been recorded.
    ASSERT_FALSE(boxes.boxes.empty());
    for (const RecordedBox &box : boxes.boxes)
        EXPECT_EQ(box.caption, app.Title());
}

TEST_F(MainWindowTest, ExitEndsTheMessageLoop)
{
    QTimer::singleShot(0, [] { Form1->BitBtn3->Click(); });
    bool timedOut = false;
    QTimer::singleShot(10000, [&] {
        timedOut = true;
        QCoreApplication::quit();
    });
    app.Run();
    EXPECT_FALSE(timedOut);
    EXPECT_FALSE(Form1->Visible());
}

} // namespace
