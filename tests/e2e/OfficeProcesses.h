#pragma once
// The offices the program starts for its theory document outlive it; these
// find them by the program's pipe name and kill those a test started.
#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// Whether something accepts on the program's own office pipe,
// /tmp/OSL_PIPE_<uid>_blocklab-<uid>: an office a flow would attach to
// instead of starting its own.
bool ProgramPipeListening();

// The offices on the program's pipe of any user whose environment holds the
// entry "NAME=VALUE" that a test gave the program (an office inherits the
// program's environment).
std::vector<pid_t> OfficesMarked(const std::string &entry);

// Kills the marked offices; says whether they were all gone within the time.
bool KillOfficesMarked(const std::string &entry, std::chrono::milliseconds timeout);
