#pragma once
// Reading what /proc tells of another process.
#include <string>
#include <sys/types.h>
#include <vector>

// The whole /proc file, empty when the process is gone or keeps it from us.
std::string ProcFile(pid_t pid, const char *file);

// A /proc file of NUL-separated entries, such as "cmdline" or "environ".
std::vector<std::string> ProcEntries(pid_t pid, const char *file);

// The value of NAME in the process's starting environment, or empty.
std::string ProcEnvironment(pid_t pid, const std::string &name);

// The process's children, read from its main thread.
std::vector<pid_t> ProcChildren(pid_t pid);

// The live processes whose starting environment holds the entry "NAME=VALUE".
std::vector<pid_t> ProcessesWithEnvironmentEntry(const std::string &entry);
