// Fighter 14A's commands on both sides: one row per branch, then special A's fresh jumps, the
// held 6 2 3 motion without its skill, the release marks, the throw and the button string.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Adds nothing to CommandTest; each test below runs once for each side through the instantiation
// at the end of the file.
class Fighter14ATest : public CommandTest {};


// Each row gives a name, the stick codes of the motion, the button, and the action expected after
// it, with 0 where no new action may start; an optional setup lambda runs first and an optional
// check lambda tests more. The gauge checks show when each move is paid for: special H on 2 6 4
// still shows 1000 right after it starts, while special C with EX has already spent all 1000.
TEST_P(Fighter14ATest, EachBranchOnItsMotion) {
    RunRows("14A", {
        {"special H: 2 6 4, paid at frame 1", {19, 1, 2}, Btn::SPBP, 71, WithGauge(1000), GaugeIs(1000)},
        {"special H only in fight mode 11", {19, 1, 2}, Btn::SPBP, 0, [](CommandTest& t) { t.Me().Variant = 12; }},
        {"special A in the air", {19, 1}, Btn::SPBP, 13, InAir()},
        {"special A on 1 6 in the air", {21, 1}, Btn::SPBP, 13, InAir()},
        {"2 6 on the ground only holds", {19, 1}, Btn::SPBP, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().InAction, 1); }},
        {"special B on the ground, no EX", {1, 19, 20}, Btn::SPBP, 14, WithGauge(1000), GaugeIs(1000)},
        {"special G in the air", {1, 19, 20}, Btn::SPBP, 70, InAir()},
        {"guard cancel into special B", {1, 19, 20}, Btn::SPBP, 14,
         [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         [](CommandTest& t) { EXPECT_EQ(t.Me().GuardCancel, 1); EXPECT_EQ(t.Me().Gauge, 0); }},
        {"special C with EX", {19, 2}, Btn::SPBP, 15, WithGauge(1000), GaugeIs(0)},
        {"special C on 3 4", {20, 2}, Btn::SPBP, 15},
        {"super: 2 1 4 made slowly", {19, 0, 0, 0, 0, 21, 2}, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"super in the air: player 1 only", {19, 0, 0, 0, 0, 21, 2}, Btn::SPBP, 4,
         [](CommandTest& t) { t.Air(); t.Gauge(2000); }, nullptr, 1},
        {"special F: 2 6 kick with EX", {19, 1}, Btn::SKBK, 56, WithGauge(1000), GaugeIs(0)},
        {"no special F in the air", {19, 1}, Btn::SKBK, 0, InAir()},
        {"special I: 6 4 kick, free of charge", {1, 2}, Btn::SKBK, 72, WithGauge(1000), GaugeIs(1000)},
        {"special E: 2 4 kick with EX", {19, 2}, Btn::SKBK, 55, WithGauge(1000), GaugeIs(0)},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, InAir(), nullptr, 3, false},
    });
}

// Starts from an air state with the air jump spent, jump kind 78 and every jump counter at 7, then
// does special A from 2 6; every one of these must come back to 0, so the fighter can jump again
// after it.
TEST_P(Fighter14ATest, SpecialAGivesBackTheJumps) {
    Use("14A");
    Me().CancelPhase = 1;
    Neutral();
    Air();
    Me().AirJumpUsed = 1;
    Me().JumpKind = 78;
    // Any nonzero count shows the clear; the loop at the end wants each counter at 0.
    for (auto& j : Me().JumpCounters) j = 7;
    Motion({19});
    // The last step of the motion comes in the same tick as the punch pair.
    Tick(Dir(1), Btn::SPBP);
    EXPECT_EQ(Me().Action, 13);
    EXPECT_EQ(Me().AirJumpUsed, 0);
    EXPECT_EQ(Me().JumpKind, 0);
    for (int32_t j : Me().JumpCounters) EXPECT_EQ(j, 0);
}

TEST_P(Fighter14ATest, The623MotionWithoutItsSkill) {
    // Player 1 holds the fighter for the tick; player 2 passes on to the guard cancel.
    Use("14A");
    Me().CancelPhase = 1;
    // The mask keeps bits 0 to 30 set except 0x200, so only that one skill is missing while every
    // other condition for 6 2 3 with punches holds.
    Me().Skills = 0x7FFFFFFF & ~0x200;
    Neutral();
    Motion({1, 19});
    Tick(Dir(20), Btn::SPBP);
    EXPECT_EQ(Me().Action, 0);
    EXPECT_EQ(Me().InAction, SideNo() == 1 ? 1 : 0);
}

// Each case sets the previous action and its frame, ticks once with or without a held punch, and
// reads SuperHalf. Action 13 marks at frame 3 but not at 2, and not when held at 5. Action 15
// marks at 5 but not at 4. Action 14 at frame 9 does not mark.
TEST_P(Fighter14ATest, ReleaseMarks) {
    struct MarkCase {
        int32_t prev, frame;
        bool held;
        uint8_t mark;
    };
    for (const MarkCase& k : {MarkCase{13, 3, false, 1}, MarkCase{13, 2, false, 0}, MarkCase{13, 5, true, 0},
                              MarkCase{15, 5, false, 1}, MarkCase{15, 4, false, 0}, MarkCase{14, 9, false, 0}}) {
        // SetUp is called by hand on every pass, so each case starts again instead of carrying the
        // last case's state.
        SetUp();
        Use("14A");
        Me().Action = k.prev;
        Me().PrevAction = k.prev;
        Me().FrameCounter = k.frame;
        // Cleared first, so a mark of 1 can only come from this one tick.
        Me().SuperHalf = 0;
        Tick(0, k.held ? Btn::SP : Btn::None, k.held);
        EXPECT_EQ(Me().SuperHalf, k.mark) << k.prev << "/" << k.frame << "/" << k.held;
    }
}

// The fighter starts facing away from the stick: -1 for stick 1 and +1 for stick 2. After the
// throw, which is action 17, it faces the other way. The opponent, set 100 away, ends on the
// fighter's own x and keeps facing 1.
TEST_P(Fighter14ATest, TheThrowTurnsTowardTheStick) {
    for (int32_t stick : {1, 2}) {
        SetUp();
        Use("14A");
        Me().CancelPhase = 1;
        Me().Facing = stick == 1 ? -1 : 1;  // the stick points back
        Neutral();
        Opp().PosX = Me().PosX + 100;
        Opp().Facing = 1;
        Tick(stick, Btn::SPBP);
        EXPECT_EQ(Me().Action, 17);
        EXPECT_EQ(Me().Facing, stick == 1 ? 1 : -1);
        EXPECT_EQ(Opp().PosX, Me().PosX);
        EXPECT_EQ(Opp().Facing, 1);
    }
}

// The string is punch, punch, one stick step, kick, then back punch, and it must end in action 16
// with one bar loaded. The loop tries both stick codes 1 and 2 for the middle step.
TEST_P(Fighter14ATest, TheButtonStringStartsSpecialD) {
    for (int32_t side : {1, 2}) {
        SetUp();
        Use("14A");
        Me().CancelPhase = 1;
        Gauge(Bars(1));
        Neutral();
        Tick(0, Btn::SP);
        Tick(0, Btn::SP);
        Tick(side);
        Tick(0, Btn::SK);
        Tick(0, Btn::BP, false, 38);
        EXPECT_EQ(Me().Action, 16) << side;
    }
}

// Two bars, action 71 already at frame 1, and a single tick take exactly one bar. Together with
// the first row above, this places special H's cost at frame 1 and not at its start.
TEST_P(Fighter14ATest, SpecialHIsPaidAtItsFirstFrame) {
    Use("14A");
    Gauge(Bars(2));
    Me().Action = 71;
    Me().FrameCounter = 1;
    Tick(0);
    EXPECT_EQ(Me().Gauge, Bars(1));
}

// Values 1 and 2 are the two sides, and SideName gives each run its name.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter14ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
