// Round 1 of the sample data, played from the title by a scripted new player (round_player.h)
// under the round's own rules: the keyboard is the only thing it touches; lost lines cost life,
// nothing is refilled and the game's own clock and waits run (the harness only drives the clock
// by hand, so the minutes of a round pass in seconds).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>

#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "mode_fixture.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "round_player.h"
#include "sampledata/Samples.h"
#include "shell/Device.h"
#include "shell/Locks.h"
#include "state/EnemySlots.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/RoundState.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace {

class SampleRoundPlayerTest : public ModeTest {
protected:
    // A clean game (ModeTest) in a fresh copy of the sample data.
    void SetUp() override {
        ModeTest::SetUp();
        ResetDevice();
        ResetTerritory();  // the territory, the line and the clear fade of an earlier game
        StoryStage = 0;
        harness::CopySampleData(std::filesystem::current_path().string());
    }
};

struct Outcome {
    bool Reached = false;  // the round started
    bool Cleared = false;
    bool Lost = false;
    uint32_t GameMs = 0;   // game time from the round's first frame
    int Ticks = 0;
    int Lines = 0;         // lines started
    int Broken = 0;        // lines lost before they closed
    int32_t Life = 0, MaxLife = 0;
    int32_t AreaPercent = 100;
};

// The distance of the cursor from the first point of the line being cut (0 without a line).
int32_t LineProgress() {
    if (!CutLine_head) return 0;
    return std::abs(CursorX - CutLine_head->X) + std::abs(CursorY - CutLine_head->Y);
}

// Starts the game on the sample data with the clock at `startSeconds`, begins a new game from
// the title as a player does, and plays round 1 until it is cleared, lost, or `maxGameMs` of
// game time have passed. The player looks at the field for `lookTicks` ticks before it moves.
Outcome PlayRoundOne(int64_t startSeconds, int lookTicks, uint32_t maxGameMs, bool log) {
    Outcome out;
    harness::HeadlessOptions opt;
    opt.startSeconds = startSeconds;
    harness::HeadlessGame game(opt);
    if (!game.Start()) return out;
    if (!game.RunUntil([] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }, 20000)) return out;
    game.RunTicks(3);
    game.KeyDown('Q');
    if (!game.RunUntil([] { return ThreadFunc8Running() || platform::FindOpenDialog("MYDLG4") != 0; }, 20000)) return out;
    game.KeyUp('Q');
    if (const platform::DialogHandle h = platform::FindOpenDialog("MYDLG4")) platform::DialogClick(h, platform::IdDlgCancel);
    if (!game.RunUntil([] { return ThreadFuncRunning() && LoadingScreen == 0 && MyPoint_head != nullptr; }, 20000))
        return out;
    out.Reached = RoundCount == 1;
    if (!out.Reached) return out;

    roundplayer::RoundPlayer player;
    const uint32_t t0 = platform::TimeMs();
    int held = 0;
    bool punch = false;
    int32_t progress = 0, areaBefore = 0;
    for (;;) {
        roundplayer::Keys k;
        {
            std::lock_guard<SceneLock> lock(RoundLock);
            const int64_t field = int64_t(FieldRight - FieldLeft) * (FieldBottom - FieldTop);
            const int32_t area = CalcTerritoryArea(MyPoint_head);
            out.AreaPercent = int32_t(int64_t(area) * 100 / (field > 0 ? field : 1));
            // A line that vanished without taking area, or one that is back at its start, was lost.
            const int32_t now = LineProgress();
            if (progress > 0 && ((now == 0 && area >= areaBefore) || (now > 0 && now + 10 < progress))) ++out.Broken;
            if (now > 0 && (progress == 0 || now + 10 < progress)) ++out.Lines;
            progress = now;
            areaBefore = area;
            const FighterState& h = HumanFighter();
            out.Life = h.Life;
            out.MaxLife = h.MaxLife;
            if (ClearFade != 0) {
                out.Cleared = true;
                break;
            }
            if (ContinueFlag || h.Life < 1) {
                out.Lost = true;
                break;
            }
            if (out.Ticks >= lookTicks) k = player.Decide();
            if (log)
                std::fprintf(stderr, "t%d %ums cursor %d,%d enemy %d,%d %s life %d area %d%% line %d arrow %d%s\n",
                             out.Ticks, platform::TimeMs() - t0, int(CursorX), int(CursorY), int(Teki.X), int(Teki.Y),
                             EnemySlots[0].ActionName, int(h.Life), out.AreaPercent, int(now), k.Arrow,
                             k.Punch ? " punch" : "");
        }
        if (platform::TimeMs() - t0 > maxGameMs) break;
        if (held != k.Arrow) {
            if (held) game.KeyUp(static_cast<uint32_t>(held));
            if (k.Arrow) game.KeyDown(static_cast<uint32_t>(k.Arrow));
            held = k.Arrow;
        }
        if (punch != k.Punch) {
            if (k.Punch) game.KeyDown('Q');
            else game.KeyUp('Q');
            punch = k.Punch;
        }
        if (game.RunTicks(1) != 1 || !ThreadFuncRunning()) break;
        ++out.Ticks;
    }
    out.GameMs = platform::TimeMs() - t0;
    return out;
}

// A careful new player clears round 1 within a few minutes, whatever second the game starts in
// and however long the player looks before moving: the lead enemy walks to a line much slower
// than the cursor cuts it, so a line cut on the side away from it is finished in time. Four
// games by default; VANTLEAF_ROUND_SEEDS=<n> plays n of them and prints the table
// (VANTLEAF_ROUND_LOG=1 adds every tick).
TEST_F(SampleRoundPlayerTest, CarefulPlayerClearsRoundOneInAFewMinutes) {
    const char* env = std::getenv("VANTLEAF_ROUND_SEEDS");
    const int seeds = env ? std::max(1, std::atoi(env)) : 4;
    const bool log = std::getenv("VANTLEAF_ROUND_LOG") != nullptr;
    const uint32_t kFiveMinutes = 5u * 60u * 1000u;
    int cleared = 0, lines = 0, broken = 0;
    for (int s = 0; s < seeds; ++s) {
        if (s > 0) {
            TearDown();
            SetUp();
        }
        // Each game starts in another second (the enemies' choices follow the clock's seconds)
        // and the player looks at the field a little longer.
        const Outcome o = PlayRoundOne(1700000000 + 7919LL * s, 9 * s, kFiveMinutes, log);
        ASSERT_TRUE(o.Reached) << "game " << s << " did not reach round 1";
        std::fprintf(stderr, "game %d: %s after %.1f s of game time (%d ticks), %d lines, %d lost, life %d/%d, %d%% left\n",
                     s, o.Cleared ? "cleared" : o.Lost ? "lost" : "not cleared", o.GameMs / 1000.0, o.Ticks, o.Lines,
                     o.Broken, int(o.Life), int(o.MaxLife), int(o.AreaPercent));
        RecordProperty("game_" + std::to_string(s) + "_ms", static_cast<int>(o.GameMs));
        if (o.Cleared && o.GameMs <= kFiveMinutes) ++cleared;
        lines += o.Lines;
        broken += o.Broken;
    }
    // Most games cleared (a game the player loses now and then is fair), and most lines closed.
    EXPECT_GE(cleared * 4, seeds * 3) << cleared << " of " << seeds << " games cleared";
    EXPECT_LE(broken * 2, lines) << broken << " of " << lines << " lines lost";
}

} // namespace
