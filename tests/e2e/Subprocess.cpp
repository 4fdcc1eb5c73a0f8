/*
 * Starts a program with fork and execve in its own process group, then waits for it, reads its
 * standard output or stops it. The constructor returns once the exec has succeeded and throws if a
 * step it checks fails, so a constructed object has a process id. WaitForExit is where a started
 * program is reaped and its exit code stored; Running, Run and the destructor go through it. Run
 * combines these steps for short helpers, and WhyFolderCannotBeHidden tries the child's isolation
 * step in a throwaway process.
 */
#include "tests/e2e/Subprocess.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;
// waitpid has no timeout of its own, so WaitForExit asks again at this interval and may notice an
// exit that much late.
constexpr auto PollInterval = std::chrono::milliseconds(10);

// In the child, before exec: a private mount table with an empty folder over
// each hidden one, then the user. Returns 0 or the failing call's errno.
int IsolateChild(const SpawnOptions &options)
{
    if (!options.hiddenFolders.empty()) {
        if (unshare(CLONE_NEWNS) != 0)
            return errno;
        // Our mounts must not reach the caller's namespace.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return errno;
        for (const std::string &folder : options.hiddenFolders)
            if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=755") != 0)
                return errno;
    }
    // Comes after the mounts, which need privileges that setuid may give up. For the same reason
    // the groups go first and the user id last.
    if (options.user) {
        if (setgroups(0, nullptr) != 0 || setgid(options.user->second) != 0 ||
            setuid(options.user->first) != 0)
            return errno;
    }
    return 0;
}

// An exit with 3 gives 3; death by SIGKILL (9) gives 128 + 9 = 137.
int ExitCodeOf(int status)
{
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

} // namespace

Subprocess::Subprocess(const std::vector<std::string> &argv, const SpawnOptions &options)
{
    std::vector<std::string> envStrings;
    for (const auto &[name, value] : options.env)
        envStrings.push_back(name + "=" + value);
    // These arrays only point into argv and envStrings, so both must stay unchanged until execve.
    // envStrings is filled completely first, as its growth could move the strings.
    std::vector<char *> args, envp;
    for (const std::string &a : argv)
        args.push_back(const_cast<char *>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string &e : envStrings)
        envp.push_back(const_cast<char *>(e.c_str()));
    envp.push_back(nullptr);

    int output[2] = {-1, -1};
    if (options.captureOutput && pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    // The exec error travels back through a close-on-exec pipe.
    int status[2];
    if (pipe2(status, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    FPid = fork();
    if (FPid < 0)
        throw std::runtime_error("fork failed");
    if (FPid == 0) {
        setpgid(0, 0);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(options.captureOutput ? output[1] : devNull, STDOUT_FILENO);
        const int errors = options.errorLog.empty()
                               ? devNull
                               : open(options.errorLog.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        // A log that cannot be opened does not stop the start; the errors then go to /dev/null.
        dup2(errors < 0 ? devNull : errors, STDERR_FILENO);
        if (options.passFdAs3 >= 0)
            dup2(options.passFdAs3, 3); // dup2 clears close-on-exec
        if (const int error = IsolateChild(options); error != 0) {
            (void)!write(status[1], &error, sizeof error);
            _exit(127);
        }
        // Done after the isolation, so the folder is looked up in the child's own mounts and with
        // the new user's rights.
        if (!options.workingDirectory.empty() && chdir(options.workingDirectory.c_str()) != 0) {
            const int error = errno;
            (void)!write(status[1], &error, sizeof error);
            _exit(127);
        }
        // execve does not search PATH, so argv[0] must be a path, such as FindOnPath returns.
        execve(args[0], args.data(), envp.data());
        const int error = errno;
        (void)!write(status[1], &error, sizeof error);
        _exit(127);
    }
    setpgid(FPid, FPid); // also from here, so the group exists before we kill it
    // The parent's copy must be closed, or the read below would never see the end of the pipe. A
    // successful exec closes the child's copy and read returns 0; a failure delivers the errno
    // instead.
    close(status[1]);
    if (options.captureOutput) {
        close(output[1]);
        FOutput = output[0];
    }
    int error = 0;
    const ssize_t n = read(status[0], &error, sizeof error);
    close(status[0]);
    if (n == sizeof error) {
        // The destructor does not run when a constructor throws, so the failed child is reaped
        // here.
        waitpid(FPid, nullptr, 0);
        FPid = -1;
        throw std::runtime_error("cannot run " + argv[0] + ": " + std::strerror(error));
    }
}

Subprocess::~Subprocess()
{
    // Asked first, so that an X server removes its socket and lock file.
    if (FPid > 0 && !FExitCode) {
        // A negative id signals the whole process group, not just its leader.
        kill(-FPid, SIGTERM);
        if (!WaitForExit(std::chrono::seconds(3))) {
            KillGroup();
            WaitForExit(std::chrono::seconds(5));
        }
    }
    if (FPid > 0)
        kill(-FPid, SIGKILL); // whatever the group leader left behind
    if (FOutput >= 0)
        close(FOutput);
}

void Subprocess::KillGroup()
{
    if (FPid > 0)
        kill(-FPid, SIGKILL);
}

// Even a zero timeout asks waitpid once, so this call can also reap the child and store its code.
bool Subprocess::Running() { return !WaitForExit(std::chrono::milliseconds(0)); }

// A child can be reaped only once, so the code is kept and later calls return it without waiting.
// A timeout leaves the child running.
std::optional<int> Subprocess::WaitForExit(std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!FExitCode) {
        int status = 0;
        const pid_t r = waitpid(FPid, &status, WNOHANG);
        if (r == FPid)
            FExitCode = ExitCodeOf(status);
        else if (Clock::now() >= deadline)
            break;
        else
            std::this_thread::sleep_for(PollInterval);
    }
    return FExitCode;
}

// After a timeout the pipe stays open and the next call continues from there; after its end, or
// without captureOutput, the result is empty. The end comes only when no process holds the write
// side, including those the child started.
std::string Subprocess::ReadOutput(std::chrono::milliseconds timeout)
{
    std::string text;
    const auto deadline = Clock::now() + timeout;
    while (FOutput >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            break;
        pollfd fd{FOutput, POLLIN, 0};
        if (poll(&fd, 1, static_cast<int>(left)) <= 0)
            break;
        char buffer[65536];
        const ssize_t n = read(FOutput, buffer, sizeof buffer);
        if (n <= 0) {
            close(FOutput);
            FOutput = -1;
            break;
        }
        text.append(buffer, static_cast<size_t>(n));
    }
    return text;
}

RunResult Run(const std::vector<std::string> &argv, const Environment &env,
              std::chrono::milliseconds timeout)
{
    SpawnOptions options;
    options.env = env;
    options.captureOutput = true;
    Subprocess process(argv, options);
    RunResult result;
    const auto start = Clock::now();
    // Read before waiting, since a child that fills the pipe blocks and would not exit. Both steps
    // share one timeout: of 10 s, reading for 4 s leaves 6 s for the exit. If that runs out,
    // exitCode stays empty and the destructor stops the group.
    result.output = process.ReadOutput(timeout);
    const auto spent = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    result.exitCode = process.WaitForExit(timeout > spent ? timeout - spent : std::chrono::milliseconds(0));
    return result;
}

std::string WhyFolderCannotBeHidden(const std::string &folder)
{
    SpawnOptions options;
    options.hiddenFolders = {folder};
    // The trial runs in a child because its mount namespace ends with it, leaving the caller's
    // mounts as they were. The errno comes back as the exit status, 0 meaning success.
    const pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0)
        _exit(IsolateChild(options));
    int status = 0;
    waitpid(child, &status, 0);
    // Death by a signal carries no errno; EINTR stands in for it and leads to the throw below.
    const int error = WIFEXITED(status) ? WEXITSTATUS(status) : EINTR;
    if (error == EPERM || error == EACCES || error == ENOSYS)
        return "this system allows no mount namespace to hide " + folder + " in (" + std::strerror(error) + ")";
    if (error == EINVAL)
        return "the root is no mount point here (a chroot?), so no mount namespace can hide " + folder;
    if (error != 0)
        throw std::runtime_error("cannot hide " + folder + ": " + std::strerror(error));
    return {};
}

std::string FindOnPath(const std::string &program)
{
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t begin = 0;
    while (begin <= dirs.size()) {
        // Without a further colon, find returns npos and min turns it into the length. For
        // "/usr/bin:/bin" the ranges are 0 to 8 and 9 to 13; begin then becomes 14, past the size
        // of 13, and the loop ends.
        const size_t end = std::min(dirs.find(':', begin), dirs.size());
        const std::string candidate = dirs.substr(begin, end - begin) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        begin = end + 1;
    }
    return {};
}
