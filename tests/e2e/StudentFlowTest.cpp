// The real program on a private X screen, driven as a student drives it and
// read as a screen reader reads it: through the main window into the lab
// window and back, the failure ladder, a start without scheme pictures, a
// scheme that asks for a transfer function, and the theory document in the
// office.
#include "lab/core/FailureLadder.h"
#include "tests/e2e/OfficeProcesses.h"
#include "tests/e2e/ProgramSession.h"
#include "tools/pack/Commands.h"
#include <QColor>
#include <QImage>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path Executable = BLOCKLAB_EXECUTABLE;
const fs::path ExamplesDir = BLOCKLAB_EXAMPLES_DIR;
const fs::path Placeholder = BLOCKLAB_ASSETS_DIR "/scheme_placeholder.bmp";

// Lab window client area: the operation text at 131,524.
const QRect OperationText(131, 524, 136, 13);

bool Shows(const AccessibleNode &window, const std::string &label) { return window.Find("label", label) != nullptr; }

// The scheme counter of the status strip, "N из 5"; more than one is a fault.
std::vector<std::string> Counters(const AccessibleNode &window)
{
    std::vector<std::string> counters;
    const std::string suffix = " из 5";
    for (const std::string &label : window.Names("label"))
        if (label.size() > suffix.size() && label.compare(label.size() - suffix.size(), suffix.size(), suffix) == 0)
            counters.push_back(label);
    return counters;
}

const AccessibleNode NoGrid; // a table without rows: every cell reads empty

const AccessibleNode &GridOf(const AccessibleNode &window)
{
    const std::vector<const AccessibleNode *> tables = window.All("table");
    return tables.empty() ? NoGrid : *tables.front();
}

// Every flow runs on the bare screen and under a window manager.
class StudentFlowTest : public ProgramSession, public ::testing::WithParamInterface<Desktop> {
protected:
    Desktop OnDesktop() const override { return GetParam(); }

    // The lab window as a screen reader finds it once the condition holds,
    // or as it last was when the time is up.
    AccessibleNode WaitForLabTree(const std::function<bool(const AccessibleNode &)> &condition)
    {
        AccessibleNode lab;
        WaitUntil(
            [&] {
                lab = AccessibleLabWindow();
                return condition(lab);
            },
            WindowTimeout);
        return lab;
    }
    // Checks the wrong answer in the grid: the text of the box that brings,
    // which is then closed.
    std::string RejectAndRead(WindowId lab)
    {
        Press(lab, LabButton::Check);
        return ReadAndClose(WaitForMessageBox());
    }
    bool OperationTextShown(WindowId lab) { return InkIn(LabClientArea(lab), OperationText) > 0; }
    // An accepted answer hides the operation text behind the verdict.
    bool WaitForVerdict(WindowId lab)
    {
        return WaitUntil([&] { return !OperationTextShown(lab); }, WindowTimeout);
    }
};

TEST_P(StudentFlowTest, SolvesSchemeOneIsRejectedOnSchemeTwoAndLeaves)
{
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u) << "no main window titled Лабораторная работа";
    SaveScreenshot(main, "main-window.png");

    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u) << "the lab window did not open";
    ASSERT_TRUE(SchemeShown(lab, ExamplesDir, 1));
    ASSERT_TRUE(OperationTextShown(lab));

    const std::vector<std::pair<QPoint, std::string>> answer = {
        {{1, 1}, "x6, -x2, x3"}, {{2, 1}, "x4"}, {{1, 2}, "x1, x5"}, {{2, 2}, "x6"}};
    TypeIntoCell(lab, 1, 1, answer[0].second);
    for (size_t i = 1; i < answer.size(); ++i)
        TypeIntoNextCell(answer[i].second);
    SaveScreenshot(lab, "lab-window.png");
    AccessibleNode read = WaitForLabTree([&](const AccessibleNode &w) { return GridOf(w).Cell(2, 2) == "x6"; });
    for (const auto &[cell, text] : answer)
        EXPECT_EQ(GridOf(read).Cell(cell.x(), cell.y()), text) << "cell " << cell.x() << "," << cell.y();

    Press(lab, LabButton::Check);
    EXPECT_TRUE(WaitForVerdict(lab)) << "the right answer to scheme 1 was not accepted";
    EXPECT_FALSE(MessageBoxShown());
    read = WaitForLabTree([](const AccessibleNode &w) { return Shows(w, "ВЕРНО!"); });
    EXPECT_TRUE(Shows(read, "ВЕРНО!"));
    EXPECT_FALSE(Shows(read, "Операция:"));
    EXPECT_FALSE(Shows(read, "перестановка сумматоров")) << "the operation text stays beside the verdict";
    EXPECT_EQ(Counters(read), std::vector<std::string>{"1 из 5"});
    SaveScreenshot(lab, "lab-accepted.png");

    Press(lab, LabButton::Next);
    ASSERT_TRUE(SchemeShown(lab, ExamplesDir, 2));
    EXPECT_TRUE(OperationTextShown(lab));
    read = WaitForLabTree([](const AccessibleNode &w) { return Counters(w) == std::vector<std::string>{"2 из 5"}; });
    EXPECT_EQ(Counters(read), std::vector<std::string>{"2 из 5"});
    EXPECT_TRUE(Shows(read, "Операция:"));
    EXPECT_TRUE(Shows(read, " Перенос узла с выхода на вход сумматора"));
    EXPECT_FALSE(Shows(read, "ВЕРНО!"));
    for (const auto &[cell, text] : answer)
        EXPECT_EQ(GridOf(read).Cell(cell.x(), cell.y()), "") << "cell " << cell.x() << "," << cell.y() << " kept its text";

    TypeIntoCell(lab, 1, 1, "x1");
    Press(lab, LabButton::Check);
    const WindowId box = WaitForMessageBox();
    ASSERT_NE(box, 0u) << "a wrong answer to scheme 2 brought no message box titled blocklab";
    EXPECT_EQ(WaitForMessageText(), labcore::FailureMessage(0));
    SaveScreenshot(box, "rejected-box.png");
    ASSERT_TRUE(CloseMessageBox(box));
    EXPECT_TRUE(LabWindowShown());
    EXPECT_TRUE(SchemeShown(lab, ExamplesDir, 2)) << "closing the box restarted the schemes";

    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone());
    LeaveProgram(main);
}

// A pack whose one scheme asks for the transfer function of the block it
// reduces to, its pictures rendered: the student types the grid and the
// function; one not closed is told with its place, and accepted once closed.
TEST_P(StudentFlowTest, TheTransferFunctionOfAnAskedBlockIsTypedAndChecked)
{
    const fs::path folder = TempDir() / "asked";
    fs::create_directories(folder);
    fs::copy_file(BLOCKLAB_ASKED_PACK, folder / "blocklab-pack.txt");
    std::ostringstream rendered;
    packtool::Render(folder, rendered);
    StartProgram(Executable, folder);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u) << "the lab window did not open";
    ASSERT_TRUE(SchemeShown(lab, folder, 4)); // the pack names its pictures s4_1.bmp and s4_2.bmp

    TypeIntoCell(lab, 1, 1, "x1");
    TypeIntoNextCell("x5");
    TypeTransfer(lab, "W1W2/(1+W1W2H");
    Press(lab, LabButton::Check);
    const std::string told = ReadAndClose(WaitForMessageBox());
    EXPECT_NE(told.find("символом 6, не закрыта"), std::string::npos) << told;

    TypeTransfer(lab, "W1W2/(1+W1W2H)");
    SaveScreenshot(lab, "lab-window-asked.png");
    Press(lab, LabButton::Check);
    EXPECT_TRUE(WaitForVerdict(lab)) << "the right transfer function was not accepted";
    EXPECT_FALSE(MessageBoxShown());
    const AccessibleNode read = WaitForLabTree([](const AccessibleNode &w) { return Shows(w, "Лабораторная закончена!"); });
    EXPECT_TRUE(Shows(read, "Лабораторная закончена!"));
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone());
    LeaveProgram(main);
}

TEST_P(StudentFlowTest, EighthRejectedAnswerClosesLabWindowAndTheNextOneAgain)
{
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u);
    ASSERT_TRUE(SchemeShown(lab, ExamplesDir, 1));
    TypeIntoCell(lab, 1, 1, "x1");

    constexpr int Steps = 8;
    for (int failure = 1; failure <= Steps; ++failure) {
        SCOPED_TRACE("rejected answer " + std::to_string(failure));
        EXPECT_EQ(RejectAndRead(lab), labcore::FailureMessage(static_cast<std::uint8_t>(failure - 1)));
        if (failure < Steps) {
            ASSERT_TRUE(LabWindowShown());
        }
    }
    ASSERT_TRUE(WaitForLabWindowGone()) << "the eighth rejected answer left the lab window open";

    // The main window is usable again; the ladder stands where it was, so
    // the next rejected answer closes the window at once.
    lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u);
    EXPECT_EQ(RejectAndRead(lab), labcore::FailureMessage(Steps));
    EXPECT_TRUE(WaitForLabWindowGone());
    LeaveProgram(main);
}

TEST_P(StudentFlowTest, MissingSchemePicturesAreReportedAndLabWindowStaysUsable)
{
    // Installed away from its data, and started from a folder without pictures.
    const fs::path program = InstallCopy(Executable, "папка с пробелами");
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
    const std::string report = WaitForMessageText();
    const std::string missing = (fs::canonical(emptyDir) / "s1_1.bmp").string();
    EXPECT_NE(report.find(missing), std::string::npos) << report << "\ndoes not name " << missing;
    EXPECT_TRUE(!report.empty() && report.back() == '.') << report << "\ndoes not end with a full stop";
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
    // The failed set-up never reached the counter.
    EXPECT_TRUE(Shows(AccessibleLabWindow(), "Label6"));
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone()) << "the lab window did not take its exit";
    LeaveProgram(main);
}

// A truncated s1_1.bmp is reported at every showing of the lab window,
// wherever the pointer is as it shows: the activation sets up scheme 1
// each time, whether or not the window gets the pointer or the focus.
TEST_P(StudentFlowTest, TruncatedPictureIsReportedAtEveryShowingWhereverThePointerIs)
{
    const fs::path pictures = TempDir() / "обрезанные";
    fs::create_directories(pictures);
    for (const char *name : {"s1_1.bmp", "s1_2.bmp"})
        fs::copy_file(ExamplesDir / name, pictures / name);
    fs::resize_file(pictures / "s1_1.bmp", fs::file_size(pictures / "s1_1.bmp") / 2);
    StartProgram(Executable, pictures);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    const struct {
        const char *Name;
        QPoint Pointer;
    } places[] = {
        {"on the lab window's place", {189 + 400, 37 + 300}},
        {"on the main window", {212 + 40, 115 + 40}},
        {"off every window", {5, VirtualScreen::Height - 5}},
    };
    // The keyboard opens it, so the pointer stays where it was put; the
    // focus stays on the start command between showings.
    X().Focus(main);
    X().Key("Tab");
    for (const auto &place : places) {
        SCOPED_TRACE(place.Name);
        X().MovePointer(place.Pointer.x(), place.Pointer.y());
        X().Focus(main);
        X().Key("Return");
        const WindowId lab = WaitForLabWindow();
        ASSERT_NE(lab, 0u);
        EXPECT_EQ(ReadAndClose(WaitForMessageBox()), "Bitmap image is not valid.");
        Press(lab, LabButton::Exit);
        ASSERT_TRUE(WaitForLabWindowGone());
    }
    LeaveProgram(main);
}

TEST_P(StudentFlowTest, ScreenReaderFindsEveryButtonByItsCaptionPressesOneAndSeesBothPictures)
{
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    AccessibleNode read;
    WaitUntil([&] { return !(read = AccessibleMainWindow()).role.empty(); }, WindowTimeout);
    for (const std::string caption : {"Задание", "Начало лабораторной работы", "Выход"})
        EXPECT_NE(read.Pressable(caption), nullptr) << "main window: " << caption;

    ASSERT_TRUE(PressAccessible("Начало лабораторной работы")) << "nothing of that name can be pressed";
    const WindowId lab = WaitForLabWindow();
    ASSERT_NE(lab, 0u) << "pressed by the screen reader, the button did not open the lab window";
    read = WaitForLabTree([](const AccessibleNode &w) { return !w.role.empty(); });
    for (const std::string caption : {"Проверка", "Выход"})
        EXPECT_NE(read.Pressable(caption), nullptr) << "lab window: " << caption;
    // Disabled until the scheme is solved: read, but offered to no one.
    EXPECT_NE(read.Named("Следующая схема"), nullptr);
    EXPECT_EQ(read.Pressable("Следующая схема"), nullptr);
    for (const std::string picture : {"Image1", "Image2"})
        EXPECT_NE(read.Find("image", picture), nullptr) << "lab window: " << picture;
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone());
    LeaveProgram(main);
}

// Both windows stand where they were designed, frame included (the system
// places neither); the lab window belongs to the main window and a plain
// message box to the lab window, whose whole box stands in the middle of the
// screen. Under a window manager the lab window stays above the main window
// and its close box ends it.
TEST_P(StudentFlowTest, WindowsStandAsDesignedAndBoxesInTheMiddleOfTheScreen)
{
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    const auto mainFrame = X().FramedGeometry(main);
    ASSERT_TRUE(mainFrame);
    EXPECT_EQ(QPoint(mainFrame->x, mainFrame->y), QPoint(212, 115));
    EXPECT_EQ(X().TransientFor(main), 0u) << "the main window belongs to another";

    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u);
    const auto labFrame = X().FramedGeometry(lab);
    ASSERT_TRUE(labFrame);
    EXPECT_EQ(QPoint(labFrame->x, labFrame->y), QPoint(189, 37));
    EXPECT_EQ(X().TransientFor(lab), main) << "the lab window does not belong to the main window";

    ASSERT_TRUE(SchemeShown(lab, ExamplesDir, 1));
    TypeIntoCell(lab, 1, 1, "x1");
    Press(lab, LabButton::Check);
    const WindowId box = WaitForMessageBox();
    ASSERT_NE(box, 0u);
    EXPECT_EQ(X().TransientFor(box), lab) << "the message box does not belong to the lab window";
    // The window manager frames the box after it is shown; the box then moves.
    std::optional<WindowGeometry> boxFrame;
    const QPoint screenCentre(VirtualScreen::Width / 2, VirtualScreen::Height / 2);
    auto offCentre = [&] {
        return boxFrame ? QPoint(boxFrame->x + boxFrame->width / 2, boxFrame->y + boxFrame->height / 2) - screenCentre
                        : QPoint(9999, 9999);
    };
    WaitUntil(
        [&] {
            boxFrame = X().FramedGeometry(box);
            return offCentre().manhattanLength() <= 2;
        },
        WindowTimeout);
    ASSERT_TRUE(boxFrame);
    EXPECT_LE(std::abs(offCentre().x()), 1) << "framed box " << boxFrame->width << "x" << boxFrame->height << " at "
                                            << boxFrame->x << "," << boxFrame->y;
    EXPECT_LE(std::abs(offCentre().y()), 1) << "framed box " << boxFrame->width << "x" << boxFrame->height << " at "
                                            << boxFrame->x << "," << boxFrame->y;
    if (OnDesktop() == Desktop::Openbox) {
        EXPECT_GT(X().Frame(box).top, 0) << "the window manager put no title bar on the box";
    }
    ASSERT_TRUE(CloseMessageBox(box));

    if (OnDesktop() == Desktop::Openbox) {
        X().RequestActivation(main);
        const bool labAbove = WaitUntil(
            [&] {
                const std::vector<WindowId> order = X().StackingOrder();
                const auto mainAt = std::find(order.begin(), order.end(), main);
                const auto labAt = std::find(order.begin(), order.end(), lab);
                return mainAt != order.end() && labAt != order.end() && labAt > mainAt;
            },
            std::chrono::seconds(1));
        EXPECT_TRUE(labAbove) << "asked to activate the main window, the desktop put it above the lab window";
        // The close box at the right end of the title bar.
        const FrameExtents frame = X().Frame(lab);
        const auto framed = X().FramedGeometry(lab);
        ASSERT_TRUE(framed);
        X().Click(lab, framed->width - frame.left - frame.right - 10, -frame.top / 2);
    } else {
        Press(lab, LabButton::Exit); // no frame, no close box
    }
    ASSERT_TRUE(WaitForLabWindowGone()) << "the lab window did not close";
    LeaveProgram(main);
}

// The keyboard alone: Tab to "Начало лабораторной работы" and Enter opens the
// lab window; there Tab goes from "Проверка" past the greyed "Следующая
// схема" to "Выход", and Enter closes the window again.
TEST_P(StudentFlowTest, EnterOnTheFocusedButtonRunsItsCommand)
{
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    X().Focus(main);
    X().Key("Tab");
    X().Key("Return");
    const WindowId lab = WaitForLabWindow();
    ASSERT_NE(lab, 0u) << "Enter on the focused start command did not open the lab window";
    ASSERT_TRUE(SchemeShown(lab, ExamplesDir, 1));
    X().Focus(lab);
    X().Key("Tab");
    X().Key("Return");
    EXPECT_TRUE(WaitForLabWindowGone()) << "Enter on the focused exit did not close the lab window";
    EXPECT_FALSE(MessageBoxShown()) << "Enter reached the check command";
    LeaveProgram(main);
}

TEST_P(StudentFlowTest, TaskOpensTheTheoryInAnOfficeOnTheScreen)
{
    ASSERT_FALSE(ProgramPipeListening())
        << "an office already listens on the program's pipe; this flow needs to start its own";
    // The office leaves a lock file beside the document it was killed with.
    StartProgram(InstallCopy(Executable, "папка с пробелами"), ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    ASSERT_NE(OpenTheory(main, "office-window.png"), 0u) << "no office window titled Лабораторная работа";

    // The office window may cover ours; with it raised, the main window works.
    ASSERT_TRUE(BringToFront(main)) << "the office window stays over the main window";
    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u) << "the main window is not usable after the theory command";
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone());
    LeaveProgram(main);
    EXPECT_FALSE(OfficesMarked(RunMarker()).empty()) << "the office did not outlive the program";

    EXPECT_TRUE(KillOfficesMarked(RunMarker(), std::chrono::seconds(10)));
}

TEST_P(StudentFlowTest, TaskOpensTheTheoryWhateverTheSessionsLocale)
{
    // Display managers and remote sessions still give "C" or no locale at
    // all; the office must open the Cyrillic path all the same.
    const std::pair<std::optional<std::string>, std::string> sessions[] = {
        {std::nullopt, "без-LANG"}, {"C", "LANG-C"}, {"C.UTF-8", "LANG-C.UTF-8"}};
    for (const auto &[lang, name] : sessions) {
        SCOPED_TRACE(name);
        ASSERT_FALSE(ProgramPipeListening()) << "an office already listens on the program's pipe";
        ProgramStart start;
        start.lang = lang;
        StartProgram(InstallCopy(Executable, "папка " + name), ExamplesDir, start);
        const WindowId main = WaitForMainWindow();
        ASSERT_NE(main, 0u);
        EXPECT_NE(OpenTheory(main, "office-window-" + name + ".png"), 0u)
            << "no office window titled Лабораторная работа";
        ASSERT_TRUE(BringToFront(main)) << "the office window stays over the main window";
        LeaveProgram(main);
        // The next session's program starts an office of its own, in its locale.
        ASSERT_TRUE(KillOfficesMarked(RunMarker(), std::chrono::seconds(10)));
    }
}

INSTANTIATE_TEST_SUITE_P(Desktops, StudentFlowTest, ::testing::Values(Desktop::Bare, Desktop::Openbox),
                         [](const ::testing::TestParamInfo<Desktop> &desktop) {
                             return desktop.param == Desktop::Bare ? "Bare" : "Openbox";
                         });

} // namespace
