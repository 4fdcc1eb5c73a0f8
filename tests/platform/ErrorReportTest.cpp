// The application title, the default error report and the standard boxes.
#include "platform/application/Application.h"
#include "platform/controls/BitBtn.h"
#include "platform/application/Dialogs.h"
#include "platform/application/Dispatch.h"
#include "platform/base/Exception.h"
#include "tests/support/MessageBoxRecorder.h"
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Checks the texts a user sees, first as plain functions and then in the boxes that carry them.
// TitleFromExecutable and ErrorReportText are run through tables of input and expected output. The
// DispatchTest cases need an application, and read what DispatchEvent, ShowMessage, MessageDlg and
// ShowException put on screen from a MessageBoxRecorder, which also lets a test look at a box
// while it is open.
TEST(ApplicationTitle, ComesFromTheExecutableName)
{
    // The name ends at its first dot, so "my.prog.exe" gives "my", while a dot in a directory does
    // not count. A name all in capitals keeps only the first one, Cyrillic included; a lower-case
    // name stays as it is.
    const std::pair<QString, QString> cases[] = {
        {"C:/Program Files/Lab/DEMO.EXE", "Demo"},
        {"/usr/bin/blocklab", "blocklab"},
        {"/opt/a.b/LAB1.exe", "Lab1"},
        {"/opt/my.prog.exe", "my"},
        {"/opt/ЛАБА.exe", "Лаба"},
        {"/opt/X", "X"},
    };
    for (const auto &[path, title] : cases)
        EXPECT_EQ(TitleFromExecutable(path), title) << path.toStdString();
}

TEST(ErrorReport, AppendsAFullStopAfterCharactersAboveIt)
{
    // The last character is compared with the full stop, code 46: "9" is 57 and gets one, whereas
    // ")" is 41, "!" is 33 and a space is 32, so those texts stay unchanged. An empty text has no
    // last character and stays empty.
    const std::pair<QString, QString> cases[] = {
        {"Bitmap image is not valid", "Bitmap image is not valid."},
        {"Ошибка", "Ошибка."},
        {"done.", "done."},
        {"done!", "done!"},
        {"(note)", "(note)"},
        {"trailing ", "trailing "},
        {"x9", "x9."},
        {"", ""},
    };
    for (const auto &[message, shown] : cases)
        EXPECT_EQ(ErrorReportText(message), shown) << message.toStdString();
}

class DispatchTest : public ::testing::Test {
protected:
    TApplication app;
    // Declared after the application, so it is made after it and destroyed before it.
    MessageBoxRecorder boxes;
};

TEST_F(DispatchTest, FailuresEscapingAHandlerAreReportedAndTheProgramGoesOn)
{
    DispatchEvent([](TObject *) { throw EInvalidGraphic(QStringLiteral("Bitmap image is not valid")); }, nullptr);
    DispatchEvent([](TObject *) { throw std::runtime_error("plain failure"); }, nullptr);
    // Abort ends the handler silently: three handlers fail, but only two boxes are expected.
    DispatchEvent([](TObject *) { Abort(); }, nullptr);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, app.Title());
    EXPECT_EQ(boxes.boxes[0].text, "Bitmap image is not valid.");
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes[0].buttons, QStringList{"OK"});
    EXPECT_EQ(boxes.boxes[1].text, "plain failure.");
}

TEST_F(DispatchTest, ActionsAfterAHandlerWaitForItsEnd)
{
    QStringList order;
    // The action is handed over before the handler writes its own entry, yet must run after it.
    // Outside a handler there is nothing to wait for, so the later call runs its action at once.
    DispatchEvent([&](TObject *) {
        AfterRunningHandler([&] { order << "after"; });
        order << "handler";
    }, nullptr);
    AfterRunningHandler([&] { order << "now"; });
    EXPECT_EQ(order, QStringList({"handler", "after", "now"}));
}

TEST_F(DispatchTest, StandardBoxes)
{
    ShowMessage(QStringLiteral("Соединение не верно!"));
    MessageDlg(QStringLiteral("Не могу запустить Microsoft Word"), TMsgDlgType::mtError, TMsgDlgButton::mbOK);
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].caption, app.Title());
    EXPECT_EQ(boxes.boxes[0].text, "Соединение не верно!");
    EXPECT_EQ(boxes.boxes[0].icon, QMessageBox::NoIcon);
    EXPECT_EQ(boxes.boxes[0].buttons, QStringList{"OK"});
    // Unlike ShowMessage, an error dialog is headed by its type and not by the application title.
    EXPECT_EQ(boxes.boxes[1].caption, "Error");
    EXPECT_EQ(boxes.boxes[1].icon, QMessageBox::Critical);
    EXPECT_EQ(boxes.boxes[1].buttons, QStringList{"OK"});
}

// Offscreen there is no frame: the box itself stands in the middle of the
// screen, owned by the window that was active.
TEST_F(DispatchTest, BoxesStandInTheMiddleOfTheScreenOwnedByTheActiveWindow)
{
    struct BoxCase {
        const char *name;
        std::function<void()> show;
    };
    const BoxCase cases[] = {
        {"plain message box", [] { ShowMessage(QStringLiteral("Соединение не верно!")); }},
        {"error dialog", [] { MessageDlg(QStringLiteral("Не могу запустить Microsoft Word"), TMsgDlgType::mtError,
                                         TMsgDlgButton::mbOK); }},
        {"default error report", [] { Application->ShowException(QStringLiteral("s1_1.bmp not found")); }},
    };
    QWidget owner;
    // The owner sits near the corner with its centre at about 109, 59, so a box centred on its
    // owner instead of the screen would be noticed.
    owner.setGeometry(10, 10, 200, 100);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    for (const BoxCase &c : cases) {
        SCOPED_TRACE(c.name);
        owner.show();
        // Ownership follows the active window, so the owner has to be active before each box
        // opens.
        owner.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&owner));
        QRect frame;
        QWindow *boxOwner = nullptr;
        // The box can be examined only while it is open, so its frame and owner are copied out
        // here and compared after the call returns.
        boxes.whileOpen = [&](const RecordedBox &) {
            QWidget *box = QApplication::activeModalWidget();
            frame = box->frameGeometry();
            boxOwner = box->windowHandle()->transientParent();
        };
        c.show();
        // A null frame means the hook never ran, and the comparisons below would say nothing.
        ASSERT_FALSE(frame.isNull());
        // Integer halves: the centres may differ by the odd pixel.
        EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1) << frame.x() << "," << frame.y();
        EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1) << frame.x() << "," << frame.y();
        EXPECT_EQ(boxOwner, owner.windowHandle());
    }
}

} // namespace
