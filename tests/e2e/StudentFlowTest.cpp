// The real program on a private X screen, driven as a student drives it:
// through the main window into the lab window and back, the failure ladder,
// a start without scheme pictures, and the theory document in the office.
#include "OfficeProcesses.h"
#include "ProgramSession.h"
#include <QColor>
#include <QImage>

namespace fs = std::filesystem;

namespace {

const fs::path Executable = BLOCKLAB_EXECUTABLE;
const fs::path ExamplesDir = BLOCKLAB_EXAMPLES_DIR;
const fs::path Placeholder = BLOCKLAB_ASSETS_DIR "/scheme_placeholder.bmp";

// Lab window client area: the picture boxes, 303 x 191 at 2,2 inside the
// panels at 53,108 and 421,108, and the operation text at 131,524.
const QRect SourcePane(55, 110, 303, 191);
const QRect EquivalentPane(423, 110, 303, 191);
const QRect OperationText(131, 524, 136, 13);

// Colours only: a screenshot carries a colour space, a picture file none.
bool SamePixels(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// The pane shows the picture file, centred, pixel for pixel.
bool PaneShows(const QImage &client, const QRect &pane, const fs::path &picture)
{
    const QImage expected = QImage(QString::fromStdString(picture.string()))
                                .convertToFormat(QImage::Format_RGB32);
    if (expected.isNull() || client.isNull())
        return false;
    const QPoint origin = pane.topLeft() + QPoint((pane.width() - expected.width()) / 2,
                                                  (pane.height() - expected.height()) / 2);
    return SamePixels(client.copy(QRect(origin, expected.size())), expected);
}

class StudentFlowTest : public ProgramSession {
protected:
    bool SchemeShown(WindowId lab, int scheme)
    {
        const std::string prefix = "s" + std::to_string(scheme);
        QImage client;
        const bool shown = WaitUntil(
            [&] {
                client = LabClientArea(lab);
                return PaneShows(client, SourcePane, ExamplesDir / (prefix + "_1.bmp")) &&
                       PaneShows(client, EquivalentPane, ExamplesDir / (prefix + "_2.bmp"));
            },
            WindowTimeout);
        if (!shown)
            client.save(QString::fromStdString("scheme-" + std::to_string(scheme) + "-not-shown.png"));
        return shown;
    }
    bool OperationTextShown(WindowId lab) { return InkIn(LabClientArea(lab), OperationText) > 0; }
    // An accepted answer hides the operation text behind the verdict.
    bool WaitForVerdict(WindowId lab)
    {
        return WaitUntil([&] { return !OperationTextShown(lab); }, WindowTimeout);
    }
    WindowId OpenLabWindow(WindowId main)
    {
        Press(main, MainButton::Start);
        return WaitForLabWindow();
    }
    // The executable and the theory document copied into a folder of the
    // test's own, so whatever lands beside them goes with the test.
    fs::path InstallCopy(const std::string &folder)
    {
        const fs::path dir = TempDir() / folder;
        fs::create_directories(dir);
        fs::copy_file(Executable, dir / Executable.filename());
        fs::copy_file(Executable.parent_path() / "Теория.doc", dir / "Теория.doc");
        return dir / Executable.filename();
    }
    void LeaveProgram(WindowId main)
    {
        Press(main, MainButton::Exit);
        EXPECT_EQ(WaitForExit(), 0);
    }
};

TEST_F(StudentFlowTest, SolvesSchemeOneIsRejectedOnSchemeTwoAndLeaves)
{
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u) << "no main window titled Лабораторная работа";
    SaveScreenshot(main, "main-window.png");

    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u) << "the lab window did not open";
    ASSERT_TRUE(SchemeShown(lab, 1));
    ASSERT_TRUE(OperationTextShown(lab));

    TypeIntoCell(lab, 1, 1, "x6, -x2, x3");
    TypeIntoNextCell("x4");
    SaveScreenshot(lab, "lab-window.png");
    TypeIntoNextCell("x1, x5");
    TypeIntoNextCell("x6");
    Press(lab, LabButton::Check);
    EXPECT_TRUE(WaitForVerdict(lab)) << "the right answer to scheme 1 was not accepted";
    EXPECT_FALSE(MessageBoxShown());
    SaveScreenshot(lab, "lab-accepted.png");

    Press(lab, LabButton::Next);
    ASSERT_TRUE(SchemeShown(lab, 2));
    EXPECT_TRUE(OperationTextShown(lab));
    TypeIntoCell(lab, 1, 1, "x1");
    Press(lab, LabButton::Check);
    const WindowId box = WaitForMessageBox();
    ASSERT_NE(box, 0u) << "a wrong answer to scheme 2 brought no message box titled blocklab";
    SaveScreenshot(box, "rejected-box.png");
    ASSERT_TRUE(CloseMessageBox(box));
    EXPECT_TRUE(LabWindowShown());
    EXPECT_TRUE(SchemeShown(lab, 2)) << "closing the box restarted the schemes";

    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone());
    LeaveProgram(main);
}

TEST_F(StudentFlowTest, EighthRejectedAnswerClosesLabWindowAndTheNextOneAgain)
{
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u);
    ASSERT_TRUE(SchemeShown(lab, 1));
    TypeIntoCell(lab, 1, 1, "x1");

    for (int failure = 1; failure <= 8; ++failure) {
        SCOPED_TRACE("rejected answer " + std::to_string(failure));
        Press(lab, LabButton::Check);
        const WindowId box = WaitForMessageBox();
        ASSERT_NE(box, 0u);
        ASSERT_TRUE(CloseMessageBox(box));
        if (failure < 8) {
            ASSERT_TRUE(LabWindowShown());
        }
    }
    ASSERT_TRUE(WaitForLabWindowGone()) << "the eighth rejected answer left the lab window open";

    // The main window is usable again; the ladder stands where it was, so
    // the next rejected answer closes the window at once.
    lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u);
    Press(lab, LabButton::Check);
    const WindowId box = WaitForMessageBox();
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(CloseMessageBox(box));
    EXPECT_TRUE(WaitForLabWindowGone());
    LeaveProgram(main);
}

TEST_F(StudentFlowTest, MissingSchemePicturesAreReportedAndLabWindowStaysUsable)
{
    // Installed away from its data, and started from a folder without pictures.
    const fs::path program = InstallCopy("папка с пробелами");
    const fs::path emptyDir = TempDir() / "пусто";
    fs::create_directories(emptyDir);

    StartProgram(program, emptyDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u);
    const WindowId box = WaitForMessageBox();
    ASSERT_NE(box, 0u) << "no error report for the missing s1_1.bmp";
    SaveScreenshot(box, "missing-picture-box.png");
    const QImage shown = X().Screenshot(box);
    int red = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QColor c(shown.pixel(x, y));
            red += c.red() > 180 && c.green() < 100 && c.blue() < 100;
        }
    EXPECT_GT(red, 20) << "the error report shows no stop icon";

    ASSERT_TRUE(CloseMessageBox(box));
    ASSERT_TRUE(LabWindowShown());
    const QImage client = LabClientArea(lab);
    EXPECT_TRUE(PaneShows(client, SourcePane, Placeholder));
    EXPECT_TRUE(PaneShows(client, EquivalentPane, Placeholder));
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone()) << "the lab window did not take its exit";
    LeaveProgram(main);
}

TEST_F(StudentFlowTest, TaskOpensTheTheoryInAnOfficeOnTheScreen)
{
    ASSERT_TRUE(OfficesOnProgramPipe().empty())
        << "an office already listens on the program's pipe; this flow needs to start its own";
    // The office leaves a lock file beside the document it was killed with.
    StartProgram(InstallCopy("папка с пробелами"), ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    Press(main, MainButton::Task);

    WindowId office = 0;
    WaitUntil(
        [&] {
            const std::vector<pid_t> offices = OfficesMarked(RunMarker());
            for (const WindowId window : X().FindWindows("^Лабораторная работа$")) {
                const auto pid = X().ProcessOf(window);
                if (pid && std::find(offices.begin(), offices.end(), *pid) != offices.end())
                    office = window;
            }
            return office != 0;
        },
        OfficeTimeout);
    if (office == 0)
        X().Screenshot().save(QStringLiteral("office-not-shown.png"));
    ASSERT_NE(office, 0u) << "no office window titled Лабораторная работа";
    EXPECT_FALSE(MessageBoxShown()) << "the theory command reported a failure";
    SaveScreenshot(office, "office-window.png");

    // The office window may cover ours; with it raised, the main window works.
    X().Raise(main);
    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u) << "the main window is not usable after the theory command";
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone());
    LeaveProgram(main);
    EXPECT_FALSE(OfficesMarked(RunMarker()).empty()) << "the office did not outlive the program";

    EXPECT_TRUE(KillOfficesMarked(RunMarker(), std::chrono::seconds(10)));
}

} // namespace
