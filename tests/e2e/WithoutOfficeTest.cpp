// The program on a machine without LibreOffice: it starts and the whole lab
// works; only "Задание" notices the missing office, with both of its boxes.
#include "lab/core/FailureLadder.h"
#include "tests/e2e/OfficeProcesses.h"
#include "tests/support/MachineSkip.h"
#include "tests/e2e/ProgramSession.h"

namespace fs = std::filesystem;

namespace {

const fs::path Executable = BLOCKLAB_EXECUTABLE;
const fs::path ExamplesDir = BLOCKLAB_EXAMPLES_DIR;
const fs::path OfficeFolder = "/usr/lib/libreoffice";

using WithoutOfficeTest = ProgramSession;

TEST_F(WithoutOfficeTest, LabWorksAndTaskReportsNoWordProcessor)
{
    ProgramStart start;
    if (fs::exists(OfficeFolder)) {
        if (const std::string why = WhyFolderCannotBeHidden(OfficeFolder); !why.empty())
            SKIP_FOR_MACHINE(why);
        start.hiddenFolders = {OfficeFolder};
    }
    StartProgram(Executable, ExamplesDir, start);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u) << "the program did not start without " << OfficeFolder;

    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u);
    ASSERT_TRUE(SchemeShown(lab, ExamplesDir, 1));
    TypeIntoCell(lab, 1, 1, "x1");
    Press(lab, LabButton::Check);
    EXPECT_EQ(ReadAndClose(WaitForMessageBox()), labcore::FailureMessage(0));
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone());

    // Each press gives both boxes again; the main window stays usable.
    for (int press = 1; press <= 2; ++press) {
        SCOPED_TRACE("press " + std::to_string(press) + " of Задание");
        Press(main, MainButton::Task);
        const WindowId dialog = WaitForErrorDialog();
        if (press == 1 && dialog != 0)
            SaveScreenshot(dialog, "no-office-dialog.png");
        EXPECT_EQ(ReadAndClose(dialog), "Не могу запустить Microsoft Word");
        EXPECT_EQ(ReadAndClose(WaitForMessageBox()), "Operation aborted");
    }
    EXPECT_TRUE(OfficesMarked(RunMarker()).empty()) << "an office was started";
    LeaveProgram(main);
}

} // namespace
