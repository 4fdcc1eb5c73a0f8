// The program as a lab's machines get it: installed, and started from its
// launcher by an ordinary user, who may not write the theory document.
#include "tests/support/MachineSkip.h"
#include "tests/e2e/OfficeProcesses.h"
#include "tests/e2e/ProgramSession.h"
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Root ignores file permissions, so a suite run as root runs the installed
// copy as nobody; any other user is an ordinary one already.
std::optional<std::pair<uid_t, gid_t>> OrdinaryUser()
{
    if (geteuid() != 0)
        return std::nullopt;
    const passwd *nobody = getpwnam("nobody");
    if (nobody == nullptr)
        throw std::runtime_error("this machine has no user nobody");
    return std::make_pair(nobody->pw_uid, nobody->pw_gid);
}

uid_t OwnerOf(pid_t pid)
{
    struct stat info {};
    return stat(("/proc/" + std::to_string(pid)).c_str(), &info) == 0 ? info.st_uid : 0;
}

class InstalledProgramTest : public ProgramSession {
protected:
    // The build installed into a prefix of the test's own, as
    // `cmake --install` puts it for a lab.
    fs::path Install()
    {
        const fs::path prefix = TempDir() / "prefix";
        const RunResult installed =
            ::Run({CMAKE_COMMAND, "--install", BLOCKLAB_BUILD_DIR, "--prefix", prefix.string()},
                  Environment{{"PATH", "/usr/bin:/bin"}}, std::chrono::seconds(60));
        EXPECT_EQ(installed.exitCode, 0) << installed.output;
        return prefix;
    }
    // The installed copy started from its launcher by an ordinary user, from
    // a folder other than the pictures'.
    void StartInstalled(const fs::path &prefix)
    {
        ProgramStart start;
        start.launcher = prefix / "bin/blocklab";
        start.user = OrdinaryUser();
        StartProgram(prefix / "lib/blocklab/blocklab", "/", start);
    }
};

TEST_F(InstalledProgramTest, OrdinaryUserStartsTheLauncherAndSeesTheInstalledPictures)
{
    const fs::path prefix = Install();
    ASSERT_FALSE(HasFailure());
    const fs::path schemes = prefix / "share/blocklab/schemes";
    StartInstalled(prefix);
    ASSERT_NE(ProgramPid(), -1);
    EXPECT_NE(OwnerOf(ProgramPid()), 0u) << "the installed copy runs as root";
    std::error_code error;
    EXPECT_EQ(fs::read_symlink("/proc/" + std::to_string(ProgramPid()) + "/cwd", error),
              fs::canonical(schemes));

    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u) << "no main window from " << prefix / "bin/blocklab";
    const WindowId lab = OpenLabWindow(main);
    ASSERT_NE(lab, 0u);
    EXPECT_TRUE(SchemeShown(lab, schemes, 1));
    EXPECT_FALSE(MessageBoxShown()) << "the installed pictures were not read";
    Press(lab, LabButton::Exit);
    ASSERT_TRUE(WaitForLabWindowGone());
    LeaveProgram(main);
}

// The installed document belongs to root, and the user may only read it.
TEST_F(InstalledProgramTest, OrdinaryUserOpensTheRootOwnedTheoryInTheOffice)
{
    if (geteuid() != 0)
        SKIP_FOR_MACHINE("only root installs a document that the user running the program cannot write");
    const fs::path prefix = Install();
    ASSERT_FALSE(HasFailure());
    const fs::path document = prefix / "lib/blocklab/Теория.doc";
    struct stat info {};
    ASSERT_EQ(stat(document.c_str(), &info), 0);
    ASSERT_EQ(info.st_uid, 0u);
    StartInstalled(prefix);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    ASSERT_NE(OpenTheory(main, "installed-office-window.png"), 0u) << "no office window titled Лабораторная работа";
    ASSERT_TRUE(BringToFront(main)) << "the office window stays over the main window";
    LeaveProgram(main);
    EXPECT_TRUE(KillOfficesMarked(RunMarker(), std::chrono::seconds(10)));
}

// Docks and task switchers on a desktop with a window manager match the
// program's windows to its menu entry by their class.
class InstalledOnDesktopTest : public InstalledProgramTest {
protected:
    Desktop OnDesktop() const override { return Desktop::Openbox; }
};

std::string DesktopEntryValue(const fs::path &entry, const std::string &key)
{
    std::ifstream lines(entry);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

TEST_F(InstalledOnDesktopTest, MainWindowsClassIsTheDesktopEntrysStartupWMClass)
{
    const fs::path prefix = Install();
    ASSERT_FALSE(HasFailure());
    const std::string entryClass =
        DesktopEntryValue(prefix / "share/applications/io.github.blocklab.desktop", "StartupWMClass");
    ASSERT_FALSE(entryClass.empty()) << "the desktop entry names no StartupWMClass";
    StartInstalled(prefix);
    const WindowId main = WaitForMainWindow();
    ASSERT_NE(main, 0u);
    ASSERT_TRUE(X().WindowManagerRunning());
    EXPECT_EQ(X().WindowClass(main), entryClass);
    LeaveProgram(main);
}

} // namespace
