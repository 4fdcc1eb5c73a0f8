#include "VirtualScreen.h"

#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace {

constexpr auto StartTimeout = std::chrono::seconds(10);

// The server writes "N\n" once it accepts clients.
std::string ReadDisplayNumber(int fd)
{
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + StartTimeout;
    std::string text;
    while (text.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        pollfd ready{fd, POLLIN, 0};
        if (left <= 0 || poll(&ready, 1, static_cast<int>(left)) <= 0)
            return {};
        char buffer[32];
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0)
            return {};
        text.append(buffer, static_cast<size_t>(n));
    }
    return text.substr(0, text.find('\n'));
}

} // namespace

VirtualScreen::VirtualScreen(const std::string &xvfb)
{
    int ready[2];
    if (pipe2(ready, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    SpawnOptions options;
    options.passFdAs3 = ready[1];
    const std::string geometry = std::to_string(Width) + "x" + std::to_string(Height) + "x24";
    try {
        // No reset when the last client leaves: the X tools come and go, and
        // a client that connects while the server resets is refused (19 of
        // 1200 under load), as the program once was at its start.
        FServer = std::make_unique<Subprocess>(
            std::vector<std::string>{xvfb, "-displayfd", "3", "-screen", "0", geometry,
                                     "-nolisten", "tcp", "-noreset"},
            options);
    } catch (...) {
        close(ready[0]);
        close(ready[1]);
        throw;
    }
    close(ready[1]);
    const std::string number = ReadDisplayNumber(ready[0]);
    close(ready[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not report a display within the time");
    FDisplay = ":" + number;
}
