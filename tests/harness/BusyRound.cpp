/*
 * Builds a busy round straight from the sample data and measures how the game paces it. The
 * constructor saves and changes the working directory, makes the clock manual and the input
 * scripted, then opens either the headless renderer or a real window. It resets every state
 * module, loads fighter 21 and the enemy kinds, sets up the round and ticks it a few times, then
 * marks the round thread as running. The destructor undoes this and restores the directory last.
 * RunPacedRound ticks the round on a second thread while this thread pumps messages and counts
 * paints; PacingBalanceMs is plain arithmetic.
 */
#include "harness/BusyRound.h"

#include <sys/resource.h>
#include <time.h>

#include <atomic>
#include <cstdio>
#include <thread>

#include "app/Frame.h"
#include "flow/Config.h"
#include "flow/FighterTable.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "fighter/FrameTextures.h"
#include "fighter/Zoom.h"
#include "objects/ItemObjects.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Headless.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "render/Hud.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace harness {
namespace {

// The window's procedure: paints draw the frame; nothing else is the round's business.
intptr_t RoundWindowProc(platform::WindowHandle, uint32_t msg, uintptr_t, intptr_t) {
    // Only paint messages do anything: the frame is rendered and the window validated; every other
    // message returns 0.
    if (msg == platform::MsgPaint) {
        RenderFrame();
        platform::ValidateWindow();
    }
    return 0;
}

// Wall time from the monotonic clock, so it stays real while the game's clock is manual.
double MonotonicSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// User plus system CPU for every thread of the process, with seconds and microseconds summed
// separately: 1 s + 500000 µs user and 250000 µs system gives 1.75.
double ProcessCpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

} // namespace

// oldDir_ is captured in the initializer, before the change below, so the destructor can go back;
// each failure further down sets error_ and returns early, leaving ok_ false.
BusyRound::BusyRound(const std::string& sampleDir, int w, int h, bool cutLine, bool window)
    : oldDir_(std::filesystem::current_path()), window_(window) {
    std::filesystem::current_path(sampleDir);
    platform::ClockSetManual(true);
    platform::input::ScriptEnable(true);
    platform::input::ScriptReset();
    // A real window turns the headless renderer off; otherwise it renders at w x h without
    // lockstep.
    if (window) {
        platform::headless::Disable();
    } else {
        platform::headless::Enable(w, h);
        platform::headless::SetLockstep(false);
    }
    ResetScreen();
    SetupScreenGeometry(w, h);
    ResetFileCache();
    ResetTerritory();
    ResetEnemySlots();
    ResetRound();
    ResetItemObjects();
    ResetGameFlags();
    ResetFlowState();
    ResetDramaState();
    ResetSceneFolder();
    ResetConfig();
    ResetZoom();
    ResetTextWindows();
    ResetModeFlags();
    ResetFighters();
    HumanSide = 1;
    GameMode = 0;
    FrameWaitMs = 1;
    FrameWaitMul = 2;
    if (window) {
        if (!platform::InitWindowSystem()) {
            error_ = "no display could be opened";
            return;
        }
        if (!platform::CreateMainWindow("Vantleaf", RoundWindowProc, platform::WinRect{0, 0, w, h})) {
            error_ = "the window could not be made";
            return;
        }
        platform::ShowMainWindow();
    }
    // A return of 0 from InitD3D counts as failure; the window, when wanted, already exists by
    // this point.
    if (InitD3D() == 0) {
        error_ = "the device could not be made";
        return;
    }
    InitialLoad();
    Player1.FighterNo = 21;
    SetFighterParams(1);
    // SetFighterParams(1) fills FighterId, which serves as the scene folder the fighter set loads
    // from.
    std::snprintf(Player1.SceneFolder, sizeof Player1.SceneFolder, "%s", Player1.FighterId);
    LoadFighterSet(Player1.SceneFolder, 0);
    Player1.MaxLife = 1000;
    Player1.Life = 1000;
    Player1.Skills = 0x7FFFFFFF;
    std::snprintf(Player1.ActionName, sizeof Player1.ActionName, "%s", "stand");
    LoadEnemyKinds();
    // The loader leaves the status screen up; the round takes over from it.
    FStatusScreen = 0;
    SStatusScreen = 0;
    PreRoundLoading = 0;
    LoadingScreen = 0;
    EventFade = 0;
    Init();
    // Life is set to MaxLife again after Init and before SetupRound.
    Player1.Life = static_cast<int32_t>(Player1.MaxLife);
    SetupRound();
    RoundTick(nullptr); // the lead enemy comes in
    SpreadEnemies();
    // A few ticks so that every enemy and the fighter are animated and in their places.
    for (int i = 0; i < 3; ++i) RoundTick(nullptr);
    // With FieldLeft 0 and FieldRight 900, x is 600 and cx is 300: the captured outline runs
    // (0,top), (600,top), (600,bottom), (0,bottom) and closes at (0,top), and the cut starts at
    // (300,top) with the cursor halfway down.
    if (cutLine) {
        // The right third captured (the reward picture shows there) and a line being cut
        // down from the top edge of what is left.
        const int32_t x = FieldLeft + (FieldRight - FieldLeft) * 2 / 3;
        FreePointList(MyPoint_head);
        AddPoint(MyPoint_head, FieldLeft, FieldTop, 2);
        AddPoint(MyPoint_head, x, FieldTop, 3);
        AddPoint(MyPoint_head, x, FieldBottom, 0);
        AddPoint(MyPoint_head, FieldLeft, FieldBottom, 1);
        AddPoint(MyPoint_head, FieldLeft, FieldTop, 2);
        const int32_t cx = FieldLeft + (FieldRight - FieldLeft) / 3;
        AddPoint(CutLine_head, cx, FieldTop, 3);
        CursorX = cx;
        CursorY = FieldTop + (FieldBottom - FieldTop) / 2;
    }
    OpenMessageWindow(MessageWindow1, 20, "The field is yours once the line closes.", 100, 600, 900, 700, 255, 255,
                      255, 2);
    MessageWindow1.Shown = 40;
    InitialLoaded = 1;
    SetRoundThreadRunning(true);
    // Ok() is true only when enemy slot 0 is in use once all the setup is done.
    ok_ = EnemySlotInUse(0);
    if (!ok_) error_ = "the round has no enemy";
}

BusyRound::~BusyRound() {
    // The running flag is cleared first and any open batch is ended before the state and the
    // device are released.
    SetRoundThreadRunning(false);
    if (platform::BatchOpen()) platform::EndBatch();
    ResetStagePictures();
    ResetRound();
    ResetTerritory();
    ResetEnemySlots();
    ResetFrameTextures();
    ResetTextWindows();
    ResetFileCache();
    ReleaseDeviceObjects();
    ResetDevice();
    if (window_) {
        platform::DestroyMainWindow();
        platform::ShutdownWindowSystem();
    } else {
        platform::headless::Disable();
    }
    platform::input::ScriptReset();
    platform::input::ScriptEnable(false);
    platform::ClockSetManual(false);
    std::filesystem::current_path(oldDir_);
}

bool BusyRound::Ok() const { return ok_; }

// Every slot takes slot 0's kind. With 5 slots and a width of 900 from FieldLeft 0, x is 150, 300,
// 450, 600, 750, and y steps through one quarter, one half and three quarters of the height as i %
// 3 cycles. Teki and Teki2 then copy slots 0 and 1.
void BusyRound::SpreadEnemies() {
    const int32_t kind = EnemySlots[0].Kind;
    SpawnEnemies(kind, 200, ScreenWidth / 2, ScreenHeight / 2, 0.5f, EnemySlotCount);
    const int32_t w = FieldRight - FieldLeft, h = FieldBottom - FieldTop;
    for (int i = 0; i < EnemySlotCount; ++i) {
        EnemySlots[i].Pos.X = FieldLeft + w * (i + 1) / (EnemySlotCount + 1);
        EnemySlots[i].Pos.Y = FieldTop + h * (1 + (i % 3)) / 4;
    }
    Teki = {EnemySlots[0].Pos.X, EnemySlots[0].Pos.Y};
    Teki2 = {EnemySlots[1].Pos.X, EnemySlots[1].Pos.Y};
}

PacingRun RunPacedRound(int gameSpeed, int warmUpPresents, int measurePresents, double timeoutSeconds) {
    PacingRun run;
    GameSpeed = gameSpeed;
    FrameWaitMs = 40;
    FrameWaitMul = 2;
    LastFrameTime = 0;
    platform::ClockSetManual(false);
    std::atomic<bool> stop{false};
    std::atomic<uint64_t> ticks{0};
    // Every 50th tick, under the round lock, the fighter is healed, RoundSeconds is set to 1 and
    // the enemies are spread again if slot 0 is empty.
    std::thread roundThread([&] {
        while (!stop.load()) {
            RoundTick(platform::MainWindow());
            const uint64_t n = ticks.fetch_add(1) + 1;
            if (n % 50 == 0) {
                // Keep the round busy: the fighter alive, the enemies back, the clock running.
                RoundLockScope lock;
                Player1.Life = 1000;
                RoundSeconds = 1;
                if (!EnemySlotInUse(0)) BusyRound::SpreadEnemies();
            }
        }
    });
    const double start = MonotonicSeconds();
    const uint64_t first = platform::headless::PaintCount();
    uint64_t measureFrom = 0, lastPaints = first, ticksFrom = 0;
    double timeFrom = 0.0, cpuFrom = 0.0;
    bool measuring = false;
    run.minWait = INT32_MAX;
    run.maxWait = INT32_MIN;
    for (;;) {
        platform::PumpOnce(platform::kLoopIdleWaitMs);
        const double now = MonotonicSeconds();
        const uint64_t paints = platform::headless::PaintCount();
        if (paints != lastPaints) {
            // With warmUpPresents 20, the first paint change that brings the count to 20 or more
            // starts measuring. That present records no wait; only later ones do.
            if (!measuring && paints - first >= uint64_t(warmUpPresents)) {
                // The controller has had its frames to settle: measure from this present on.
                measuring = true;
                measureFrom = paints;
                timeFrom = now;
                cpuFrom = ProcessCpuSeconds();
                ticksFrom = ticks.load();
            } else if (measuring) {
                const int32_t wait = FrameWaitMs.load();
                if (wait < run.minWait) run.minWait = wait;
                if (wait > run.maxWait) run.maxWait = wait;
            }
        }
        lastPaints = paints;
        // The loop ends after measurePresents more paints or at the timeout, whichever comes
        // first.
        if (measuring && paints - measureFrom >= uint64_t(measurePresents)) break;
        if (now - start >= timeoutSeconds) break;
    }
    if (measuring) {
        run.seconds = MonotonicSeconds() - timeFrom;
        run.cpuSeconds = ProcessCpuSeconds() - cpuFrom;
        run.presents = lastPaints - measureFrom;
        run.ticks = ticks.load() - ticksFrom;
    }
    // The thread is joined before the clock returns to manual, so no tick runs on the manual
    // clock.
    stop = true;
    roundThread.join();
    platform::ClockSetManual(true);
    if (run.presents == 0) run.minWait = run.maxWait = 0;
    return run;
}

double PacingBalanceMs(int gameSpeed, bool round) {
    int32_t b = 0;
    if (gameSpeed == 7 || gameSpeed == 8) b = 1;
    else if (gameSpeed == 9) b = 2;
    else if (gameSpeed == 10) b = 3;
    // For gameSpeed 4: b is 0, 250/12 is 20, and /3 gives a step of 6, so a round returns 12*6+3 =
    // 75 and a non-round 6*6+3 = 39. For gameSpeed 9: b is 2, 250/19 is 13, step is 4, and a round
    // returns 51.
    const int32_t step = (250 / (gameSpeed + b + 8)) / 3;
    return double((round ? 12 : 6) * step + 3);
}

} // namespace harness
