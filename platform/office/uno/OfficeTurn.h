#pragma once
// One press at a time among one user's programs on a pipe, from reaching
// the office to letting it go. Two programs that both find no office
// both start one, and the office may end under both lines; two that
// both find no theory open two windows of it. The turn is an abstract
// Unix socket name, which the kernel frees when its holder ends, however
// it ends; it names the pipe's folder, so a private /tmp has turns of its
// own.
#include <QString>
#include <chrono>

class OfficeTurn {
public:
    explicit OfficeTurn(const QString &pipeName);
    ~OfficeTurn();
    OfficeTurn(const OfficeTurn &) = delete;
    OfficeTurn &operator=(const OfficeTurn &) = delete;

    // Takes the turn if nobody holds it; says whether this holds it now.
    bool TryTake();
    bool Held() const { return FSocket >= 0; }
    // Waits for the turn, keeping our windows painted, up to the limit;
    // past it goes on without the turn, as the holder may be hung.
    void Await(std::chrono::milliseconds limit);

private:
    QString FName;
    int FSocket = -1;
};
