// Round 1 of the sample data, played from the title by a scripted new player (round_player.h)
// under the round's own rules and with a person's limits: the keyboard is the only thing it
// touches, it sees only what the screen shows and a quarter of a second late, and it holds every
// key at least 80 ms; lost lines cost life, nothing is refilled and the game's own clock and
// waits run (the harness only drives the clock by hand, so the minutes of a round pass in
// seconds).
#include <gtest/gtest.h>

#include <algorithm>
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

using SampleRoundPlayerTest = SampleGameTest;

struct Outcome {
    bool Reached = false;  // the round started
    bool Cleared = false;
    bool Lost = false;
    uint32_t GameMs = 0;   // game time from the round's first frame
    int32_t ClockSeconds = 0;  // the round clock's seconds when it ended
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

// A person's limits: what is on screen reaches the decision a quarter of a second late, and a
// pressed key stays down at least 80 ms.
constexpr uint32_t kEyeDelayMs = 250;
constexpr uint32_t kMinHoldMs = 80;

// Starts the game on the sample data with the clock at `startSeconds`, begins a new game from
// the title as a player does, and plays round 1 until it is cleared, lost, or `maxGameMs` of
// game time have passed. The player sees the screen `eyeDelayMs` late and looks at the field for
// `lookMs` before it moves.
Outcome PlayRoundOne(int64_t startSeconds, uint32_t eyeDelayMs, uint32_t lookMs, uint32_t maxGameMs, bool log) {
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

    roundplayer::RoundPlayer player(eyeDelayMs);
    roundplayer::LateEye eye(eyeDelayMs);
    roundplayer::Hands hands(kMinHoldMs);
    roundplayer::Keys held;
    bool fieldSeen = false;
    const uint32_t t0 = platform::TimeMs();
    int32_t progress = 0, areaBefore = 0;
    for (;;) {
        roundplayer::Keys want;
        const uint32_t now = platform::TimeMs();
        {
            std::lock_guard<SceneLock> lock(RoundLock);
            // The frame just painted goes to the eye; the bookkeeping below is the test's own.
            eye.Painted(roundplayer::LookAtScreen(now));
            const int64_t field = int64_t(FieldRight - FieldLeft) * (FieldBottom - FieldTop);
            const int32_t area = CalcTerritoryArea(MyPoint_head);
            out.AreaPercent = int32_t(int64_t(area) * 100 / (field > 0 ? field : 1));
            // A line that vanished without taking area, or one that is back at its start, was lost.
            const int32_t line = LineProgress();
            if (progress > 0 && ((line == 0 && area >= areaBefore) || (line > 0 && line + 10 < progress))) ++out.Broken;
            if (line > 0 && (progress == 0 || line + 10 < progress)) ++out.Lines;
            progress = line;
            areaBefore = area;
            const FighterState& h = HumanFighter();
            out.Life = h.Life;
            out.MaxLife = h.MaxLife;
            out.ClockSeconds = RoundSeconds;
            if (ClearFade != 0) {
                out.Cleared = true;
                break;
            }
            if (ContinueFlag || h.Life < 1) {
                out.Lost = true;
                break;
            }
            if (log)
                std::fprintf(stderr, "t%d %ums clock %d cursor %d,%d enemy %d,%d %s life %d area %d%% line %d keys %d%s\n",
                             out.Ticks, now - t0, int(RoundSeconds), int(CursorX), int(CursorY), int(Teki.X),
                             int(Teki.Y), EnemySlots[0].ActionName, int(h.Life), out.AreaPercent, int(line), held.Arrow,
                             held.Punch ? " punch" : "");
        }
        roundplayer::Screen seen;
        if (now - t0 >= lookMs && eye.Seen(now, seen)) {
            if (!fieldSeen) player.SeeField(seen);
            fieldSeen = true;
            want = player.Decide(seen, now, hands);
        }
        const roundplayer::Keys k = hands.Reach(want, now);
        if (now - t0 > maxGameMs) break;
        if (held.Arrow != k.Arrow) {
            if (held.Arrow) game.KeyUp(static_cast<uint32_t>(held.Arrow));
            if (k.Arrow) game.KeyDown(static_cast<uint32_t>(k.Arrow));
        }
        if (held.Punch != k.Punch) {
            if (k.Punch) game.KeyDown('Q');
            else game.KeyUp('Q');
        }
        held = k;
        if (game.RunTicks(1) != 1 || !ThreadFuncRunning()) break;
        ++out.Ticks;
    }
    out.GameMs = platform::TimeMs() - t0;
    return out;
}

// A careful new player clears round 1 within the round's clock, whatever second the game starts
// in and however long the player looks before moving, though it sees the screen a quarter of a
// second late and holds every key at least 80 ms: the lead enemy walks to a line much slower than
// the fighter cuts it, so a line cut on the side away from it is finished in time. Ten games by
// default, seven of which must clear; VANTLEAF_ROUND_SEEDS=<n> plays n of them,
// VANTLEAF_ROUND_EYE_MS=<ms> gives the player another delay (VANTLEAF_ROUND_LOG=1 adds every
// tick).
TEST_F(SampleRoundPlayerTest, CarefulPlayerClearsRoundOneWithinTheClock) {
    // Under the address sanitizer a game takes several times longer: there four of the ten are
    // played, half of which must clear (the round's start within its clock second follows the
    // loading thread, so a game is not the same on every run; the full ten in the plain build
    // must clear seven times).
#if defined(__SANITIZE_ADDRESS__)
    const int defaultSeeds = 4;
    const int neededTenths = 5;
#else
    const int defaultSeeds = 10;
    const int neededTenths = 7;
#endif
    const char* env = std::getenv("VANTLEAF_ROUND_SEEDS");
    const int seeds = env ? std::max(1, std::atoi(env)) : defaultSeeds;
    const bool log = std::getenv("VANTLEAF_ROUND_LOG") != nullptr;
    const char* eye = std::getenv("VANTLEAF_ROUND_EYE_MS");
    const uint32_t eyeDelayMs = eye ? uint32_t(std::max(0, std::atoi(eye))) : kEyeDelayMs;
    const uint32_t kLongerThanTheClock = 6u * 60u * 1000u;
    int cleared = 0, lines = 0, broken = 0;
    for (int s = 0; s < seeds; ++s) {
        if (s > 0) {
            TearDown();
            SetUp();
        }
        // Each game starts in another second (the enemies' choices follow the clock's seconds)
        // and the player looks at the field a little longer.
        const int64_t start = 1700000000 + 7919LL * s;
        const Outcome o = PlayRoundOne(start, eyeDelayMs, 600u * uint32_t(s), kLongerThanTheClock, log);
        ASSERT_TRUE(o.Reached) << "game " << s << " did not reach round 1";
        std::fprintf(stderr,
                     "game %d (clock second %lld): %s at %d s on the round clock, %.1f s of game time (%d ticks), "
                     "%d lines, %d lost, life %d/%d, %d%% left\n",
                     s, static_cast<long long>(start), o.Cleared ? "cleared" : o.Lost ? "lost" : "not cleared",
                     int(o.ClockSeconds), o.GameMs / 1000.0, o.Ticks, o.Lines, o.Broken, int(o.Life), int(o.MaxLife),
                     int(o.AreaPercent));
        RecordProperty("game_" + std::to_string(s) + "_ms", static_cast<int>(o.GameMs));
        RecordProperty("game_" + std::to_string(s) + "_clock", static_cast<int>(o.ClockSeconds));
        if (o.Cleared) ++cleared;
        lines += o.Lines;
        broken += o.Broken;
    }
    // Most games cleared (a game the player loses now and then is fair), and most lines closed.
    EXPECT_GE(cleared * 10, seeds * neededTenths) << cleared << " of " << seeds << " games cleared";
    EXPECT_LE(broken * 2, lines) << broken << " of " << lines << " lines lost";
}

} // namespace
