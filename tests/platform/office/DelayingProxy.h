#pragma once
// An office slowed down: a socket at one pipe's path that passes one
// connection on to the office listening on another, holding back each of
// the first pieces the office sends for a while, as a loaded machine
// would. It stops and removes its socket when destroyed.
#include "platform/office/OfficeError.h"
#include "platform/office/uno/OfficePipe.h"
#include "tests/platform/office/PipeSocket.h"
#include <atomic>
#include <chrono>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

class DelayingProxy {
public:
    DelayingProxy(const QString &pipeName, const QString &officePipeName, std::chrono::milliseconds delay,
                  int delayedPieces)
        : FSocket(pipeName)
    {
        Listening = FSocket.Listening();
        FServer = std::thread([this, officePipeName, delay, delayedPieces] {
            FClient = FSocket.Accept();
            if (FClient < 0)
                return;
            try {
                FOffice = ConnectOfficePipe(officePipeName);
            } catch (const OfficeError &) {
                return; // our side then reads the line closed
            }
            std::thread toOffice([this] { Pass(FClient, FOffice, {}, 0); });
            Pass(FOffice, FClient, delay, delayedPieces);
            toOffice.join();
        });
    }
    ~DelayingProxy()
    {
        FSocket.Stop();
        for (const int socket : {FClient.load(), FOffice.load()})
            if (socket >= 0)
                ::shutdown(socket, SHUT_RDWR);
        FServer.join();
        for (const int socket : {FClient.load(), FOffice.load()})
            if (socket >= 0)
                ::close(socket);
    }
    DelayingProxy(const DelayingProxy &) = delete;
    DelayingProxy &operator=(const DelayingProxy &) = delete;

    bool Listening = false;

private:
    // Until either side hangs up; then both directions end.
    void Pass(int from, int to, std::chrono::milliseconds delay, int delayedPieces)
    {
        char chunk[64 * 1024];
        ssize_t got;
        for (int piece = 0; (got = ::recv(from, chunk, sizeof chunk, 0)) > 0; ++piece) {
            if (piece < delayedPieces)
                std::this_thread::sleep_for(delay);
            if (::send(to, chunk, static_cast<size_t>(got), MSG_NOSIGNAL) != got)
                break;
        }
        ::shutdown(from, SHUT_RDWR);
        ::shutdown(to, SHUT_RDWR);
    }

    PipeSocket FSocket;
    std::atomic<int> FClient = -1;
    std::atomic<int> FOffice = -1;
    std::thread FServer;
};
