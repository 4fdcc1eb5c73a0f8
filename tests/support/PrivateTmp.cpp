#include "tests/support/PrivateTmp.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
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

bool LiesUnderTmp(const std::string &path) { return path.rfind("/tmp/", 0) == 0 && path.size() > 5; }

// A folder of the shared /tmp held open: once /tmp is covered, its handle
// alone still reaches it.
class HeldFolder {
public:
    explicit HeldFolder(std::string path)
        : FPath(std::move(path)), FFd(::open(FPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC))
    {
    }
    ~HeldFolder()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    HeldFolder(const HeldFolder &) = delete;
    HeldFolder &operator=(const HeldFolder &) = delete;

    bool Held() const { return FFd >= 0; }
    // Binds the folder at its own path in the /tmp that covers it; false with errno set.
    bool BindBack() const
    {
        std::error_code error;
        std::filesystem::create_directories(FPath, error);
        if (error) {
            errno = error.value();
            return false;
        }
        const std::string handle = "/proc/self/fd/" + std::to_string(FFd);
        return mount(handle.c_str(), FPath.c_str(), nullptr, MS_BIND | MS_REC, nullptr) == 0;
    }

private:
    std::string FPath;
    int FFd;
};

// Waits for the user's turn at the shared /tmp; the lock goes with the process.
void WaitForTheUsersTurn(uid_t uid, int error)
{
    const std::string path = "/tmp/blocklab-office-tests-" + std::to_string(uid) + ".lock";
    std::fprintf(stderr, "No /tmp of our own (%s): waiting for %s, so that runs of the suite take turns at the office pipe\n",
                 std::strerror(error), path.c_str());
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

int EnterOwnMountNamespace()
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
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return errno;
    return 0;
}

int CoverTmpKeeping(const std::vector<std::string> &keptFolders)
{
    std::deque<HeldFolder> kept;
    for (const std::string &folder : keptFolders)
        if (LiesUnderTmp(folder) && !kept.emplace_back(folder).Held())
            return errno;
    // Sticky and open to all, as /tmp is: a test may run a program as another user.
    if (mount("tmpfs", "/tmp", "tmpfs", MS_NOSUID | MS_NODEV, "mode=1777") != 0)
        return errno;
    for (const HeldFolder &folder : kept)
        if (!folder.BindBack()) {
            const int error = errno;
            umount2("/tmp", MNT_DETACH);
            return error;
        }
    return 0;
}

void TakePrivateTmp(const std::vector<std::string> &keptFolders)
{
    // Taken before a failed namespace could have changed what we are called.
    const uid_t uid = getuid();
    int error = EnterOwnMountNamespace();
    if (error == 0)
        error = CoverTmpKeeping(keptFolders);
    if (error != 0)
        WaitForTheUsersTurn(uid, error);
}
