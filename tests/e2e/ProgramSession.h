#pragma once
// The real program on a private X screen, and what a student does with it:
// press buttons, type into the answer grid, close message boxes, and what a
// screen reader reads of it on its own session bus. Every wait is bounded;
// the program, its bus, the screen and any office it started are stopped
// when the fixture ends, also after a failed check.
#include "tests/e2e/ScreenReader.h"
#include "tests/e2e/Subprocess.h"
#include "tests/e2e/VirtualScreen.h"
#include "tests/e2e/WindowManager.h"
#include "tests/e2e/XTools.h"
#include <QImage>
#include <QRect>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

enum class MainButton { Task, Start, Exit };          // "Задание", "Начало ...", "Выход"
enum class LabButton { Check, Next, Exit };           // "Проверка", "Следующая схема", "Выход"
// The screen alone, or with a window manager that frames, focuses and stacks.
enum class Desktop { Bare, Openbox };
void PrintTo(Desktop desktop, std::ostream *out); // short test names in CTest

// How the program is started, beyond the executable and its working directory.
struct ProgramStart {
    // What the bus session runs when not the executable itself: a launcher
    // that ends by running it.
    std::filesystem::path launcher;
    // The program, its bus and its home belong to this user.
    std::optional<std::pair<uid_t, gid_t>> user;
    // Covered by empty folders for the program and all it starts.
    std::vector<std::string> hiddenFolders;
    // The session's LANG; nothing leaves it unset, as some display managers do.
    std::optional<std::string> lang = "C.UTF-8";
    // Without one the program runs as on a kiosk or a bare X session, and
    // no screen reader can read it; a launcher then must exec the program.
    bool sessionBus = true;
};

class ProgramSession : public ::testing::Test {
protected:
    // Every wait ends as soon as what it waits for holds; the bound is for
    // a machine that runs the sanitizer build beside thirty other tests,
    // where the program took more than 10 s to show its main window.
    static constexpr auto WindowTimeout = std::chrono::seconds(30);
    static constexpr auto OfficeTimeout = std::chrono::seconds(40);

    void SetUp() override;
    void TearDown() override;
    // The desktop the program runs on; a fixture that wants a window manager says so.
    virtual Desktop OnDesktop() const { return Desktop::Bare; }

    // Starts the executable with the given working directory, a private
    // HOME and XDG folders, a session bus of its own with accessibility on
    // (unless the start says otherwise), and nothing else of the caller's
    // environment.
    void StartProgram(const std::filesystem::path &executable,
                      const std::filesystem::path &workingDirectory,
                      const ProgramStart &start = {});
    // The executable, its office module and the theory document copied
    // into a folder of the test's own, so whatever lands beside them (the
    // lock file of an office killed with the theory open) goes with the
    // test. Returns the copied executable.
    std::filesystem::path InstallCopy(const std::filesystem::path &executable, const std::string &folder);
    // The program's exit code, or nothing if it still runs after the time.
    std::optional<int> WaitForExit();

    // The program's windows, told apart by their client width: both are
    // titled "Лабораторная работа". Zero when not shown within the time.
    WindowId WaitForMainWindow();
    WindowId WaitForLabWindow();
    bool LabWindowShown();
    bool WaitForLabWindowGone();
    // A message box of the program, captioned with the application title.
    WindowId WaitForMessageBox();
    bool MessageBoxShown();
    // The error dialog, captioned "Error".
    WindowId WaitForErrorDialog();
    // "Задание": the window of the office the program started, titled
    // "Лабораторная работа", kept as the screenshot; 0 when none shows
    // within OfficeTimeout (the screen is kept as office-not-shown.png).
    // A failure box of the command fails the test.
    WindowId OpenTheory(WindowId main, const std::string &screenshot);
    // Presses Enter in the box or dialog; says whether it was gone within the time.
    bool CloseMessageBox(WindowId box);
    // The text of the box or dialog, which is then closed; a note when no
    // box showed (box 0).
    std::string ReadAndClose(WindowId box);

    // The program's windows as a screen reader finds them; an empty node
    // when the window does not show.
    AccessibleNode AccessibleMainWindow();
    AccessibleNode AccessibleLabWindow();
    // Presses what a screen reader finds by that name; false when nothing
    // of the name can be pressed.
    bool PressAccessible(const std::string &name);
    // The showing message box's text, its labels one a line; empty when
    // none shows within the time.
    std::string WaitForMessageText();

    void Press(WindowId main, MainButton button);
    // Raises the main window over another program's, such as the office's,
    // until it has stayed on top of its commands for a moment: an office
    // still loading may raise its own window after ours. Says whether it did.
    bool BringToFront(WindowId main);
    // "Начало лабораторной работы": the lab window, or 0 when none shows.
    WindowId OpenLabWindow(WindowId main);
    // "Выход", and the program ends with exit code 0.
    void LeaveProgram(WindowId main);
    void Press(WindowId lab, LabButton button);
    // Clicks the answer cell (column 1 inputs, 2 outputs; rows from 1) and types.
    void TypeIntoCell(WindowId lab, int column, int row, const std::string &text);
    // Tab to the next cell and type.
    void TypeIntoNextCell(const std::string &text);
    // Clicks the edit of an asked transfer function and types over its text.
    void TypeTransfer(WindowId lab, const std::string &text);

    // The lab window's client area as seen on the screen (below its menu bar).
    QImage LabClientArea(WindowId lab);
    // Both panes show the scheme's pictures from the folder, sN_1.bmp and
    // sN_2.bmp, within the time; when not, the client area is saved.
    bool SchemeShown(WindowId lab, const std::filesystem::path &pictures, int scheme);
    // Kept in the test's working directory to look at after a run.
    void SaveScreenshot(WindowId window, const std::string &fileName);

    std::filesystem::path TempDir() const { return FTemp; }
    // What the program was started with, without the run's marker: for
    // another program of the student's on the same desktop and home.
    const Environment &DesktopEnvironment() const { return FDesktopEnvironment; }
    pid_t ProgramPid() const { return FProgramPid; }
    // An environment entry the program and the offices it starts carry.
    const std::string &RunMarker() const { return FMarker; }
    XTools &X() { return *FX; }

private:
    static std::string ProgramLog(); // named after the test
    static void PrintProgramLog(); // into the test's output
    WindowId WaitForProgramWindow(int clientWidth);
    WindowId WaitForWindowTitled(const std::string &titleRegex);
    // The first showing window holding a node of the role, or an empty node.
    AccessibleNode AccessibleWindowHolding(const std::string &role, const std::string &name = {});
    std::vector<WindowId> ProgramWindows(const std::string &titleRegex);
    int MenuBarHeight(WindowId lab);

    std::filesystem::path FTemp;
    std::string FMarker;
    Environment FDesktopEnvironment;
    std::unique_ptr<VirtualScreen> FScreen;
    std::unique_ptr<WindowManager> FWindowManager;
    std::unique_ptr<XTools> FX;
    std::unique_ptr<Subprocess> FProgram; // the program's bus session, the program in it
    pid_t FProgramPid = -1;
    std::unique_ptr<ScreenReader> FReader;
};

// Pixels of the area darker than mid grey: text and lines.
int InkIn(const QImage &image, const QRect &area);

// The lab window's picture boxes in its client area.
extern const QRect SourcePane;
extern const QRect EquivalentPane;
// The pane shows the picture file, centred, pixel for pixel.
bool PaneShows(const QImage &client, const QRect &pane, const std::filesystem::path &picture);
