#pragma once
// A private X server (Xvfb) on a display number the server picks itself.
#include "Subprocess.h"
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
    std::unique_ptr<Subprocess> FServer;
    std::string FDisplay;
};
