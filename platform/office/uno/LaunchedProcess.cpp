#include "platform/office/uno/LaunchedProcess.h"
#include "platform/office/OfficeError.h"
#include "platform/office/uno/ProcessGroupSample.h"
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

struct LaunchedProcess::Leader {
    explicit Leader(pid_t pid) : Pid(pid) {}

    const pid_t Pid;
    std::atomic<bool> Exited = false;
    std::mutex Guard;
    std::condition_variable Changed;
    // Its owner holds it, or EndGroup is at work: it is not reaped.
    bool Kept = true;
    bool Ending = false;

    void Set(bool &flag, bool value)
    {
        {
            const std::lock_guard lock(Guard);
            flag = value;
        }
        Changed.notify_all();
    }

    // Waits for the launcher's exit without reaping it, then until it may be reaped.
    void Reap()
    {
        siginfo_t info{};
        while (waitid(P_PID, Pid, &info, WEXITED | WNOWAIT) != 0 && errno == EINTR) {
        }
        Exited = true;
        {
            std::unique_lock lock(Guard);
            Changed.wait(lock, [this] { return !Kept && !Ending; });
        }
        while (waitpid(Pid, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
};

namespace {

// How long the group is given to end when asked, before it is killed.
constexpr std::chrono::seconds EndGrace{5};

// Whether a process of the group still runs; what cannot be read counts as running.
bool GroupRuns(pid_t group) noexcept
{
    try {
        return SampleProcessGroup(group).has_value();
    } catch (...) {
        return true;
    }
}

// posix_spawn attributes and file actions, destroyed on every path.
struct SpawnSetup {
    posix_spawnattr_t Attributes;
    posix_spawn_file_actions_t Actions;

    SpawnSetup()
    {
        posix_spawnattr_init(&Attributes);
        posix_spawnattr_setflags(&Attributes, POSIX_SPAWN_SETSID);
        posix_spawn_file_actions_init(&Actions);
        posix_spawn_file_actions_addopen(&Actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&Actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_adddup2(&Actions, 1, 2);
        posix_spawn_file_actions_addclosefrom_np(&Actions, 3);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&Actions);
        posix_spawnattr_destroy(&Attributes);
    }
    SpawnSetup(const SpawnSetup &) = delete;
    SpawnSetup &operator=(const SpawnSetup &) = delete;
};

// Whether a process started with our environment reads text as UTF-8. Asked
// of the environment, not of our own locale: Qt 6.8 switches its own process
// to UTF-8 when the session gives "C", but not the processes it starts.
bool EnvironmentIsUtf8()
{
    const char *name = "C";
    for (const char *variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char *value = std::getenv(variable);
        if (value && *value) {
            name = value;
            break;
        }
    }
    const locale_t locale = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(nullptr));
    if (!locale)
        return false; // a locale that is not installed is "C"
    const bool utf8 = std::strcmp(nl_langinfo_l(CODESET, locale), "UTF-8") == 0;
    freelocale(locale);
    return utf8;
}

// Our environment for the office, with a UTF-8 character set forced when
// ours gives none: the office reads file names in its locale's character
// set, so under a plain "C" locale it cannot open a document whose path
// holds Cyrillic letters (and our file URLs are UTF-8).
std::vector<std::string> OfficeEnvironment()
{
    std::vector<std::string> environment;
    const bool utf8 = EnvironmentIsUtf8();
    for (char **entry = environ; *entry; ++entry)
        if (utf8 || std::strncmp(*entry, "LC_ALL=", 7) != 0)
            environment.emplace_back(*entry);
    if (!utf8)
        environment.emplace_back("LC_ALL=C.UTF-8");
    return environment;
}

} // namespace

std::unique_ptr<LaunchedProcess> LaunchedProcess::Launch(const QString &program, const QStringList &arguments)
{
    std::vector<QByteArray> storage{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        storage.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &item : storage)
        argv.push_back(item.data());
    argv.push_back(nullptr);

    std::vector<std::string> environment = OfficeEnvironment();
    std::vector<char *> envp;
    for (std::string &entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);

    SpawnSetup setup;
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv.front(), &setup.Actions, &setup.Attributes,
                                   argv.data(), envp.data());
    if (error != 0)
        throw OfficeError{OfficeStatus::Failed, QStringLiteral("Cannot start %1: %2")
                                          .arg(program, QString::fromLocal8Bit(std::strerror(error)))};

    auto leader = std::make_shared<Leader>(pid);
    std::thread([leader] { leader->Reap(); }).detach();
    return std::unique_ptr<LaunchedProcess>(new LaunchedProcess(leader));
}

LaunchedProcess::~LaunchedProcess() { FLeader->Set(FLeader->Kept, false); }

pid_t LaunchedProcess::ProcessId() const { return FLeader->Pid; }

bool LaunchedProcess::Exited() const { return FLeader->Exited.load(); }

void LaunchedProcess::EndGroup() const noexcept
{
    const std::shared_ptr<Leader> leader = FLeader;
    leader->Set(leader->Ending, true);
    if (kill(-leader->Pid, SIGTERM) == 0) {
        try {
            std::thread([leader] {
                const auto deadline = std::chrono::steady_clock::now() + EndGrace;
                while (GroupRuns(leader->Pid) && std::chrono::steady_clock::now() < deadline)
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                if (GroupRuns(leader->Pid))
                    kill(-leader->Pid, SIGKILL);
                leader->Set(leader->Ending, false);
            }).detach();
            return;
        } catch (const std::system_error &) {
            kill(-leader->Pid, SIGKILL); // no thread to wait with: no grace either
        }
    }
    leader->Set(leader->Ending, false);
}
