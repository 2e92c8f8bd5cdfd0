#include "harness/Soak.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>

#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "platform/Dialog.h"
#include "platform/Graphics.h"
#include "platform/Headless.h"
#include "platform/Input.h"
#include "platform/Sound.h"
#include "render/StagePictures.h"
#include "resources/Menus.h"
#include "sampledata/Samples.h"
#include "shell/Locks.h"
#include "shell/TextWindow.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "state/TerritoryState.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VL_SOAK_SANITIZER_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VL_SOAK_SANITIZER_HEAP 1
#endif
#endif
#ifdef VL_SOAK_SANITIZER_HEAP
// The sanitizer's own count of the bytes in use (its allocator replaces malloc's).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace harness {

size_t HeapInUse() {
#ifdef VL_SOAK_SANITIZER_HEAP
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

int ThreadCount() {
    int n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec))
        ++n;
    return n;
}

namespace {

// Real seconds (not the game's manual clock).
double RealSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

class Driver {
public:
    Driver(HeadlessGame& game, SoakReport& report) : game_(game), report_(report) {}

    bool OnTitle() const { return ThreadFunc5Running() && ModeLoopsRunning() == 1 && !ThreadFuncRunning(); }

    // Pumps until pred holds; records a failure naming the step when it does not.
    bool Until(const char* step, const std::function<bool()>& pred, int maxIterations = 20000) {
        if (game_.RunUntil(pred, maxIterations)) return true;
        Fail(step);
        return false;
    }
    void Fail(const std::string& step) {
        if (!report_.failure.empty()) return;
        // What the game was doing, for the log: which threads ran and where the round stood.
        char state[512];
        std::snprintf(state, sizeof state,
                      " (round thread %d, pre-round %d, title %d, story %d, gym %d, gallery %d, mode loops %d; "
                      "round %d, clear fade %d, "
                      "continue %d, seconds %d; P1 life %d gauge %d action %d done %d in %d \"%s\"; "
                      "P2 life %d action %d done %d)",
                      ThreadFuncRunning() ? 1 : 0, ThreadFunc8Running() ? 1 : 0, ThreadFunc5Running() ? 1 : 0,
                      ThreadFunc4Running() ? 1 : 0, ThreadFunc2Running() ? 1 : 0, ThreadFunc6Running() ? 1 : 0,
                      ModeLoopsRunning(), static_cast<int>(RoundCount), static_cast<int>(ClearFade),
                      static_cast<int>(ContinueFlag), static_cast<int>(RoundSeconds), static_cast<int>(Player1.Life),
                      static_cast<int>(Player1.Gauge), static_cast<int>(Player1.Action),
                      static_cast<int>(Player1.ActionDone), static_cast<int>(Player1.InAction), Player1.ActionName,
                      static_cast<int>(Player2.Life), static_cast<int>(Player2.Action),
                      static_cast<int>(Player2.ActionDone));
        report_.failure = step + state;
    }
    bool Ok() const { return report_.failure.empty() && !game_.Ended(); }

    // A fighter's button key, read under the round's lock (each round's set-up reads the
    // button file again).
    static uint32_t Button(const FighterState& f, int i) {
        std::lock_guard lock(RoundLock);
        return static_cast<uint32_t>(f.ButtonConfig[i]);
    }

    // A key held for n painted frames, then let go for one.
    void Press(uint32_t vk, int ticks = 2) {
        game_.KeyDown(vk);
        game_.RunTicks(ticks);
        game_.KeyUp(vk);
        game_.RunTicks(1);
    }

    // From the title to a running round: the decision key, the save dialog if it asks, the
    // pre-round screen held through with 5.
    bool StartRound() {
        // A game given up goes on from the round it reached; every cycle starts from the first
        // round instead, so that every cycle plays the same stages and their samples compare.
        {
            std::lock_guard lock(RoundLock);
            RoundCount = 1;
        }
        game_.KeyDown('Q');
        if (!Until("new game: dialog or pre-round screen",
                   [] { return platform::FindOpenDialog("MYDLG4") != 0 || ThreadFunc8Running() || ThreadFuncRunning(); }))
            return false;
        game_.KeyUp('Q');
        if (const platform::DialogHandle h = platform::FindOpenDialog("MYDLG4")) {
            platform::DialogClick(h, platform::IdDlgCancel);
            ++report_.dialogsOpened;
        }
        if (!Until("pre-round screen", [] { return ThreadFunc8Running() || ThreadFuncRunning(); })) return false;
        game_.KeyDown('5');
        const bool ok = Until("round thread", [] { return ThreadFuncRunning() && ModeLoopsRunning() == 1; });
        game_.KeyUp('5');
        if (ok) ++report_.roundsPlayed;
        return ok;
    }

    // Cuts: the cut button held while the stick goes down, right, up and left.
    void Cut() {
        const uint32_t cut = Button(Player1, 0);
        game_.KeyDown(cut);
        for (int dir : {platform::vk::Down, platform::vk::Right, platform::vk::Up, platform::vk::Left}) {
            game_.KeyDown(static_cast<uint32_t>(dir));
            game_.RunTicks(12);
            game_.KeyUp(static_cast<uint32_t>(dir));
        }
        game_.KeyUp(cut);
        game_.RunTicks(2);
    }

    // The human side loses its life; the continue prompt is answered with yes (a full gauge
    // pays for it) or no. `mayBeOver`: the round may end on its own meanwhile (the last round of
    // a block goes on to its scene), which is no failure.
    bool LoseAndAnswer(bool yes, bool mayBeOver = false) {
        FighterState& h = HumanSide == 2 ? Player2 : Player1;
        bool over = false;
        // Kept at no life until the loss is taken: the round's set-up may still be filling it.
        const auto lost = [&h, yes, mayBeOver, &over] {
            if (!ContinueFlag) {
                if (mayBeOver && !ThreadFuncRunning()) return over = true;
                h.Gauge = yes ? static_cast<int32_t>(h.MaxLife) : 0;
                h.Life = 0;
            }
            return ContinueFlag && Player1.ActionDone && Player2.ActionDone;
        };
        if (!Until("continue prompt", lost)) return false;
        if (over) return true;
        h.Gauge = yes ? static_cast<int32_t>(h.MaxLife) : 0;
        ++report_.losses;
        const uint32_t key = Button(h, yes ? 0 : 3);
        // The question takes only a press made after it was on screen: the player reads it first
        // (with no gauge the round is given up at once, and no key is wanted).
        if (yes && !Until("continue prompt on screen", [] { return MessageWindow1.Shown > 1 || !ContinueFlag; }, 4000))
            return false;
        if (yes) game_.RunTicks(6);
        game_.KeyDown(key);
        const bool answered = Until("continue answered", [] { return !ContinueFlag; }, 4000);
        game_.KeyUp(key);
        game_.RunTicks(1);
        if (answered && yes) ++report_.continues;
        return answered;
    }

    // The round is cleared (the state the cut's area test sets), and a fresh cut-button press
    // ends the reward fade; the next round of the block is set up.
    bool Clear() {
        const int32_t round = RoundCount;
        const uint32_t key = Button(Player1, 0);
        for (int i = 0; i < 40 && RoundCount == round && ThreadFuncRunning(); ++i) {
            {
                std::lock_guard lock(RoundLock);
                if (ClearFade == 0) ClearFade = 1;
            }
            Press(key, 1);
        }
        if (RoundCount == round && ThreadFuncRunning()) {
            Fail("clear confirmed");
            return false;
        }
        ++report_.clears;
        return true;
    }

    // Back to the title from wherever the round led: F2 while a round or its screens run, the
    // page key for the scenes in between.
    bool BackToTitle() {
        for (int i = 0; i < 400 && !OnTitle(); ++i) {
            if (game_.Ended()) break;
            Press(i % 2 == 0 ? static_cast<uint32_t>(platform::vk::F2) : uint32_t{'5'}, 1);
        }
        if (!Until("back on the title", [this] { return OnTitle(); }, 4000)) return false;
        game_.RunTicks(3);
        return true;
    }

    // Every dialog of the menu opened and cancelled, the about box, the popup menu dismissed.
    bool Dialogs() {
        const struct {
            uint32_t command;
            const char* name;
        } dialogs[] = {{IDM_BUTTON_CONFIG, "MYDLG"},
                       {IDM_COLOR_EDIT, "MYDLG2"},
                       {IDM_SPEED_VOLUME, "MYDLG3"},
                       {IDM_LOAD_SAVE, "MYDLG4"}};
        for (const auto& d : dialogs) {
            game_.Command(d.command);
            if (!Until(d.name, [&] { return platform::FindOpenDialog(d.name) != 0; }, 2000)) return false;
            const platform::DialogHandle h = platform::FindOpenDialog(d.name);
            game_.RunTicks(2);
            platform::DialogClick(h, platform::IdDlgCancel);
            if (!Until("dialog closed", [h] { return !platform::DialogIsOpen(h); }, 2000)) return false;
            ++report_.dialogsOpened;
            game_.RunTicks(1);
        }
        const size_t boxes = game_.MessageBoxes().size();
        game_.Command(IDM_ABOUT);
        if (!Until("about box", [&] { return game_.MessageBoxes().size() > boxes; }, 2000)) return false;
        const int popups = game_.PopupCount();
        game_.RightClick(200, 200);
        if (!Until("popup menu", [&] { return game_.PopupCount() > popups; }, 2000)) return false;
        game_.RunTicks(2);
        return true;
    }

    // One whole cycle, from the title back to it.
    bool Cycle() {
        if (!StartRound()) return false;
        Cut();
        if (!LoseAndAnswer(true)) return false;
        Cut();
        if (!Clear()) return false;
        if (ThreadFuncRunning()) {
            Cut();
            if (!LoseAndAnswer(false, true)) return false;
        }
        if (!BackToTitle()) return false;
        return Dialogs() && BackToTitle();
    }

    SoakSample Sample() {
        // The harness's own records of boxes, popups and dialogs are not the game's memory.
        platform::headless::ClearMessageBoxes();
        platform::headless::ClearPopups();
        platform::ClearDialogsOpenedLog();
        // The title shows its pictures one after another for its first frames and then stays
        // on the last: the readings wait for that, so every cycle is read at the same point.
        if (!Until("title pictures shown", [] { return EventPictureNo >= 9; }, 4000)) return Reading();
        game_.RunTicks(2);
        // Three readings a few frames apart, the lowest kept: the title may be in the middle
        // of reading a sound it lets go of at once, which is not what it holds.
        SoakSample s = Reading();
        for (int i = 0; i < 2; ++i) {
            game_.RunTicks(5);
            const SoakSample r = Reading();
            s.heapBytes = std::min(s.heapBytes, r.heapBytes);
            s.textures = std::min(s.textures, r.textures);
            s.textLines = std::min(s.textLines, r.textLines);
        }
        return s;
    }

    SoakSample Reading() {
        SoakSample s;
        // Under the render lock: a mode thread makes and lets go of its passing textures (text,
        // a frame being drawn) under it, so the count holds only what stays.
        std::lock_guard<SceneLock> lock(RenderLock);
        s.heapBytes = HeapInUse();
        s.textLines = platform::CachedTextLineTextures();
        s.textures = platform::LiveTextureCount() - s.textLines;
        s.threads = ThreadCount();
        s.modeLoops = ModeLoopsRunning();
        s.round = RoundCount;
        return s;
    }

private:
    HeadlessGame& game_;
    SoakReport& report_;
};

} // namespace

SoakReport RunSoak(const SoakOptions& options) {
    SoakReport report;
    const std::filesystem::path oldDir = std::filesystem::current_path();
    const std::string dir = FreshTempDir("soak_" + std::to_string(getpid()));
    CopySampleData(dir);
    std::filesystem::current_path(dir);
    report.threadsBeforeStart = ThreadCount();
    {
        HeadlessGame game;
        Driver driver(game, report);
        const bool started = game.Start();
        // The sound layer's record of calls is the tests' instrument, not the game's memory
        // (it fills to its bound over the first cycles): off for the soak.
        platform::sound::SetEventRecording(false);
        if (!started) {
            driver.Fail("start");
        } else if (driver.Until("first title", [&] { return driver.OnTitle(); }, 40000)) {
            game.RunTicks(3);
            // Room for every cycle's sample before the first is taken: the report's own growth
            // is not the game's.
            report.cycles.reserve(options.maxCycles > 0 ? static_cast<size_t>(options.maxCycles)
                                                        : static_cast<size_t>(options.seconds * 4) + 16);
            const double start = RealSeconds();
            for (int cycle = 0;; ++cycle) {
                if (!driver.Cycle()) break;
                report.cycles.push_back(driver.Sample());
                const SoakSample& s = report.cycles.back();
                if (options.log)
                    std::printf("soak cycle %d: heap %zu bytes, %zu textures (and %zu text lines), %d threads, %d mode "
                                "loops; round %d\n",
                                cycle + 1, s.heapBytes, s.textures, s.textLines, s.threads, s.modeLoops, s.round);
                if (options.log) std::fflush(stdout);
                if (options.maxCycles > 0 ? cycle + 1 >= options.maxCycles : RealSeconds() - start >= options.seconds)
                    break;
            }
            if (driver.Ok()) {
                game.KeyDown(platform::vk::Escape);
                if (!game.RunUntilEnded(40000)) driver.Fail("Esc on the title ends the program");
            }
        }
        report.endedCleanly = game.Ended() && !AnyModeThreadRunning() && ModeLoopsRunning() == 0;
    }
    report.threadsAfterEnd = ThreadCount();
    std::filesystem::current_path(oldDir);
    return report;
}

} // namespace harness
