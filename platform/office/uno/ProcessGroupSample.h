#pragma once
// What an office we started is doing, read from /proc: the CPU time its
// process group has used and the state of each of its threads. A start that
// builds a profile on a loaded machine may be silent on its pipe for long,
// but its CPU time grows; one that reads a slow disk uses no CPU, but its
// threads wait on the disk.
#include <optional>
#include <string>
#include <sys/types.h>

struct ProcessGroupSample {
    // Clock ticks of user and system time used by the group's processes
    // and their waited-for children.
    unsigned long long Ticks = 0;
    // The state letter of every living thread of the group, as /proc/<pid>/
    // task/<tid>/stat gives it: R running, S sleeping, D waiting on a disk,
    // T stopped, t stopped by a tracer, ...
    std::string ThreadStates;
};

// Nothing when no living process is left in the group.
std::optional<ProcessGroupSample> SampleProcessGroup(pid_t group);
