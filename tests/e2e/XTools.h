#pragma once
// The X helpers a test drives the program with: xdotool to find windows by
// title, click and type, ImageMagick's import to take screenshots.
#include "Subprocess.h"
#include <QImage>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using WindowId = unsigned long;

struct WindowGeometry {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

class XTools {
public:
    explicit XTools(const std::string &display);

    // Mapped windows whose title matches the extended regular expression.
    std::vector<WindowId> FindWindows(const std::string &titleRegex);
    // Nothing once the window is gone.
    std::optional<WindowGeometry> Geometry(WindowId window);
    std::optional<pid_t> ProcessOf(WindowId window);

    // x, y relative to the window's top-left corner.
    void Click(WindowId window, int x, int y);
    void Type(const std::string &text);
    void Key(const std::string &keys);
    // There is no window manager: a window covered by another comes to the
    // top only when asked.
    void Raise(WindowId window);
    // Keys go to the focused window; without a window manager only this moves it.
    void Focus(WindowId window);

    // The whole screen, or a null image when import fails.
    QImage Screenshot();
    // The window's part of the screen as it is seen, other windows on top included.
    QImage Screenshot(WindowId window);

private:
    RunResult Xdotool(std::vector<std::string> arguments);

    Environment FEnv;
    std::string FXdotool;
    std::string FImport;
};

// Polls the condition until it holds or the time is up; says whether it held.
bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout);
