// The built game in a real window: its process and what its screens look like in pixels.
#include "harness/GameWindow.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace harness {

int64_t NowMs() {
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    // Seconds times 1000 plus nanoseconds / 1000000; the monotonic clock does not jump with
    // wall-clock changes.
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
void SleepMs(int ms) { usleep(static_cast<useconds_t>(ms) * 1000); }

// ------------------------------------------------------------------ the game process
GameProcess::GameProcess(const std::string& binary, const std::string& dataDir, const std::string& display,
                         const std::string& runtimeDir, const std::string& logPath) {
    // The parent keeps the child's pid (or -1 when fork fails, which Running treats as not
    // running) and returns at once.
    pid_ = fork();
    if (pid_ != 0) return;
    // The child is killed if the test process dies; setpgid makes it a group leader so the
    // destructor can kill its whole group by -pid.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    setpgid(0, 0);
    // Exit 126 means the data folder could not be entered and 127 that exec failed, which ExitCode
    // tells apart from the game's own codes.
    if (chdir(dataDir.c_str()) != 0) _exit(126);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (log >= 0) {
        // Standard output and error go to the log; if it cannot be opened, they stay those of the
        // test process.
        dup2(log, 1);
        dup2(log, 2);
    }
    if (display.empty()) unsetenv("DISPLAY");
    else setenv("DISPLAY", display.c_str(), 1);
    // With WAYLAND_DISPLAY removed, only DISPLAY names the display.
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);  // its own single-instance lock
    // A sanitizer build of the game would report leaks at its end and exit 1: the desktop bus
    // and GL libraries that SDL loads keep memory they never free, which is not the game's
    // (and their stacks cannot be told apart cheaply). The headless suites check the game's
    // own leaks; here the exit code is the game's.
    setenv("LSAN_OPTIONS", "detect_leaks=0", 1);
    // The binary runs with no arguments but its own name.
    execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
    _exit(127);
}

GameProcess::~GameProcess() {
    if (Running()) {
        // The group goes first, then the pid itself; waitpid reaps the child so no zombie stays.
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool GameProcess::Running() {
    if (pid_ <= 0 || exited_) return false;
    int status = 0;
    // WNOHANG polls without blocking; the status is stored once, and later calls return false
    // through exited_.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = status;
        return false;
    }
    return true;
}

bool GameProcess::WaitExit(int ms) {
    // Polling every 20 ms lets the wait overshoot ms by up to about 20 ms.
    const int64_t end = NowMs() + ms;
    while (Running()) {
        if (NowMs() > end) return false;
        SleepMs(20);
    }
    return true;
}

// -1 while the process has not been seen to exit, or when a signal ended it.
int GameProcess::ExitCode() const { return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }
bool GameProcess::Signalled() const { return exited_ && WIFSIGNALED(status_); }
// Signal 0 only checks whether any process of the group still exists.
bool GameProcess::GroupAlive() const { return pid_ > 0 && kill(-pid_, 0) == 0; }

// ------------------------------------------------------------------ colours and regions
int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
bool Near(uint32_t c, int r, int g, int b, int tol) {
    // The colour is read as 0xRRGGBB; each channel must lie within tol of its target.
    return std::abs(Channel(c, 16) - r) <= tol && std::abs(Channel(c, 8) - g) <= tol && std::abs(Channel(c, 0) - b) <= tol;
}

int Count(const ScreenCapture& s, Region r, const std::function<bool(uint32_t)>& pred, int step) {
    int n = 0;
    // Thousandths become pixels by integer division: height 768 and y1 450 end the rows at 345.
    for (int y = s.Height * r.y0 / 1000; y < s.Height * r.y1 / 1000; y += step)
        for (int x = s.Width * r.x0 / 1000; x < s.Width * r.x1 / 1000; x += step)
            if (pred(s.At(x, y))) ++n;
    return n;
}

Region Picture(const ScreenCapture& s) {
    // At 1920 x 1080 the picture is 1440 wide from x 240, giving thousandths 125 to 875.
    const int w = std::min(s.Width, s.Height * 4 / 3);
    const int left = (s.Width - w) / 2;
    return Region{left * 1000 / s.Width, 0, (left + w) * 1000 / s.Width, 1000};
}

// ------------------------------------------------------------------ the game's screens
bool TitleShows(const ScreenCapture& s) {
    // More than 150 sampled logo-yellow pixels in the top 45 percent, and a menu label wider than
    // 150 thousandths.
    return Count(s, Region{0, 0, 1000, 450}, [](uint32_t c) { return Near(c, 250, 220, 120, 10); }) > 150 &&
           LabelWidth(s) > 150;
}

int LabelWidth(const ScreenCapture& s) {
    const int pw = std::min(s.Width, s.Height * 4 / 3);
    int best = 0;
    // Rows from 55 to 95 percent of the height; the longest horizontal run of label colour is
    // scaled to the picture width, so a 410-pixel run at width 1024 gives 400.
    for (int y = s.Height * 55 / 100; y < s.Height * 95 / 100; ++y) {
        int run = 0;
        // The run resets at each row's start and at any pixel off the label colour.
        for (int x = 0; x < s.Width; ++x) {
            run = Near(s.At(x, y), 220, 200, 160, 8) ? run + 1 : 0;
            best = std::max(best, run);
        }
    }
    return best * 1000 / pw;
}

Item MenuItem(const ScreenCapture& s) {
    const int w = LabelWidth(s);
    // The ranges bracket the expected widths: about 400, 300 and 230.
    if (w > 350 && w < 450) return Item::Continue;
    if (w > 260 && w <= 350) return Item::NewGame;
    if (w > 180 && w <= 260) return Item::Gallery;
    return Item::Nothing;
}

bool RoundShows(const ScreenCapture& s) {
    // Green in the top 8 percent; the field is inset 50 thousandths from each side of the picture,
    // rows 20 to 80 percent, and fewer than one tenth of its samples may be near black.
    const int green = Count(s, Region{0, 0, 1000, 80}, [](uint32_t c) { return Near(c, 0, 210, 0, 20); });
    const Region field{Picture(s).x0 + 50, 200, Picture(s).x1 - 50, 800};
    const int black = Count(s, field, [](uint32_t c) { return (c & 0xFFFFFF) < 0x101010; }, 8);
    const int all = Count(s, field, [](uint32_t) { return true; }, 8);
    return green > 100 && black * 10 < all && !TitleShows(s);
}

Panel FindPanel(const ScreenCapture& s) {
    // Bounds start inverted so the first hit sets them; with no hit, x1 stays -1 and Width is
    // negative.
    Panel p{0, s.Width, s.Height, -1, -1};
    for (int y = 0; y < s.Height; y += 2)
        for (int x = 0; x < s.Width; x += 2)
            if (Near(s.At(x, y), 240, 240, 240, 4)) {
                ++p.pixels;
                p.x0 = std::min(p.x0, x);
                p.y0 = std::min(p.y0, y);
                p.x1 = std::max(p.x1, x);
                p.y1 = std::max(p.y1, y);
            }
    return p;
}

bool InWindowBoxShows(const ScreenCapture& s) {
    const Panel p = FindPanel(s);
    // Pixels are sampled every second row and column, so 3000 samples stand for about 12000
    // pixels.
    if (p.pixels < 3000) return false;
    if (p.Width() < 200 || p.Width() > 560 || p.Height() < 80 || p.Height() > 220) return false;
    int buttons = 0;
    // Light blue button pixels are counted only inside the panel's bounds.
    for (int y = p.y0; y <= p.y1; y += 2)
        for (int x = p.x0; x <= p.x1; x += 2)
            if (Near(s.At(x, y), 170, 204, 244, 12)) ++buttons;
    return buttons > 100;
}

bool DialogShows(const ScreenCapture& s) {
    const Panel p = FindPanel(s);
    // A height above 220 separates a dialog from a message box, which may be at most 220 high.
    return p.pixels > 6000 && p.Height() > 220;
}

}  // namespace harness
