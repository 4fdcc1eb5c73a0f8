#pragma once
// A stand-in for an office on a pipe: a socket at the pipe's path that
// accepts one connection and then either never answers or closes it at
// once. It stops and removes its socket when destroyed.
#include "OfficePipe.h"
#include <QFile>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

class StandInListener {
public:
    enum Behaviour { NeverAnswers, ClosesAtOnce };

    StandInListener(const QString &pipeName, Behaviour behaviour)
        : FPath(QFile::encodeName(OfficePipePath(pipeName)))
    {
        FSocket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, FPath.constData(), FPath.size());
        ::unlink(FPath.constData());
        Listening = ::bind(FSocket, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0 &&
                    ::listen(FSocket, 1) == 0;
        FServer = std::thread([this, behaviour] {
            const int peer = ::accept(FSocket, nullptr, nullptr);
            if (peer < 0)
                return;
            if (behaviour == NeverAnswers) {
                char sink[4096];
                while (::recv(peer, sink, sizeof sink, 0) > 0) {
                }
            }
            ::close(peer);
        });
    }
    ~StandInListener()
    {
        ::shutdown(FSocket, SHUT_RDWR);
        FServer.join();
        ::close(FSocket);
        ::unlink(FPath.constData());
    }
    StandInListener(const StandInListener &) = delete;
    StandInListener &operator=(const StandInListener &) = delete;

    bool Listening = false;

private:
    QByteArray FPath;
    int FSocket = -1;
    std::thread FServer;
};
