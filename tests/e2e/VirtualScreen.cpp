#include "tests/e2e/VirtualScreen.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <optional>
#include <unistd.h>
#include <utility>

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

// The display numbers BLOCKLAB_TEST_DISPLAYS=FIRST-LAST confines the servers
// to, on machines that others share; nothing when it is unset.
std::optional<std::pair<int, int>> DisplayRange()
{
    const char *text = std::getenv("BLOCKLAB_TEST_DISPLAYS");
    if (!text || !*text)
        return std::nullopt;
    int first = -1, last = -1, end = 0;
    if (std::sscanf(text, "%d-%d%n", &first, &last, &end) != 2 || text[end] != '\0' || first < 0 || last < first)
        throw std::runtime_error(std::string("BLOCKLAB_TEST_DISPLAYS is not FIRST-LAST: ") + text);
    return std::pair{first, last};
}

} // namespace

VirtualScreen::VirtualScreen(const std::string &xvfb)
{
    const auto range = DisplayRange();
    if (!range) {
        FDisplay = Start(xvfb, {});
        if (FDisplay.empty())
            throw std::runtime_error("Xvfb did not report a display within the time");
        return;
    }
    // A display that another server holds makes Xvfb end at once.
    for (int number = range->first; number <= range->second && FDisplay.empty(); ++number)
        FDisplay = Start(xvfb, ":" + std::to_string(number));
    if (FDisplay.empty())
        throw std::runtime_error("Xvfb found no free display in BLOCKLAB_TEST_DISPLAYS=" +
                                 std::to_string(range->first) + "-" + std::to_string(range->second));
}

std::string VirtualScreen::Start(const std::string &xvfb, const std::string &display)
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
        std::vector<std::string> argv{xvfb, "-displayfd", "3", "-screen", "0", geometry,
                                      "-nolisten", "tcp", "-noreset"};
        if (!display.empty())
            argv.insert(argv.begin() + 1, display);
        FServer = std::make_unique<Subprocess>(argv, options);
    } catch (...) {
        close(ready[0]);
        close(ready[1]);
        throw;
    }
    close(ready[1]);
    const std::string number = ReadDisplayNumber(ready[0]);
    close(ready[0]);
    if (number.empty()) {
        FServer.reset();
        return {};
    }
    return ":" + number;
}
