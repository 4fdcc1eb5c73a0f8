#pragma once
// A child process started from an argument vector, in a process group of its
// own so that it and everything it starts can be stopped together.
#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

using Environment = std::map<std::string, std::string>;

struct SpawnOptions {
    std::string workingDirectory; // empty: the caller's
    Environment env;              // the whole environment of the child
    bool captureOutput = false;   // standard output into a pipe, else /dev/null
    int passFdAs3 = -1;           // a descriptor the child gets as its fd 3
    std::string errorLog;         // standard error appended to this file, else /dev/null
    // Each covered by an empty folder, for the child and all it starts (a
    // mount namespace of its own): software that is not there.
    std::vector<std::string> hiddenFolders;
    // The user the child runs as, with that group and no others.
    std::optional<std::pair<uid_t, gid_t>> user;
};

class Subprocess {
public:
    // Throws std::runtime_error when the program cannot be run.
    Subprocess(const std::vector<std::string> &argv, const SpawnOptions &options);
    ~Subprocess(); // stops the group (SIGTERM, then SIGKILL) and reaps
    Subprocess(const Subprocess &) = delete;
    Subprocess &operator=(const Subprocess &) = delete;

    pid_t Pid() const { return FPid; }
    // The exit code (128 + signal when killed), or nothing on timeout.
    std::optional<int> WaitForExit(std::chrono::milliseconds timeout);
    bool Running();
    // Reads standard output until the child closes it or the time is up.
    std::string ReadOutput(std::chrono::milliseconds timeout);

private:
    void KillGroup();

    pid_t FPid = -1;
    int FOutput = -1;
    std::optional<int> FExitCode;
};

struct RunResult {
    std::optional<int> exitCode; // nothing: timed out and killed
    std::string output;
};

// Runs a short helper to its end, or kills it after the timeout.
RunResult Run(const std::vector<std::string> &argv, const Environment &env,
              std::chrono::milliseconds timeout = std::chrono::seconds(10));

// Why a child may not get the folder hidden (SpawnOptions::hiddenFolders),
// empty when it may: the system forbids mount namespaces (an unprivileged
// user, a container without the capability) or makes the root's mounts
// private to no one (a chroot, whose root is no mount point). Throws
// std::runtime_error on any other failure.
std::string WhyFolderCannotBeHidden(const std::string &folder);

// The helper's full path on the PATH, or empty.
std::string FindOnPath(const std::string &program);
