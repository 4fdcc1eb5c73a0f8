#include "platform/office/uno/ProcessGroupCpu.h"
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

// /proc/<pid>/stat, or empty once the process is gone. Read without a
// stream: a process that ends mid-read fails the read with ESRCH.
std::string StatLine(const char *pid)
{
    const std::string path = std::string("/proc/") + pid + "/stat";
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[1024];
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

struct GroupMember {
    pid_t Group = 0;
    bool Living = false;
    unsigned long long Ticks = 0;
};

// "pid (comm) state ppid pgrp ... utime stime cutime cstime ...": comm may
// hold blanks and brackets, the fields follow its last ')'.
std::optional<GroupMember> ParseStat(const std::string &line)
{
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return std::nullopt;
    GroupMember member;
    member.Living = line[close + 2] != 'Z';
    const char *field = line.c_str() + close + 2;
    // Field 3 is the state; 5 the group; 14 to 17 the times.
    for (int number = 3; number <= 17 && *field; ++number) {
        if (number == 5)
            member.Group = static_cast<pid_t>(std::strtol(field, nullptr, 10));
        else if (number >= 14)
            member.Ticks += std::strtoull(field, nullptr, 10);
        field = std::strchr(field, ' ');
        if (!field)
            break;
        ++field;
    }
    return member;
}

} // namespace

std::optional<unsigned long long> ProcessGroupCpuTicks(pid_t group)
{
    DIR *const proc = ::opendir("/proc");
    if (!proc)
        return std::nullopt;
    unsigned long long ticks = 0;
    bool living = false;
    while (const dirent *entry = ::readdir(proc)) {
        if (!std::isdigit(static_cast<unsigned char>(entry->d_name[0])))
            continue;
        const std::optional<GroupMember> member = ParseStat(StatLine(entry->d_name));
        if (!member || member->Group != group)
            continue;
        ticks += member->Ticks;
        living = living || member->Living;
    }
    ::closedir(proc);
    if (!living)
        return std::nullopt;
    return ticks;
}
