/*
 * Drives the game's start-up, window loop and shutdown from the test's own thread, with no
 * display. Start resets the shell, screen, dialog and mode-thread globals, switches the clock to
 * manual and the platform to headless with scripted input, and starts the shell under a lock
 * folder of this process. The input methods only queue events or scripted state, which the next
 * Pump serves. RunIterations, RunTicks and RunUntil are built on Pump, which calls Finish once the
 * platform reports that the program quit. The destructor quits a game still running and then
 * undoes each setting Start made.
 */
#include "harness/Harness.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <time.h>
#include <unistd.h>

#include "flow/Dialogs.h"
#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/SingleInstance.h"
#include "platform/Thread.h"
#include "shell/Device.h"
#include "shell/Screen.h"
#include "app/Shell.h"

namespace harness {
namespace {
// Real milliseconds (<chrono> does not build with the game's Shift-JIS execution charset).
int64_t RealMs() {
    // The monotonic clock is independent of the game's manual clock, so timeouts measured with it
    // pass in real time; tv_sec 5 and tv_nsec 250000000 give 5250.
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}
} // namespace

HeadlessGame::HeadlessGame(HeadlessOptions options) : options_(options) {}

HeadlessGame::~HeadlessGame() {
    // Close is pumped for up to 2000 iterations; if the game still runs, lockstep goes off first
    // so that no mode thread stays waiting for a paint that is never served, and then the threads
    // are reset and the shell finished.
    if (started_ && !ended_) {
        // Quit a game still running the way the user would, then make sure it ended.
        QuitRequested = 1;
        Close();
        RunUntil([this] { return ended_; }, 2000);
        if (!ended_) {
            platform::headless::SetLockstep(false);
            ResetModeThreads();
            Finish();
        }
    }
    // These resets also run after a failed or missing Start, so every test leaves the same clean
    // state behind.
    ResetModeThreads();
    ResetDialogs();
    platform::ClearDialogsOpenedLog();
    ResetShell();
    platform::JoinRetiredThreads();
    platform::headless::Disable();
    platform::ClockSetManual(false);
    platform::input::ScriptReset();
    platform::SetSingleInstanceDir(nullptr);
    ResetScreen();
}

bool HeadlessGame::Start() {
    ResetModeThreads();
    ResetDialogs();
    platform::ClearDialogsOpenedLog();
    ResetShell();
    ResetScreen();
    // A new process draws no loading screen: a pre-round thread an earlier test of this
    // program started may have left one up (the frame would never draw the title).
    PreRoundLoading = 0;
    LoadingScreen = 0;
    // The clock is made manual before the headless platform and the shell start, so the first tick
    // already reads the manual clock.
    platform::ClockSetManual(true, options_.startMs, options_.startSeconds);
    platform::headless::Enable(options_.width, options_.height);
    platform::headless::SetLockstep(options_.lockstep);
    platform::headless::SetBoxesOnWindowThread(options_.boxesOnWindowThread);
    platform::headless::SetPaintFirst(options_.boxesOnWindowThread);
    platform::input::ScriptEnable(true);
    // A lock folder of this process, so parallel test programs never see each other's guard.
    lockDir_ = FreshTempDir("lock_" + std::to_string(getpid()));
    platform::SetSingleInstanceDir(lockDir_.c_str());
    started_ = StartShell();
    // A failed start counts as ended with exit code 0, so Pump and the Run methods return at once
    // and the destructor does not try to quit it.
    if (!started_) {
        ended_ = true;
        exitCode_ = 0;
    }
    return started_;
}

void HeadlessGame::KeyDown(uint32_t vk) { platform::headless::PushKey(vk, true); }
void HeadlessGame::KeyUp(uint32_t vk) { platform::headless::PushKey(vk, false); }
void HeadlessGame::Wheel(int notches) { platform::headless::PushWheel(notches); }
void HeadlessGame::RightClick(int32_t x, int32_t y) { platform::headless::PushRButton(x, y); }
void HeadlessGame::Close() { platform::headless::PushClose(); }
void HeadlessGame::Command(uint32_t id) { platform::headless::PushCommand(id); }
void HeadlessGame::Mouse(int x, int y, bool left, bool right) {
    platform::input::ScriptMouse(x, y, left, right);
}
void HeadlessGame::Pad(int index, const platform::input::PadState& s) {
    platform::input::ScriptPad(index, s);
}
void HeadlessGame::AnswerMessageBox(int answer) { platform::headless::PushMessageBoxAnswer(answer); }
void HeadlessGame::ChooseMenu(uint32_t command) { platform::headless::PushMenuChoice(command); }

void HeadlessGame::Finish() {
    // Guarded so that FinishShell runs at most once, whether Pump, the destructor or RunUntilEnded
    // gets here first.
    if (ended_) return;
    exitCode_ = FinishShell();
    ended_ = true;
}

bool HeadlessGame::Pump(int waitMs) {
    if (!started_ || ended_) return false;
    // The platform's pump returns false once the program has quit; finishing here records the exit
    // code.
    if (!platform::headless::Pump(waitMs)) {
        Finish();
        return false;
    }
    return true;
}

int HeadlessGame::RunIterations(int n) {
    int ran = 0;
    while (ran < n && !ended_) {
        Pump(0);
        ++ran;
    }
    return ran;
}

int HeadlessGame::RunTicks(int n) {
    int served = 0;
    for (int i = 0; i < n && !ended_; ++i) {
        // A tick counts only when the paint count moves; each waits up to 2000 real ms, pumping
        // with 20 ms waits. With n = 5, if the third tick paints nothing in time, the loop stops
        // and returns 2.
        const uint64_t before = Paints();
        const int64_t deadline = RealMs() + 2000;
        while (!ended_ && Paints() == before && RealMs() < deadline) Pump(20);
        if (Paints() == before) break;
        ++served;
    }
    return served;
}

bool HeadlessGame::RunUntil(const std::function<bool()>& pred, int maxIterations) {
    for (int i = 0; i < maxIterations; ++i) {
        // The predicate is checked before every pump, and once more when the pump fails because
        // the program ended.
        if (pred()) return true;
        if (!Pump(2) && ended_) return pred();
    }
    return pred();
}

bool HeadlessGame::RunUntilEnded(int maxIterations) {
    return RunUntil([this] { return ended_; }, maxIterations);
}

uint64_t HeadlessGame::Paints() const { return platform::headless::PaintCount(); }

std::vector<platform::headless::MessageBoxRecord> HeadlessGame::MessageBoxes() const {
    return platform::headless::MessageBoxes();
}

int HeadlessGame::PopupCount() const { return platform::headless::PopupCount(); }

bool HeadlessGame::ReadFrame(std::vector<uint32_t>& argb, int& w, int& h) const {
    return platform::ReadBackBuffer(argb, w, h);
}

bool HeadlessGame::SavePng(const std::string& utf8Path) const {
    return platform::SaveBackBufferPng(utf8Path.c_str());
}

bool HeadlessGame::Pixel(int x, int y, uint32_t& argb) const {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    // Reads the whole back buffer for every call, then rejects coordinates outside it.
    if (!ReadFrame(px, w, h) || x < 0 || y < 0 || x >= w || y >= h) return false;
    argb = px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
    return true;
}

struct Watchdog::Impl {
    std::atomic<bool> done{false};
    std::thread t;
};

// The text is copied into the thread, so `what` need not outlive the constructor; the thread polls
// every 20 ms, and _Exit ends the process without running destructors, which a hung thread could
// block.
Watchdog::Watchdog(int seconds, const char* what) : impl_(new Impl) {
    const std::string text = what ? what : "";
    impl_->t = std::thread([this, seconds, text] {
        const int64_t deadline = RealMs() + static_cast<int64_t>(seconds) * 1000;
        while (!impl_->done.load()) {
            if (RealMs() >= deadline) {
                std::fprintf(stderr, "watchdog: still waiting after %d s: %s\n", seconds, text.c_str());
                std::fflush(stderr);
                std::_Exit(3);
            }
            ::usleep(20000);
        }
    });
}

// Setting done makes the thread leave its loop within about 20 ms, so the join here does not wait
// for the deadline.
Watchdog::~Watchdog() {
    impl_->done = true;
    impl_->t.join();
    delete impl_;
}

bool ColourNear(uint32_t a, uint32_t b, int tolerance) {
    // All four bytes are compared, alpha included: with a tolerance of 8, 0xFF102030 and
    // 0xFF10203A differ by 10 in the lowest byte and fail.
    for (int shift = 0; shift < 32; shift += 8) {
        const int ca = static_cast<int>((a >> shift) & 0xFF);
        const int cb = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(ca - cb) > tolerance) return false;
    }
    return true;
}

bool RegionNear(const std::vector<uint32_t>& argb, int w, int h, int left, int top, int right,
                int bottom, uint32_t colour, int tolerance) {
    // The region is half-open and must lie inside the frame and be non-empty; any other region
    // fails instead of being clipped.
    if (left < 0 || top < 0 || right > w || bottom > h || left >= right || top >= bottom) return false;
    if (argb.size() < static_cast<size_t>(w) * static_cast<size_t>(h)) return false;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (!ColourNear(argb[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)],
                            colour, tolerance))
                return false;
    return true;
}

int LitBarPixels(const HeadlessGame& game) {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (!game.ReadFrame(argb, w, h)) return -1;
    // Alpha is masked off, so a pixel outside the picture counts as lit when any of its colour
    // channels is non-zero.
    const Rect32 p = PictureRect();
    int lit = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x < p.left || x >= p.right || y < p.top || y >= p.bottom) &&
                (argb[static_cast<size_t>(y) * w + x] & 0x00FFFFFFu) != 0)
                ++lit;
    return lit;
}

} // namespace harness
