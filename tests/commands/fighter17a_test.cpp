// Fighter 17A's commands on both sides: a row per branch (with player 2's ground tests on
// specials A, B and D), the random special, the run, the companion A sent out by specials A and
// B, and the payments.
#include <set>

#include "commands/CommandFixture.h"
#include "shell/Random.h"
#include "state/Zoom.h"

namespace command_test {
namespace {

// Fresh resets through FreshAs for this fighter, so the loops below can restart each case with one
// call.
class Fighter17ATest : public CommandTest {
protected:
    void Fresh() { FreshAs("17A"); }
};


TEST_P(Fighter17ATest, EachBranchOnItsMotion) {
    RunRows("17A", Requested({
        // Punch scan.
        {"special A: down fwd", {19, 1}, Btn::SP, 13, WithGauge(1000), GaugeIs(1000)},
        {"special A as EX", {19, 1}, Btn::SPBP, 13, WithGauge(1000),
         [](CommandTest& t) {
             // With EX the full 1000 is gone at once, and the action is already at frame 2 with
             // PrevAction 13. The plain row above keeps its gauge.
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().PrevAction, 13);
             EXPECT_EQ(t.Me().FrameCounter, 2);
         }},
        {"special A in the air: player 1 refuses", {19, 1}, Btn::SP, 0, InAir(), nullptr, 1},
        {"special A in the air: player 2 fires", {19, 1}, Btn::SP, 13, InAir(), nullptr, 2},
        {"super: down back ... down-fwd", {19, 2, 0, 0, 0, 0, 20}, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"super refused in the air", {19, 2, 0, 0, 0, 0, 20}, Btn::SPBP, 0,
         [](CommandTest& t) { t.Gauge(2000); t.Air(); }},
        {"special B: fwd down df", {1, 19, 20}, Btn::BP, 14},
        {"special B as EX", {1, 19, 20}, Btn::SPBP, 14, WithGauge(1000), GaugeIs(0)},
        {"special B in the air: player 1 fires", {1, 19, 20}, Btn::SP, 14, InAir(), nullptr, 1},
        {"special B in the air: player 2 refuses", {1, 19, 20}, Btn::SP, 0, InAir(), nullptr, 2},
        {"guard cancel into special B", {1, 19, 20}, Btn::SP, 14, [](CommandTest& t) { t.Guarding(); t.Gauge(700); },
         [](CommandTest& t) {
             // 700 less the 500 the guard cancel costs leaves 200, and InAction is cleared. The
             // next row, with 499, falls short and gets action 3 instead.
             EXPECT_EQ(t.Me().InAction, 0);
             EXPECT_EQ(t.Me().GuardCancel, 1);
             EXPECT_EQ(t.Me().Gauge, 200);
         }},
        {"guard cancel short of half a bar", {1, 19, 20}, Btn::SP, 3, [](CommandTest& t) { t.Guarding(); t.Gauge(499); }},
        {"special C: down back", {19, 2}, Btn::SP, 15},
        {"special C refused in the air", {19, 2}, Btn::SP, 0, InAir()},
        // Kick scan.
        {"special throw: down fwd", {19, 1}, Btn::SK, 17, WithGauge(1000),
         [](CommandTest& t) {
             // The plain throw sets phase 1 and code 1 and leaves the gauge alone.
             EXPECT_EQ(t.Me().ThrowPhase, 1);
             EXPECT_EQ(t.Me().ThrowCode, 1);
             EXPECT_EQ(t.Me().InAction, 1);
             EXPECT_EQ(t.Me().Gauge, 1000);
         }},
        {"special throw as EX keeps its frame", {19, 1}, Btn::SKBK, 17,
         [](CommandTest& t) { t.Gauge(1000); t.Me().FrameCounter = 4; t.Me().AttackConnected = 1; },
         [](CommandTest& t) {
             // The EX throw spends 1000 and sets MoveCode 131, but keeps frame 4 and the connected
             // flag from before, with PrevAction 0.
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().MoveCode, 131);
             EXPECT_EQ(t.Me().PrevAction, 0);
             EXPECT_EQ(t.Me().FrameCounter, 4);
             EXPECT_EQ(t.Me().AttackConnected, 1);
         }},
        {"special D on the kick chord with a bar", {1, 19, 20}, Btn::SKBK, 16, WithGauge(1000), GaugeIs(1000)},
        {"special D refused on a single kick", {1, 19, 20}, Btn::SK, 0, WithGauge(1000)},
        {"special D refused below a bar", {1, 19, 20}, Btn::SKBK, 0, WithGauge(999)},
        {"special D in the air: player 1 fires", {1, 19, 20}, Btn::SKBK, 16,
         [](CommandTest& t) { t.Gauge(1000); t.Air(); }, nullptr, 1},
        {"special D in the air: player 2 refuses", {1, 19, 20}, Btn::SKBK, 0,
         [](CommandTest& t) { t.Gauge(1000); t.Air(); }, nullptr, 2},
        {"random special with the extra content", {2, 19, 21}, Btn::SK, 81, [](CommandTest&) { UnlockBits = 1; },
         [](CommandTest& t) { EXPECT_LE(t.Me().Spnum, 8); }},
        {"no random special without it", {2, 19, 21}, Btn::SK, 0},
        // Dash and up scans.
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"no step in an action", {1, 0, 1}, Btn::None, 8, [](CommandTest& t) { t.Me().Action = 8; t.Me().InAction = 1; },
         nullptr, 3, true, 1},
        {"a step out of a block", {1, 0, 1}, Btn::None, 62, [](CommandTest& t) { t.Me().Action = 51; t.Me().InAction = 1; },
         nullptr, 3, true, 1},
        {"no step in the air", {1, 0, 1}, Btn::None, 0, InAir(), nullptr, 3, true, 1},
        {"high jump 61: n down ur", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 61: n df ur", {0, 20, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60: n down ul", {0, 19, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 60: n db ul", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, nullptr, nullptr, 3, false},
        {"air jump 79", {35, 0, 35}, Btn::None, 79, nullptr, nullptr, 3, false},
        {"air jump 80", {36, 0, 36}, Btn::None, 80, nullptr, nullptr, 3, false},
    }));
}

// Each of 200 seeds runs a fresh state through 4 2 1 with the kick chord. Every run must give
// action 81 with Spnum no higher than 8, and all nine values from 0 to 8 must show up across the
// seeds. ResetRandom at the end keeps the seeded generator from reaching later tests.
TEST_P(Fighter17ATest, TheRandomSpecialDrawsEveryNumberFromZeroToEight) {
    std::set<int> seen;
    for (uint32_t seed = 0; seed < 200; ++seed) {
        Fresh();
        // Set on every pass after Fresh; the rows show the random special is refused without it.
        UnlockBits = 1;
        Motion({2, 19});
        MySrand(seed);
        Tick(Dir(21), Btn::SKBK);
        ASSERT_EQ(Me().Action, 81);
        ASSERT_LE(Me().Spnum, 8);
        seen.insert(Me().Spnum);
    }
    EXPECT_EQ(seen.size(), 9u);
    ResetRandom();
}

// For both facings, step 62 at frame 8 with forward still held stays in 62 and goes back to frame
// 1. A neutral tick then ends it with action 0, while InAction keeps the 1 set just before.
TEST_P(Fighter17ATest, HoldingForwardRunsTheStepOn) {
    for (int32_t facing : {1, -1}) {
        Fresh();
        Me().Facing = facing;
        Motion({1, 0, 1, 1});  // [1 0 1] now lies beyond the step's window of four
        Me().Action = 62;
        Me().FrameCounter = 8;
        Tick(Dir(1), Btn::None, false, Dir(1));
        EXPECT_EQ(Me().Action, 62);
        EXPECT_EQ(Me().FrameCounter, 1);
        // Letting go ends the step at once, the hold stays.
        Me().InAction = 1;
        Tick(0);
        EXPECT_EQ(Me().Action, 0);
        EXPECT_EQ(Me().InAction, 1);
    }
}

// Action 13 at frame 7 and action 14 at frame 4 send companion A, letter 65, into the first free
// slot. Action 13 at frame 6 sends nothing, and so does any case where both slots are taken. The x
// offset mirrors with facing, while y and the angle do not.
TEST_P(Fighter17ATest, SpecialsAAndBSendOutCompanionA) {
    struct Case {
        int32_t action, frame, facing;
        int32_t busy;  // slots already out: 0 none, 1 the first, 3 both
        int slot;      // slot expected to come out (0 none)
        int32_t x, y, angle;
    } cases[] = {
        {13, 7, 1, 0, 1, 261, 397, 315},   // 300 - 32 - 7, 400 - 32 + 29
        {13, 7, -1, 0, 1, 339, 397, 315},  // 300 + 32 + 7
        {13, 7, 1, 1, 2, 261, 397, 315},
        {13, 6, 1, 0, 0, 0, 0, 0},
        {14, 4, 1, 0, 1, 314, 330, 0},     // 300 - 32 + 46, 400 - 32 - 38
        {14, 4, -1, 0, 1, 286, 330, 0},
        {14, 4, 1, 3, 0, 0, 0, 0},
    };
    for (const Case& k : cases) {
        Fresh();
        Me().Facing = k.facing;
        Me().Action = k.action;
        Me().PrevAction = k.action;
        Me().InAction = 1;
        Me().FrameCounter = k.frame;
        Me().ImageInfo.Width = 64;
        Me().ImageInfo.Height = 128;
        Me().Scale = 100;
        // Global zoom state from state/Zoom.h, set on every pass along with the sizes the expected
        // positions are worked from.
        ZoomDenominator = 100;
        // Bit 1 of busy puts slot 1 in phase 2 and bit 2 does the same for slot 2, so 3 fills
        // both.
        if (k.busy & 1) Me().Opt1Phase = 2;
        if (k.busy & 2) Me().Opt2Phase = 2;
        Tick(0);
        SCOPED_TRACE(testing::Message() << k.action << " frame " << k.frame << " facing " << k.facing);
        // When no slot is expected, both phases must stay as the busy bits set them.
        if (k.slot == 0) {
            EXPECT_EQ(Me().Opt1Phase, (k.busy & 1) ? 2 : 0);
            EXPECT_EQ(Me().Opt2Phase, (k.busy & 2) ? 2 : 0);
            continue;
        }
        FighterState& m = Me();
        // The slot column picks whether slot 1's or slot 2's fields are read.
        EXPECT_EQ(k.slot == 1 ? m.Opt1Phase : m.Opt2Phase, 1);
        EXPECT_EQ(k.slot == 1 ? m.Opt1Letter : m.Opt2Letter, 65);
        EXPECT_EQ(k.slot == 1 ? m.Opt1Facing : m.Opt2Facing, k.facing);
        EXPECT_EQ(k.slot == 1 ? m.Opt1Pos[0] : m.Opt2Pos[0], k.x);
        EXPECT_EQ(k.slot == 1 ? m.Opt1Pos[1] : m.Opt2Pos[1], k.y);
        EXPECT_EQ(k.slot == 1 ? m.Opt1Angle : m.Opt2Angle, k.angle);
    }
}

// At frame 1, starting with 1500, action 16 takes 1000. Action 14 takes 1000 only when GuardCancel
// is 1. Action 13 with GuardCancel 1 takes nothing.
TEST_P(Fighter17ATest, PaymentsAtTheFirstFrame) {
    struct Case {
        int32_t action, guardCancel, gaugeAfter;
    } cases[] = {{16, 0, 500}, {14, 1, 500}, {14, 0, 1500}, {13, 1, 1500}};
    for (const Case& k : cases) {
        Fresh();
        Me().Gauge = 1500;
        Me().Action = k.action;
        Me().PrevAction = k.action;
        Me().InAction = 1;
        Me().FrameCounter = 1;
        Me().GuardCancel = k.guardCancel;
        Tick(0);
        EXPECT_EQ(Me().Gauge, k.gaugeAfter) << k.action << " " << k.guardCancel;
        EXPECT_EQ(Me().FrameCounter, 1);  // this fighter never restarts a changed action
    }
}

// One tick with stick 19 and a single punch leaves 7 in AttackHistory[0] and the stick code 19 in
// AttackHistory[1].
TEST_P(Fighter17ATest, KeepsAnAttackHistory) {
    Fresh();
    Tick(19, Btn::SP);
    EXPECT_EQ(Me().AttackHistory[0], 7);
    EXPECT_EQ(Me().AttackHistory[1], 19);
}

// Values 1 and 2 are the sides.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter17ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
