#pragma once
// The X helpers a test drives the program with: xdotool to find windows by
// title, click and type, xwininfo and xprop to read places, frames and
// owners, ImageMagick's import to take screenshots.
#include "tests/e2e/Subprocess.h"
#include <QImage>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using WindowId = unsigned long;

struct WindowGeometry {
    int x = 0, y = 0, width = 0, height = 0;
};

// What a window manager's frame adds on each side of a window.
struct FrameExtents {
    int left = 0, right = 0, top = 0, bottom = 0;
};

class XTools {
public:
    explicit XTools(const std::string &display);

    // Mapped windows whose title matches the extended regular expression.
    std::vector<WindowId> FindWindows(const std::string &titleRegex);
    // The same of one process's windows, by the title window managers show
    // (_NET_WM_NAME, UTF-8). Not xdotool's, which reads WM_NAME: in a session
    // without a UTF-8 locale Qt 6.4 writes UTF-8 bytes there typed as Latin-1.
    std::vector<WindowId> WindowsOfProcess(pid_t process, const std::string &titleRegex);
    // Nothing once the window is gone.
    std::optional<WindowGeometry> Geometry(WindowId window);
    std::optional<pid_t> ProcessOf(WindowId window);
    // The window's frame as its window manager reports it; all zero without one.
    FrameExtents Frame(WindowId window);
    // The window with its frame, title bar included; nothing once it is gone.
    std::optional<WindowGeometry> FramedGeometry(WindowId window);
    // The class half of the window's WM_CLASS, which docks match to a
    // desktop entry's StartupWMClass; empty when it has none.
    std::string WindowClass(WindowId window);
    // The window's title (_NET_WM_NAME), shown or not; empty once it is gone.
    std::string Title(WindowId window);
    // The state ICCCM gives it (WM_STATE): "Normal", "Iconic", "Withdrawn";
    // empty when it has none.
    std::string State(WindowId window);
    // Asks the window manager to minimise the window and waits until it is
    // no longer shown.
    void Minimise(WindowId window);
    // The window it is transient for (WM_TRANSIENT_FOR), or 0.
    WindowId TransientFor(WindowId window);
    // The window the pointer finds at that place of the screen (it moves
    // the pointer there), or nothing; without a window manager, whose frames
    // it would find instead.
    std::optional<WindowId> WindowAt(int x, int y);
    // Managed windows from bottom to top; empty without a window manager.
    std::vector<WindowId> StackingOrder();
    bool WindowManagerRunning();

    // x, y relative to the window's top-left corner.
    void Click(WindowId window, int x, int y);
    // To that place of the screen, without a click.
    void MovePointer(int x, int y);
    void Type(const std::string &text);
    void Key(const std::string &keys);
    // Activates the window through the window manager and waits until it is
    // active; without a window manager, raises it.
    void Raise(WindowId window);
    // Asks the window manager to activate the window, without waiting.
    void RequestActivation(WindowId window);
    // Keys go to the focused window; without a window manager only this moves it.
    void Focus(WindowId window);

    // The whole screen, or a null image when import fails.
    QImage Screenshot();
    // The window's part of the screen as it is seen, other windows on top included.
    QImage Screenshot(WindowId window);

private:
    RunResult Xdotool(std::vector<std::string> arguments);
    // xprop's answer for one property of the window (0: the root window).
    std::string Property(WindowId window, const std::string &name);

    Environment FEnv;
    std::string FXdotool;
    std::string FImport;
    std::string FXprop;
    std::string FXwininfo;
};

// Polls the condition until it holds or the time is up; says whether it held.
bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout);
