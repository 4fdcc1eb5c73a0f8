// The student's own office: LibreOffice already open with an unsaved
// document, minimised, when "Задание" is pressed. The theory opens in that
// office under the program's caption, and the student's window keeps its
// title and stays minimised. Minimising needs a window manager.
#include "tests/e2e/OfficeProcesses.h"
#include "tests/e2e/ProgramSession.h"
#include <fstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const fs::path Executable = BLOCKLAB_EXECUTABLE;
const fs::path ExamplesDir = BLOCKLAB_EXAMPLES_DIR;

class UserOfficeTest : public ProgramSession {
protected:
    Desktop OnDesktop() const override { return Desktop::Openbox; }

    // The shown windows of the process group the office leads.
    std::vector<WindowId> OfficeWindows(const Subprocess &office, const std::string &titleRegex)
    {
        std::vector<WindowId> windows;
        for (const WindowId window : X().FindWindows(titleRegex))
            if (const auto pid = X().ProcessOf(window); pid && getpgid(*pid) == office.Pid())
                windows.push_back(window);
        return windows;
    }
};

TEST_F(UserOfficeTest, TheStudentsMinimisedDocumentKeepsItsTitleAndState)
{
    const std::string soffice = FindOnPath("soffice");
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice is not installed";
    ASSERT_FALSE(ProgramPipeListening())
        << "an office already listens on the program's pipe; this flow needs the student's office to take it";
    StartProgram(InstallCopy(Executable, "program"), ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);

    // The student's office, on the same desktop and profile, with a document of its own.
    const fs::path notes = TempDir() / "notes.rtf";
    std::ofstream(notes) << "{\\rtf1\\ansi Notes\\par}";
    SpawnOptions options;
    options.env = DesktopEnvironment();
    const Subprocess office({soffice, "--norestore", "--nologo", notes.string()}, options);
    std::vector<WindowId> shown;
    ASSERT_TRUE(WaitUntil([&] { return !(shown = OfficeWindows(office, "^notes\\.rtf")).empty(); }, OfficeTimeout))
        << "the student's office did not show notes.rtf";
    const WindowId own = shown.front();
    X().Raise(own);
    X().Type("unsaved ");
    X().Minimise(own);
    const std::string title = X().Title(own);
    ASSERT_EQ(X().State(own), "Iconic") << "the window manager did not minimise " << title;

    // The student comes back to the program, over the office's windows.
    ASSERT_TRUE(BringToFront(main));
    Press(main, MainButton::Task);
    // Read once: while the theory loads into the window shown for it, the
    // office titles that window its own way until the caption is put back.
    std::vector<WindowId> theory;
    if (!WaitUntil([&] { return !(theory = OfficeWindows(office, "^Лабораторная работа$")).empty(); },
                   OfficeTimeout)) {
        X().Screenshot().save(QStringLiteral("theory-not-shown.png"));
        FAIL() << "the theory did not open in the student's office (the screen is theory-not-shown.png)";
    }
    EXPECT_FALSE(MessageBoxShown()) << "the theory command reported a failure";
    SaveScreenshot(theory.front(), "theory-beside-the-students.png");
    // Once the program has ended, the command is over.
    ASSERT_TRUE(BringToFront(main));
    LeaveProgram(main);
    EXPECT_EQ(X().Title(own), title) << "the student's window was retitled";
    EXPECT_EQ(X().State(own), "Iconic") << "the student's window was restored";
}

} // namespace
