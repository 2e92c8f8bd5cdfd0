// What the player sees, in a real window through the renderer SDL picks there (on a machine
// without a GPU, and under Xvfb: OpenGL on a software rasteriser), against its floor:
//   BM_WindowFrameWarm/W/H   a busy round frame drawn and presented in the window, steady
//   BM_WindowFrameCold/W/H   the same frame right after every picture is new (nothing of it
//                            uploaded to the renderer or stretched yet)
//   BM_WindowCopyWarm/W/H    its floor: one full-screen texture copied into the window and
//                            presented, through the same renderer
//   BM_WindowCopyCold/W/H    the same with the texture new each time (uploaded, then copied)
//   BM_RoundPacing/S         the round's pacing loop at GameSpeed S: a round thread ticking and
//                            asking for frames, the window thread painting and presenting them,
//                            on the real clock; presents a second against the controller's balance
//   BM_WindowCopyPaced/S     its floor for the CPU: the copy presented at the same pace
//   BM_NewGameToRound        the built game itself (1024x768, its own virtual X server, a fresh
//                            copy of the sample data): from the title's choice of a new game to
//                            the first frame of the round, the player answering the new game's
//                            question and its save dialog with Enter as soon as they show
//   BM_StoryToRound          the same game and data: from the title's choice of STORY (continue
//                            the sample data's save) to the first frame of the same round
// Each row also counts the CPU of the whole process (every thread: the renderer's rasteriser
// threads too) per presented frame, cpu_ms (getrusage over the rows' frames).
// With no $DISPLAY the run starts its own virtual X server (Xvfb, 1920x1080) for these rows.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchSample.h"
#include "app/Frame.h"
#include "harness/BusyRound.h"
#include "harness/Fixtures.h"
#include "harness/GameWindow.h"
#include "harness/VirtualDisplay.h"
#include "platform/Graphics.h"
#include "platform/GraphicsInternal.h"
#include "platform/TextureInternal.h"
#include "shell/Device.h"

namespace {

double ProcessCpuSeconds() {
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) * 1e-6;
}

// The display the window rows use: $DISPLAY when it answers, else a virtual one of our own.
bool HaveDisplay(benchmark::State& state) {
    static std::unique_ptr<harness::VirtualDisplay> display;
    static bool tried = false;
    if (!tried) {
        tried = true;
        display = std::make_unique<harness::VirtualDisplay>(1920, 1080, true);
        if (display->Ok()) setenv("DISPLAY", display->Name().c_str(), 1);
    }
    if (!display->Ok()) {
        state.SkipWithError(("no display: " + display->Error()).c_str());
        return false;
    }
    return true;
}

// Process CPU per iteration, in ms, over the timed part of the loop.
class CpuPerFrame {
public:
    explicit CpuPerFrame(benchmark::State& state) : state_(state) {}
    void Start() { from_ = ProcessCpuSeconds(); }
    void Pause() { spent_ += ProcessCpuSeconds() - from_; }
    ~CpuPerFrame() {
        if (state_.iterations() > 0) state_.counters["cpu_ms"] = spent_ * 1e3 / double(state_.iterations());
    }

private:
    benchmark::State& state_;
    double from_ = 0.0, spent_ = 0.0;
};

// The busy frame's own pixels, read back after one frame is drawn, for the copy rows; the renderer
// then targets the window.
struct FramePixels {
    std::vector<uint32_t> Px;
    int W = 0, H = 0;
    // One opaque texture of them (nullptr when the renderer can't make it).
    SDL_Texture* Texture() const {
        SDL_Texture* t = SDL_CreateTexture(platform::detail::Renderer(), SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STATIC, W, H);
        if (t) {
            SDL_UpdateTexture(t, nullptr, Px.data(), W * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        }
        return t;
    }
};

FramePixels DrawnFramePixels() {
    FramePixels f;
    RenderFrame();
    platform::ReadBackBuffer(f.Px, f.W, f.H);
    SDL_SetRenderTarget(platform::detail::Renderer(), nullptr);
    return f;
}

void WindowFrame(benchmark::State& state, bool cold) {
    if (!HaveDisplay(state)) return;
    harness::BusyRound round(BenchSampleRoot(), int(state.range(0)), int(state.range(1)), true, true);
    if (!round.Ok()) {
        state.SkipWithError(round.Error().c_str());
        return;
    }
    // A first frame: the renderer and its caches are up before anything is timed.
    RenderFrame();
    CpuPerFrame cpu(state);
    cpu.Start();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            cpu.Pause();
            platform::detail::ForgetDrawnCopies();
            cpu.Start();
            state.ResumeTiming();
        }
        LastFrameTime = 0;
        benchmark::DoNotOptimize(RenderFrame());
    }
    cpu.Pause();
}

// The floor: the busy frame's own pixels as one texture, copied over the whole window and
// presented, with the renderer the frame rows use.
void WindowCopy(benchmark::State& state, bool cold) {
    if (!HaveDisplay(state)) return;
    const int w = int(state.range(0)), h = int(state.range(1));
    harness::BusyRound round(BenchSampleRoot(), w, h, true, true);
    if (!round.Ok()) {
        state.SkipWithError(round.Error().c_str());
        return;
    }
    const FramePixels frame = DrawnFramePixels();
    SDL_Renderer* r = platform::detail::Renderer();
    auto make = [&] { return frame.Texture(); };
    SDL_Texture* tex = make();
    if (!tex) {
        state.SkipWithError("no texture");
        return;
    }
    CpuPerFrame cpu(state);
    cpu.Start();
    for (auto _ : state) {
        if (cold) {
            state.PauseTiming();
            cpu.Pause();
            SDL_DestroyTexture(tex);
            cpu.Start();
            state.ResumeTiming();
            tex = make();
        }
        SDL_RenderCopy(r, tex, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    cpu.Pause();
    SDL_DestroyTexture(tex);
}

void BM_WindowFrameWarm(benchmark::State& state) { WindowFrame(state, false); }
void BM_WindowFrameCold(benchmark::State& state) { WindowFrame(state, true); }
void BM_WindowCopyWarm(benchmark::State& state) { WindowCopy(state, false); }
void BM_WindowCopyCold(benchmark::State& state) { WindowCopy(state, true); }

void WindowArgs(benchmark::internal::Benchmark* b) {
    b->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond)->UseRealTime();
}
BENCHMARK(BM_WindowFrameWarm)->Apply(WindowArgs);
BENCHMARK(BM_WindowFrameCold)->Apply(WindowArgs);
BENCHMARK(BM_WindowCopyWarm)->Apply(WindowArgs);
BENCHMARK(BM_WindowCopyCold)->Apply(WindowArgs);

// The round's pacing loop in the window (1024x768) at one GameSpeed, measured over a few seconds
// of real time (60 frames) once the controller has settled (20 frames): presents_per_s against balance_per_s, the rate
// at which the pacing controller's adjustments of one painted frame sum to zero.
// The frames a pacing row counts: 60, fewer for tools/bench.sh --short (which settles over as many).
int PacingFrames() {
    const char* frames = std::getenv("VANTLEAF_BENCH_PACING_FRAMES");
    return frames ? std::max(5, std::atoi(frames)) : 60;
}

void BM_RoundPacing(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    const int speed = int(state.range(0));
    const int measure = PacingFrames();
    harness::BusyRound round(BenchSampleRoot(), 1024, 768, true, true);
    if (!round.Ok()) {
        state.SkipWithError(round.Error().c_str());
        return;
    }
    harness::PacingRun run;
    for (auto _ : state) {
        run = harness::RunPacedRound(speed, std::min(20, measure), measure, 60.0);
        if (run.presents < uint64_t(measure)) {
            state.SkipWithError("the window stopped presenting");
            break;
        }
        state.SetIterationTime(run.presents ? run.seconds / double(run.presents) : run.seconds);
    }
    state.counters["presents_per_s"] = run.PresentsPerSecond();
    state.counters["balance_per_s"] = 1000.0 / harness::PacingBalanceMs(speed, true);
    state.counters["cpu_ms"] = run.CpuPerPresent() * 1e3;
    state.counters["wait_min"] = run.minWait;
    state.counters["wait_max"] = run.maxWait;
}
BENCHMARK(BM_RoundPacing)->Arg(4)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The copy program at the same pace: the full-screen texture copied into the window and
// presented once every balance frame time of GameSpeed S, the loop sleeping between frames and
// taking the window's events, as a bare program presenting at that rate does; CPU of the process
// per present measured over the same number of frames as the round's row.
void BM_WindowCopyPaced(benchmark::State& state) {
    if (!HaveDisplay(state)) return;
    const int speed = int(state.range(0));
    const int measure = PacingFrames();
    harness::BusyRound round(BenchSampleRoot(), 1024, 768, true, true);
    if (!round.Ok()) {
        state.SkipWithError(round.Error().c_str());
        return;
    }
    const FramePixels frame = DrawnFramePixels();
    SDL_Renderer* r = platform::detail::Renderer();
    SDL_Texture* tex = frame.Texture();
    if (!tex) {
        state.SkipWithError("no texture");
        return;
    }
    const double frameMs = harness::PacingBalanceMs(speed, true);
    double cpuPerPresent = 0.0;
    for (auto _ : state) {
        auto present = [&] {
            SDL_Event ev;
            while (SDL_PollEvent(&ev)) {
            }
            SDL_RenderCopy(r, tex, nullptr, nullptr);
            SDL_RenderPresent(r);
        };
        const Uint64 hz = SDL_GetPerformanceFrequency();
        Uint64 next = SDL_GetPerformanceCounter();
        auto waitNext = [&] {
            next += Uint64(frameMs * 1e-3 * double(hz));
            const Uint64 now = SDL_GetPerformanceCounter();
            if (next > now) SDL_Delay(Uint32(double(next - now) * 1e3 / double(hz)));
        };
        for (int i = 0; i < std::min(20, measure); ++i) {
            present();
            waitNext();
        }
        const double cpu0 = ProcessCpuSeconds();
        const Uint64 t0 = SDL_GetPerformanceCounter();
        for (int i = 0; i < measure; ++i) {
            present();
            waitNext();
        }
        cpuPerPresent = (ProcessCpuSeconds() - cpu0) / measure;
        state.SetIterationTime(double(SDL_GetPerformanceCounter() - t0) / double(hz) / measure);
    }
    state.counters["cpu_ms"] = cpuPerPresent * 1e3;
    SDL_DestroyTexture(tex);
}
BENCHMARK(BM_WindowCopyPaced)->Arg(4)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------------ a new game, from outside
// What a new player waits for after choosing NEW GAME on the title: the question "Are you sure
// to start new game?" shows, Enter answers yes, the save dialog shows, Enter takes it, and the
// status screen and the loading lead to the first round frame. The player here sees each screen
// at once (it is read about every 20 ms) and reads the question and the dialog for a second
// before answering. The row's time is the game's from the dialog's OK to the first round frame
// on the screen; question_ms and dialog_ms are the times from the choice to the question and
// from the yes to the dialog. A press that
// shows nothing within a few seconds (a loaded machine's tick can miss it) is made again, as a
// player would, and the time counts from the last press.
namespace newgame {

struct Run {
    double questionMs = 0, dialogMs = 0, roundMs = 0;
    std::string error;
};

// The built game beside this benchmark program ($VANTLEAF_BENCH_GAME names another, to compare).
std::string GameBinary() {
    if (const char* other = std::getenv("VANTLEAF_BENCH_GAME")) return other;
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (self.parent_path() / "vantleaf").string();
}

class Player {
public:
    explicit Player(const std::string& display) : d_(display) {}

    // Captures until pred holds, within ms; the time (NowMs) of the capture that showed it, or -1.
    int64_t WaitScreen(const std::function<bool(const harness::ScreenCapture&)>& pred, int ms) {
        const int64_t end = harness::NowMs() + ms;
        while (harness::NowMs() <= end) {
            if (harness::CaptureScreen(d_, shot_) && pred(shot_)) return harness::NowMs();
            harness::SleepMs(15);
        }
        return -1;
    }

    // Presses key (held holdMs, or until the screen answers) until pred holds; the time from the
    // last press to the capture that showed it, or -1. *pressedAt: the time of the last press.
    double PressUntil(const char* key, int holdMs, const std::function<bool(const harness::ScreenCapture&)>& pred,
                      int ms, int64_t* pressedAt = nullptr) {
        const int64_t end = harness::NowMs() + ms;
        while (harness::NowMs() < end) {
            const int64_t pressed = harness::NowMs();
            if (pressedAt) *pressedAt = pressed;
            harness::SendKey(d_, key, true);
            int64_t seen = WaitScreen(pred, holdMs);
            harness::SendKey(d_, key, false);
            if (seen < 0) seen = WaitScreen(pred, 4000);
            if (seen >= 0) return double(seen - pressed);
        }
        return -1;
    }

    // The screen now (the last capture when it cannot be read).
    const harness::ScreenCapture& Capture() {
        harness::CaptureScreen(d_, shot_);
        return shot_;
    }

private:
    std::string d_;
    harness::ScreenCapture shot_;
};

constexpr int kStartMs = 90000, kStepMs = 30000;

// The built game started in a fresh copy of the sample data (with its player's save,
// "common\save\default.sav", which the speed file names), up to its title with a menu label.
struct Session {
    explicit Session(const std::string& display, const char* name)
        : dir(harness::FreshTempDir(name)), data(Prepared(dir)),
          game(GameBinary(), data, display, dir + "/run", dir + "/game.log"), player(display) {
        harness::MoveMouse(display, 512, 384);
    }
    static std::string Prepared(const std::string& dir) {
        const std::string data = dir + "/data", runtime = dir + "/run";
        std::filesystem::create_directories(data);
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        harness::CopySampleData(data);
        return data;
    }
    bool TitleShows() {
        return player.WaitScreen([](const harness::ScreenCapture& s) {
            return harness::TitleShows(s) && harness::MenuItem(s) != harness::Item::Nothing;
        }, kStartMs) >= 0;
    }
    std::string dir, data;
    harness::GameProcess game;
    Player player;
};

Run NewGameOnce(const std::string& display) {
    Run run;
    Session session(display, "bench_new_game");
    Player& p = session.player;
    // A person reads a box before answering it: the time a box or dialog stays open must not
    // change what follows (it is not counted in the figure).
    constexpr int kReadMs = 1000;
    if (!session.TitleShows()) {
        run.error = "the title did not show";
        return run;
    }
    // The cursor starts on continue (the sample data has a save): up to the new game.
    for (int i = 0; i < 12 && harness::MenuItem(p.Capture()) != harness::Item::NewGame; ++i) {
        harness::TapKey(display, "Up", 60);
        harness::SleepMs(400);
    }
    if (harness::MenuItem(p.Capture()) != harness::Item::NewGame) {
        run.error = "the title's cursor did not reach the new game";
        return run;
    }
    harness::SleepMs(500);  // the cursor's last move has settled; the choice is a fresh press
    run.questionMs = p.PressUntil("q", 300, harness::InWindowBoxShows, kStepMs);
    if (run.questionMs < 0) {
        run.error = "the new game's question did not show";
        return run;
    }
    harness::SleepMs(kReadMs);  // the player reads the question
    run.dialogMs = p.PressUntil("Return", 80, harness::DialogShows, kStepMs);
    if (run.dialogMs < 0) {
        run.error = "the save dialog did not show";
        return run;
    }
    harness::SleepMs(kReadMs);  // and the dialog
    // The dialog's OK: pressed until the dialog goes; the round then follows with no more keys
    // (a new game's status screen has no pages to turn).
    int64_t okPressed = 0;
    if (p.PressUntil("Return", 80, [](const harness::ScreenCapture& s) { return !harness::DialogShows(s); }, kStepMs,
                     &okPressed) < 0) {
        run.error = "the save dialog did not close";
        return run;
    }
    const int64_t round = p.WaitScreen(harness::RoundShows, kStepMs);
    run.roundMs = round < 0 ? -1 : double(round - okPressed);
    if (run.roundMs < 0) run.error = "the round did not show";
    return run;
}

// STORY, the title's continue: the save the sample data holds for its player is continued. The
// title starts with the cursor on it (the menu is free only when the save file opens); Q, player
// 1's small punch, takes it, and the status screen (no pages to turn in a first round) and the
// loading lead to the first round frame. The time is from the press to that frame; a press that
// shows nothing within a few seconds is made again, and the time counts from the last press.
Run StoryOnce(const std::string& display) {
    Run run;
    Session session(display, "bench_story");
    Player& p = session.player;
    if (!session.TitleShows()) {
        run.error = "the title did not show";
        return run;
    }
    if (harness::MenuItem(p.Capture()) != harness::Item::Continue) {
        run.error = "the title's cursor is not on STORY (is the sample save missing?)";
        return run;
    }
    harness::SleepMs(500);  // a player's look at the title before choosing
    int64_t pressed = 0;
    // The title goes when the choice is taken (the loading screen follows at once).
    if (p.PressUntil("q", 80, [](const harness::ScreenCapture& s) { return !harness::TitleShows(s); }, kStepMs,
                     &pressed) < 0) {
        run.error = "the title did not answer STORY";
        return run;
    }
    const int64_t round = p.WaitScreen(harness::RoundShows, kStepMs);
    run.roundMs = round < 0 ? -1 : double(round - pressed);
    if (run.roundMs < 0) run.error = "the round did not show";
    return run;
}

} // namespace newgame

// Plays one path of the built game on its own 1024x768 virtual X server; the run's figures, or
// the reason it could not be measured (the row is then skipped with it).
newgame::Run PlayPath(benchmark::State& state, newgame::Run (*once)(const std::string&)) {
    newgame::Run run;
    if (!harness::VirtualDisplay::XvfbInstalled()) {
        state.SkipWithError("no display: Xvfb is not installed");
        return run;
    }
    harness::VirtualDisplay display(1024, 768);
    if (!display.Ok()) {
        state.SkipWithError(("no display: " + display.Error()).c_str());
        return run;
    }
    for (auto _ : state) {
        run = once(display.Name());
        if (!run.error.empty()) {
            state.SkipWithError(run.error.c_str());
            break;
        }
        state.SetIterationTime(run.roundMs * 1e-3);
    }
    state.counters["round_ms"] = run.roundMs;
    return run;
}

void BM_NewGameToRound(benchmark::State& state) {
    const newgame::Run run = PlayPath(state, newgame::NewGameOnce);
    state.counters["question_ms"] = run.questionMs;
    state.counters["dialog_ms"] = run.dialogMs;
}
BENCHMARK(BM_NewGameToRound)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The title's STORY (continue) to the same first round frame.
void BM_StoryToRound(benchmark::State& state) { PlayPath(state, newgame::StoryOnce); }
BENCHMARK(BM_StoryToRound)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
