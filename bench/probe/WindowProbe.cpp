// Times what a student waits for on an X display: a command started to its
// first window mapped and painted, then optionally a click into that window
// to the next window (with a given title) mapped and painted. "Painted" is
// the X Damage report by which every pixel of a mapped window has been drawn
// since it was mapped (a window may show its menu bar a moment before the
// rest), so a program and its anchor are timed by the same rule whatever
// toolkit draws them.
//
//   window_probe [--start-title TEXT] [--settle MS] [--click X,Y [--title TEXT]]
//                [--marker NAME=VALUE] -- COMMAND ARG...
//
// A title is matched as a part of the window's title; the first window is any
// window with --start-title (a splash screen has none).
//
// Prints "painted_ms", "click_ms" (with --click) and "peak_rss_kib" (the
// command's own process, read once the last window has painted) as
// "name value" lines. The command's processes, and with --marker every
// process whose environment holds that entry (the command gets it, and so an
// office it starts in a session of its own), are ended before the probe
// returns.
#include "tests/e2e/ProcFiles.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xfixes.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <clocale>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto Timeout = std::chrono::seconds(30);

struct Options {
    int settleMs = 300;
    std::optional<std::pair<int, int>> click;
    std::string startTitle;
    std::string title;
    std::string marker;
    std::vector<std::string> command;
};

[[noreturn]] void Fail(const std::string &why)
{
    std::fprintf(stderr, "window_probe: %s\n", why.c_str());
    std::exit(2);
}

Options ParseOptions(int argc, char **argv)
{
    Options options;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string option = argv[i];
        if (i + 1 >= argc)
            Fail("missing value for " + option);
        const std::string value = argv[++i];
        if (option == "--settle")
            options.settleMs = std::stoi(value);
        else if (option == "--click" && value.find(',') != std::string::npos)
            options.click = std::pair{std::stoi(value), std::stoi(value.substr(value.find(',') + 1))};
        else if (option == "--start-title")
            options.startTitle = value;
        else if (option == "--title")
            options.title = value;
        else if (option == "--marker")
            options.marker = value;
        else
            Fail("unknown option " + option);
    }
    options.command.assign(argv + std::min(i + 1, argc), argv + argc);
    if (options.command.empty())
        Fail("no command after --");
    return options;
}

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// What the probe knows of one top-level window.
struct TopLevel {
    Damage damage = 0;
    bool mapped = false;
    // What has not been drawn since the window was mapped.
    XserverRegion undrawn = 0;
    std::optional<Clock::time_point> paintedSinceMap;
    std::string title;
};

// Windows come and go while we look at them; a request about one that has
// just gone fails harmlessly.
int IgnoreError(::Display *, XErrorEvent *)
{
    return 0;
}

class XSession {
public:
    XSession()
    {
        std::setlocale(LC_CTYPE, "C.UTF-8"); // titles are compared as UTF-8
        XSetErrorHandler(IgnoreError);
        FDisplay = XOpenDisplay(nullptr);
        if (!FDisplay)
            Fail("cannot open the display");
        int error = 0, major = 0, minor = 0;
        if (!XDamageQueryExtension(FDisplay, &FDamageEvent, &error))
            Fail("the display has no DAMAGE extension");
        if (!XTestQueryExtension(FDisplay, &error, &error, &major, &minor))
            Fail("the display has no XTEST extension");
        if (!XFixesQueryExtension(FDisplay, &error, &error))
            Fail("the display has no XFIXES extension");
        XFixesQueryVersion(FDisplay, &major, &minor);
        FNetName = XInternAtom(FDisplay, "_NET_WM_NAME", False);
        FUtf8 = XInternAtom(FDisplay, "UTF8_STRING", False);
        XSelectInput(FDisplay, DefaultRootWindow(FDisplay), SubstructureNotifyMask);
        XSync(FDisplay, False);
    }
    ~XSession() { XCloseDisplay(FDisplay); }

    // Handles events until `done` holds for a window; nothing when the time runs out.
    template <typename Done> std::optional<Window> WaitFor(Done done)
    {
        const auto deadline = Clock::now() + Timeout;
        while (Clock::now() < deadline) {
            while (XPending(FDisplay)) {
                XEvent event;
                XNextEvent(FDisplay, &event);
                Handle(event);
            }
            for (auto &[window, state] : FWindows)
                if (done(window, state))
                    return window;
            pollfd ready{ConnectionNumber(FDisplay), POLLIN, 0};
            poll(&ready, 1, 50);
        }
        return std::nullopt;
    }

    // Returns when the button went down.
    Clock::time_point Click(Window window, int x, int y)
    {
        Window child;
        int rootX = 0, rootY = 0;
        XTranslateCoordinates(FDisplay, window, DefaultRootWindow(FDisplay), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(FDisplay, -1, rootX, rootY, CurrentTime);
        XSync(FDisplay, False);
        // A pointer that just arrived gets its enter event before the press.
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        const auto pressed = Clock::now();
        XTestFakeButtonEvent(FDisplay, 1, True, CurrentTime);
        XTestFakeButtonEvent(FDisplay, 1, False, CurrentTime);
        XFlush(FDisplay);
        return pressed;
    }

    // Forget every paint so far: what counts from now on is a new one.
    void ForgetPaints()
    {
        for (auto &[window, state] : FWindows) {
            state.paintedSinceMap.reset();
            ResetUndrawn(window, state);
        }
    }

private:
    void ResetUndrawn(Window window, TopLevel &state)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(FDisplay, window, &attributes))
            return;
        XRectangle whole{0, 0, static_cast<unsigned short>(attributes.width),
                         static_cast<unsigned short>(attributes.height)};
        if (state.undrawn)
            XFixesDestroyRegion(FDisplay, state.undrawn);
        state.undrawn = XFixesCreateRegion(FDisplay, &whole, 1);
    }

    bool AllDrawn(const TopLevel &state)
    {
        int count = 0;
        XRectangle bounds;
        XRectangle *rectangles = XFixesFetchRegionAndBounds(FDisplay, state.undrawn, &count, &bounds);
        if (rectangles)
            XFree(rectangles);
        return count == 0;
    }

    void Handle(const XEvent &event)
    {
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect &&
            event.xcreatewindow.parent == DefaultRootWindow(FDisplay)) {
            const Window window = event.xcreatewindow.window;
            XSelectInput(FDisplay, window, PropertyChangeMask);
            FWindows[window].damage = XDamageCreate(FDisplay, window, XDamageReportNonEmpty);
            FWindows[window].title = Title(window);
        } else if (event.type == MapNotify) {
            if (auto found = FWindows.find(event.xmap.window); found != FWindows.end()) {
                found->second.mapped = true;
                found->second.paintedSinceMap.reset();
                ResetUndrawn(found->first, found->second);
            }
        } else if (event.type == UnmapNotify) {
            if (auto found = FWindows.find(event.xunmap.window); found != FWindows.end())
                found->second.mapped = false;
        } else if (event.type == DestroyNotify) {
            FWindows.erase(event.xdestroywindow.window);
        } else if (event.type == PropertyNotify) {
            if (auto found = FWindows.find(event.xproperty.window); found != FWindows.end())
                found->second.title = Title(event.xproperty.window);
        } else if (event.type == FDamageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            const XserverRegion parts = XFixesCreateRegion(FDisplay, nullptr, 0);
            XDamageSubtract(FDisplay, damage.damage, None, parts);
            if (auto found = FWindows.find(damage.drawable); found != FWindows.end() && found->second.mapped &&
                                                             found->second.undrawn && !found->second.paintedSinceMap) {
                XFixesSubtractRegion(FDisplay, found->second.undrawn, found->second.undrawn, parts);
                if (AllDrawn(found->second))
                    found->second.paintedSinceMap = Clock::now();
            }
            XFixesDestroyRegion(FDisplay, parts);
        }
    }

    std::string Title(Window window)
    {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char *data = nullptr;
        std::string title;
        if (XGetWindowProperty(FDisplay, window, FNetName, 0, 1024, False, FUtf8, &type, &format, &count, &after,
                               &data) == Success &&
            data) {
            title.assign(reinterpret_cast<char *>(data), count);
            XFree(data);
        }
        // Older clients set only WM_NAME, often as compound text.
        XTextProperty name{};
        if (title.empty() && XGetWMName(FDisplay, window, &name) && name.value) {
            char **list = nullptr;
            int items = 0;
            if (Xutf8TextPropertyToTextList(FDisplay, &name, &list, &items) >= Success && list) {
                for (int i = 0; i < items; ++i)
                    title += list[i];
                XFreeStringList(list);
            }
            XFree(name.value);
        }
        return title;
    }

    ::Display *FDisplay = nullptr;
    int FDamageEvent = 0;
    Atom FNetName = None;
    Atom FUtf8 = None;
    std::map<Window, TopLevel> FWindows;
};

pid_t Start(const std::vector<std::string> &command, const std::string &marker)
{
    std::vector<char *> argv;
    for (const std::string &arg : command)
        argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = fork();
    if (pid < 0)
        Fail("fork failed");
    if (pid == 0) {
        setpgid(0, 0);
        if (!marker.empty())
            putenv(const_cast<char *>(marker.c_str()));
        execvp(argv[0], argv.data());
        std::perror(argv[0]);
        _exit(127);
    }
    setpgid(pid, pid);
    return pid;
}

long PeakRssKib(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// SIGTERM first, so an office leaves its pipe and lock behind cleanly; its
// launcher may outlive that and gets SIGKILL.
void EndAll(pid_t leader, const std::string &marker)
{
    kill(-leader, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::milliseconds(1500);
    bool leaderReaped = false;
    while (Clock::now() < deadline) {
        if (!leaderReaped && waitpid(leader, nullptr, WNOHANG) == leader)
            leaderReaped = true;
        const std::vector<pid_t> left = marker.empty() ? std::vector<pid_t>{} : ProcessesWithEnvironmentEntry(marker);
        for (pid_t pid : left)
            kill(pid, SIGTERM);
        if (leaderReaped && left.empty())
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(-leader, SIGKILL);
    if (!marker.empty())
        for (pid_t pid : ProcessesWithEnvironmentEntry(marker))
            kill(pid, SIGKILL);
    waitpid(leader, nullptr, 0);
}

} // namespace

int main(int argc, char **argv)
{
    const Options options = ParseOptions(argc, argv);
    XSession display;
    const auto started = Clock::now();
    const pid_t pid = Start(options.command, options.marker);
    bool painted = false;
    const std::optional<Window> first = display.WaitFor([&](Window, const TopLevel &state) {
        return state.mapped && state.paintedSinceMap && state.title.find(options.startTitle) != std::string::npos;
    });
    if (first) {
        std::printf("painted_ms %.2f\n", MillisecondsSince(started));
        painted = true;
    }
    if (first && options.click) {
        std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMs));
        display.WaitFor([](Window, const TopLevel &) { return true; }); // drain what came meanwhile
        display.ForgetPaints();
        const auto clicked = display.Click(*first, options.click->first, options.click->second);
        painted = display
                      .WaitFor([&](Window window, const TopLevel &state) {
                          return window != *first && state.mapped && state.paintedSinceMap &&
                                 state.title.find(options.title) != std::string::npos;
                      })
                      .has_value();
        if (painted)
            std::printf("click_ms %.2f\n", MillisecondsSince(clicked));
    }
    if (painted)
        std::printf("peak_rss_kib %ld\n", PeakRssKib(pid));
    else
        std::fprintf(stderr, "window_probe: no window painted within the time\n");
    std::fflush(stdout);
    EndAll(pid, options.marker);
    return painted ? 0 : 1;
}
