// The headless harness: runs the game's window loop and mode threads with no display.
//
//   harness::HeadlessGame game;            // 1024x768 back buffer, manual clock, lockstep
//   ASSERT_TRUE(game.Start());             // start-up as the program does it (window, device,
//                                          // input, the mode-thread chain)
//   game.RunTicks(5);                      // serve 5 painted frames (= 5 mode-thread ticks)
//   game.KeyDown(platform::VkEscape);      // script input for the next tick
//   ASSERT_TRUE(game.RunUntilEnded());     // loop until the program has quit
//   EXPECT_EQ(game.ExitCode(), 0);
//
// The test's thread is the window thread. Lockstep: a mode thread's repaint request waits until
// the harness has served that paint, so input scripted between two RunTicks reaches exactly the
// next tick. The clock is manual: the mode threads' sleeps advance it instead of waiting.
// Message boxes are answered from AnswerMessageBox (else the first button) and recorded; popup
// menus take ChooseMenu's choice (else dismissed) and are recorded. Option dialogs stay open
// without a modal loop; find and drive them through platform/Dialog.h (FindOpenDialog,
// DialogClick, DialogType, DialogsOpenedLog). The clock is
// platform::ClockAdvance / ClockSetSeconds; globals are read directly from their headers. Destroying the object quits
// a game still running, joins every thread and resets the shell's globals.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Headless.h"
#include "platform/Input.h"
#include "platform/Window.h"

namespace harness {

struct HeadlessOptions {
    int32_t width = 1024;   // back-buffer (desktop) size
    int32_t height = 768;
    bool lockstep = true;
    uint32_t startMs = 1000;            // manual clock start
    int64_t startSeconds = 1700000000;
    // Message boxes from the mode threads travel the real path through the window thread's loop
    // (answered and recorded there), and each loop iteration paints a pending frame before it
    // serves those requests: a box asked for under a lock the frame needs then hangs, as it can
    // in a real window.
    bool boxesOnWindowThread = false;
};

// Ends the test program with a message when it is still alive after `seconds` real seconds: a
// hang (two threads waiting for each other) then fails the test instead of stalling the suite.
class Watchdog {
public:
    Watchdog(int seconds, const char* what);
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    struct Impl;
    Impl* impl_;
};

class HeadlessGame {
public:
    explicit HeadlessGame(HeadlessOptions options = {});
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    // Start-up as the program's entry does it. False when the start failed (ExitCode() 0).
    bool Start();
    bool Started() const { return started_; }

    // --- input script (served by the next pump) ---
    void KeyDown(uint32_t vk);
    void KeyUp(uint32_t vk);
    void Wheel(int notches);
    void RightClick(int32_t x, int32_t y);
    void Close();                    // the user closes the window
    void Command(uint32_t id);       // a menu command
    void Mouse(int x, int y, bool left, bool right);       // scripted mouse state
    void Pad(int index, const platform::input::PadState& s); // scripted pad state
    void AnswerMessageBox(int answer);
    void ChooseMenu(uint32_t command); // 0 = dismiss the next popup

    // --- running ---
    // One loop iteration (waits up to waitMs real ms when nothing is pending). False once the
    // program has quit.
    bool Pump(int waitMs = 0);
    // n loop iterations (stops early once the program has quit); returns those that ran.
    int RunIterations(int n);
    // Serves n painted frames; each waits at most 2 real seconds for its request. Returns the
    // number of frames served.
    int RunTicks(int n);
    // Pumps until pred() holds (checked after every iteration) or maxIterations ran.
    bool RunUntil(const std::function<bool()>& pred, int maxIterations = 5000);
    // Pumps until the program has quit and finishes it (device released, guard given up).
    bool RunUntilEnded(int maxIterations = 5000);
    bool Ended() const { return ended_; }
    // The program's exit code once ended (0 after a failed start).
    int ExitCode() const { return exitCode_; }
    uint64_t Paints() const;

    // --- records ---
    std::vector<platform::headless::MessageBoxRecord> MessageBoxes() const;
    int PopupCount() const;

    // --- frame ---
    bool ReadFrame(std::vector<uint32_t>& argb, int& w, int& h) const;
    bool SavePng(const std::string& utf8Path) const;
    // ARGB of one back-buffer pixel; false outside the buffer.
    bool Pixel(int x, int y, uint32_t& argb) const;

private:
    void Finish();
    HeadlessOptions options_;
    bool started_ = false;
    bool ended_ = false;
    int exitCode_ = 0;
    std::string lockDir_;
};

// Colour channels within tolerance (every channel of ARGB, alpha included).
bool ColourNear(uint32_t a, uint32_t b, int tolerance);
// Every pixel of the region [left, right) x [top, bottom) of a frame near the colour.
bool RegionNear(const std::vector<uint32_t>& argb, int w, int h, int left, int top, int right,
                int bottom, uint32_t colour, int tolerance);

// Pixels of the game's last frame that lie outside the picture (the bars beside it on a screen of
// another shape) and are not black; -1 when there is no frame.
int LitBarPixels(const HeadlessGame& game);

} // namespace harness
