#pragma once
// A stand-in for an office on a pipe: a socket at the pipe's path that
// accepts one connection and then never answers, closes it at once, or
// reads our greeting and answers with something hostile before falling
// silent. It stops and removes its socket when destroyed.
#include "tests/platform/office/PipeSocket.h"
#include <QByteArray>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class StandInListener {
public:
    enum Behaviour {
        NeverAnswers,
        ClosesAtOnce,
        // A URP block header announcing about 1.3 GB that never come.
        AnnouncesHugeBlock,
        // 4 KiB of random bytes, the same ones at every run.
        SendsRandomBytes,
    };

    StandInListener(const QString &pipeName, Behaviour behaviour)
        : FSocket(pipeName)
    {
        Listening = FSocket.Listening();
        FServer = std::thread([this, behaviour] {
            const int peer = FSocket.Accept();
            if (peer < 0)
                return;
            char sink[4096];
            if (behaviour == AnnouncesHugeBlock || behaviour == SendsRandomBytes) {
                if (::recv(peer, sink, sizeof sink, 0) > 0) {
                    const QByteArray answer = Hostile(behaviour);
                    (void)!::send(peer, answer.constData(), static_cast<size_t>(answer.size()), MSG_NOSIGNAL);
                }
            }
            if (behaviour != ClosesAtOnce) {
                while (::recv(peer, sink, sizeof sink, 0) > 0) {
                }
            }
            ::close(peer);
        });
    }
    ~StandInListener()
    {
        FSocket.Stop();
        FServer.join();
    }
    StandInListener(const StandInListener &) = delete;
    StandInListener &operator=(const StandInListener &) = delete;

    bool Listening = false;

private:
    static QByteArray Hostile(Behaviour behaviour)
    {
        if (behaviour == AnnouncesHugeBlock)
            return QByteArray("\x4f\xff\xff\xff\x00\x00\x00\x01", 8);
        QByteArray bytes(4096, '\0');
        std::mt19937 random(18);
        for (char &byte : bytes)
            byte = static_cast<char>(random());
        return bytes;
    }

    PipeSocket FSocket;
    std::thread FServer;
};
