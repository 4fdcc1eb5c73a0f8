// The student's own documents in the office the theory opens in, minimised
// when "Задание" is pressed: the theory opens under the program's caption,
// and the student's window keeps its title and stays minimised, whether the
// office was the student's before the press or the window was the theory's
// before the student closed it. Minimising needs a window manager.
#include "tests/e2e/OfficeProcesses.h"
#include "tests/e2e/ProgramSession.h"
#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path Executable = BLOCKLAB_EXECUTABLE;
const fs::path ExamplesDir = BLOCKLAB_EXAMPLES_DIR;

class UserOfficeTest : public ProgramSession {
protected:
    Desktop OnDesktop() const override { return Desktop::Openbox; }

    // The program on the desktop, with no office on its pipe yet.
    void SetUp() override
    {
        ProgramSession::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        FOffice = FindOnPath("soffice");
        if (FOffice.empty())
            GTEST_SKIP() << "LibreOffice is not installed";
        ASSERT_FALSE(ProgramPipeListening()) << "an office already listens on the program's pipe; these flows "
                                                "need the office they use to take it";
        StartProgram(InstallCopy(Executable, "program"), ExamplesDir);
        FMain = WaitForMainWindow();
        ASSERT_NE(FMain, 0u);
    }

    // The office on the program's desktop and profile, opening the documents
    // as a file manager would: a running one takes them over.
    std::unique_ptr<Subprocess> Office(const std::vector<std::string> &arguments)
    {
        SpawnOptions options;
        options.env = DesktopEnvironment();
        std::vector<std::string> argv{FOffice};
        argv.insert(argv.end(), arguments.begin(), arguments.end());
        return std::make_unique<Subprocess>(argv, options);
    }

    // The shown windows of the office's processes.
    std::vector<WindowId> OfficeWindows(const std::function<bool(pid_t)> &ofOffice, const std::string &titleRegex)
    {
        std::vector<WindowId> windows;
        for (const WindowId window : X().FindWindows(titleRegex))
            if (const auto pid = X().ProcessOf(window); pid && ofOffice(*pid))
                windows.push_back(window);
        return windows;
    }

    // The shown windows of the process group the office leads.
    std::vector<WindowId> OfficeWindows(const Subprocess &office, const std::string &titleRegex)
    {
        return OfficeWindows([&](pid_t pid) { return getpgid(pid) == office.Pid(); }, titleRegex);
    }

    // The shown windows of the office the program started.
    std::vector<WindowId> ProgramsOfficeWindows(const std::string &titleRegex)
    {
        const std::vector<pid_t> offices = OfficesMarked(RunMarker());
        return OfficeWindows(
            [&](pid_t pid) { return std::find(offices.begin(), offices.end(), pid) != offices.end(); }, titleRegex);
    }

    // A document of the student's in the test's folder.
    std::string StudentsNotes()
    {
        const fs::path notes = TempDir() / "notes.rtf";
        std::ofstream(notes) << "{\\rtf1\\ansi Notes\\par}";
        return notes.string();
    }

    // Minimises the student's window and comes back to the program, over
    // the office's windows, to press "Задание".
    void MinimiseAndPressTask(WindowId students)
    {
        X().Minimise(students);
        FStudentsTitle = X().Title(students);
        ASSERT_EQ(X().State(students), "Iconic") << "the window manager did not minimise " << FStudentsTitle;
        ASSERT_TRUE(BringToFront(FMain));
        Press(FMain, MainButton::Task);
    }

    // Once the program has ended, the command is over: the student's window
    // bears the title it had when minimised, and is minimised still.
    void ExpectLeftAloneAfterLeaving(WindowId students)
    {
        ASSERT_TRUE(BringToFront(FMain));
        LeaveProgram(FMain);
        EXPECT_EQ(X().Title(students), FStudentsTitle) << "the student's window was retitled";
        EXPECT_EQ(X().State(students), "Iconic") << "the student's window was restored";
    }

    WindowId Main() const { return FMain; }

private:
    std::string FOffice;
    WindowId FMain = 0;
    std::string FStudentsTitle;
};

TEST_F(UserOfficeTest, TheStudentsMinimisedDocumentKeepsItsTitleAndState)
{
    // The student's office, with a document of its own.
    const std::unique_ptr<Subprocess> office = Office({"--norestore", "--nologo", StudentsNotes()});
    std::vector<WindowId> shown;
    ASSERT_TRUE(WaitUntil([&] { return !(shown = OfficeWindows(*office, "^notes\\.rtf")).empty(); }, OfficeTimeout))
        << "the student's office did not show notes.rtf";
    const WindowId own = shown.front();
    X().Raise(own);
    X().Type("unsaved ");
    ASSERT_NO_FATAL_FAILURE(MinimiseAndPressTask(own));
    // Read once: while the theory loads into the window shown for it, the
    // office titles that window its own way until the caption is put back.
    std::vector<WindowId> theory;
    if (!WaitUntil([&] { return !(theory = OfficeWindows(*office, "^Лабораторная работа$")).empty(); },
                   OfficeTimeout)) {
        X().Screenshot().save(QStringLiteral("theory-not-shown.png"));
        FAIL() << "the theory did not open in the student's office (the screen is theory-not-shown.png)";
    }
    EXPECT_FALSE(MessageBoxShown()) << "the theory command reported a failure";
    SaveScreenshot(theory.front(), "theory-beside-the-students.png");
    ExpectLeftAloneAfterLeaving(own);
}

// The student closes the theory with Ctrl+W, opens a document of their own
// in the window the office keeps (its start centre) and minimises it: the
// next "Задание" opens the theory in a window of its own.
TEST_F(UserOfficeTest, TheWindowTheTheoryLeftIsTheStudents)
{
    const WindowId left = OpenTheory(Main(), "theory-before-closing.png");
    ASSERT_NE(left, 0u) << "no office window titled Лабораторная работа";
    X().Raise(left);
    X().Key("ctrl+w");
    ASSERT_TRUE(WaitUntil([&] { return X().Title(left).find("LibreOffice") == 0; }, OfficeTimeout))
        << "the office did not keep its start centre in the theory's window, titled " << X().Title(left);
    const std::unique_ptr<Subprocess> opening = Office({StudentsNotes()});
    ASSERT_TRUE(WaitUntil([&] { return X().Title(left).find("notes.rtf") == 0; }, OfficeTimeout))
        << "notes.rtf did not open in the window the theory left, titled " << X().Title(left);
    ASSERT_NO_FATAL_FAILURE(MinimiseAndPressTask(left));
    std::vector<WindowId> theory;
    const bool shown = WaitUntil(
        [&] {
            theory = ProgramsOfficeWindows("^Лабораторная работа$");
            std::erase(theory, left);
            return !theory.empty();
        },
        OfficeTimeout);
    if (!shown)
        X().Screenshot().save(QStringLiteral("theory-not-reopened.png"));
    EXPECT_TRUE(shown) << "the theory did not open in a window of its own (the screen is theory-not-reopened.png)";
    EXPECT_FALSE(MessageBoxShown()) << "the theory command reported a failure";
    ExpectLeftAloneAfterLeaving(left);
}

} // namespace
