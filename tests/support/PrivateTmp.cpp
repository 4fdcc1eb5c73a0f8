#include "tests/support/PrivateTmp.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sched.h>
#include <string>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool WriteProcFile(const char *path, const std::string &text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

// A mount namespace of our own with an empty /tmp; 0 or the failing call's errno.
int MountPrivateTmp()
{
    const uid_t uid = geteuid();
    const gid_t gid = getegid();
    if (uid == 0) {
        if (unshare(CLONE_NEWNS) != 0)
            return errno;
    } else {
        if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
            return errno;
        // Ourselves alone, so every file keeps its owner's id and the pipe's
        // owner check holds as outside.
        if (!WriteProcFile("/proc/self/setgroups", "deny") ||
            !WriteProcFile("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
            !WriteProcFile("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
            return errno;
    }
    // Our mounts must not reach the caller's namespace.
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return errno;
    // Sticky and open to all, as /tmp is: a test may run a program as another user.
    if (mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        return errno;
    return 0;
}

// Waits for the user's turn at the shared /tmp; the lock goes with the process.
void WaitForTheUsersTurn(uid_t uid, int namespaceError)
{
    const std::string path = "/tmp/blocklab-office-tests-" + std::to_string(uid) + ".lock";
    std::fprintf(stderr, "No mount namespace for a /tmp of our own (%s): waiting for %s, so that runs of the suite take turns at the office pipe\n",
                 std::strerror(namespaceError), path.c_str());
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || status.st_uid != uid) {
        std::fprintf(stderr, "%s is not a file of this user; running without taking turns\n", path.c_str());
        return;
    }
    while (flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

} // namespace

void TakePrivateTmp()
{
    // Taken before a failed namespace could have changed what we are called.
    const uid_t uid = getuid();
    if (const int error = MountPrivateTmp())
        WaitForTheUsersTurn(uid, error);
}
