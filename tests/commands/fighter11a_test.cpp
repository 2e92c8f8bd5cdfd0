// Fighter 11A's commands on both sides: one row per branch (its scans start only on attack
// requests), then the triggers, its power fix-up, throw L, carrying, the step hold and the
// frame restart of a changed action.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Each test loads fighter 11A, sets state on both fighters, drives ticks and checks the fields,
// once per side. Its rows and ticks carry an attack request as the trailing value, kPunch or
// kKick, and without one the punch and kick scans never start; the dash rows pass 1 or 2 in that
// place.
class Fighter11ATest : public CommandTest {};

// Attack request values, passed as the last row field or as Tick's fourth argument. The chords
// test leaves them out to show that a chord alone starts nothing.
constexpr int32_t kPunch = 7, kKick = 10;

// Returns a row setup that puts the fighter back in its action 17, records 17 as the last hit and
// unlocks the extra content through the global UnlockBits, then sets the opponent's fighter
// number. The rows pass 3 and 2 to show that special H follows the throw only against fighter 3.
auto AfterItsThrow(int32_t opponentNo) {
    return [opponentNo](CommandTest& t) {
        UnlockBits = 1;
        t.Me().Action = 17;
        t.Me().PrevAction = 17;
        t.Me().LastHitAttack = 17;
        t.Opp().FighterNo = opponentNo;
    };
}

TEST_P(Fighter11ATest, EachBranchOnItsMotion) {
    RunRows("11A", {
        {"command throw: 6 2 4", {1, 19, 2}, Btn::SP, 17, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().ThrowCode, 201); EXPECT_EQ(t.Me().ThrowPhase, 1); }, 3, true, kPunch},
        {"no command throw in the air", {1, 19, 2}, Btn::SP, 0, [](CommandTest& t) { t.Air(); }, nullptr, 3, true,
         kPunch},
        {"super: 2 1 4 with the chord and a punch request", {19, 21, 2}, Btn::SPBP, 4, WithGauge(2000), nullptr, 3, true,
         kPunch},
        {"special D: 2 6 2 6", {19, 1, 19, 1}, Btn::BP, 16, WithGauge(1000),
         [](CommandTest& t) { EXPECT_EQ(t.Me().Gauge, 1000); EXPECT_EQ(t.Me().SpecialPower, 3); }, 3, true, kPunch},
        {"special D needs a bar", {19, 1, 19, 1}, Btn::SP, 0, nullptr, nullptr, 3, true, kPunch},
        {"special H out of its throw against fighter 3", {2, 1, 0, 1}, Btn::SP, 71, AfterItsThrow(3),
         [](CommandTest& t) { EXPECT_EQ(t.Me().FrameCounter, 0); }, 3, true, kPunch},
        {"no special H against another fighter", {2, 1, 0, 1}, Btn::SP, 17, AfterItsThrow(2), nullptr, 3, true, kPunch},
        {"special B: 6 2 3 kick", {1, 19, 20}, Btn::SK, 14, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().SpecialPower, 2); }, 3, true, kKick},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 20, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 19, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 79", {35, 0, 35}, Btn::None, 79, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

TEST_P(Fighter11ATest, ChordsAloneStartNoScan) {
    Use("11A");
    Me().CancelPhase = 1;
    Neutral();
    Gauge(Bars(2));
    Motion({19, 21});
    Tick(Dir(2), Btn::SPBP);  // the super's motion and chord, but no punch request
    EXPECT_EQ(Me().Action, 0);
    Motion({1, 19});
    Tick(Dir(20), Btn::SKBK);  // special B's motion with the kick chord
    EXPECT_EQ(Me().Action, 0);
}

TEST_P(Fighter11ATest, SpecialBIsNotStartedAgain) {
    Use("11A");
    Me().CancelPhase = 1;
    Neutral();
    Me().Action = 14;
    Me().PrevAction = 14;
    Me().FrameCounter = 5;
    Motion({1, 19});
    // The action and the frame both stay unchanged, which shows that the running special B was not
    // started again.
    Tick(Dir(20), Btn::SK, false, kKick);
    EXPECT_EQ(Me().Action, 14);
    EXPECT_EQ(Me().FrameCounter, 5);
}

TEST_P(Fighter11ATest, PowerFixUpKeepsThePowerForOtherButtons) {
    Use("11A");
    Me().CancelPhase = 1;
    Neutral();
    Gauge(Bars(2));
    Me().SpecialPower = 7;
    Motion({19, 21});
    Tick(Dir(2), Btn::SPBP, false, kPunch);
    EXPECT_EQ(Me().Action, 4);
    // The rows show the power changing on other buttons: BP gives SpecialPower 3 and SK gives 2.
    // This super on the chord keeps the preset 7.
    EXPECT_EQ(Me().SpecialPower, 7);
}

TEST_P(Fighter11ATest, ThrowLTurnsAwayAndLeavesTheOpponentsFacing) {
    for (int32_t stick : {1, 2}) {
        SetUp();
        Use("11A");
        Me().CancelPhase = 1;
        Neutral();
        Air();  // no ground needed
        Opp().PosX = Me().PosX + 50;
        Opp().PosY = Me().PosY.load();
        Opp().Facing = 1;
        Tick(stick, Btn::SPBP);
        EXPECT_EQ(Me().Action, 18);
        EXPECT_EQ(Me().ThrowCode, 92);
        EXPECT_EQ(Me().Facing, stick == 1 ? -1 : 1);
        EXPECT_EQ(Opp().Facing, 1);
    }
}

TEST_P(Fighter11ATest, CarryingAHeldOpponentByEitherStick) {
    struct CarryCase {
        int32_t mine, theirs, dx, dy;
    };
    // Each case holds the fighter's stick, the held opponent's stick, and the expected one-tick
    // move in quarters of PushStep. In the last two the opponent holds 2 and only the fighter's
    // own stick differs, yet X moves in opposite directions.
    const int32_t s = PushStep / 4;
    for (const CarryCase& k : {CarryCase{34, 0, 0, -s}, CarryCase{0, 19, 0, s}, CarryCase{1, 34, 0, -s},
                               CarryCase{1, 2, -s, 0}, CarryCase{0, 2, s, 0}}) {
        SetUp();
        Use("11A");
        Opp().HeldByGrab = 1;
        Opp().Stick = k.theirs;
        const int32_t x = Me().PosX, y = Me().PosY;
        Tick(k.mine);
        EXPECT_EQ(Me().PosX - x, k.dx) << k.mine << "/" << k.theirs;
        EXPECT_EQ(Me().PosY - y, k.dy) << k.mine << "/" << k.theirs;
    }
}

TEST_P(Fighter11ATest, AStepStopsOnReleaseWhoeverDrives) {
    Use("11A");
    Neutral();
    // ControlDigits 1 marks a computer-driven fighter, as the 13A carry test notes for its
    // opponent; the step still ends when the stick is released.
    Me().ControlDigits = 1;
    Me().Action = 62;
    Me().PrevAction = 62;
    Me().FrameCounter = 3;
    Tick(Dir(1));
    EXPECT_EQ(Me().Action, 62);
    EXPECT_EQ(Me().FrameCounter, 3);
    Tick(0);
    EXPECT_EQ(Me().Action, 0);
    EXPECT_EQ(Me().FrameCounter, 0);  // a changed action starts from frame 0
}

// Runs every test once per side; the SideNo() checks differ between the two runs.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter11ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
