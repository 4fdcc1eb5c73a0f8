#include "platform/pictures/PictureFile.h"

#include "platform/base/Exception.h"
#include "platform/pictures/PictureLimits.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace {

// The working directory as last read, from the program's start on.
QString KnownWorkingDirectory = QDir::currentPath();

// The working directory; the one last read when it cannot be read now, as
// when it was deleted while we run (Linux allows that).
QString WorkingDirectory()
{
    const QString current = QDir::currentPath();
    if (!current.isEmpty())
        KnownWorkingDirectory = current;
    return KnownWorkingDirectory;
}

[[noreturn]] void ThrowOpenError(const QString &fullPath, const QString &reason)
{
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(fullPath), reason));
}

[[noreturn]] void ThrowOpenError(const QString &fullPath, int error)
{
    ThrowOpenError(fullPath, QString::fromLocal8Bit(std::strerror(error)));
}

[[noreturn]] void ThrowTooLarge(const QString &fullPath)
{
    ThrowOpenError(fullPath, QStringLiteral("The file is larger than %1 MiB, the most a picture file may hold")
                                 .arg(MaxPictureFileSize >> 20));
}

QByteArray ReadResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ThrowOpenError(path, file.errorString());
    return file.readAll();
}

// The C runtime's calls, so the message can carry errno's own reason. On
// Windows they take the path in UTF-16 (the narrow ones use the ANSI code page
// and fail on a Cyrillic folder) and read in binary mode (text mode stops at
// the first 0x1A byte).
#ifdef _WIN32
using FileStatus = struct _stat64;
int OpenForReading(const QString &path)
{
    return ::_wopen(reinterpret_cast<const wchar_t *>(path.utf16()), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
int StatusOf(int fd, FileStatus &status) { return ::_fstat64(fd, &status); }
int ReadSome(int fd, char *buffer, unsigned size) { return ::_read(fd, buffer, size); }
int CloseFile(int fd) { return ::_close(fd); }
#else
using FileStatus = struct stat;
// Non-blocking, so opening a FIFO returns at once instead of waiting for a
// writer; the descriptor is then refused as not a regular file.
int OpenForReading(const QString &path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}
int StatusOf(int fd, FileStatus &status) { return ::fstat(fd, &status); }
ssize_t ReadSome(int fd, char *buffer, size_t size) { return ::read(fd, buffer, size); }
int CloseFile(int fd) { return ::close(fd); }
#endif

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : FFd(fd) {}
    ~FileDescriptor()
    {
        if (FFd >= 0)
            CloseFile(FFd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Why a file that opened is still no picture file, or empty when it is a
// regular file. The type is that of what the name leads to, links followed:
// a link to /dev/zero is a device, which would never end.
QString NotRegularReason(unsigned mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return {};
    case S_IFDIR:
        // A folder opens for reading on this system but cannot be read as a file.
        return QString::fromLocal8Bit(std::strerror(EISDIR));
    case S_IFCHR:
        return QStringLiteral("Not a regular file: a character device");
    case S_IFBLK:
        return QStringLiteral("Not a regular file: a block device");
    case S_IFIFO:
        return QStringLiteral("Not a regular file: a named pipe");
#ifdef S_IFSOCK
    case S_IFSOCK:
        return QStringLiteral("Not a regular file: a socket");
#endif
    default:
        return QStringLiteral("Not a regular file");
    }
}

QByteArray ReadDiskFile(const QString &fullPath)
{
    FileDescriptor fd(OpenForReading(fullPath));
    if (fd.Get() < 0)
        ThrowOpenError(fullPath, errno);
    FileStatus status {};
    if (StatusOf(fd.Get(), status) != 0)
        ThrowOpenError(fullPath, errno);
    if (const QString reason = NotRegularReason(status.st_mode); !reason.isEmpty())
        ThrowOpenError(fullPath, reason);
    if (status.st_size > MaxPictureFileSize)
        ThrowTooLarge(fullPath);

    // The file may grow while we read: one byte over the bound is enough to
    // know, whatever the size said.
    QByteArray data;
    data.reserve(static_cast<qsizetype>(status.st_size));
    char chunk[64 * 1024];
    for (;;) {
        const auto n = ReadSome(fd.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOpenError(fullPath, errno);
        }
        if (n == 0)
            break;
        if (data.size() + n > MaxPictureFileSize)
            ThrowTooLarge(fullPath);
        data.append(chunk, static_cast<qsizetype>(n));
    }
    return data;
}

} // namespace

QByteArray ReadPictureFile(const QString &fileName)
{
    if (fileName.startsWith(QLatin1String(":/")))
        return ReadResource(fileName);
    return ReadDiskFile(QDir(WorkingDirectory()).absoluteFilePath(fileName));
}
