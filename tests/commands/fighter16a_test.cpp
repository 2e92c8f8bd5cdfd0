// Fighter 16A's commands on both sides: one row per branch, then the turning throw, the
// companion recall, special D's turn and growth, companion D on special E's hits, the steering
// of special B and the numbered specials, and the button string.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Adds nothing to CommandTest; run once per side.
class Fighter16ATest : public CommandTest {};


// The super here is 2 4 3, made slowly with neutral steps in between. Special G on 6 2 3 kick
// shows no cost right after it starts, needs fight mode 11, and works in the air for player 1
// only.
TEST_P(Fighter16ATest, EachBranchOnItsMotion) {
    RunRows("16A", {
        {"special A with EX", {19, 1}, Btn::SPBP, 13, WithGauge(1000), GaugeIs(0)},
        {"special A on 1 6", {21, 1}, Btn::SPBP, 13},
        {"no special A in the air", {19, 1}, Btn::SPBP, 0, InAir()},
        {"super: 2 4 3 made slowly", {19, 0, 0, 0, 0, 2, 20}, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"special B with EX", {1, 19, 20}, Btn::SPBP, 14, WithGauge(1000), GaugeIs(0)},
        {"guard cancel into special B", {1, 19, 20}, Btn::SPBP, 14, [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         GaugeIs(0)},
        {"special C with EX", {19, 2}, Btn::SPBP, 15, WithGauge(1000), GaugeIs(0)},
        {"special C on 3 4", {20, 2}, Btn::SPBP, 15},
        {"special F: 2 6 kick with EX", {19, 1}, Btn::SKBK, 56, WithGauge(1000), GaugeIs(0)},
        {"special G: 6 2 3 kick, paid at frame 1", {1, 19, 20}, Btn::SKBK, 70, WithGauge(1000), GaugeIs(1000)},
        {"special G only in fight mode 11", {1, 19, 20}, Btn::SKBK, 0,
         [](CommandTest& t) { t.Gauge(1000); t.Me().Variant = 12; }},
        {"special G in the air: player 1 only", {1, 19, 20}, Btn::SKBK, 70,
         [](CommandTest& t) { t.Air(); t.Gauge(1000); }, nullptr, 1},
        {"no special G in the air for player 2", {1, 19, 20}, Btn::SKBK, 0,
         [](CommandTest& t) { t.Air(); t.Gauge(1000); }, nullptr, 2},
        {"special E: 2 4 kick with EX", {19, 2}, Btn::SKBK, 55, WithGauge(1000), GaugeIs(0)},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, InAir(), nullptr, 3, false},
    });
}

// The fighter starts facing away from the stick and is turned by the throw, as with 14A. The
// opponent, though, ends 10 short of the fighter's x for stick 1 and 10 past it for stick 2, not
// on the same x. Its facing stays 1.
TEST_P(Fighter16ATest, TheThrowTurnsAndPutsTheOpponentInFront) {
    for (int32_t stick : {1, 2}) {
        SetUp();
        Use("16A");
        Me().CancelPhase = 1;
        Me().Facing = stick == 1 ? -1 : 1;
        Neutral();
        Opp().PosX = Me().PosX + 100;
        Opp().Facing = 1;
        Tick(stick, Btn::SPBP);
        EXPECT_EQ(Me().Action, 17);
        EXPECT_EQ(Me().Facing, stick == 1 ? 1 : -1);
        EXPECT_EQ(Opp().PosX, stick == 1 ? Me().PosX - 10 : Me().PosX + 10);
        EXPECT_EQ(Opp().Facing, 1);
    }
}

// At frame 3, with Opt1 in phase 2 and Opt2 in phase 4 and 200 to the left, one tick recalls both.
// Phases and angles go to 0, the frame moves on to 5, and RepeatCount becomes 50.
TEST_P(Fighter16ATest, SpecialARecallsTheCompanions) {
    Use("16A");
    Me().Action = 13;
    Me().PrevAction = 13;
    Me().FrameCounter = 3;
    Me().Opt1Phase = 2;
    Me().Opt2Phase = 4;
    Me().Opt1Angle = 40;
    Me().Opt2Angle = 50;
    Me().Opt2Pos[0] = Me().PosX - 200;
    Tick(0);
    EXPECT_EQ(Me().FrameCounter, 5);
    EXPECT_EQ(Me().RepeatCount, 50);
    EXPECT_EQ(Me().Opt1Phase, 0);
    EXPECT_EQ(Me().Opt2Phase, 0);
    EXPECT_EQ(Me().Opt1Angle, 0);
    EXPECT_EQ(Me().Opt2Angle, 0);
}

// Action 16 at frame 11 turns the fighter to -1, and frame 12 acts on Scale. At 100, SizeChange
// becomes 100600 and the walk speed goes from 5 to 7. At 80 SizeChange becomes -100000, at 200 it
// becomes 100000, and at 150 it stays 0. In these last three cases the walk speed stays 5.
TEST_P(Fighter16ATest, SpecialDTurnsAndTogglesTheGrowth) {
    struct SizeCase {
        int32_t scale, sizeChange, walk;
    };
    for (const SizeCase& k : {SizeCase{100, 100600, 7}, SizeCase{80, -100000, 5}, SizeCase{200, 100000, 5},
                              SizeCase{150, 0, 5}}) {
        SetUp();
        Use("16A");
        Me().Action = 16;
        Me().PrevAction = 16;
        Me().FrameCounter = 11;
        Me().Scale = k.scale;
        // Starts at 0 so the value read is only what frame 12 wrote.
        Me().SizeChange = 0;
        Me().WalkSpeed = 5;
        Tick(0);
        EXPECT_EQ(Me().Facing, -1);
        Me().FrameCounter = 12;
        Tick(0);
        EXPECT_EQ(Me().SizeChange, k.sizeChange) << k.scale;
        EXPECT_EQ(Me().WalkSpeed, k.walk) << k.scale;
        if (k.scale == 100) {
            // Only the growing case stores the old walk speed of 5 in DefaultWalkSpeed.
            EXPECT_EQ(Me().DefaultWalkSpeed, 5);
        }
    }
}

// With LastHitAttack 55, the attack of special E in the rows, and the opponent's HitFrameCounter
// at 3, the first tick fills slot 1. It gets phase 1, letter 68, the spark point as its position
// and the fighter's facing. A second tick finds slot 1 taken and fills slot 2. With both slots in
// phase 2, nothing changes.
TEST_P(Fighter16ATest, SpecialEHitsCallCompanionD) {
    Use("16A");
    Me().LastHitAttack = 55;
    Opp().HitFrameCounter = 3;
    Me().SparkPoint[0] = 420;
    Me().SparkPoint[1] = 330;
    Me().Facing = -1;
    Tick(0);
    EXPECT_EQ(Me().Opt1Phase, 1);
    EXPECT_EQ(Me().Opt1Letter, 68);
    EXPECT_EQ(Me().Opt1Pos[0], 420);
    EXPECT_EQ(Me().Opt1Pos[1], 330);
    EXPECT_EQ(Me().Opt1Facing, -1);
    EXPECT_EQ(Me().Opt2Phase, 0);
    Tick(0);  // slot 1 busy: slot 2
    EXPECT_EQ(Me().Opt2Phase, 1);
    Me().Opt1Phase = 2;
    Me().Opt2Phase = 2;
    Tick(0);  // both busy: nothing
    EXPECT_EQ(Me().Opt1Phase, 2);
    EXPECT_EQ(Me().Opt2Phase, 2);
}

// One row: the starting action, frame, Spnum, facing and stick, then the action, frame, Spnum and
// facing expected after one tick.
struct SteerCase {
    const char* name;
    int32_t action, frame, spnum, facing, stick;
    int32_t expectAction, expectFrame, expectSpnum, expectFacing;
};

// Action 14 is special B and 81 is a numbered special whose number is Spnum. The up stick does
// nothing to B at frame 3 but turns it into 8 at frame 4. A numbered special goes back into B at
// frame 1 but not at frame 5. It comes back at frame 7 and keeps Spnum 8. Special 9 restarts at
// frame 0 only when the stick turns the fighter, and otherwise runs on.
TEST_P(Fighter16ATest, SteeringSpecialBAndTheNumberedSpecials) {
    const SteerCase cases[] = {
        {"B sideways early", 14, 5, 0, 1, 2, 14, 5, 0, -1},
        {"B sideways from frame 7", 14, 7, 0, 1, 1, 14, 10, 0, 1},
        {"B too early", 14, 3, 0, 1, 34, 14, 3, 0, 1},
        {"B up into 8", 14, 4, 0, 1, 34, 81, 0, 8, 1},
        {"8 held up goes on", 81, 3, 8, 1, 34, 81, 3, 8, 1},
        {"B down into 11", 14, 11, 0, 1, 19, 81, 0, 11, 1},
        {"9 with the same facing goes on", 81, 2, 9, 1, 35, 81, 2, 9, 1},
        {"9 turning restarts", 81, 2, 9, -1, 35, 81, 0, 9, 1},
        {"B up-right into 9", 14, 6, 0, 1, 36, 81, 0, 9, -1},
        {"B down-left into 10", 14, 6, 0, -1, 20, 81, 0, 10, 1},
        {"10 down-right", 81, 4, 10, -1, 21, 81, 4, 10, -1},
        {"numbered back into B", 81, 1, 8, 1, 2, 14, 7, 8, -1},
        {"numbered too late", 81, 5, 8, 1, 19, 81, 5, 8, 1},
    };
    for (const SteerCase& k : cases) {
        SetUp();
        Use("16A");
        Neutral();
        Me().Action = k.action;
        Me().PrevAction = k.action;
        Me().InAction = 1;
        Me().FrameCounter = k.frame;
        Me().Spnum = k.spnum;
        Me().Facing = k.facing;
        Tick(k.stick);
        EXPECT_EQ(Me().Action, k.expectAction) << k.name;
        EXPECT_EQ(Me().FrameCounter, k.expectFrame) << k.name;
        EXPECT_EQ(Me().Spnum, k.expectSpnum) << k.name;
        EXPECT_EQ(Me().Facing, k.expectFacing) << k.name;
        // Steering never ends the action: InAction stays 1 in every row.
        EXPECT_EQ(Me().InAction, 1) << k.name;
    }
}

TEST_P(Fighter16ATest, TheButtonStringAndAPunchScanToTheEnd) {
    // The punch request runs the punch scan to the end entry first; the chain scan starts again
    // from pattern 0 all the same.
    Use("16A");
    // The same string as 14A's, with stick 1 only and 8 as the last tick's fourth argument. It
    // ends in action 16, and the bar loaded before it is spent at frame 1, leaving 0.
    Me().CancelPhase = 1;
    Gauge(Bars(1));
    Neutral();
    Tick(0, Btn::SP);
    Tick(0, Btn::SP);
    Tick(1);
    Tick(0, Btn::SK);
    Tick(0, Btn::BP, false, 8);
    EXPECT_EQ(Me().Action, 16);
    Me().FrameCounter = 1;
    Tick(0);
    EXPECT_EQ(Me().Gauge, 0);
}

// Values 1 and 2 are the sides.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter16ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
