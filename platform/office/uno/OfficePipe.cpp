/*
 * Maps a pipe name to its socket path and connects to it, after checking what lies there and who
 * owns it. ConnectOfficePipe makes that check before it connects, and OfficeAccepts is a trial
 * connect built on it, so AccessDenied passes through both while another failure means there is no
 * office to talk to.
 */
#include "platform/office/uno/OfficePipe.h"
#include "platform/office/OfficeError.h"
#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

QString OfficePipePath(const QString &name)
{
    return QStringLiteral("/tmp/OSL_PIPE_%1_%2").arg(getuid()).arg(name);
}

QString OfficePipeDescription(const QString &name) { return QStringLiteral("pipe,name=%1").arg(name); }

namespace {

// Whether anything is at the path; throws when it is not our socket.
bool PipeExists(const QString &name)
{
    const QString path = OfficePipePath(name);
    struct stat status {};
    // lstat does not follow a symbolic link, so a link at the path fails the socket test even when
    // it points to a socket of ours.
    if (lstat(QFile::encodeName(path).constData(), &status) != 0)
        return false;
    if (!S_ISSOCK(status.st_mode) || status.st_uid != getuid())
        throw OfficeError{OfficeStatus::AccessDenied,
                          QStringLiteral("%1 is not a socket of this user; the office is not trusted").arg(path)};
    return true;
}

[[noreturn]] void ThrowNotListening(const QString &name)
{
    throw OfficeError{OfficeStatus::Failed, QStringLiteral("No office listens on pipe %1").arg(name)};
}

} // namespace

void RefuseForeignPipe(const QString &name) { PipeExists(name); }

int ConnectOfficePipe(const QString &name)
{
    if (!PipeExists(name))
        ThrowNotListening(name);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(OfficePipePath(name));
    // One byte must stay for the terminating zero, which address{} has already set: where sun_path
    // holds 108 bytes, as on Linux, the longest path is 107.
    if (path.size() >= static_cast<qsizetype>(sizeof address.sun_path))
        throw OfficeError{OfficeStatus::Failed, QStringLiteral("The pipe name %1 is too long").arg(name)};
    std::memcpy(address.sun_path, path.constData(), path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        throw OfficeError{OfficeStatus::Failed, QString::fromLocal8Bit(std::strerror(errno))};
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(socket);
        ThrowNotListening(name);
    }
    return socket;
}

bool OfficeAccepts(const QString &name)
{
    try {
        ::close(ConnectOfficePipe(name));
        return true;
    } catch (const OfficeError &error) {
        // Something foreign at the path must not pass for a silent pipe, or the caller would go on
        // to start an office there.
        if (error.Status == OfficeStatus::AccessDenied)
            throw;
        return false;
    }
}
