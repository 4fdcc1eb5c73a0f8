#include "platform/office/uno/OfficeTurn.h"
#include "platform/office/uno/OfficeWait.h"
#include <atomic>
#include <thread>
#include <QFile>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

OfficeTurn::OfficeTurn(const QString &pipeName)
    : FName(QStringLiteral("blocklab-office-turn-%1-%2").arg(getuid()).arg(pipeName))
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
