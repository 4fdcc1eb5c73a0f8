#include "XTools.h"

#include <sstream>
#include <thread>

namespace {

constexpr auto PollInterval = std::chrono::milliseconds(50);

} // namespace

XTools::XTools(const std::string &display)
    // Titles are matched as UTF-8 only under a UTF-8 locale.
    : FEnv{{"DISPLAY", display}, {"LC_ALL", "C.UTF-8"}}, FXdotool(FindOnPath("xdotool")),
      FImport(FindOnPath("import"))
{
}

RunResult XTools::Xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), FXdotool);
    return Run(arguments, FEnv);
}

std::vector<WindowId> XTools::FindWindows(const std::string &titleRegex)
{
    const RunResult found = Xdotool({"search", "--onlyvisible", "--name", titleRegex});
    std::vector<WindowId> windows;
    std::istringstream lines(found.Output);
    for (WindowId id; lines >> id;)
        windows.push_back(id);
    return windows;
}

std::optional<WindowGeometry> XTools::Geometry(WindowId window)
{
    const RunResult shown = Xdotool({"getwindowgeometry", "--shell", std::to_string(window)});
    if (shown.ExitCode != 0)
        return std::nullopt;
    WindowGeometry geometry;
    std::istringstream lines(shown.Output);
    for (std::string line; std::getline(lines, line);) {
        const size_t eq = line.find('=');
        if (eq == std::string::npos)
            continue;
        const std::string name = line.substr(0, eq);
        const int value = std::stoi(line.substr(eq + 1));
        if (name == "X")
            geometry.X = value;
        else if (name == "Y")
            geometry.Y = value;
        else if (name == "WIDTH")
            geometry.Width = value;
        else if (name == "HEIGHT")
            geometry.Height = value;
    }
    return geometry;
}

std::optional<pid_t> XTools::ProcessOf(WindowId window)
{
    const RunResult shown = Xdotool({"getwindowpid", std::to_string(window)});
    if (shown.ExitCode != 0 || shown.Output.empty())
        return std::nullopt;
    return static_cast<pid_t>(std::stol(shown.Output));
}

void XTools::Click(WindowId window, int x, int y)
{
    Xdotool({"mousemove", "--window", std::to_string(window), std::to_string(x), std::to_string(y),
             "click", "1"});
}

void XTools::Type(const std::string &text) { Xdotool({"type", "--delay", "10", "--", text}); }

void XTools::Key(const std::string &keys) { Xdotool({"key", "--", keys}); }

void XTools::Raise(WindowId window) { Xdotool({"windowraise", std::to_string(window)}); }

void XTools::Focus(WindowId window) { Xdotool({"windowfocus", std::to_string(window)}); }

QImage XTools::Screenshot()
{
    const RunResult shot = Run({FImport, "-window", "root", "png:-"}, FEnv);
    if (shot.ExitCode != 0)
        return {};
    return QImage::fromData(reinterpret_cast<const uchar *>(shot.Output.data()),
                            static_cast<int>(shot.Output.size()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

QImage XTools::Screenshot(WindowId window)
{
    const std::optional<WindowGeometry> geometry = Geometry(window);
    if (!geometry)
        return {};
    return Screenshot().copy(geometry->X, geometry->Y, geometry->Width, geometry->Height);
}

bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(PollInterval);
    }
}
