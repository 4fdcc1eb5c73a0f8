// Peers on the program's own office pipe that do not behave as an office:
// one that never answers, one that reads our greeting and answers with a
// block header announcing about 1.3 GB or with random bytes, and a real
// office that is stopped (SIGSTOP). "Задание" gives both boxes of an office
// that cannot be reached within 20 s of the press, starts no second
// office, and the program's peak memory stays within a few MiB of its own.
#include "tests/e2e/OfficeProcesses.h"
#include "tests/e2e/ProcFiles.h"
#include "tests/e2e/ProgramSession.h"
#include "tests/platform/office/StandInListener.h"
#include "platform/office/uno/UnoWordBackend.h"
#include <csignal>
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

const auto PressToReport = std::chrono::seconds(20);

class OfficePipePeer : public ProgramSession {
protected:
    // "Задание": both boxes, the first within 20 s of the press, and no
    // office started beside the peer.
    void ExpectNoWordProcessor(WindowId main)
    {
        const auto pressed = std::chrono::steady_clock::now();
        Press(main, MainButton::Task);
        const WindowId dialog = WaitForErrorDialog();
        EXPECT_LT(std::chrono::steady_clock::now() - pressed, PressToReport);
        EXPECT_EQ(ReadAndClose(dialog), "Не могу запустить Microsoft Word");
        EXPECT_EQ(ReadAndClose(WaitForMessageBox()), "Operation aborted");
        EXPECT_TRUE(OfficesMarked(RunMarker()).empty()) << "a second office was started";
    }
};

class StandInPeerTest : public OfficePipePeer, public ::testing::WithParamInterface<StandInListener::Behaviour> {};

TEST_P(StandInPeerTest, TaskReportsNoWordProcessorInTimeWithinBoundedMemory)
{
    ASSERT_FALSE(ProgramPipeListening()) << "an office listens on the program's pipe; the peer needs it";
    const StandInListener peer(UnoOfficeSettings::Defaults().PipeName, GetParam());
    ASSERT_TRUE(peer.Listening);
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    const long peakBefore = PeakResidentKiB(ProgramPid());
    ExpectNoWordProcessor(main);
    const long peakAfter = PeakResidentKiB(ProgramPid());
    // Loading the office module and UNO's runtime takes about 7 MiB, 18
    // MiB in the sanitizer build.
    EXPECT_LT(peakAfter - peakBefore, 32 * 1024)
        << "peak resident " << peakBefore << " KiB before the press, " << peakAfter << " KiB after";
    LeaveProgram(main);
}

INSTANTIATE_TEST_SUITE_P(Peers, StandInPeerTest,
                         ::testing::Values(StandInListener::NeverAnswers, StandInListener::AnnouncesHugeBlock,
                                           StandInListener::SendsRandomBytes),
                         [](const ::testing::TestParamInfo<StandInListener::Behaviour> &peer) {
                             switch (peer.param) {
                             case StandInListener::NeverAnswers:
                                 return "NeverAnswers";
                             case StandInListener::AnnouncesHugeBlock:
                                 return "AnnouncesHugeBlock";
                             default:
                                 return "SendsRandomBytes";
                             }
                         });

using StoppedOfficeTest = OfficePipePeer;

TEST_F(StoppedOfficeTest, TaskReportsNoWordProcessorInTimeAndStartsNoSecondOffice)
{
    const std::string soffice = FindOnPath("soffice");
    if (soffice.empty())
        GTEST_SKIP() << "LibreOffice is not installed";
    ASSERT_FALSE(ProgramPipeListening()) << "an office listens on the program's pipe; this one needs it";
    StartProgram(Executable, ExamplesDir);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    SpawnOptions options;
    options.env = DesktopEnvironment();
    const std::string profile = "file://" + (TempDir() / "stopped-office-profile").string();
    Subprocess office({soffice, "--headless", "--norestore", "-env:UserInstallation=" + profile,
                       "--accept=pipe,name=" + UnoOfficeSettings::Defaults().PipeName.toStdString() + ";urp;"},
                      options);
    ASSERT_TRUE(WaitUntil([] { return ProgramPipeListening(); }, OfficeTimeout)) << "the office never listened";
    const struct Stopped {
        pid_t Group;
        ~Stopped() { kill(-Group, SIGCONT); }
    } stopped{office.Pid()};
    ASSERT_EQ(kill(-stopped.Group, SIGSTOP), 0);
    ExpectNoWordProcessor(main);
    LeaveProgram(main);
}

} // namespace
