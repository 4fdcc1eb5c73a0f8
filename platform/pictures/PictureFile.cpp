#include "PictureFile.h"

#include "Exception.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void ThrowOpenError(const QString &fullPath, const QString &reason)
{
    throw EFOpenError(QStringLiteral("Cannot open file \"%1\". %2").arg(QDir::toNativeSeparators(fullPath), reason));
}

[[noreturn]] void ThrowOpenError(const QString &fullPath, int error)
{
    ThrowOpenError(fullPath, QString::fromLocal8Bit(std::strerror(error)));
}

QByteArray ReadResource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        ThrowOpenError(path, file.errorString());
    return file.readAll();
}

// Closes the descriptor on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : FFd(fd) {}
    ~FileDescriptor()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    FileDescriptor(const FileDescriptor &) = delete;
    FileDescriptor &operator=(const FileDescriptor &) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};

// Plain POSIX calls so the message can carry errno's own reason.
QByteArray ReadDiskFile(const QString &fullPath)
{
    const QByteArray encoded = QFile::encodeName(fullPath);
    FileDescriptor fd(::open(encoded.constData(), O_RDONLY | O_CLOEXEC));
    if (fd.Get() < 0)
        ThrowOpenError(fullPath, errno);
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        ThrowOpenError(fullPath, errno);
    // A folder opens for reading on this system but cannot be read as a file.
    if (S_ISDIR(info.st_mode))
        ThrowOpenError(fullPath, EISDIR);

    QByteArray data;
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowOpenError(fullPath, errno);
        }
        if (n == 0)
            break;
        data.append(chunk, n);
    }
    return data;
}

} // namespace

QByteArray ReadPictureFile(const QString &fileName)
{
    if (fileName.startsWith(QLatin1String(":/")))
        return ReadResource(fileName);
    return ReadDiskFile(QDir::current().absoluteFilePath(fileName));
}
