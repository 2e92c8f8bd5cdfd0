// A two-fighter fight sets up its own round clock: a story or endless-challenge fight runs the
// same clock, and its computer side holds for the same first two seconds, whether a territory
// round ran earlier in the process or the fight is the first thing the process does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "harness/DuelDriver.h"
#include "render/Hud.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "territory/RoundFixture.h"

namespace round_test {
namespace {

// Set in the environment of the fresh process that runs the fight alone.
constexpr const char* kAloneVariable = "VANTLEAF_FIGHT_ALONE_MODE";
constexpr int kTicks = 150;

// What the fight showed of its clock and of the computer's hold, in its first 150 ticks (a
// little under two and a half seconds of 16 ms ticks).
struct FightClock {
    int32_t clockAtEnd = 0;  // the round clock's seconds after the 150 ticks
    int heldTicks = 0;       // ticks in which the computer side asked for nothing on its own
    int firstRequest = -1;   // the tick of the computer side's first request of its own
    std::string Text() const {
        std::ostringstream s;
        s << "clock " << clockAtEnd << " held " << heldTicks << " first " << firstRequest;
        return s.str();
    }
};

// A story-style fight of the game mode given: the human on the keyboard (player 1) stands; the
// computer's 14A chooses for itself. Stage 1 has no pre-fight line, so the fight starts at once.
FightClock RunFight(int32_t mode) {
    harness::DuelOptions o;
    o.p1 = {"2A", 2, 0};
    o.p2 = {"14A", 14, 1};
    o.gameMode = mode;
    o.storyStage = 1;
    o.winsNeeded = 1;
    o.hands = [](int64_t) { harness::HoldKeys(0, 0); };
    harness::DuelDriver duel(o);
    duel.StartRound();
    FightClock r;
    for (int n = 0; n < kTicks; ++n) {
        const int32_t stuck = Player2.StuckTicks;
        const harness::DuelTrace t = duel.Tick();
        // The stuck breaker's own request (its count wrapped) is not the member's choice.
        const bool breaker = stuck > 0 && Player2.StuckTicks == 0;
        if (t.requested[1] == 0 || breaker) {
            if (r.firstRequest < 0) ++r.heldTicks;
        } else if (r.firstRequest < 0) {
            r.firstRequest = n;
        }
    }
    r.clockAtEnd = ClockSeconds;
    return r;
}

// The same fight in a fresh process: this test program started again with only the test below,
// which runs the fight and prints what it saw. Started here, read by FreshProcessSaw.
FILE* StartTheFightAloneInAFreshProcess(int32_t mode) {
    const std::string command = "env " + std::string(kAloneVariable) + "=" + std::to_string(mode) +
                                " /proc/" + std::to_string(::getpid()) +
                                "/exe --gtest_filter=FightAloneTest.RunsTheFightOfTheModeInTheEnvironment 2>/dev/null";
    return ::popen(command.c_str(), "r");
}

std::string FreshProcessSaw(FILE* p) {
    if (!p) return "no process";
    std::string out;
    char line[256];
    while (std::fgets(line, sizeof line, p)) {
        const std::string s(line);
        if (s.rfind("FIGHT ", 0) == 0) out = s.substr(6, s.find('\n') - 6);
    }
    ::pclose(p);
    return out;
}

class FightAloneTest : public RoundTest {};

// Run only by RunFightAloneInAFreshProcess (with the variable set): the fight is the first thing
// this process does.
TEST_F(FightAloneTest, RunsTheFightOfTheModeInTheEnvironment) {
    const char* mode = std::getenv(kAloneVariable);
    if (mode == nullptr) GTEST_SKIP() << "runs only in the fresh process of FightAfterRoundTest";
    std::printf("FIGHT %s\n", RunFight(std::atoi(mode)).Text().c_str());
    std::fflush(stdout);
}

class FightAfterRoundTest : public RoundTest {};

// For the story (0) and the endless challenge (3), whose clock runs by the fight's own phase: the
// clock counts the fight's seconds and the computer stands through the first two, after a
// territory round as in a fresh process. Versus (-1) always runs its clock; the dojo (1) and
// training (-2) keep theirs standing and have no hold.
TEST_F(FightAfterRoundTest, AFightRunsTheSameClockAndHoldAsInAFreshProcess) {
    struct Case {
        int32_t mode;
        bool clockRuns;
        bool alsoFresh;  // run in a fresh process too
        FILE* fresh = nullptr;
    };
    Case cases[] = {{0, true, true}, {3, true, true}, {-1, true, false}, {1, false, false}, {-2, false, false}};
    // The fresh processes run meanwhile.
    for (Case& c : cases)
        if (c.alsoFresh) c.fresh = StartTheFightAloneInAFreshProcess(c.mode);
    // A territory round of the story: its set-up switches its own clock on.
    WritePictures(2);
    SetupRound();
    for (Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "game mode " << c.mode);
        const FightClock after = RunFight(c.mode);
        if (c.alsoFresh) {
            EXPECT_EQ(FreshProcessSaw(c.fresh), after.Text());
        }
        if (c.clockRuns) {
            EXPECT_EQ(after.clockAtEnd, 2);
            // Two seconds of 16 ms ticks, then the member's own choices come through.
            EXPECT_GE(after.heldTicks, 124);
            EXPECT_GT(after.firstRequest, 0);
        } else {
            EXPECT_EQ(after.clockAtEnd, 0);
            EXPECT_LT(after.heldTicks, 124);
        }
        // The next fight comes after a territory round again.
        GameMode = 0;
        SetupRound();
    }
}

}  // namespace
}  // namespace round_test
