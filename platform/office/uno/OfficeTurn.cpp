#include "platform/office/uno/OfficeTurn.h"
#include "platform/office/uno/OfficeWait.h"
#include <atomic>
#include <thread>
#include "platform/office/uno/OfficePipe.h"
#include <QFile>
#include <QFileInfo>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// The folder the pipe lives in, as the file system knows it: a /tmp of
// its own (a private mount) holds pipes of its own and so takes turns of
// its own.
QString PipeFolderIdentity(const QString &pipeName)
{
    struct stat status {};
    if (::stat(QFile::encodeName(QFileInfo(OfficePipePath(pipeName)).path()).constData(), &status) != 0)
        return QStringLiteral("unknown");
    return QStringLiteral("%1:%2").arg(status.st_dev).arg(status.st_ino);
}

} // namespace

OfficeTurn::OfficeTurn(const QString &pipeName)
    : FName(QStringLiteral("blocklab-office-turn-%1-%2-%3").arg(getuid()).arg(PipeFolderIdentity(pipeName), pipeName))
{
}

OfficeTurn::~OfficeTurn()
{
    if (FSocket >= 0)
        ::close(FSocket);
}

bool OfficeTurn::TryTake()
{
    if (Held())
        return true;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // An abstract name: a leading zero byte, then the name, no file.
    const QByteArray name = QFile::encodeName(FName).left(sizeof address.sun_path - 1);
    std::memcpy(address.sun_path + 1, name.constData(), name.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const socklen_t length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
    if (::bind(socket, reinterpret_cast<const sockaddr *>(&address), length) != 0) {
        ::close(socket);
        return false;
    }
    FSocket = socket;
    return true;
}

void OfficeTurn::Await(std::chrono::milliseconds limit)
{
    if (TryTake())
        return;
    const auto asked = std::chrono::steady_clock::now();
    std::atomic<bool> abandoned = false;
    AwaitOffice(
        [&] {
            while (!abandoned && !TryTake())
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        },
        [&] { return std::chrono::steady_clock::now() - asked < limit; }, [&] { abandoned = true; });
}
