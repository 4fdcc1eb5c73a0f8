// A hostile peer on the program's own office pipe: it reads our greeting
// and answers with a block header announcing about 1.3 GB, or with random
// bytes. "Задание" gives both boxes of an office that cannot be reached,
// and the program's peak memory stays within a few MiB of its own.
#include "OfficeProcesses.h"
#include "ProcFiles.h"
#include "ProgramSession.h"
#include "StandInListener.h"
#include "UnoWordBackend.h"
#include <sstream>

namespace fs = std::filesystem;

namespace {

const fs::path Executable = BLOCKLAB_EXECUTABLE;
const fs::path ExamplesDir = BLOCKLAB_EXAMPLES_DIR;

// The most memory the process has held at once, in KiB.
long PeakResidentKiB(pid_t pid)
{
    std::istringstream status(ProcFile(pid, "status"));
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

class HostilePeerTest : public ProgramSession, public ::testing::WithParamInterface<StandInListener::Behaviour> {};

TEST_P(HostilePeerTest, TaskReportsNoWordProcessorWithinBoundedMemory)
{
    ASSERT_FALSE(ProgramPipeListening()) << "an office listens on the program's pipe; the peer needs it";
    const StandInListener peer(UnoOfficeSettings::Defaults().PipeName, GetParam());
    ASSERT_TRUE(peer.Listening);
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    const long peakBefore = PeakResidentKiB(ProgramPid());
    Press(main, MainButton::Task);
    EXPECT_EQ(ReadAndClose(WaitForErrorDialog()), "Не могу запустить Microsoft Word");
    EXPECT_EQ(ReadAndClose(WaitForMessageBox()), "Operation aborted");
    const long peakAfter = PeakResidentKiB(ProgramPid());
    // Loading the office module and UNO's runtime takes about 7 MiB.
    EXPECT_LT(peakAfter - peakBefore, 16 * 1024)
        << "peak resident " << peakBefore << " KiB before the press, " << peakAfter << " KiB after";
    LeaveProgram(main);
}

INSTANTIATE_TEST_SUITE_P(Peers, HostilePeerTest,
                         ::testing::Values(StandInListener::AnnouncesHugeBlock, StandInListener::SendsRandomBytes),
                         [](const ::testing::TestParamInfo<StandInListener::Behaviour> &peer) {
                             return peer.param == StandInListener::AnnouncesHugeBlock ? "AnnouncesHugeBlock"
                                                                                      : "SendsRandomBytes";
                         });

} // namespace
