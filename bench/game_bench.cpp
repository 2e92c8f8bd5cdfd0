// What a player feels, measured against what the machine can do at best, in one run:
//   BM_RoundFrame/W/H    a busy round frame composed headless by the software renderer
//   BM_FullScreenCopy/W/H  its floor: one full-screen texture copy of the same back buffer
//   BM_RoundTick         the whole round tick (territory, five enemies, the command step, hits)
//   BM_PackLoad          the initial load of the sample packs through the file cache
//   BM_PackLoadParked    the same, each load waking the loader threads from their rest
//   BM_RawRead           its floor: the same pack files read raw (page cache warm for both)
//   BM_StartUp           from a cold start to the first presented frame of the title
// tools/bench.sh runs them and pairs them into ratios.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Frame.h"
#include "flow/Config.h"
#include "flow/FighterTable.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "fighter/FrameTextures.h"
#include "fighter/Zoom.h"
#include "BenchSample.h"
#include "harness/BusyRound.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "objects/ItemObjects.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Headless.h"
#include "platform/Input.h"
#include "render/Hud.h"
#include "render/StagePictures.h"
#include "sampledata/Samples.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

// A copy of the sample data tree the build wrote, made once per run.
const std::string& BenchSampleRoot() {
    static const std::string root = [] {
        // A tree written before (profiling runs) can stand in.
        if (const char* given = std::getenv("VANTLEAF_BENCH_SAMPLE")) return std::string(given);
        std::string dir = harness::FreshTempDir("bench_sample_" + std::to_string(::getpid()));
        harness::CopySampleData(dir);
        return dir;
    }();
    return root;
}

namespace {

const std::string& SampleRoot() { return BenchSampleRoot(); }

// Runs inside the sample data folder for the scope's life.
class InSampleData {
public:
    InSampleData() : old_(std::filesystem::current_path()) { std::filesystem::current_path(SampleRoot()); }
    ~InSampleData() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

// The packs the start-up preload reads (first set: the "S" prefix), in the groups it reads them:
// five common folders together, the map's folder, then every fighter's two folders together.
std::vector<std::vector<std::string>> InitialPackGroups() {
    std::vector<std::vector<std::string>> groups = {
        {"common\\titleback0", "common\\select0", "common\\event0", "common\\I0", "common\\I0\\stage"}, {"M0"}, {}};
    const int32_t keep = Player1.FighterNo;
    for (int32_t n = 1; n <= 23; ++n) {
        Player1.FighterNo = n;
        SetFighterParams(1);
        groups[2].push_back(std::string(Player1.FighterId) + "0");
        groups[2].push_back(std::string(Player1.FighterId) + "0\\stage");
    }
    Player1.FighterNo = keep;
    SetFighterParams(1);
    return groups;
}

// ------------------------------------------------------------------ the busy round

// A round of fighter 21A on the sample data at the given back-buffer size (harness/BusyRound.h).
class BusyRound : public harness::BusyRound {
public:
    BusyRound(int w, int h, bool cutLine) : harness::BusyRound(SampleRoot(), w, h, cutLine) {}
};

void BM_RoundFrame(benchmark::State& state) {
    BusyRound round(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    if (!round.Ok()) {
        state.SkipWithError("round set-up failed");
        return;
    }
    for (auto _ : state) {
        LastFrameTime = 0;
        benchmark::DoNotOptimize(RenderFrame());
    }
    if (const char* png = std::getenv("VANTLEAF_BENCH_FRAME_PNG")) {
        const std::string path = std::string(png) + "_" + std::to_string(state.range(0)) + ".png";
        platform::SaveBackBufferPng(path.c_str());
    }
}

// The floor: the frame's own pixels as one texture, copied over the whole back buffer and
// presented (the frame entry does not clear either).
void BM_FullScreenCopy(benchmark::State& state) {
    BusyRound round(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), true);
    if (!round.Ok()) {
        state.SkipWithError("round set-up failed");
        return;
    }
    RenderFrame();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    platform::ReadBackBuffer(px, w, h);
    platform::Texture* tex = platform::CreateTextureFromPixels(px.data(), w, h);
    for (auto _ : state) {
        platform::BeginBatch();
        benchmark::DoNotOptimize(platform::Sprite().Draw(tex, nullptr, nullptr, nullptr, 0.0f, nullptr, 0xFFFFFFFFu));
        platform::EndBatch();
        platform::Present();
    }
    platform::ReleaseTexture(tex);
}

void FrameArgs(benchmark::internal::Benchmark* b) {
    b->Args({1024, 768})->Args({1920, 1080})->Unit(benchmark::kMicrosecond);
}
BENCHMARK(BM_RoundFrame)->Apply(FrameArgs);
BENCHMARK(BM_FullScreenCopy)->Apply(FrameArgs);

// The keys a player holds over a stretch of the round: running along the border one way and the
// other, punches, a jump.
uint32_t ScriptedKey(int64_t tick) {
    static const uint32_t kKeys[] = {platform::vk::Right, 'Q', platform::vk::Left, 'A', platform::vk::Up, 'W'};
    return kKeys[(tick / 20) % 6];
}

void BM_RoundTick(benchmark::State& state) {
    BusyRound round(1024, 768, false);
    if (!round.Ok()) {
        state.SkipWithError("round set-up failed");
        return;
    }
    int64_t tick = 0;
    for (auto _ : state) {
        if (tick % 20 == 0) {
            platform::input::ScriptReset();
            platform::input::ScriptKey(static_cast<int>(ScriptedKey(tick)), true);
        }
        benchmark::DoNotOptimize(RoundTick(nullptr));
        ++tick;
        // Keep the round busy: the enemies and the fighter back after a clear, a loss or a cut.
        if (tick % 300 == 0) {
            state.PauseTiming();
            Player1.Life = 1000;
            RoundSeconds = 1;
            harness::BusyRound::SpreadEnemies();
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RoundTick)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ the packs

// The start-up's pack loads, one after another. With `parked`, the loader threads are left to
// park between loads (as between two loads far apart), so each load also wakes them.
void PackLoads(benchmark::State& state, bool parked) {
    InSampleData dir;
    const std::vector<std::vector<std::string>> groups = InitialPackGroups();
    ResetFileCache();
    int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::vector<std::string>& g : groups) {
            if (g.size() == 1)
                LoadPack(g[0].c_str(), 1);
            else
                LoadPacks(g, 1);
        }
        state.PauseTiming();
        bytes = 0;
        for (int i = 0; i < FileCacheBuckets; ++i)
            for (CacheNode* n = FileCacheTable[i]; n; n = n->Next) bytes += n->Block->Header;
        ClearFileCache();
        if (parked) ::usleep(20000);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(bytes * state.iterations());
}

void BM_PackLoad(benchmark::State& state) { PackLoads(state, false); }
BENCHMARK(BM_PackLoad)->Unit(benchmark::kMicrosecond);
void BM_PackLoadParked(benchmark::State& state) { PackLoads(state, true); }
BENCHMARK(BM_PackLoadParked)->Unit(benchmark::kMicrosecond);

// The same files, each read whole with plain read() calls into one buffer.
void BM_RawRead(benchmark::State& state) {
    InSampleData dir;
    std::vector<std::string> paths;
    for (const std::vector<std::string>& g : InitialPackGroups())
        for (const std::string& f : g)
            for (const char* name : {"\\SdataP.abdc", "\\SguidP.xxx", "\\SdataT.xxx", "\\SguidT.xxx"}) {
                const std::string game = f + name;
                if (platform::FileExists(game.c_str())) paths.push_back(platform::MapPath(game.c_str()));
            }
    std::vector<char> buf(1 << 20);
    int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (const std::string& p : paths) {
            const int fd = ::open(p.c_str(), O_RDONLY);
            if (fd < 0) continue;
            ssize_t n;
            while ((n = ::read(fd, buf.data(), buf.size())) > 0) bytes += n;
            ::close(fd);
        }
        benchmark::DoNotOptimize(buf.data());
    }
    state.SetBytesProcessed(bytes * state.iterations());
}
BENCHMARK(BM_RawRead)->Unit(benchmark::kMicrosecond);

// ------------------------------------------------------------------ start-up

// The program's start as its entry does it (window, device, input, the mode-thread chain and the
// initial load) up to the first frame presented while the title runs.
void BM_StartUp(benchmark::State& state) {
    InSampleData dir;
    for (auto _ : state) {
        auto game = std::make_unique<harness::HeadlessGame>();
        if (!game->Start()) {
            state.SkipWithError("start failed");
            break;
        }
        uint64_t titlePaints = 0;
        const bool up = game->RunUntil([&] {
            if (!ThreadFunc5Running()) return false;
            if (titlePaints == 0) titlePaints = game->Paints() + 1;
            return game->Paints() >= titlePaints;
        }, 100000);
        state.PauseTiming();
        game.reset();
        state.ResumeTiming();
        if (!up) {
            state.SkipWithError("the title never showed");
            break;
        }
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

} // namespace
