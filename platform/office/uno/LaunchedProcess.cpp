#include "platform/office/uno/LaunchedProcess.h"
#include "platform/office/OfficeError.h"
#include <cerrno>
#include <cstdlib>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <spawn.h>
#include <sys/wait.h>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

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

std::shared_ptr<LaunchedProcess> LaunchedProcess::Launch(const QString &program,
                                                         const QStringList &arguments)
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

    auto process = std::make_shared<LaunchedProcess>(pid);
    std::thread([process] {
        while (waitpid(process->FPid, nullptr, 0) < 0 && errno == EINTR) {
        }
        process->FExited = true;
    }).detach();
    return process;
}

void LaunchedProcess::EndGroup() const noexcept
{
    const pid_t group = FPid;
    if (kill(-group, SIGTERM) != 0)
        return;
    try {
        std::thread([group] {
            std::this_thread::sleep_for(std::chrono::seconds(5));
            kill(-group, SIGKILL);
        }).detach();
    } catch (const std::system_error &) {
        kill(-group, SIGKILL); // no thread to wait with: no grace either
    }
}
