/*
 * Runs command-line X tools against one display and turns their text output into typed values.
 * Nothing about windows is cached, so each query asks the X server again, and compound answers
 * such as a framed geometry come from several runs in a row. Queries that find nothing give an
 * empty value, while the calls that send input drop the tool's result, so a caller sees their
 * effect only by querying again, typically inside the polling helper at the end.
 */
#include "tests/e2e/XTools.h"

#include <cstring>
#include <regex>
#include <sstream>
#include <thread>

namespace {

constexpr auto PollInterval = std::chrono::milliseconds(50);

} // namespace

XTools::XTools(const std::string &display)
    // Titles are matched as UTF-8 only under a UTF-8 locale.
    : FEnv{{"DISPLAY", display}, {"LC_ALL", "C.UTF-8"}}, FXdotool(FindOnPath("xdotool")),
      FImport(FindOnPath("import")), FXprop(FindOnPath("xprop")), FXwininfo(FindOnPath("xwininfo"))
{
}

RunResult XTools::Xdotool(std::vector<std::string> arguments)
{
    arguments.insert(arguments.begin(), FXdotool);
    return Run(arguments, FEnv);
}

std::vector<WindowId> XTools::FindWindows(const std::string &titleRegex)
{
    // The exit code is not looked at: output without ids simply gives an empty list.
    const RunResult found = Xdotool({"search", "--onlyvisible", "--name", titleRegex});
    std::vector<WindowId> windows;
    std::istringstream lines(found.output);
    for (WindowId id; lines >> id;)
        windows.push_back(id);
    return windows;
}

std::vector<WindowId> XTools::WindowsOfProcess(pid_t process, const std::string &titleRegex)
{
    // Compiled before any tool runs, so a bad pattern throws std::regex_error at once. The match
    // may lie anywhere in the title unless the pattern is anchored.
    const std::regex title(titleRegex, std::regex::extended);
    const RunResult found = Xdotool({"search", "--onlyvisible", "--pid", std::to_string(process)});
    std::vector<WindowId> windows;
    std::istringstream lines(found.output);
    for (WindowId id; lines >> id;)
        if (std::regex_search(Title(id), title))
            windows.push_back(id);
    return windows;
}

std::optional<WindowGeometry> XTools::Geometry(WindowId window)
{
    // xwininfo, not xdotool, whose place of a window in a window manager's
    // frame counts the frame twice.
    const RunResult shown = Run({FXwininfo, "-id", std::to_string(window)}, FEnv);
    if (shown.exitCode != 0)
        return std::nullopt;
    // The labels are matched with their case, so the "Border width:" line of xwininfo is not taken
    // for "Width:". std::stoi skips the blanks after the label.
    const std::pair<const char *, int WindowGeometry::*> fields[] = {{"Absolute upper-left X:", &WindowGeometry::x},
                                                                     {"Absolute upper-left Y:", &WindowGeometry::y},
                                                                     {"Width:", &WindowGeometry::width},
                                                                     {"Height:", &WindowGeometry::height}};
    WindowGeometry geometry;
    int found = 0;
    std::istringstream lines(shown.output);
    for (std::string line; std::getline(lines, line);)
        for (const auto &[label, field] : fields)
            if (const size_t at = line.find(label); at != std::string::npos) {
                geometry.*field = std::stoi(line.substr(at + std::strlen(label)));
                ++found;
            }
    // A partial answer counts as none, so a caller never gets a geometry with some sides left at
    // zero.
    if (found != 4)
        return std::nullopt;
    return geometry;
}

std::optional<pid_t> XTools::ProcessOf(WindowId window)
{
    const RunResult shown = Xdotool({"getwindowpid", std::to_string(window)});
    if (shown.exitCode != 0 || shown.output.empty())
        return std::nullopt;
    return static_cast<pid_t>(std::stol(shown.output));
}

std::string XTools::Title(WindowId window)
{
    // _NET_WM_NAME(UTF8_STRING) = "the title"
    const std::string shown = Property(window, "_NET_WM_NAME");
    // Searching from both ends keeps quotes that are part of the title. Output without quotes, as
    // for a property that is not set, gives an empty title.
    const size_t first = shown.find('"');
    const size_t last = shown.rfind('"');
    return first == std::string::npos || last == first ? std::string() : shown.substr(first + 1, last - first - 1);
}

std::string XTools::State(WindowId window)
{
    // WM_STATE(WM_STATE):\n\t\twindow state: Iconic\n\t\ticon window: 0x0
    const std::string shown = Property(window, "WM_STATE");
    const std::string label = "window state: ";
    const size_t at = shown.find(label);
    if (at == std::string::npos)
        return {};
    const size_t begin = at + label.size();
    // With the line shown above this cuts out "Iconic". If no newline follows, the count is still
    // large enough to take the rest of the text.
    return shown.substr(begin, shown.find('\n', begin) - begin);
}

void XTools::MovePointer(int x, int y) { Xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)}); }

void XTools::Minimise(WindowId window) { Xdotool({"windowminimize", "--sync", std::to_string(window)}); }

std::string XTools::Property(WindowId window, const std::string &name)
{
    std::vector<std::string> arguments{FXprop};
    if (window == 0)
        arguments.push_back("-root");
    else
        arguments.insert(arguments.end(), {"-id", std::to_string(window)});
    arguments.push_back(name);
    const RunResult shown = Run(arguments, FEnv);
    // A failed run and empty output look alike to the parsers built on this, which is how a window
    // that is gone ends up as an empty title or no owner.
    return shown.exitCode == 0 ? shown.output : std::string();
}

namespace {

// The numbers after the "=" or "#" of an xprop line: "NAME(CARDINAL) = 1, 1, 20, 1",
// "NAME(WINDOW): window id # 0x400006, 0x400010".
std::vector<unsigned long> NumbersOf(const std::string &line)
{
    std::vector<unsigned long> numbers;
    // A line with neither sign, such as "not found.", holds no numbers.
    const size_t start = line.find_first_of("=#");
    if (start == std::string::npos)
        return numbers;
    std::istringstream items(line.substr(start + 1));
    for (std::string item; std::getline(items, item, ',');)
        try {
            // Base 0 lets the prefix decide, so "0x400006" is read as hexadecimal and " 20" as
            // decimal.
            numbers.push_back(std::stoul(item, nullptr, 0));
        } catch (const std::exception &) {
            // One unreadable item drops the whole list, so callers that check the count never see
            // a shortened one.
            return {};
        }
    return numbers;
}

} // namespace

FrameExtents XTools::Frame(WindowId window)
{
    const std::vector<unsigned long> sides = NumbersOf(Property(window, "_NET_FRAME_EXTENTS"));
    if (sides.size() != 4)
        return {};
    // The property lists left, right, top, bottom, the order of the struct's fields.
    return {static_cast<int>(sides[0]), static_cast<int>(sides[1]), static_cast<int>(sides[2]),
            static_cast<int>(sides[3])};
}

std::optional<WindowGeometry> XTools::FramedGeometry(WindowId window)
{
    std::optional<WindowGeometry> geometry = Geometry(window);
    if (!geometry)
        return std::nullopt;
    const FrameExtents frame = Frame(window);
    // The origin moves out by the left and top sides only, the size grows by both. A 400x300
    // window at 101,120 with sides 1, 1, 20, 1 becomes 402x321 at 100,100.
    return WindowGeometry{geometry->x - frame.left, geometry->y - frame.top,
                          geometry->width + frame.left + frame.right, geometry->height + frame.top + frame.bottom};
}

// xprop prints the instance and the class quoted: WM_CLASS(STRING) = "blocklab", "Blocklab".
std::string XTools::WindowClass(WindowId window)
{
    const std::string line = Property(window, "WM_CLASS");
    const size_t comma = line.find("\", \"");
    const size_t end = line.rfind('"');
    // When nothing was found this wraps around harmlessly; the check below comes before any use of
    // it.
    const size_t start = comma + 4; // past the quote, comma, space and quote
    if (comma == std::string::npos || end == std::string::npos || end < start)
        return {};
    return line.substr(start, end - start);
}

WindowId XTools::TransientFor(WindowId window)
{
    const std::vector<unsigned long> owner = NumbersOf(Property(window, "WM_TRANSIENT_FOR"));
    return owner.size() == 1 ? owner.front() : 0;
}

std::vector<WindowId> XTools::StackingOrder() { return NumbersOf(Property(0, "_NET_CLIENT_LIST_STACKING")); }

bool XTools::WindowManagerRunning() { return NumbersOf(Property(0, "_NET_SUPPORTING_WM_CHECK")).size() == 1; }

void XTools::Click(WindowId window, int x, int y)
{
    const std::optional<WindowGeometry> geometry = Geometry(window);
    if (!geometry)
        return;
    // The click lands on whatever is topmost at that place of the screen, so the window must not
    // be covered there. For a window at 100,120 the point 10,5 is 110,125.
    Xdotool({"mousemove", std::to_string(geometry->x + x), std::to_string(geometry->y + y), "click", "1"});
}

std::optional<WindowId> XTools::WindowAt(int x, int y)
{
    const RunResult found = Xdotool({"mousemove", std::to_string(x), std::to_string(y), "getmouselocation", "--shell"});
    const std::string label = "WINDOW=";
    const size_t at = found.output.find(label);
    if (found.exitCode != 0 || at == std::string::npos)
        return std::nullopt;
    // std::stoul stops at the end of the line, so lines after the id do not matter.
    return std::stoul(found.output.substr(at + label.size()));
}

// The "--" ends the options, so that a text like "-x2" is typed rather than read as one.
void XTools::Type(const std::string &text) { Xdotool({"type", "--delay", "10", "--", text}); }

void XTools::Key(const std::string &keys) { Xdotool({"key", "--", keys}); }

void XTools::Raise(WindowId window)
{
    // windowactivate needs a window manager's _NET_ACTIVE_WINDOW.
    if (Xdotool({"windowactivate", "--sync", std::to_string(window)}).exitCode != 0)
        Xdotool({"windowraise", std::to_string(window)});
}

void XTools::RequestActivation(WindowId window) { Xdotool({"windowactivate", std::to_string(window)}); }

void XTools::Focus(WindowId window) { Xdotool({"windowfocus", std::to_string(window)}); }

QImage XTools::Screenshot()
{
    const RunResult shot = Run({FImport, "-window", "root", "png:-"}, FEnv);
    if (shot.exitCode != 0)
        return {};
    // The size is passed because PNG data contains zero bytes. The conversion gives callers one
    // pixel layout whatever kind of PNG import writes.
    return QImage::fromData(reinterpret_cast<const uchar *>(shot.output.data()),
                            static_cast<int>(shot.output.size()), "PNG")
        .convertToFormat(QImage::Format_RGB32);
}

QImage XTools::Screenshot(WindowId window)
{
    const std::optional<WindowGeometry> geometry = Geometry(window);
    if (!geometry)
        return {};
    // The geometry was read before the shot, so a window that moves in between is cut out at its
    // old place.
    return Screenshot().copy(geometry->x, geometry->y, geometry->width, geometry->height);
}

bool WaitUntil(const std::function<bool()> &condition, std::chrono::milliseconds timeout)
{
    // A steady clock keeps the limit right when the system time changes. The condition is tested
    // before the deadline, so it runs at least once even with a zero timeout, and once more after
    // the last sleep. With 120 ms and a quick condition the tests come at about 0, 50, 100 and 150
    // ms. A slow condition is not interrupted and can overrun the limit.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (condition())
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(PollInterval);
    }
}
