// The program on a desktop without a session bus, a kiosk or a bare X
// session: the lab and the theory work, and once the program has ended
// only the office it started runs on. Nothing may autolaunch a bus that
// would live on until the X server ends.
#include "tests/e2e/OfficeProcesses.h"
#include "tests/e2e/ProcFiles.h"
#include "tests/e2e/ProgramSession.h"
#include <algorithm>

namespace fs = std::filesystem;

namespace {

const fs::path Executable = BLOCKLAB_EXECUTABLE;
const fs::path ExamplesDir = BLOCKLAB_EXAMPLES_DIR;

using WithoutSessionBusTest = ProgramSession;

// The command lines of the processes, one a line.
std::string Described(const std::vector<pid_t> &processes)
{
    std::string text;
    for (const pid_t pid : processes) {
        text += std::to_string(pid);
        for (const std::string &argument : ProcEntries(pid, "cmdline"))
            text += " " + argument;
        text += "\n";
    }
    return text;
}

TEST_F(WithoutSessionBusTest, NothingButTheOfficeOutlivesTheProgram)
{
    ASSERT_FALSE(ProgramPipeListening())
        << "an office already listens on the program's pipe; this run needs to start its own";
    ProgramStart start;
    start.sessionBus = false;
    StartProgram(InstallCopy(Executable, "program"), ExamplesDir, start);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u);
    ASSERT_TRUE(SchemeShown(lab, ExamplesDir, 1));
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone());
    ASSERT_NE(OpenTheory(main, "office-without-session-bus.png"), 0u);
    ASSERT_TRUE(BringToFront(main)) << "the office window stays over the main window";
    LeaveProgram(main);

    const std::vector<pid_t> offices = OfficesMarked(RunMarker());
    EXPECT_FALSE(offices.empty()) << "the office did not outlive the program";
    std::vector<pid_t> left = ProcessesWithEnvironmentEntry(RunMarker());
    std::erase_if(left, [&](pid_t pid) { return std::find(offices.begin(), offices.end(), pid) != offices.end(); });
    EXPECT_TRUE(left.empty()) << "outlived the program beside the office:\n" << Described(left);
}

} // namespace
