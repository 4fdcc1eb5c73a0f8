#pragma once
// The program's office pipe is /tmp/OSL_PIPE_<uid>_blocklab-<uid>, one for
// each user, so two runs of the suite at once as one user would meet there.
// A test process that reaches it takes a /tmp of its own first: an empty
// tmpfs in a mount namespace of its own (inside a user namespace that maps
// us to ourselves when we are not root), where the pipes, the offices'
// files and the X servers' locks it makes are its own. Where the machine
// gives no namespace, the runs take turns instead: the process waits for a
// lock of the user's and holds it until it ends. Called before any thread
// starts, as a namespace is taken by the calling thread alone.
#include <string>
#include <vector>

// The kept folders (the suite's source and build folders, where the program
// and its fixtures lie, and the working directory) stay reachable at their
// own paths where they lie under /tmp, bound into the private one.
void TakePrivateTmp(const std::vector<std::string> &keptFolders);

// The two steps of a private /tmp, each 0 or the failing call's errno.
// A mount namespace of our own, whose mounts do not reach the caller's:
int EnterOwnMountNamespace();
// then an empty /tmp there, with the kept folders bound back in; on a
// failure the shared /tmp shows again.
int CoverTmpKeeping(const std::vector<std::string> &keptFolders);
