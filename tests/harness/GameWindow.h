// The built game in a real window, as the window tests and benchmarks see it: the game process
// started in a data folder on a (virtual) display, and what its screens look like in pixels.
//
//   harness::GameProcess game(binary, dataDir, display.Name(), runtimeDir, logPath);
//   harness::ScreenCapture shot;
//   if (harness::CaptureScreen(display.Name(), shot) && harness::TitleShows(shot)) ...
//
// The screen tests read the sample data's screens at any display size: the game letterboxes its
// 1024 x 768 layout into the middle of the screen.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>

#include "harness/VirtualDisplay.h"

namespace harness {

// Milliseconds of the monotonic clock, and a plain sleep: the window tests run on the real clock.
int64_t NowMs();
void SleepMs(int ms);

// ------------------------------------------------------------------ the game process
class GameProcess {
public:
    // Starts the game binary in `dataDir` on `display` ("" runs it without DISPLAY), with silent
    // sound, its own single-instance lock in runtimeDir and its output into logPath.
    GameProcess(const std::string& binary, const std::string& dataDir, const std::string& display,
                const std::string& runtimeDir, const std::string& logPath);
    ~GameProcess();  // kills what still runs
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool Running();
    // Waits for the end; true when it ended within the time.
    bool WaitExit(int ms);
    int ExitCode() const;
    bool Signalled() const;
    // Something of its process group still runs (a helper it started, a thread's process).
    bool GroupAlive() const;
    pid_t Pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
};

// ------------------------------------------------------------------ colours and regions
int Channel(uint32_t c, int shift);
bool Near(uint32_t c, int r, int g, int b, int tol = 12);

struct Region {
    int x0, y0, x1, y1;  // fractions of the screen in thousandths
};

// Pixels in a region (thousandths of the screen) for which pred holds, sampling every step-th.
int Count(const ScreenCapture& s, Region r, const std::function<bool(uint32_t)>& pred, int step = 2);

// The 4:3 picture inside the screen (the game letterboxes its 1024 x 768 screen).
Region Picture(const ScreenCapture& s);

// ------------------------------------------------------------------ the game's screens
// The title: the logo's bright yellow in the upper part of the picture, and a menu label.
bool TitleShows(const ScreenCapture& s);
// The width of the menu label's frame, as a fraction of the picture width in thousandths; 0
// when no label shows. The title shows the label of the item under the cursor: continue about
// 400, new game about 300, gallery about 230.
int LabelWidth(const ScreenCapture& s);
enum class Item { Nothing, Continue, NewGame, Gallery };
Item MenuItem(const ScreenCapture& s);

// A round: the life bars' green along the top and a drawn field below them (many colours, not
// black, not the title).
bool RoundShows(const ScreenCapture& s);

// The light grey panel of what the game draws over its frame (message boxes and option
// dialogs): how many sampled pixels (every second one) have its colour, and their bounds.
struct Panel {
    int pixels = 0, x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};
Panel FindPanel(const ScreenCapture& s);

// A message box drawn inside the game's window, over the frame like the option dialogs: a panel
// of a box's size (about 400 x 150 for "Are you sure to start new game?") with light blue
// buttons. The option dialogs are larger panels (the save dialog is over 260 high).
bool InWindowBoxShows(const ScreenCapture& s);

// An option dialog drawn over the frame (the new game's save dialog "DATA"): a panel larger than
// a message box.
bool DialogShows(const ScreenCapture& s);

}  // namespace harness
