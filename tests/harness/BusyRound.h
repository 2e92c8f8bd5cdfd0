// A busy round set up directly on the sample data (no title, no loading screen), for the frame
// benchmarks and the real-window pacing test:
//
//   harness::BusyRound round(sampleDir, 1024, 768, /*cutLine*/ true, /*window*/ true);
//   ASSERT_TRUE(round.Ok());
//   RenderFrame();                                  // one frame, presented
//   harness::PacingRun run = harness::RunPacedRound(4, 20, 40, 30.0);
//
// Fighter 21A on its field, the field and reward pictures, five enemies spread over the field,
// the HUD and a text window; with cutLine, the right third already captured and a line being
// cut. Headless, the frames go into the software renderer's back buffer; with window, into a
// real window on $DISPLAY through the renderer SDL picks there (a borderless window of the back
// buffer's size at the screen's corner), as the player sees them. The clock is manual until
// RunPacedRound switches it to real time. One at a time, on the thread that becomes the window
// thread.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace harness {

class BusyRound {
public:
    BusyRound(const std::string& sampleDir, int width, int height, bool cutLine, bool window = false);
    ~BusyRound();
    BusyRound(const BusyRound&) = delete;
    BusyRound& operator=(const BusyRound&) = delete;

    bool Ok() const;
    // Why not, when !Ok().
    const std::string& Error() const { return error_; }

    // Fills the five enemy slots with the lead's kind, spread over the field (the round keeps
    // busy after a clear, a loss or a cut).
    static void SpreadEnemies();

private:
    std::filesystem::path oldDir_;
    bool window_ = false;
    bool ok_ = false;
    std::string error_;
};

// What the pacing loop did over a stretch of real time.
struct PacingRun {
    uint64_t presents = 0;     // frames painted and presented
    uint64_t ticks = 0;        // round ticks
    double seconds = 0.0;      // real time measured
    double cpuSeconds = 0.0;   // CPU of the whole process (every thread, user + system)
    int32_t minWait = 0, maxWait = 0; // FrameWaitMs seen at the presents
    double PresentsPerSecond() const { return seconds > 0.0 ? double(presents) / seconds : 0.0; }
    double CpuPerPresent() const { return presents ? cpuSeconds / double(presents) : 0.0; }
};

// The round's pacing loop as the game runs it, in the window of a BusyRound made with window:
// a round thread ticks (the tick's work, a repaint request, a sleep of FrameWaitMs x
// FrameWaitMul) while this thread runs the window's message loop, whose paints draw the frame
// (the round's scene and the game scene, each pacing it). Real clock, GameSpeed as given,
// FrameWaitMs from its start value 40 and the round's multiplier 2. After warmUpPresents
// presented frames (the controller settles) it measures the next measurePresents; it gives up
// after timeoutSeconds (then presents tells how far it came). The player's life and the enemies
// are kept up meanwhile.
PacingRun RunPacedRound(int gameSpeed, int warmUpPresents, int measurePresents, double timeoutSeconds);

// The frame time in ms at which one painted frame's pacing adjustments sum to zero: a round's
// frame paces twice (the second call measures a time near 0 and adds the whole step S), so
// S + S - T / 6 (truncated) is zero for T from 12 S to 12 S + 5; this is the middle of that band
// (12 S + 3). Outside a round one call per frame: 6 S + 3.
double PacingBalanceMs(int gameSpeed, bool round);

} // namespace harness
