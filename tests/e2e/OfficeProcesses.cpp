/*
 * Searches /proc for offices by the pipe name in their arguments and by a marker in their
 * environment, and probes the current user's pipe by connecting to its socket. The marker narrows
 * the search to one test's offices, so that killing them spares those of others. Killing repeats
 * the search until it finds nothing.
 */
#include "tests/e2e/OfficeProcesses.h"

#include "tests/e2e/ProcFiles.h"
#include "tests/e2e/XTools.h"
#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// A zombie keeps its /proc folder until its parent reaps it, so it counts as gone, as does a
// process whose stat file reads empty.
bool Alive(pid_t pid)
{
    // pid (comm) state ...; comm may hold blanks, the state follows the last ')'.
    const std::string line = ProcFile(pid, "stat");
    const size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Processes whose command line holds the text, such as a pipe name.
std::vector<pid_t> OfficesOn(const std::string &pipe)
{
    std::vector<pid_t> found;
    for (const auto &entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        if (!std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        const pid_t pid = std::stoi(name);
        const std::vector<std::string> argv = ProcEntries(pid, "cmdline");
        const bool onPipe = std::any_of(argv.begin(), argv.end(), [&](const std::string &a) {
            return a.find(pipe) != std::string::npos;
        });
        if (onPipe && Alive(pid))
            found.push_back(pid);
    }
    return found;
}

// The user number that ends the pipe name is left off, so one search text fits all users.
const std::string ProgramPipe = "pipe,name=blocklab-";

} // namespace

bool ProgramPipeListening()
{
    const std::string path = "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_blocklab-" + std::to_string(getuid());
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The copy stops one byte short of the zeroed array, so the path stays terminated.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The socket file alone proves nothing: it can outlast its office, and connecting is then
    // refused.
    const bool accepted = ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(socket);
    return accepted;
}

std::vector<pid_t> OfficesMarked(const std::string &entry)
{
    std::vector<pid_t> marked;
    // Any user's: a program run as another user has that user's pipe.
    for (const pid_t pid : OfficesOn(ProgramPipe)) {
        const std::vector<std::string> env = ProcEntries(pid, "environ");
        if (std::find(env.begin(), env.end(), entry) != env.end())
            marked.push_back(pid);
    }
    return marked;
}

bool KillOfficesMarked(const std::string &entry, std::chrono::milliseconds timeout)
{
    return WaitUntil(
        [&] {
            // The list dates from before the kill, so a round that kills something reports false
            // and a later one has to find nothing left.
            const std::vector<pid_t> left = OfficesMarked(entry);
            for (const pid_t pid : left)
                kill(pid, SIGKILL);
            return left.empty();
        },
        timeout);
}
