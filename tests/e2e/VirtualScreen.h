#pragma once
// A private X server (Xvfb) on a display number the server picks itself, or
// the first free one of BLOCKLAB_TEST_DISPLAYS=FIRST-LAST when that is set.
#include "tests/e2e/Subprocess.h"
#include <memory>
#include <string>

class VirtualScreen {
public:
    static constexpr int Width = 1280;
    static constexpr int Height = 1024;

    // Throws std::runtime_error when the server does not come up in time.
    explicit VirtualScreen(const std::string &xvfb);
    const std::string &Display() const { return FDisplay; } // ":N"

private:
    // The server on the display, or on one it picks when none is given; its
    // display, or empty when it did not come up.
    std::string Start(const std::string &xvfb, const std::string &display);

    std::unique_ptr<Subprocess> FServer;
    std::string FDisplay;
};
