#include "platform/office/uno/ProcessGroupSample.h"
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The file's text, or empty once its process is gone. Read without a
// stream: a process that ends mid-read fails the read with ESRCH.
std::string ProcLine(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    char buffer[1024];
    const ssize_t got = ::read(fd, buffer, sizeof buffer - 1);
    ::close(fd);
    return got > 0 ? std::string(buffer, static_cast<size_t>(got)) : std::string();
}

struct StatFields {
    char State = 0;
    pid_t Group = 0;
    unsigned long long Ticks = 0;
};

bool Living(char state) { return state != 'Z' && state != 'X' && state != 'x'; }

// "pid (comm) state ppid pgrp ... utime stime cutime cstime ...": comm may
// hold blanks and brackets, the fields follow its last ')'.
std::optional<StatFields> ParseStat(const std::string &line)
{
    const size_t close = line.rfind(')');
    if (close == std::string::npos || close + 2 >= line.size())
        return std::nullopt;
    StatFields fields;
    fields.State = line[close + 2];
    const char *field = line.c_str() + close + 2;
    // Field 3 is the state; 5 the group; 14 to 17 the times.
    for (int number = 3; number <= 17 && *field; ++number) {
        if (number == 5)
            fields.Group = static_cast<pid_t>(std::strtol(field, nullptr, 10));
        else if (number >= 14)
            fields.Ticks += std::strtoull(field, nullptr, 10);
        field = std::strchr(field, ' ');
        if (!field)
            break;
        ++field;
    }
    return fields;
}

bool IsNumber(const char *name) { return std::isdigit(static_cast<unsigned char>(name[0])); }

// Appends the state of each living thread of the process.
void AddThreadStates(const std::string &process, std::string &states)
{
    DIR *const tasks = ::opendir((process + "/task").c_str());
    if (!tasks)
        return;
    while (const dirent *entry = ::readdir(tasks)) {
        if (!IsNumber(entry->d_name))
            continue;
        const std::optional<StatFields> thread = ParseStat(ProcLine(process + "/task/" + entry->d_name + "/stat"));
        if (thread && Living(thread->State))
            states += thread->State;
    }
    ::closedir(tasks);
}

} // namespace

std::optional<ProcessGroupSample> SampleProcessGroup(pid_t group)
{
    DIR *const proc = ::opendir("/proc");
    if (!proc)
        return std::nullopt;
    ProcessGroupSample sample;
    bool living = false;
    while (const dirent *entry = ::readdir(proc)) {
        if (!IsNumber(entry->d_name))
            continue;
        const std::string process = std::string("/proc/") + entry->d_name;
        const std::optional<StatFields> member = ParseStat(ProcLine(process + "/stat"));
        if (!member || member->Group != group)
            continue;
        sample.Ticks += member->Ticks;
        if (Living(member->State)) {
            living = true;
            AddThreadStates(process, sample.ThreadStates);
        }
    }
    ::closedir(proc);
    if (!living)
        return std::nullopt;
    return sample;
}
