/*
 * Starts openbox on one X display. The constructor returns only once the manager has announced
 * itself on the root window, and throws otherwise.
 */
#include "tests/e2e/WindowManager.h"

#include "tests/e2e/XTools.h"
#include <stdexcept>

namespace {

constexpr auto StartTimeout = std::chrono::seconds(10);

} // namespace

WindowManager::WindowManager(const std::string &openbox, const std::string &display, const std::string &home)
{
    SpawnOptions options;
    options.env = {{"DISPLAY", display},
                   {"HOME", home},
                   {"XDG_CONFIG_HOME", home + "/.config"},
                   {"XDG_CACHE_HOME", home + "/.cache"},
                   {"XDG_DATA_HOME", home + "/.local/share"},
                   {"LANG", "C.UTF-8"},
                   {"PATH", "/usr/bin:/bin"}};
    // No session manager: openbox would wait for one.
    FManager = std::make_unique<Subprocess>(std::vector<std::string>{openbox, "--sm-disable"}, options);
    XTools x(display);
    // The process is checked again after the wait because its exit also ends the wait: a manager
    // that dies at once is reported here without using up the ten seconds.
    if (!WaitUntil([&] { return x.WindowManagerRunning() || !FManager->Running(); }, StartTimeout) ||
        !FManager->Running())
        throw std::runtime_error("openbox did not take the screen " + display);
}
