// A private /tmp hides what the shared one holds and keeps what is made in
// it, yet the kept folders show through at their own paths and take what
// is written there: a suite built, or cloned, under /tmp still reaches its
// program and fixtures.
#include "tests/support/MachineSkip.h"
#include "tests/support/PrivateTmp.h"
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The files of the test's folder of the shared /tmp: a source tree with its
// build inside, a build of its own, and a file of someone else's.
const std::vector<std::string> LayoutFiles = {"source/fixture", "source/build/program", "build/program", "stranger"};

struct KeptFolders {
    const char *name;
    std::vector<std::string> kept;  // folders of the layout
    std::vector<std::string> shown; // the layout's files the private /tmp must show
};

const KeptFolders Cases[] = {
    {"NoneUnderTmp", {}, {}},
    {"BuildUnderTmp", {"build"}, {"build/program"}},
    {"SourceAndBuildApart", {"source", "build"}, {"source/fixture", "source/build/program", "build/program"}},
    {"BuildInsideTheSource", {"source", "source/build"}, {"source/fixture", "source/build/program"}},
    {"BuildInsideTheSourceKeptFirst", {"source/build", "source"}, {"source/fixture", "source/build/program"}},
};

// What a child process saw once it had taken a private /tmp keeping the
// given folders and made the given files there.
struct PrivateSight {
    bool namespaceRefused = false;
    std::string failure;    // the step that failed, and why
    std::string seen;       // '1' or '0' for each probed path
};

PrivateSight SeenFromPrivateTmp(const std::vector<std::string> &kept, const std::vector<fs::path> &made,
                                const std::vector<fs::path> &probed)
{
    int channel[2];
    if (pipe(channel) != 0)
        return {false, std::string("pipe: ") + std::strerror(errno), {}};
    const pid_t child = fork();
    if (child == 0) {
        ::close(channel[0]);
        std::string report;
        if (const int refused = EnterOwnMountNamespace()) {
            report = std::string("N") + std::strerror(refused);
        } else if (const int failed = CoverTmpKeeping(kept)) {
            report = std::string("Fcovering /tmp: ") + std::strerror(failed);
        } else {
            report = "S";
            for (const fs::path &file : made)
                std::ofstream(file) << "made in the private /tmp\n";
            for (const fs::path &path : probed)
                report += access(path.c_str(), F_OK) == 0 ? '1' : '0';
        }
        const bool written = ::write(channel[1], report.data(), report.size()) == static_cast<ssize_t>(report.size());
        _exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    std::string report;
    char buffer[256];
    for (ssize_t got; (got = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        report.append(buffer, static_cast<size_t>(got));
    ::close(channel[0]);
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        report.empty())
        return {false, "the child that takes the private /tmp did not report", {}};
    if (report[0] == 'N')
        return {true, report.substr(1), {}};
    if (report[0] == 'F')
        return {false, report.substr(1), {}};
    return {false, {}, report.substr(1)};
}

class PrivateTmpTest : public testing::TestWithParam<KeptFolders> {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/blocklab-private-tmp-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        FShared = pattern;
        for (const std::string &file : LayoutFiles) {
            fs::create_directories((FShared / file).parent_path());
            std::ofstream(FShared / file) << "in the shared /tmp\n";
        }
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(FShared, ignored);
        fs::remove(MadeInPrivateTmp(), ignored);
    }
    const fs::path &Shared() const { return FShared; }
    // Where the office's pipe or an X server's lock would go.
    fs::path MadeInPrivateTmp() const { return "/tmp/" + FShared.filename().string() + "-made-inside"; }

private:
    fs::path FShared;
};

TEST_P(PrivateTmpTest, ShowsTheKeptFoldersAloneAndKeepsWhatIsMadeInIt)
{
    const KeptFolders &row = GetParam();
    std::vector<std::string> kept;
    std::vector<fs::path> made = {MadeInPrivateTmp()};
    for (const std::string &folder : row.kept) {
        kept.push_back(Shared() / folder);
        made.push_back(Shared() / folder / "written-inside");
    }
    std::vector<fs::path> probed;
    for (const std::string &file : LayoutFiles)
        probed.push_back(Shared() / file);

    const PrivateSight sight = SeenFromPrivateTmp(kept, made, probed);
    if (sight.namespaceRefused)
        SKIP_FOR_MACHINE("no mount namespace: " << sight.failure);
    ASSERT_EQ(sight.failure, "");
    ASSERT_EQ(sight.seen.size(), LayoutFiles.size());
    for (size_t i = 0; i < LayoutFiles.size(); ++i) {
        const bool shown = std::count(row.shown.begin(), row.shown.end(), LayoutFiles[i]) > 0;
        EXPECT_EQ(sight.seen[i] == '1', shown)
            << LayoutFiles[i] << (shown ? " is hidden by the private /tmp" : " shows through the private /tmp");
    }
    EXPECT_FALSE(fs::exists(MadeInPrivateTmp())) << "a file made in the private /tmp reached the shared one";
    for (size_t i = 1; i < made.size(); ++i)
        EXPECT_TRUE(fs::exists(made[i])) << made[i] << ", written in the private /tmp, is not in the kept folder";
}

INSTANTIATE_TEST_SUITE_P(Table, PrivateTmpTest, testing::ValuesIn(Cases),
                         [](const auto &row) { return std::string(row.param.name); });

} // namespace
