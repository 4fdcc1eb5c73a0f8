#pragma once
// How much an office we started is working: the CPU time its process
// group has used, read from /proc. A start that builds a profile on a
// loaded machine may be silent on its pipe for long, but its CPU time grows.
#include <optional>
#include <sys/types.h>

// Clock ticks of user and system time used by the group's processes and
// their waited-for children; nothing when no living process is left in it.
std::optional<unsigned long long> ProcessGroupCpuTicks(pid_t group);
