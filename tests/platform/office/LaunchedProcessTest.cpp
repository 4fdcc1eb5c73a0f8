// How the office is started: detached, and with a UTF-8 locale even when ours
// has none, so that Cyrillic document paths stay readable to it; and how its
// group is ended: only while its number is certainly ours.
#include "platform/office/uno/LaunchedProcess.h"
#include "platform/office/uno/ProcessGroupSample.h"
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <clocale>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <thread>

using namespace std::chrono_literals;

namespace {

// What the started program saw as LC_ALL, written to a file by a shell.
QString LcAllSeenByAChild()
{
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("lc_all"));
    const auto child = LaunchedProcess::Launch(
        QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("printf '%s' \"$LC_ALL\" > \"$1\""),
                               QStringLiteral("sh"), out});
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!child->Exited() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_TRUE(child->Exited());
    QFile file(out);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

void SetOrUnset(const char *name, const char *value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST(LaunchedProcess, GivesTheOfficeAUtf8LocaleWhenTheSessionHasNone)
{
    struct Case {
        const char *LcAll, *LcCtype, *Lang, *Seen;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, "C.UTF-8"},
        {nullptr, nullptr, "C", "C.UTF-8"},
        {nullptr, nullptr, "POSIX", "C.UTF-8"},
        {nullptr, nullptr, "xx_NO.SUCH-LOCALE", "C.UTF-8"},
        {"C", nullptr, "C.UTF-8", "C.UTF-8"},
        {"", nullptr, "C", "C.UTF-8"},
        {nullptr, nullptr, "C.UTF-8", ""},
        {nullptr, "C.UTF-8", "C", ""},
        {"C.UTF-8", nullptr, "C", "C.UTF-8"},
    };
    // As Qt 6.8 leaves a program started under "C": UTF-8 inside, not in
    // the environment.
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C.UTF-8");
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "LC_ALL=" << (c.LcAll ? c.LcAll : "(unset)") << " LC_CTYPE="
                                        << (c.LcCtype ? c.LcCtype : "(unset)")
                                        << " LANG=" << (c.Lang ? c.Lang : "(unset)"));
        SetOrUnset("LC_ALL", c.LcAll);
        SetOrUnset("LC_CTYPE", c.LcCtype);
        SetOrUnset("LANG", c.Lang);
        EXPECT_EQ(LcAllSeenByAChild().toStdString(), c.Seen);
    }
    std::setlocale(LC_CTYPE, previous.c_str());
    for (const char *name : {"LC_ALL", "LC_CTYPE", "LANG"})
        unsetenv(name);
}

// The state letter of /proc/<pid>/stat, nothing once the process is reaped.
std::optional<char> ProcessState(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return std::nullopt;
    return line[close + 2];
}

bool WaitFor(const std::function<bool()> &condition, std::chrono::milliseconds within)
{
    const auto deadline = std::chrono::steady_clock::now() + within;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

// A launcher that has exited stays unreaped while it is ours, so its number,
// which names the office's group, is given to no other process; let go, it
// is reaped.
TEST(LaunchedProcess, KeepsAnExitedLauncherUnreapedUntilItIsLetGo)
{
    auto launcher = LaunchedProcess::Launch(QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("exit 0")});
    const pid_t pid = launcher->ProcessId();
    ASSERT_TRUE(WaitFor([&] { return launcher->Exited(); }, 10s));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(ProcessState(pid), 'Z');
    launcher.reset();
    EXPECT_TRUE(WaitFor([&] { return !ProcessState(pid); }, 5s)) << "the launcher was never reaped";
}

// The office's processes go on in the launcher's group after it exits. Its
// number stays ours until the last of them has ended, asked or, after the
// grace, killed; only then is the launcher reaped. Let go at once, as a
// failed start lets it go.
TEST(LaunchedProcess, EndsTheGroupOfAnExitedLauncherBeforeItsNumberIsFree)
{
    const struct {
        const char *Name;
        const char *Member;
        std::chrono::milliseconds AtLeast, AtMost;
    } cases[] = {
        {"a member that ends when asked", "sleep 600", 0ms, 3s},
        {"a member that ignores the request", "trap '' TERM; sleep 600", 4s, 10s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        auto launcher = LaunchedProcess::Launch(
            QStringLiteral("sh"), {QStringLiteral("-c"), QStringLiteral("(%1) & exit 0").arg(QString::fromUtf8(c.Member))});
        const pid_t group = launcher->ProcessId();
        ASSERT_TRUE(WaitFor([&] { return launcher->Exited(); }, 10s));
        ASSERT_TRUE(SampleProcessGroup(group)) << "the member did not start";
        const auto asked = std::chrono::steady_clock::now();
        launcher->EndGroup();
        launcher.reset();
        bool reapedEarly = false;
        const bool reaped = WaitFor(
            [&] {
                if (ProcessState(group))
                    return false;
                reapedEarly = SampleProcessGroup(group).has_value();
                return true;
            },
            c.AtMost);
        ASSERT_TRUE(reaped) << "the group did not end";
        EXPECT_FALSE(reapedEarly) << "the launcher was reaped while its group still ran";
        EXPECT_GE(std::chrono::steady_clock::now() - asked, c.AtLeast);
    }
}

} // namespace
