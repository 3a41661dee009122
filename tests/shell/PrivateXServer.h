// The real game on a private Xvfb server of its own screen size: the server
// and the game as child processes, the game's windows found and measured with
// Xlib, and a settings folder and home of the test's own. Tests skip when
// Xvfb is not installed.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Files.h"
#include "tests/support/Tier.h"

namespace xserver {

namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::ScratchFolder;

inline long long NowMilliseconds() {
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// The program's path on PATH, or "" when it is not installed.
inline std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path != nullptr ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const fs::path candidate = fs::path(folder) / name;
        if (!folder.empty() && access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

// Starts `argv` with `environment` added to ours, its output into `log`.
inline pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment,
                   const fs::path& log, int keepFd = -1) {
    const pid_t pid = fork();
    if (pid != 0) return pid;
    for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, 1);
    dup2(out, 2);
    for (int fd = 3; fd < 256; ++fd) {
        if (fd != keepFd) close(fd);
    }
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
}

// Waits up to `ms` for the child to end; its wait status, or -1 when it is
// still running.
// How long a game may take to answer what it was told (closing, a lost
// display), in milliseconds.
constexpr int kPromptMs = 5000;

inline int WaitFor(pid_t pid, int ms) {
    const long long end = NowMilliseconds() + ms;
    for (;;) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return status;
        if (NowMilliseconds() >= end) return -1;
        usleep(10000);
    }
}

inline void EndChild(pid_t& pid) {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// A top-level window of the game as the X server has it.
struct WindowSeen {
    bool found = false;
    Window id = 0;
    int x = 0, y = 0;  // the client area's top-left on the screen
    int width = 0, height = 0;
};

// Windows come and go while the tree is searched: a request about one that
// has just gone is no failure.
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class PrivateXServer {
public:
    // Starts Xvfb with a screen of width x height; Running() is false when
    // Xvfb is missing or does not start.
    PrivateXServer(int width, int height, const fs::path& folder) : folder_(folder) {
        const std::string xvfb = FindProgram("Xvfb");
        if (xvfb.empty()) return;
        int pipeFds[2];
        if (pipe(pipeFds) != 0) return;
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        server_ = Spawn({xvfb, "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", screen,
                         "-nolisten", "tcp", "-noreset"},
                        {}, folder / "xvfb.log", pipeFds[1]);
        close(pipeFds[1]);
        std::string number;
        char c;
        while (read(pipeFds[0], &c, 1) == 1 && c != '\n') number += c;
        close(pipeFds[0]);
        if (number.empty()) {
            EndChild(server_);
            return;
        }
        name_ = ":" + number;
        display_ = XOpenDisplay(name_.c_str());
        XSetErrorHandler(IgnoreXError);
    }
    ~PrivateXServer() {
        EndChild(windowManager_);
        if (display_ != nullptr) XCloseDisplay(display_);
        EndChild(server_);
    }

    bool Running() const { return display_ != nullptr; }
    const std::string& Name() const { return name_; }

    // Ends the server at once, as a session that closes does. Our own
    // connection goes first so that nothing of ours touches it afterwards.
    void Kill() {
        if (display_ != nullptr) XCloseDisplay(display_);
        display_ = nullptr;
        if (server_ > 0) kill(server_, SIGKILL);
    }
    void Reap() {
        if (server_ > 0) waitpid(server_, nullptr, 0);
        server_ = -1;
    }

    // Starts openbox and waits until it manages the screen; false when it is
    // not installed or does not come up.
    bool StartWindowManager() {
        const std::string openbox = FindProgram("openbox");
        if (openbox.empty()) return false;
        windowManager_ = Spawn({openbox}, {"DISPLAY=" + name_, "HOME=" + folder_.string()},
                               folder_ / "openbox.log");
        const Atom check = XInternAtom(display_, "_NET_SUPPORTING_WM_CHECK", False);
        for (long long end = NowMilliseconds() + 10000; NowMilliseconds() < end; usleep(20000)) {
            Atom type;
            int format;
            unsigned long count, left;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display_, DefaultRootWindow(display_), check, 0, 1, False,
                                   AnyPropertyType, &type, &format, &count, &left, &data) == Success &&
                data != nullptr) {
                XFree(data);
                if (count == 1) return true;
            }
        }
        return false;
    }

    // The viewable window whose name holds `title`, searched below the root.
    WindowSeen FindWindow(const std::string& title) {
        XSync(display_, False);
        return Search(DefaultRootWindow(display_), title);
    }

    // Waits up to `ms` for that window to be shown.
    WindowSeen WaitForWindow(const std::string& title, int ms) {
        for (long long end = NowMilliseconds() + ms; NowMilliseconds() < end; usleep(50000)) {
            const WindowSeen seen = FindWindow(title);
            if (seen.found) return seen;
        }
        return WindowSeen{};
    }

    // The window with the frame the window manager put around it (the
    // top-level window holding it), in screen coordinates; the window itself
    // where there is no frame.
    WindowSeen FrameOf(const WindowSeen& window) {
        XSync(display_, False);
        Window top = window.id;
        for (;;) {
            Window root, parent, *children = nullptr;
            unsigned int count = 0;
            if (!XQueryTree(display_, top, &root, &parent, &children, &count)) return WindowSeen{};
            if (children != nullptr) XFree(children);
            if (parent == root) break;
            top = parent;
        }
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(display_, top, &attributes)) return WindowSeen{};
        WindowSeen frame;
        frame.found = true;
        frame.id = top;
        frame.x = attributes.x;
        frame.y = attributes.y;
        frame.width = attributes.width + 2 * attributes.border_width;
        frame.height = attributes.height + 2 * attributes.border_width;
        return frame;
    }

    // Presses and releases a key in the window, as the keyboard would.
    void PressKey(Window window, KeySym key) {
        for (int type : {KeyPress, KeyRelease}) {
            XEvent event{};
            event.xkey.type = type;
            event.xkey.display = display_;
            event.xkey.window = window;
            event.xkey.root = DefaultRootWindow(display_);
            event.xkey.keycode = XKeysymToKeycode(display_, key);
            event.xkey.same_screen = True;
            event.xkey.time = CurrentTime;
            XSendEvent(display_, window, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
        }
        XSync(display_, False);
    }

    // Moves the pointer to (x, y) in the window, as the mouse would, and
    // clicks the left button there.
    void ClickAt(Window window, int x, int y) {
        XWarpPointer(display_, None, window, 0, 0, 0, 0, x, y);
        XSync(display_, False);
        usleep(200000);  // the game sees the pointer move first
        Window child;
        int rootX = 0, rootY = 0;
        XTranslateCoordinates(display_, window, DefaultRootWindow(display_), x, y, &rootX, &rootY,
                              &child);
        for (int type : {ButtonPress, ButtonRelease}) {
            XEvent event{};
            event.xbutton.type = type;
            event.xbutton.display = display_;
            event.xbutton.window = window;
            event.xbutton.root = DefaultRootWindow(display_);
            event.xbutton.x = x;
            event.xbutton.y = y;
            event.xbutton.x_root = rootX;
            event.xbutton.y_root = rootY;
            event.xbutton.button = Button1;
            event.xbutton.state = type == ButtonRelease ? Button1Mask : 0;
            event.xbutton.same_screen = True;
            event.xbutton.time = CurrentTime;
            XSendEvent(display_, window, True,
                       type == ButtonPress ? ButtonPressMask : ButtonReleaseMask, &event);
            XSync(display_, False);
            usleep(100000);
        }
    }

    // The window's pixels as 0xRRGGBB, row by row; empty when it cannot be read.
    std::vector<uint32_t> Grab(Window window, int width, int height) {
        XSync(display_, False);
        XImage* image = XGetImage(display_, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (image == nullptr) return {};
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                pixels[static_cast<size_t>(y) * width + x] = XGetPixel(image, x, y) & 0xFFFFFF;
        }
        XDestroyImage(image);
        return pixels;
    }

private:
    WindowSeen Search(Window window, const std::string& title) {
        char* name = nullptr;
        XWindowAttributes attributes;
        if (XFetchName(display_, window, &name) && name != nullptr) {
            const bool match = std::string(name).find(title) != std::string::npos;
            XFree(name);
            if (match && XGetWindowAttributes(display_, window, &attributes) &&
                attributes.map_state == IsViewable) {
                WindowSeen seen;
                Window child;
                XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &seen.x,
                                      &seen.y, &child);
                seen.width = attributes.width;
                seen.height = attributes.height;
                seen.found = true;
                seen.id = window;
                return seen;
            }
        }
        Window root, parent, *children = nullptr;
        unsigned int count = 0;
        WindowSeen seen;
        if (XQueryTree(display_, window, &root, &parent, &children, &count)) {
            for (unsigned int i = 0; i < count && !seen.found; ++i) seen = Search(children[i], title);
            if (children != nullptr) XFree(children);
        }
        return seen;
    }

    fs::path folder_;
    pid_t server_ = -1;
    pid_t windowManager_ = -1;
    std::string name_;
    Display* display_ = nullptr;
};

// The game on a server, with its settings file in the test's folder.
struct GameRun {
    fs::path folder;
    pid_t game = -1;

    fs::path SettingsFile() const { return folder / "config" / "karsolde" / "karsolde.ini"; }

    void WriteSettings(const std::string& text) const {
        fs::create_directories(SettingsFile().parent_path());
        testsupport::WriteFile(SettingsFile(), text);
    }

    std::string ReadSettings() const { return ReadFile(SettingsFile()); }

    void Start(const PrivateXServer& server, const std::vector<std::string>& options) {
        fs::create_directories(folder / "sav");
        const fs::path build = testsupport::BuildFolder();
        std::vector<std::string> argv = {(build / "karsolde").string(), "--data",
                                         (build / "data").string(), "--saves",
                                         (folder / "sav").string()};
        argv.insert(argv.end(), options.begin(), options.end());
        game = Spawn(argv,
                     {"DISPLAY=" + server.Name(), "HOME=" + folder.string(),
                      "XDG_CONFIG_HOME=" + (folder / "config").string(),
                      "XDG_DATA_HOME=" + (folder / "data").string(), "SDL_AUDIODRIVER=dummy"},
                     folder / "game.log");
    }

    std::string Log() const { return ReadFile(folder / "game.log"); }

    // Closes the window as the desktop's close button does and waits for the
    // game: true when it ended by itself, with exit status 0.
    bool Close() {
        kill(game, SIGTERM);
        const int status = WaitFor(game, kPromptMs);
        if (status == -1) return false;  // still running: the destructor ends it
        game = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    ~GameRun() { EndChild(game); }
};

}  // namespace xserver
