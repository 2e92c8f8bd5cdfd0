// Fighter 15A's commands on both sides: one row per branch, then special H's second run, the
// way out of the throw into special G, the meeting throw and its facing, the companion recall
// and special F's price.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Adds nothing to CommandTest; run once per side.
class Fighter15ATest : public CommandTest {};


// OPT rows expect action 0 because the fighter itself does not move; OptionIs checks the value
// each call leaves instead: 43 for A, 37 for B, 48 for H and 35 for C. The seventh field limits a
// row to one side, so in the air special A works for player 2 only and special B for player 1
// only. Special F on a single kick still shows the full 1000 right after it starts.
TEST_P(Fighter15ATest, EachBranchOnItsMotion) {
    RunRows("15A", {
        {"special A with EX", {19, 1}, Btn::SPBP, 13, WithGauge(1000), GaugeIs(0)},
        {"special A on 1 6", {21, 1}, Btn::SPBP, 13},
        {"special A as an option call", {19, 1}, Btn::OPT, 0, nullptr, OptionIs(43)},
        {"special A in the air: player 2 only", {19, 1}, Btn::SPBP, 13, InAir(), nullptr, 2},
        {"no special A in the air for player 1", {19, 1}, Btn::SPBP, 0, InAir(), nullptr, 1},
        {"super: 2 1 4 made slowly", {19, 0, 0, 0, 0, 21, 2}, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"special B with EX", {1, 19, 20}, Btn::SPBP, 14, WithGauge(1000), GaugeIs(0)},
        {"special B as an option call", {1, 19, 20}, Btn::OPT, 0, nullptr, OptionIs(37)},
        {"special B in the air: player 1 only", {1, 19, 20}, Btn::SPBP, 14, InAir(), nullptr, 1},
        {"no special B in the air for player 2", {1, 19, 20}, Btn::SPBP, 0, InAir(), nullptr, 2},
        {"guard cancel into special B", {1, 19, 20}, Btn::SPBP, 14, [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         GaugeIs(0)},
        {"special H: 2 6 2 6 with EX", {19, 1, 19, 1}, Btn::SPBP, 71, WithGauge(1000), GaugeIs(0)},
        {"special H as an option call", {19, 1, 19, 1}, Btn::OPT, 0, nullptr, OptionIs(48)},
        {"special C with EX", {19, 2}, Btn::SPBP, 15, WithGauge(1000), GaugeIs(0)},
        {"special C as an option call", {19, 2}, Btn::OPT, 0, nullptr, OptionIs(35)},
        {"no special C in the air", {19, 2}, Btn::SPBP, 0, InAir()},
        {"special F: 2 6 kick, paid at frame 1", {19, 1}, Btn::SK, 56, WithGauge(1000), GaugeIs(1000), 3, true, 10},
        {"special F only in fight mode 11", {19, 1}, Btn::SKBK, 0,
         [](CommandTest& t) { t.Gauge(1000); t.Me().Variant = 12; }},
        {"special E: 2 4 kick with EX", {19, 2}, Btn::SKBK, 55, WithGauge(1000), GaugeIs(0)},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, InAir(), nullptr, 3, false},
    });
}

// Starts inside special H at frame 15 with RepeatCount 2. Doing 6 2 3 with a punch again restarts
// it at frame 0 and drops RepeatCount to 1. The next try, at frame 20 with RepeatCount 1, leaves
// the frame at 20, so no third run starts.
TEST_P(Fighter15ATest, SpecialHRunsASecondTimeOnly) {
    Use("15A");
    Neutral();
    Me().Action = 71;
    Me().PrevAction = 71;
    Me().InAction = 1;
    Me().RepeatCount = 2;
    Me().FrameCounter = 15;
    Motion({1, 19});
    Tick(Dir(20), Btn::SP, false, 7);
    EXPECT_EQ(Me().Action, 71);
    EXPECT_EQ(Me().FrameCounter, 0);
    EXPECT_EQ(Me().RepeatCount, 1);
    Me().FrameCounter = 20;
    Motion({1, 19});
    Tick(Dir(20), Btn::SP, false, 7);
    EXPECT_EQ(Me().FrameCounter, 20);
}

TEST_P(Fighter15ATest, LeavingTheThrowIntoSpecialG) {
    // In throw phase 3, the motion 4 1 2 with a punch leaves the throw for action 70 when
    // MotionFrameCounter is 4. It clears InAction and the frame counter as it does so. At 3 the
    // fighter stays in action 17.
    for (int32_t motionFrame : {4, 3}) {
        SetUp();
        Use("15A");
        Neutral();
        Me().Action = 17;
        Me().PrevAction = 17;
        Me().InAction = 1;
        Me().ThrowPhase = 3;
        Me().MotionFrameCounter = motionFrame;
        Me().CancelPhase = 0;  // no cancel needed
        Motion({2, 21});
        Tick(Dir(19), Btn::SP, false, 7);
        EXPECT_EQ(Me().Action, motionFrame == 4 ? 70 : 17) << motionFrame;
        if (motionFrame == 4) {
            EXPECT_EQ(Me().InAction, 0);
            EXPECT_EQ(Me().FrameCounter, 0);
        }
    }
}

// The fighter ends facing -1 for stick 1 and +1 for stick 2, whatever it faced before. Both
// fighters move to the midpoint only when that turns the fighter around. Case one turns from 1 and
// meets at 250, halfway between 300 and 200. Case two already faces -1, so both keep their places.
// Case three turns from -1 and both end at 351.
TEST_P(Fighter15ATest, TheMeetingThrowMovesBothToTheMidpointWhenTurning) {
    struct MeetCase {
        int32_t facing, stick, myX, theirX, expectMe, expectThem;
    };
    // The half step truncates toward zero: from 401 toward 300 it is 50, not 51.
    for (const MeetCase& k : {MeetCase{1, 1, 300, 200, 250, 250}, MeetCase{-1, 1, 300, 200, 300, 200},
                              MeetCase{-1, 2, 300, 401, 351, 351}}) {
        SetUp();
        Use("15A");
        Me().CancelPhase = 1;
        Me().Facing = k.facing;
        Neutral();
        Me().PosX = k.myX;
        Opp().PosX = k.theirX;
        Tick(k.stick, Btn::SPBP);
        EXPECT_EQ(Me().Action, 17);
        EXPECT_EQ(Me().Facing, k.stick == 1 ? -1 : 1);
        EXPECT_EQ(Me().PosX, k.expectMe);
        EXPECT_EQ(Opp().PosX, k.expectThem);
    }
}

// In throw phase 3 a single tick gives the opponent the fighter's facing of -1 and sets
// PushDirection to -1 as well.
TEST_P(Fighter15ATest, TheThirdPhaseKeepsTheOpponentFacingAlong) {
    Use("15A");
    Me().ThrowPhase = 3;
    Me().Facing = -1;
    Opp().Facing = 1;
    Tick(0);
    EXPECT_EQ(Opp().Facing, -1);
    EXPECT_EQ(Me().PushDirection, -1);
}

// At frame 5 the companions are recalled whatever their distance. At frame 2 it depends on Opt1,
// which must be in phase 4 and no more than 200 away. Phase 3 never recalls, and 201 is too far.
// Opt2 sits in phase 2, 999 away, and goes with Opt1 each time. An early recall moves the frame on
// to 5 and sets RepeatCount to 50.
TEST_P(Fighter15ATest, SpecialARecallsTheCompanions) {
    struct RecallCase {
        int32_t frame, phase, dx;
        bool recalled;
        int32_t frameAfter;
    };
    for (const RecallCase& k : {RecallCase{5, 2, 999, true, 5}, RecallCase{2, 4, 200, true, 5},
                                RecallCase{2, 4, 201, false, 2}, RecallCase{2, 3, 0, false, 2}}) {
        SetUp();
        Use("15A");
        Me().Action = 13;
        Me().PrevAction = 13;
        Me().FrameCounter = k.frame;
        Me().RepeatCount = 0;
        Me().Opt1Phase = k.phase;
        Me().Opt2Phase = 2;
        Me().Opt1Pos[0] = Me().PosX + k.dx;
        Me().Opt2Pos[0] = Me().PosX + 999;
        Tick(0);
        // Recalled means both phases are back at 0.
        EXPECT_EQ(Me().Opt1Phase == 0 && Me().Opt2Phase == 0, k.recalled) << k.frame << "/" << k.dx;
        EXPECT_EQ(Me().FrameCounter, k.frameAfter);
        if (k.recalled && k.frame < 5) {
            EXPECT_EQ(Me().RepeatCount, 50);
        }
    }
}

// As with 14A's special H, action 56 at frame 1 takes one bar of the two on a single tick.
TEST_P(Fighter15ATest, SpecialFIsPaidAtItsFirstFrame) {
    Use("15A");
    Gauge(Bars(2));
    Me().Action = 56;
    Me().FrameCounter = 1;
    Tick(0);
    EXPECT_EQ(Me().Gauge, Bars(1));
}

// Values 1 and 2 are the sides.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter15ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
