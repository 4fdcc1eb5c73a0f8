/*
 * Reads /proc files whole and cuts the NUL-separated ones into entries, on which the environment
 * lookups are built. Processes may end at any moment, so a failed read gives an empty result
 * instead of an error, and callers take that as "no match".
 */
#include "tests/e2e/ProcFiles.h"

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <unistd.h>

std::string ProcFile(pid_t pid, const char *file)
{
    // Not through a stream: a read of a process that ends meanwhile fails
    // with ESRCH, which a stream buffer throws.
    const int fd = ::open(("/proc/" + std::to_string(pid) + "/" + file).c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    std::string text;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(fd, chunk, sizeof chunk)) > 0)
        text.append(chunk, static_cast<size_t>(got));
    ::close(fd);
    // A read that fails midway drops what came before, so a caller never takes part of a file for
    // the whole.
    return got < 0 ? std::string() : text;
}

std::vector<std::string> ProcEntries(pid_t pid, const char *file)
{
    const std::string text = ProcFile(pid, file);
    std::vector<std::string> entries;
    size_t begin = 0;
    while (begin < text.size()) {
        // With no NUL left, find gives npos and min turns it into the text's end, so an
        // unterminated last entry is kept. "a\0b\0" gives two entries, without an empty third.
        const size_t end = std::min(text.find('\0', begin), text.size());
        entries.push_back(text.substr(begin, end - begin));
        begin = end + 1;
    }
    return entries;
}

std::string ProcEnvironment(pid_t pid, const std::string &name)
{
    for (const std::string &entry : ProcEntries(pid, "environ"))
        if (entry.rfind(name + "=", 0) == 0)
            return entry.substr(name.size() + 1);
    return {};
}

std::vector<pid_t> ProcessesWithEnvironmentEntry(const std::string &entry)
{
    std::vector<pid_t> found;
    for (const auto &process : std::filesystem::directory_iterator("/proc")) {
        const std::string name = process.path().filename();
        if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit))
            continue;
        const pid_t pid = std::stoi(name);
        const std::vector<std::string> env = ProcEntries(pid, "environ"); // a zombie's reads empty
        if (std::find(env.begin(), env.end(), entry) != env.end())
            found.push_back(pid);
    }
    return found;
}

std::vector<pid_t> ProcChildren(pid_t pid)
{
    const std::string self = std::to_string(pid);
    std::ifstream in("/proc/" + self + "/task/" + self + "/children");
    std::vector<pid_t> children;
    // If the file cannot be opened, the first extraction fails and the list stays empty.
    for (pid_t child; in >> child;)
        children.push_back(child);
    return children;
}
