// A private X server for tests and benchmarks that need a real window, and the few things such a
// test does with it: read the screen, press keys, move and click the mouse.
//
//   if (!harness::VirtualDisplay::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
//   harness::VirtualDisplay display(1280, 800);
//   ASSERT_TRUE(display.Ok()) << display.Error();
//   ... start the game with DISPLAY=display.Name() ...
//   harness::TapKey(display.Name(), "Return");
//   harness::ScreenCapture shot;
//   harness::CaptureScreen(display.Name(), shot);
//
// The server is Xvfb, started on a free display number it picks itself (-displayfd), listening on
// its local socket only. It never outlives the test: the destructor ends and reaps it, and a test
// program that dies without running destructors takes it along (the server is told to die with
// the thread that started it). Start it from the test's main thread or one that lives as long.
//
// The input helpers go through the XTEST extension, so the events reach the windows exactly like
// a real keyboard's and mouse's. Each call opens its own short connection and waits until the
// server has taken the event, so calls from one thread arrive in order.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace harness {

class VirtualDisplay {
public:
    // Starts Xvfb with one screen of width x height x 24 and waits, bounded, until it answers.
    // With useExisting, a $DISPLAY that is set and answers is used instead (nothing is started).
    explicit VirtualDisplay(int width = 1024, int height = 768, bool useExisting = false);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    bool Ok() const { return !name_.empty(); }
    const std::string& Name() const { return name_; }  // e.g. ":93"
    std::string Error() const { return error_; }       // why not, when !Ok()
    bool Started() const { return pid_ > 0; }          // an Xvfb of our own (not $DISPLAY)

    // True when the Xvfb program can be found on PATH (a test skips when it is not installed).
    static bool XvfbInstalled();

private:
    void Stop();

    std::string name_;
    std::string error_;
    pid_t pid_ = -1;
};

// A screenful of pixels, rows top to bottom, each 0xAARRGGBB (alpha always 0xFF).
struct ScreenCapture {
    int Width = 0, Height = 0;
    std::vector<uint32_t> Pixels;

    uint32_t At(int x, int y) const { return Pixels[static_cast<size_t>(y) * Width + x]; }
    bool SavePng(const std::string& path) const;
};

// Reads the whole screen (the root window) of a display.
bool CaptureScreen(const std::string& display, ScreenCapture& out);

// Presses (down) or releases a key named by its X keysym name ("Return", "Escape", "F2", "Left",
// "a", "space").
bool SendKey(const std::string& display, const std::string& keysymName, bool down);
// Presses and releases it, holding it for holdMs (long enough for a game that samples its keys
// once a frame to see it).
bool TapKey(const std::string& display, const std::string& keysymName, int holdMs = 80);
// Moves the pointer to (x, y) on the screen.
bool MoveMouse(const std::string& display, int x, int y);
// Presses and releases a mouse button (1 left, 2 middle, 3 right, 4/5 wheel up/down).
bool Click(const std::string& display, int button, int holdMs = 60);
// A press of no length: the press and the release sent together in one request, so the game
// gets both at once, as a touchpad's tap gives them. No read of the keys or buttons can find it
// held in between.
bool TapKeyNoLength(const std::string& display, const std::string& keysymName);
bool ClickNoLength(const std::string& display, int button);
// Takes the keyboard focus away for about ms, as a desktop notification or a quick switch to
// another program does: maps a small window of its own, gives it the focus, waits, gives the
// focus back to the window that had it, and removes its window. Keys held meanwhile stay held.
bool StealFocus(const std::string& display, int ms);

}  // namespace harness
