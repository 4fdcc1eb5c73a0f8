#pragma once
// A light window manager (openbox) on a private X screen: frames, title
// bars with close boxes, focus and stacking as a student's desktop has them.
#include "tests/e2e/Subprocess.h"
#include <memory>
#include <string>

class WindowManager {
public:
    // Throws std::runtime_error when the manager does not take the screen in
    // time. Its configuration and caches live under home.
    WindowManager(const std::string &openbox, const std::string &display, const std::string &home);

private:
    std::unique_ptr<Subprocess> FManager;
};
