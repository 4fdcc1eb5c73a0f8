/*
 * Runs the real program on an X display started for one test and works it from outside, as a user
 * would. SetUp prepares a temporary folder, a marker, the display and perhaps a window manager,
 * then StartProgram launches the executable, normally inside a session bus of its own. From then
 * on windows are found by title and client width, pressed at coordinates taken from the design,
 * and read either through the accessibility tree or by comparing screenshots with picture files.
 * Most waits poll under a time limit and give 0, false or an empty value when it runs out.
 * TearDown uses the marker to find processes that survived, so the marker has to be in the
 * program's environment from its start.
 */
#include "tests/e2e/ProgramSession.h"
#include "tests/support/MachineSkip.h"

#include "tests/e2e/OfficeProcesses.h"
#include "tests/e2e/ProcFiles.h"
#include <QColor>
#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The windows as designed, in pixels of their client areas.
constexpr int MainClientWidth = 427;
// The main and lab windows share one title, so this width is what tells them apart. It is also the
// width of the area cut out of lab screenshots.
constexpr int LabClientWidth = 793;
// Height of the designed area without the menu bar. MenuBarHeight takes whatever the real window
// has beyond this as the bar.
constexpr int LabClientHeight = 546;

// Main window: the buttons on the panel at 8, 48, each 225 x 33.
QPoint CentreOf(MainButton button)
{
    // Offsets of the button's top within the panel. Task gives x = 8 + 96 + 112 = 216 and y = 48 +
    // 80 + 16 = 144; Start and Exit share that x at y = 200 and 256.
    const int top = button == MainButton::Task ? 80 : button == MainButton::Start ? 136 : 192;
    return {8 + 96 + 225 / 2, 48 + top + 33 / 2};
}

// Lab window: Check 441,383 and Next 441,411 (265 x 25), Exit 440,438 (266 x 25).
QPoint CentreOf(LabButton button)
{
    // These points leave out the menu bar, which the lab window's Press adds. Check gives 441 +
    // 132 = 573 across and 383 + 12 = 395 down. Exit is a pixel wider and starts a pixel further
    // left, so 573 is its centre too.
    const int top = button == LabButton::Check ? 383 : button == LabButton::Next ? 411 : 438;
    return {441 + 265 / 2, top + 25 / 2};
}

// The grid at 41,335 with a flat 1-pixel border, 1-pixel lines, rows 24 high.
QPoint CentreOfCell(int column, int row)
{
    // Column widths without the grid lines. The column must be 0 to 2, as it indexes this array
    // unchecked.
    constexpr int widths[] = {141, 93, 96};
    int left = 41 + 1;
    // Steps over each earlier column and the line after it. For column 1, row 1, left becomes 42 +
    // 142 = 184, so the point is 184 + 46 = 230 across and 336 + 25 + 12 = 373 down.
    for (int c = 0; c < column; ++c)
        left += widths[c] + 1;
    return {left + widths[column] / 2, 335 + 1 + row * 25 + 12};
}

// The edit of an asked transfer function, in its pane at 441,345 (265 x 29):
// right of the label "W =" and 4 pixels short of the pane's right edge, 21
// high from 349. This point lies inside it whatever the block's name.
const QPoint TransferEditCentre(620, 349 + 21 / 2);

// The colon-separated sanitizer options without the named one.
std::string WithoutOption(const std::string &options, const std::string &name)
{
    // For the name "b", "a=1:b=2:c=3" becomes "a=1:c=3". The comparison includes the "=", so an
    // option whose name merely begins with the given one is kept.
    std::string kept;
    size_t begin = 0;
    while (begin <= options.size()) {
        // Without a further colon find gives npos, which min turns into the string's end. The last
        // option is then cut normally, and begin moves past the size, which ends the loop.
        const size_t end = std::min(options.find(':', begin), options.size());
        const std::string option = options.substr(begin, end - begin);
        if (!option.empty() && option.rfind(name + "=", 0) != 0)
            kept += (kept.empty() ? "" : ":") + option;
        begin = end + 1;
    }
    return kept;
}

// Titles are regular expressions, anchored so that a longer title containing the same words does
// not match. AnyTitle matches a title of at least one character.
const std::string ProgramTitle = "^Лабораторная работа$";
const std::string ApplicationTitle = "^blocklab$";
const std::string ErrorDialogTitle = "^Error$";
const std::string AnyTitle = ".";
// A screen reader finds the program by its executable's name.
const std::string AccessibleName = "blocklab";

// The program, once the bus session has started it.
pid_t ChildRunning(pid_t session, const fs::path &executable)
{
    // Only direct children are looked at, so a launcher has to replace itself with the executable
    // by exec rather than start it as a child of its own.
    for (const pid_t child : ProcChildren(session)) {
        // The file itself, not the link's text: a child in a mount namespace
        // of its own (a hidden folder) may name it by a path that is not
        // ours, as in a chroot whose root is a bind mount.
        std::error_code error;
        // The overload with an error code returns false instead of throwing when a child exits
        // between the listing and this look at it.
        if (fs::equivalent("/proc/" + std::to_string(child) + "/exe", executable, error))
            return child;
    }
    // Not an error yet: StartProgram polls until the result is above 0.
    return -1;
}

} // namespace

// GoogleTest finds this by argument-dependent lookup and uses it to show a Desktop parameter by
// name instead of as raw bytes.
void PrintTo(Desktop desktop, std::ostream *out) { *out << (desktop == Desktop::Bare ? "Bare" : "Openbox"); }

// The checks for installed tools come before anything is created. A test that ends at one of them
// leaves FMarker and FTemp empty, which TearDown tests before cleaning up.
void ProgramSession::SetUp()
{
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty() || FindOnPath("xdotool").empty())
        SKIP_FOR_MACHINE("Xvfb or xdotool is not installed");
    if (FindOnPath("dbus-run-session").empty())
        SKIP_FOR_MACHINE("dbus-run-session is not installed (dbus)");
    if (const std::string missing = ScreenReader::Missing(); !missing.empty())
        SKIP_FOR_MACHINE(missing);
    if (FindOnPath("xprop").empty() || FindOnPath("xwininfo").empty())
        SKIP_FOR_MACHINE("xprop or xwininfo is not installed (x11-utils)");
    const std::string openbox = FindOnPath("openbox");
    if (OnDesktop() == Desktop::Openbox && openbox.empty())
        SKIP_FOR_MACHINE("openbox is not installed");
    // A writable array, because mkdtemp replaces the six X characters in place with the name it
    // chose.
    char pattern[] = "/tmp/blocklab-e2e-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    FTemp = pattern;
    // The folder's unique name also makes the marker unique, so processes of tests running at the
    // same time are not taken for this one's.
    FMarker = "BLOCKLAB_E2E_RUN=" + FTemp.filename().string();
    // The display comes first: the X tools and the window manager are both given its name.
    FScreen = std::make_unique<VirtualScreen>(xvfb);
    FX = std::make_unique<XTools>(FScreen->Display());
    if (OnDesktop() == Desktop::Openbox) {
        const fs::path home = FTemp / "window-manager";
        fs::create_directories(home);
        FWindowManager = std::make_unique<WindowManager>(openbox, FScreen->Display(), home.string());
    }
}

void ProgramSession::TearDown()
{
    // The reader and the program go first, so that the search below finds only processes that
    // outlived them. The X tools, the window manager and the screen are released after that.
    FReader.reset();
    FProgram.reset();
    if (HasFailure())
        PrintProgramLog();
    if (!FMarker.empty()) {
        // Offices outlive the program that started them, so they are ended here on purpose and are
        // not counted among the leftovers below.
        EXPECT_TRUE(KillOfficesMarked(FMarker, std::chrono::seconds(10)))
            << "an office the program started is still running";
        // Everything the program's bus session started carries the marker
        // too: the program, the buses, the accessibility registry.
        const std::vector<pid_t> left = ProcessesWithEnvironmentEntry(FMarker);
        // Leftovers are killed before the check reports them, so a failing test does not leave
        // them running beside the next one.
        for (const pid_t pid : left)
            kill(pid, SIGKILL);
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(left.empty()) << left.size() << " processes of the run outlived it, the first " << left.front();
    }
    FWindowManager.reset();
    FX.reset();
    FScreen.reset();
    // Comes last, once the processes that use the home and runtime folders below it have been
    // ended.
    if (!FTemp.empty())
        fs::remove_all(FTemp);
}

// Home, settings and caches are placed below the run's folder, so a test does not pick up what an
// earlier one saved. Two starts within one test do share them.
void ProgramSession::StartProgram(const fs::path &executable, const fs::path &workingDirectory,
                                  const ProgramStart &start)
{
    const fs::path home = FTemp / "home";
    const fs::path runtime = FTemp / "runtime";
    fs::create_directories(home);
    fs::create_directories(runtime);
    // The XDG specification wants the runtime folder open to its owner alone, whatever the umask
    // made of it.
    fs::permissions(runtime, fs::perms::owner_all, fs::perm_options::replace);
    if (start.user) {
        // The user reaches its home and runtime folder below ours.
        fs::permissions(FTemp, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                   fs::perms::others_read | fs::perms::others_exec,
                        fs::perm_options::replace);
        for (const fs::path &own : {home, runtime})
            ASSERT_EQ(chown(own.c_str(), start.user->first, start.user->second), 0) << own;
    }

    SpawnOptions options;
    options.workingDirectory = workingDirectory;
    options.user = start.user;
    options.hiddenFolders = start.hiddenFolders;
    options.env = {{"DISPLAY", FScreen->Display()},
                   {"QT_QPA_PLATFORM", "xcb"},
                   // Qt starts its AT-SPI bridge without asking the bus whether
                   // a screen reader runs.
                   {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1"},
                   {"HOME", home},
                   {"XDG_CONFIG_HOME", home / ".config"},
                   {"XDG_CACHE_HOME", home / ".cache"},
                   {"XDG_DATA_HOME", home / ".local/share"},
                   {"XDG_RUNTIME_DIR", runtime},
                   {"PATH", std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin"}};
    if (start.lang)
        options.env["LANG"] = *start.lang;
    // Programs of the student's own run in the same session, its locale included.
    FDesktopEnvironment = options.env;
    // A sanitizer build reports through these. Strict string checks are
    // left out: libxkbcommon, which Qt's xcb platform loads, reads through
    // strndup past the end of a buffer that is not NUL-terminated.
    for (const char *name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS"})
        if (const char *value = std::getenv(name))
            options.env[name] = WithoutOption(value, "strict_string_checks");
    // Splits "NAME=VALUE" at the first "=". The marker is added only after FDesktopEnvironment was
    // copied, so a program started with that copy, such as an office a test runs itself, is not
    // found as one the program started.
    const size_t eq = FMarker.find('=');
    options.env[FMarker.substr(0, eq)] = FMarker.substr(eq + 1);
    // Kept beside the screenshots: what the program and its office said.
    options.errorLog = fs::absolute(ProgramLog()).string();
    // The log's name depends on the test alone, so an earlier run may have left one. Removing it
    // keeps old output out of PrintProgramLog; a missing file is no error here.
    fs::remove(options.errorLog);
    const fs::path command = start.launcher.empty() ? executable : start.launcher;
    // With no bus the spawned process is itself the one whose windows are looked for. FReader is
    // not created on this path, and the methods that need it throw logic_error when it is missing.
    if (!start.sessionBus) {
        FProgram = std::make_unique<Subprocess>(std::vector<std::string>{command}, options);
        FProgramPid = FProgram->Pid();
        return;
    }
    // The session bus lives as long as the program; the accessibility bus
    // starts on it when first asked for.
    FProgram = std::make_unique<Subprocess>(
        std::vector<std::string>{FindOnPath("dbus-run-session"), "--", command}, options);
    // The spawned process is dbus-run-session, not the program, whose windows belong to another
    // process id. The child may not exist yet, or may not have reached its exec, so it is polled
    // for.
    WaitUntil(
        [&] {
            FProgramPid = ChildRunning(FProgram->Pid(), executable);
            return FProgramPid > 0;
        },
        WindowTimeout);
    ASSERT_GT(FProgramPid, 0) << "the bus session did not start " << executable;
    // dbus-run-session chooses the address and hands it to its child, so the program's own
    // environment is the place to learn it. That needs the process id found above.
    const std::string bus = ProcEnvironment(FProgramPid, "DBUS_SESSION_BUS_ADDRESS");
    ASSERT_FALSE(bus.empty()) << "the program was started without a session bus";
    // The reader has to join the same session bus as the program, since the accessibility bus is
    // reached through it.
    FReader = std::make_unique<ScreenReader>(
        AccessibleName, Environment{{"DBUS_SESSION_BUS_ADDRESS", bus},
                                    {"HOME", home},
                                    {"XDG_RUNTIME_DIR", runtime},
                                    {"LANG", "C.UTF-8"}});
}

// Puts the theory document and the office module beside the copied executable. copy_file throws
// when its target exists, so a folder name serves for one copy per test.
fs::path ProgramSession::InstallCopy(const fs::path &executable, const std::string &folder)
{
    const fs::path dir = FTemp / folder;
    fs::create_directories(dir);
    fs::copy_file(executable, dir / executable.filename());
    fs::copy_file(executable.parent_path() / "Теория.doc", dir / "Теория.doc");
    fs::copy_file(executable.parent_path() / "blocklab-uno.so", dir / "blocklab-uno.so");
    return dir / executable.filename();
}

std::string ProgramSession::ProgramLog()
{
    // A parameterised test is named "Test/Parameter".
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    // A slash would make the rest of the name a file in a folder that does not exist:
    // "Test/Parameter" becomes "Test-Parameter.log".
    std::replace(name.begin(), name.end(), '/', '-');
    return name + ".log";
}

void ProgramSession::PrintProgramLog()
{
    // A CI run keeps only the test's output, not the files beside it.
    std::ifstream in(ProgramLog(), std::ios::binary);
    // A log that cannot be opened reads as an empty string, so a test that failed before the
    // program started still prints cleanly.
    const std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The end is kept because the last messages are nearest to the failure. A log of 20000 bytes
    // is printed from byte 3616 on.
    constexpr size_t Shown = 16 * 1024;
    std::cout << "--- what the program and its office wrote on standard error"
              << (log.size() > Shown ? " (the end)" : "") << ":\n"
              << (log.size() > Shown ? log.substr(log.size() - Shown) : log) << "--- end\n";
}

std::optional<int> ProgramSession::WaitForExit() { return FProgram->WaitForExit(WindowTimeout); }

std::vector<WindowId> ProgramSession::ProgramWindows(const std::string &titleRegex)
{
    return FX->WindowsOfProcess(ProgramPid(), titleRegex);
}

// Returns 0 when no window with the shared title reached this width in time. The geometry is
// tested first because a window may close between being listed and being measured.
WindowId ProgramSession::WaitForProgramWindow(int clientWidth)
{
    WindowId found = 0;
    WaitUntil(
        [&] {
            for (const WindowId window : ProgramWindows(ProgramTitle)) {
                const auto geometry = FX->Geometry(window);
                if (geometry && geometry->width == clientWidth) {
                    found = window;
                    return true;
                }
            }
            return false;
        },
        WindowTimeout);
    return found;
}

WindowId ProgramSession::WaitForMainWindow() { return WaitForProgramWindow(MainClientWidth); }

WindowId ProgramSession::WaitForLabWindow() { return WaitForProgramWindow(LabClientWidth); }

// Looks once without waiting, so it suits a check that the window is still there;
// WaitForLabWindowGone polls it for the opposite.
bool ProgramSession::LabWindowShown()
{
    for (const WindowId window : ProgramWindows(ProgramTitle)) {
        const auto geometry = FX->Geometry(window);
        if (geometry && geometry->width == LabClientWidth)
            return true;
    }
    return false;
}

bool ProgramSession::WaitForLabWindowGone()
{
    return WaitUntil([&] { return !LabWindowShown(); }, WindowTimeout);
}

WindowId ProgramSession::WaitForWindowTitled(const std::string &titleRegex)
{
    WindowId found = 0;
    WaitUntil(
        [&] {
            const std::vector<WindowId> windows = ProgramWindows(titleRegex);
            // Set afresh in each round, so a window seen earlier and since closed is not returned.
            // With several matches the first listed is taken.
            found = windows.empty() ? 0 : windows.front();
            return found != 0;
        },
        WindowTimeout);
    return found;
}

WindowId ProgramSession::WaitForMessageBox() { return WaitForWindowTitled(ApplicationTitle); }

bool ProgramSession::MessageBoxShown() { return !ProgramWindows(ApplicationTitle).empty(); }

// The office's window is looked for under the same title as the program's own windows, so the
// title alone cannot pick it out. Its process must also be among the offices carrying this run's
// marker.
WindowId ProgramSession::OpenTheory(WindowId main, const std::string &screenshot)
{
    Press(main, MainButton::Task);
    WindowId office = 0;
    WaitUntil(
        [&] {
            // Listed again in each round, because the office starts only some time after the
            // press.
            const std::vector<pid_t> offices = OfficesMarked(RunMarker());
            for (const WindowId window : FX->FindWindows(ProgramTitle)) {
                const auto pid = FX->ProcessOf(window);
                if (pid && std::find(offices.begin(), offices.end(), *pid) != offices.end())
                    office = window;
            }
            return office != 0;
        },
        OfficeTimeout);
    // The whole screen is saved here, as there is no office window to take a picture of.
    if (office == 0) {
        FX->Screenshot().save(QStringLiteral("office-not-shown.png"));
        return 0;
    }
    EXPECT_FALSE(MessageBoxShown()) << "the theory command reported a failure";
    SaveScreenshot(office, screenshot);
    return office;
}

WindowId ProgramSession::WaitForErrorDialog() { return WaitForWindowTitled(ErrorDialogTitle); }

bool ProgramSession::CloseMessageBox(WindowId box)
{
    // Enter presses the box's one button.
    FX->Focus(box);
    FX->Key("Return");
    // Waits for this very window to go, whatever other windows show. Another box may follow at
    // once, as after a failed office start, and must not be mistaken for the one just closed.
    return WaitUntil(
        [&] {
            const std::vector<WindowId> shown = ProgramWindows(AnyTitle);
            return std::find(shown.begin(), shown.end(), box) == shown.end();
        },
        WindowTimeout);
}

// The text is read before the box is closed, and from whichever alert the reader finds, not by the
// window id. For id 0 the returned words make a caller's comparison fail with a readable reason.
std::string ProgramSession::ReadAndClose(WindowId box)
{
    if (box == 0)
        return "no box showed";
    const std::string text = WaitForMessageText();
    EXPECT_TRUE(CloseMessageBox(box)) << text;
    return text;
}

// Gives the first window that holds a node of the role, and of the name unless that is empty. A
// node with an empty role means there was none.
AccessibleNode ProgramSession::AccessibleWindowHolding(const std::string &role, const std::string &name)
{
    if (!FReader)
        throw std::logic_error("no program was started on a session bus a screen reader can read it on");
    for (AccessibleNode &window : FReader->Windows()) {
        const std::vector<const AccessibleNode *> held = window.All(role);
        if (std::any_of(held.begin(), held.end(),
                        [&](const AccessibleNode *node) { return name.empty() || node->name == name; }))
            return std::move(window);
    }
    return {};
}

// Told apart by what they hold: both are named "Лабораторная работа".
AccessibleNode ProgramSession::AccessibleMainWindow()
{
    if (!FReader)
        throw std::logic_error("no program was started");
    for (AccessibleNode &window : FReader->Windows())
        if (window.Pressable("Задание"))
            return std::move(window);
    return {};
}

AccessibleNode ProgramSession::AccessibleLabWindow() { return AccessibleWindowHolding("table"); }

bool ProgramSession::PressAccessible(const std::string &name)
{
    if (!FReader)
        throw std::logic_error("no program was started");
    return FReader->Press(name);
}

std::string ProgramSession::WaitForMessageText()
{
    std::string text;
    WaitUntil(
        [&] {
            // The lambda may run several times, so the lines of an earlier round are dropped
            // first.
            text.clear();
            const AccessibleNode box = AccessibleWindowHolding("alert");
            for (const std::string &line : box.Names("label"))
                text += (text.empty() ? "" : "\n") + line;
            // Success depends on the box being there, not on its text, so a box without labels
            // ends the wait with an empty string.
            return !box.role.empty();
        },
        WindowTimeout);
    return text;
}

void ProgramSession::Press(WindowId main, MainButton button)
{
    const QPoint centre = CentreOf(button);
    FX->Click(main, centre.x(), centre.y());
}

// Makes sure that clicks meant for the main window will reach it. Without a window manager, the
// window found at the centre of each of its three buttons has to be this one.
bool ProgramSession::BringToFront(WindowId main)
{
    const auto onTop = [&] {
        // A window manager's frames hide which window the pointer finds; it
        // keeps the stacking order instead.
        if (FX->WindowManagerRunning()) {
            const std::vector<WindowId> stack = FX->StackingOrder();
            return !stack.empty() && stack.back() == main;
        }
        const std::optional<WindowGeometry> place = FX->Geometry(main);
        if (!place)
            return false;
        for (const MainButton command : {MainButton::Task, MainButton::Start, MainButton::Exit}) {
            const QPoint centre = CentreOf(command);
            if (FX->WindowAt(place->x + centre.x(), place->y + centre.y()) != main)
                return false;
        }
        return true;
    };
    // Being on top once is not enough, since another window may still come up over it. Five checks
    // in a row must succeed, and one failure raises the window again and restarts the count.
    int steadyChecks = 0;
    return WaitUntil(
        [&] {
            if (!onTop()) {
                FX->Raise(main);
                steadyChecks = 0;
                return false;
            }
            return ++steadyChecks == 5;
        },
        WindowTimeout);
}

WindowId ProgramSession::OpenLabWindow(WindowId main)
{
    Press(main, MainButton::Start);
    return WaitForLabWindow();
}

void ProgramSession::LeaveProgram(WindowId main)
{
    Press(main, MainButton::Exit);
    // An empty result does not equal 0, so it fails the test just as a non-zero exit code does.
    EXPECT_EQ(WaitForExit(), 0);
}

int ProgramSession::MenuBarHeight(WindowId lab)
{
    const auto geometry = FX->Geometry(lab);
    // A window 570 high gives a bar of 24, and a click on Check then lands at 24 + 395 = 419. A
    // window without geometry counts as having no bar.
    return geometry ? geometry->height - LabClientHeight : 0;
}

void ProgramSession::Press(WindowId lab, LabButton button)
{
    const QPoint centre = CentreOf(button);
    FX->Click(lab, centre.x(), MenuBarHeight(lab) + centre.y());
}

void ProgramSession::TypeIntoCell(WindowId lab, int column, int row, const std::string &text)
{
    const QPoint centre = CentreOfCell(column, row);
    FX->Click(lab, centre.x(), MenuBarHeight(lab) + centre.y());
    FX->Type(text);
}

// Relies on the keyboard focus that TypeIntoCell left in the grid, so that call has to come first.
void ProgramSession::TypeIntoNextCell(const std::string &text)
{
    FX->Key("Tab");
    FX->Type(text);
}

void ProgramSession::TypeTransfer(WindowId lab, const std::string &text)
{
    FX->Click(lab, TransferEditCentre.x(), MenuBarHeight(lab) + TransferEditCentre.y());
    // Selects what the edit holds, so the typed text replaces it instead of being inserted into
    // it.
    FX->Key("ctrl+a");
    FX->Type(text);
}

QImage ProgramSession::LabClientArea(WindowId lab)
{
    const QImage window = FX->Screenshot(lab);
    // Cutting off the menu bar puts the image in design coordinates, in which SourcePane and
    // EquivalentPane are given. A failed screenshot stays a null image, which PaneShows answers
    // with false.
    return window.copy(0, MenuBarHeight(lab), LabClientWidth, LabClientHeight);
}

bool ProgramSession::SchemeShown(WindowId lab, const fs::path &pictures, int scheme)
{
    // Appended, not "s" + ...: GCC 12 at -O3 warns falsely (-Wrestrict)
    // about a literal put before a temporary string.
    const std::string prefix = std::string("s").append(std::to_string(scheme));
    // Declared outside the lambda so that the picture saved on failure is the last one compared.
    // Both panes are checked on the same screenshot.
    QImage client;
    const bool shown = WaitUntil(
        [&] {
            client = LabClientArea(lab);
            return PaneShows(client, SourcePane, pictures / (prefix + "_1.bmp")) &&
                   PaneShows(client, EquivalentPane, pictures / (prefix + "_2.bmp"));
        },
        WindowTimeout);
    if (!shown)
        client.save(QStringLiteral("scheme-%1-not-shown.png").arg(scheme));
    return shown;
}

void ProgramSession::SaveScreenshot(WindowId window, const std::string &fileName)
{
    // The same test can run on both desktops; the prefix keeps one run from overwriting the
    // other's picture.
    const std::string name = OnDesktop() == Desktop::Openbox ? "openbox-" + fileName : fileName;
    EXPECT_TRUE(FX->Screenshot(window).save(QString::fromStdString(name), "PNG")) << name;
}

// Counts the pixels darker than half lightness. QRect's bottom and right are the last row and
// column inside it, hence the "<=": a top of 110 and a height of 191 end at 300.
int InkIn(const QImage &image, const QRect &area)
{
    int ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (QColor(image.pixel(x, y)).lightness() < 128)
                ++ink;
    return ink;
}

// The picture boxes, 303 x 191 at 2,2 inside the panels at 53,108 and 421,108.
const QRect SourcePane(55, 110, 303, 191);
const QRect EquivalentPane(423, 110, 303, 191);

namespace {

// Colours only: a screenshot carries a colour space, a picture file none.
bool SamePixels(const QImage &a, const QImage &b)
{
    // Equal sizes are also what keeps the pixel reads below inside both images.
    if (a.size() != b.size())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

bool PaneShows(const QImage &client, const QRect &pane, const fs::path &picture)
{
    const QImage expected = QImage(QString::fromStdString(picture.string()))
                                .convertToFormat(QImage::Format_RGB32);
    // A picture file that is missing or unreadable counts as not shown, rather than as a match
    // with an empty area.
    if (expected.isNull() || client.isNull())
        return false;
    // The picture is expected centred in its pane, and the margin around it is not compared. A 200
    // x 100 picture in SourcePane is shifted by 51 and 45, so its corner is expected at 106, 155.
    const QPoint origin = pane.topLeft() + QPoint((pane.width() - expected.width()) / 2,
                                                  (pane.height() - expected.height()) / 2);
    return SamePixels(client.copy(QRect(origin, expected.size())), expected);
}
