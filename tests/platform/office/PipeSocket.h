#pragma once
// A socket that listens at an office pipe's path in place of whatever was
// there, for the stand-ins of an office; removed again when destroyed.
#include "platform/office/uno/OfficePipe.h"
#include <QFile>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class PipeSocket {
public:
    explicit PipeSocket(const QString &pipeName) : FPath(QFile::encodeName(OfficePipePath(pipeName)))
    {
        FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, FPath.constData(), FPath.size());
        ::unlink(FPath.constData());
        FListening = ::bind(FSocket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                     ::listen(FSocket, 1) == 0;
    }
    ~PipeSocket()
    {
        ::close(FSocket);
        ::unlink(FPath.constData());
    }
    PipeSocket(const PipeSocket &) = delete;
    PipeSocket &operator=(const PipeSocket &) = delete;

    bool Listening() const { return FListening; }
    // The next connection, or -1 once Stop has run.
    int Accept() const { return ::accept(FSocket, nullptr, nullptr); }
    // Ends an Accept under way on another thread.
    void Stop() const { ::shutdown(FSocket, SHUT_RDWR); }

private:
    QByteArray FPath;
    int FSocket = -1;
    bool FListening = false;
};
