// A private Xvfb for real-window tests, screen capture and XTEST input (see VirtualDisplay.h).
#include "harness/VirtualDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <png.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace harness {
namespace {

// (No <chrono>: the harness is compiled with the game's Shift-JIS literals, which its unit
// suffixes don't survive.)
int64_t NowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SleepMs(int ms) {
    timespec ts{ms / 1000, (ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
    }
}

// A loaded two-core machine can take several seconds to start a server; a wedged one never
// answers. Both bounds are generous and only reached when something is wrong.
constexpr int64_t kStartTimeoutMs = 30000;
constexpr int64_t kStopTimeoutMs = 5000;

// Xlib's default error handler ends the program; a protocol error here (a key the server has no
// code for, a screen that went away) is a failed call instead. The handler is process-wide, so it
// is only swapped in around our own requests, leaving SDL's in place otherwise.
int QuietError(Display*, XErrorEvent*) { return 0; }

// An open connection that closes itself, with the quiet handler in place meanwhile.
class Connection {
public:
    explicit Connection(const std::string& name) : previous_(XSetErrorHandler(QuietError)) {
        display_ = XOpenDisplay(name.c_str());
    }
    ~Connection() {
        if (display_) {
            XSync(display_, False);
            XCloseDisplay(display_);
        }
        XSetErrorHandler(previous_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    Display* get() const { return display_; }

private:
    int (*previous_)(Display*, XErrorEvent*);
    Display* display_ = nullptr;
};

bool Answers(const std::string& name) { return Connection(name).get() != nullptr; }

std::string FindOnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string all = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= all.size()) {
        size_t end = all.find(':', start);
        if (end == std::string::npos) end = all.size();
        std::string dir = all.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string full = dir + "/" + program;
        if (access(full.c_str(), X_OK) == 0) return full;
        start = end + 1;
    }
    return {};
}

// Waits for a child to end, up to `limit`; true when it was reaped.
bool ReapWithin(pid_t pid, int64_t limitMs) {
    const int64_t deadline = NowMs() + limitMs;
    for (;;) {
        int status = 0;
        const pid_t r = waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD)) return true;
        if (NowMs() >= deadline) return false;
        SleepMs(10);
    }
}

// Runs one short XTEST exchange on its own connection and waits until the server has it.
template <class F>
bool WithDisplay(const std::string& display, F&& f) {
    Connection c(display);
    if (!c.get()) return false;
    int ev = 0, er = 0, major = 0, minor = 0;
    return XTestQueryExtension(c.get(), &ev, &er, &major, &minor) && f(c.get());
}

}  // namespace

bool VirtualDisplay::XvfbInstalled() { return !FindOnPath("Xvfb").empty(); }

VirtualDisplay::VirtualDisplay(int width, int height, bool useExisting) {
    if (useExisting) {
        const char* env = std::getenv("DISPLAY");
        if (env && *env && Answers(env)) {
            name_ = env;
            return;
        }
    }
    const std::string xvfb = FindOnPath("Xvfb");
    if (xvfb.empty()) {
        error_ = "Xvfb is not installed (Debian package xvfb)";
        return;
    }

    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        error_ = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return;
    }
    if (pid == 0) {
        // The child: die with the thread that started us, even when it is killed outright.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        setpgid(0, 0);  // a terminal's Ctrl-C aimed at the test is ours to pass on, not Xvfb's
        // The display number is written to this end; it must survive exec.
        const int out = fds[1] == 3 ? 3 : dup2(fds[1], 3);
        if (out != 3) _exit(127);
        fcntl(3, F_SETFD, 0);
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, 0);
            dup2(null, 1);
            dup2(null, 2);
        }
        // Nothing else of the test's (a pipe ctest reads, a lock file) stays open in the server.
        close_range(4, ~0U, 0);
        execl(xvfb.c_str(), "Xvfb", "-displayfd", "3", "-screen", "0", screen.c_str(), "-nolisten", "tcp",
              "-noreset", "-nocursor", static_cast<char*>(nullptr));
        _exit(127);
    }
    pid_ = pid;
    close(fds[1]);

    // Xvfb writes its display number followed by a line feed once it listens.
    std::string number;
    const int64_t deadline = NowMs() + kStartTimeoutMs;
    bool done = false;
    while (!done) {
        const int64_t left = deadline - NowMs();
        if (left <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        const int r = poll(&p, 1, static_cast<int>(left));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) break;
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the server ended before it listened
        for (ssize_t i = 0; i < n; ++i) {
            if (buf[i] == '\n') done = true;
            else if (buf[i] >= '0' && buf[i] <= '9') number += buf[i];
        }
    }
    close(fds[0]);
    if (!done || number.empty()) {
        error_ = "Xvfb did not report a display number";
        Stop();
        return;
    }

    // It listens; wait until it takes a connection (bounded by the same deadline).
    const std::string name = ":" + number;
    while (!Answers(name)) {
        if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
            error_ = "Xvfb on " + name + " ended before it answered";
            pid_ = -1;
            return;
        }
        if (NowMs() >= deadline) {
            error_ = "Xvfb on " + name + " does not answer";
            Stop();
            return;
        }
        SleepMs(20);
    }
    name_ = name;
}

VirtualDisplay::~VirtualDisplay() { Stop(); }

void VirtualDisplay::Stop() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    if (!ReapWithin(pid_, kStopTimeoutMs)) {
        kill(pid_, SIGKILL);
        ReapWithin(pid_, kStopTimeoutMs);
    }
    pid_ = -1;
    name_.clear();
}

bool ScreenCapture::SavePng(const std::string& path) const {
    if (Width <= 0 || Height <= 0) return false;
    png_image img;
    std::memset(&img, 0, sizeof img);
    img.version = PNG_IMAGE_VERSION;
    img.width = static_cast<png_uint_32>(Width);
    img.height = static_cast<png_uint_32>(Height);
    img.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> rgb(static_cast<size_t>(Width) * Height * 3);
    for (size_t i = 0; i < Pixels.size(); ++i) {
        rgb[i * 3 + 0] = static_cast<uint8_t>(Pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<uint8_t>(Pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<uint8_t>(Pixels[i]);
    }
    const bool ok = png_image_write_to_file(&img, path.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&img);
    return ok;
}

bool CaptureScreen(const std::string& display, ScreenCapture& out) {
    Connection c(display);
    Display* d = c.get();
    if (!d) return false;
    const Window root = DefaultRootWindow(d);
    XWindowAttributes attr;
    if (!XGetWindowAttributes(d, root, &attr)) return false;
    XImage* image = XGetImage(d, root, 0, 0, attr.width, attr.height, AllPlanes, ZPixmap);
    if (!image) return false;
    out.Width = attr.width;
    out.Height = attr.height;
    out.Pixels.assign(static_cast<size_t>(out.Width) * out.Height, 0);
    const bool plain = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                       image->blue_mask == 0xFF && image->byte_order == LSBFirst;
    for (int y = 0; y < out.Height; ++y) {
        uint32_t* row = &out.Pixels[static_cast<size_t>(y) * out.Width];
        if (plain) {
            const auto* src = reinterpret_cast<const uint32_t*>(image->data + static_cast<size_t>(y) * image->bytes_per_line);
            for (int x = 0; x < out.Width; ++x) row[x] = 0xFF000000u | (src[x] & 0xFFFFFFu);
        } else {
            for (int x = 0; x < out.Width; ++x) {
                XColor c;
                c.pixel = XGetPixel(image, x, y);
                XQueryColor(d, attr.colormap, &c);
                row[x] = 0xFF000000u | ((c.red >> 8) << 16) | ((c.green >> 8) << 8) | (c.blue >> 8);
            }
        }
    }
    XDestroyImage(image);
    return true;
}

bool SendKey(const std::string& display, const std::string& keysymName, bool down) {
    return WithDisplay(display, [&](Display* d) {
        const KeySym sym = XStringToKeysym(keysymName.c_str());
        if (sym == NoSymbol) return false;
        const KeyCode code = XKeysymToKeycode(d, sym);
        if (code == 0) return false;
        return XTestFakeKeyEvent(d, code, down ? True : False, CurrentTime) != 0;
    });
}

bool TapKey(const std::string& display, const std::string& keysymName, int holdMs) {
    if (!SendKey(display, keysymName, true)) return false;
    SleepMs(holdMs);
    return SendKey(display, keysymName, false);
}

bool MoveMouse(const std::string& display, int x, int y) {
    return WithDisplay(display, [&](Display* d) { return XTestFakeMotionEvent(d, -1, x, y, CurrentTime) != 0; });
}

bool Click(const std::string& display, int button, int holdMs) {
    if (!WithDisplay(display, [&](Display* d) {
            return XTestFakeButtonEvent(d, static_cast<unsigned>(button), True, CurrentTime) != 0;
        }))
        return false;
    SleepMs(holdMs);
    return WithDisplay(display, [&](Display* d) {
        return XTestFakeButtonEvent(d, static_cast<unsigned>(button), False, CurrentTime) != 0;
    });
}

bool TapKeyNoLength(const std::string& display, const std::string& keysymName) {
    return WithDisplay(display, [&](Display* d) {
        const KeySym sym = XStringToKeysym(keysymName.c_str());
        if (sym == NoSymbol) return false;
        const KeyCode code = XKeysymToKeycode(d, sym);
        if (code == 0) return false;
        // Both go out in one flush: the server hands them on back to back.
        return XTestFakeKeyEvent(d, code, True, CurrentTime) != 0 && XTestFakeKeyEvent(d, code, False, CurrentTime) != 0;
    });
}

bool ClickNoLength(const std::string& display, int button) {
    return WithDisplay(display, [&](Display* d) {
        const auto b = static_cast<unsigned>(button);
        return XTestFakeButtonEvent(d, b, True, CurrentTime) != 0 && XTestFakeButtonEvent(d, b, False, CurrentTime) != 0;
    });
}

bool StealFocus(const std::string& display, int ms) {
    Connection c(display);
    Display* d = c.get();
    if (!d) return false;
    Window had = 0;
    int revert = 0;
    XGetInputFocus(d, &had, &revert);
    if (had == None || had == PointerRoot) return false;
    const Window root = DefaultRootWindow(d);
    const Window other = XCreateSimpleWindow(d, root, 0, 0, 40, 40, 0, 0, 0);
    XSetWindowAttributes attrs;
    attrs.override_redirect = True;  // no window manager decides where it goes
    XChangeWindowAttributes(d, other, CWOverrideRedirect, &attrs);
    XMapRaised(d, other);
    // The focus can only go to a viewable window.
    const int64_t mapDeadline = NowMs() + 2000;
    for (;;) {
        XWindowAttributes a;
        if (XGetWindowAttributes(d, other, &a) && a.map_state == IsViewable) break;
        if (NowMs() > mapDeadline) {
            XDestroyWindow(d, other);
            return false;
        }
        SleepMs(5);
    }
    XSetInputFocus(d, other, RevertToParent, CurrentTime);
    XSync(d, False);
    SleepMs(ms);
    XSetInputFocus(d, had, RevertToParent, CurrentTime);
    XDestroyWindow(d, other);
    XSync(d, False);
    return true;
}

}  // namespace harness
