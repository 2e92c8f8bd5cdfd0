// Fighter 10A's commands on both sides: one row per branch, the two pairs of throws, the
// stances with their companions, and the end rules.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Each test loads fighter 10A into the shared command fixture, writes fields on the fighter and
// the opponent directly, drives input with Motion and Tick, and reads the fields back. The suite
// runs once per side, and SideNo() picks the expectation wherever player 1 and player 2 differ.
// Table rows go through RunRows. Tests that loop over cases call SetUp themselves so that each
// case starts from a newly set-up fixture.
class Fighter10ATest : public CommandTest {
public:
    // Calls SetUp first, so one test can use it several times and replace the whole state each
    // time. Action and PrevAction are set equal so the tick finds the stance already running;
    // 11A's step test shows that a changed action restarts its frame at 0.
    void InStance(int32_t action) {
        SetUp();
        Use("10A");
        Neutral();
        Me().Action = action;
        Me().PrevAction = action;
        Me().InAction = 1;
        Me().ImageInfo.Width = 64;
        Me().ImageInfo.Height = 128;
    }
};


TEST_P(Fighter10ATest, EachBranchOnItsMotion) {
    // Each row gives a motion, the button on its last tick and the action expected, with 0 meaning
    // nothing started, plus optional setup and check callbacks. The option-call rows expect no
    // action and check only OptionCallCode.
    RunRows("10A", {
        {"special A: 6 2 3", {1, 19, 20}, Btn::SPBP, 13, [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(0)},
        {"special A as an option call", {1, 19, 20}, Btn::OPT, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 38); }},
        {"guard throw", {1, 19, 20}, Btn::SPBP, 17, [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().ThrowCode, 1);
             EXPECT_EQ(t.Me().GuardCancel, 1);
             EXPECT_EQ(t.Me().Gauge, 0);
         }},
        {"special C: 2 1 4, its EX leaves the walk speed", {19, 21, 2}, Btn::SPBP, 15,
         [](CommandTest& t) { t.Gauge(1000); },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().WalkSpeed, 5);
         }},
        {"special D's EX pays two bars", {19, 1, 19, 1}, Btn::SPBP, 16, [](CommandTest& t) { t.Gauge(1000); },
         GaugeIs(0)},
        {"special D only in first mode", {19, 1, 19, 1}, Btn::SPBP, 0,
         [](CommandTest& t) { t.Gauge(1000); t.Me().Variant = 13; }},
        {"special E: 2 1 4 with a kick", {19, 21, 2}, Btn::SKBK, 55},
        {"the super on the kick chord", {19, 21, 2}, Btn::SKBK, 4, [](CommandTest& t) { t.Gauge(2000); },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().Gauge, 1000);
             EXPECT_EQ(t.Me().OptionCounter, -5050);
         }},
        {"special B on 4 5 4 turns to face -1", {2, 0, 2}, Btn::SKBK, 14, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().Facing, -1); }, 3, false},
        {"special B on 6 5 6 turns to face +1", {1, 0, 1}, Btn::SKBK, 14,
         [](CommandTest& t) { t.Me().Facing = -1; }, [](CommandTest& t) { EXPECT_EQ(t.Me().Facing, 1); }, 3, false},
        {"special F: 2 3 6", {19, 20, 1}, Btn::SKBK, 56},
        {"special F: 1 6", {21, 1}, Btn::SKBK, 56},
        {"special J: 6 4 5 4, paid at frame 1", {1, 2, 0, 2}, Btn::SKBK, 73, [](CommandTest& t) { t.Gauge(1000); },
         GaugeIs(1000)},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
    });
}

TEST_P(Fighter10ATest, GuardThrowNeedsTheSkillOnlyOnPlayerOnesSide) {
    Use("10A");
    Neutral();
    Guarding();
    Me().Gauge = 500;
    // Clears only bit 0x2 of an otherwise full skill mask, so the guard throw's skill is the one
    // thing missing. A gauge of 500 is exactly what the guard-throw row spends.
    Me().Skills = 0x7FFFFFFF & ~0x2;
    Motion({1, 19});
    Tick(20, Btn::SPBP);
    // Without the skill, player 1 stays in action 3, while player 2 still throws into action 17 as
    // in the table row.
    EXPECT_EQ(Me().Action, SideNo() == 1 ? 3 : 17);
}

TEST_P(Fighter10ATest, SpecialBAgainstAnOpponentInSpecialB) {
    // Player 1 refuses it while its own special B runs, player 2 while the opponent's does.
    for (int who = 0; who < 2; ++who) {
        SetUp();
        Use("10A");
        Me().CancelPhase = 1;
        Neutral();
        if (who == 0) {
            Me().Action = 14;
            Me().PrevAction = 14;
            Me().FrameCounter = 5;
        } else {
            Opp().Action = 14;
        }
        Motion({2, 0});
        Tick(2, Btn::SKBK);
        // Worked through: on side 1 only who 0, its own running special B, is refused; on side 2
        // only who 1, the opponent's. A refused own special B keeps its counter at 5, while a
        // refused fresh start leaves it at 0.
        const bool refused = (SideNo() == 1) == (who == 0);
        if (refused)
            EXPECT_EQ(Me().FrameCounter, who == 0 ? 5 : 0) << who;
        else
            EXPECT_EQ(Me().Action, 14) << who;
    }
}

TEST_P(Fighter10ATest, KickChordThrowsPlaceTheOpponent) {
    // Each case holds the stick, the facings of the fighter and the opponent afterwards, and the
    // opponent's X offset from the fighter on side 1 and on side 2. Forward puts the opponent at 0
    // for player 1 but at 5 for player 2, and back puts it at -5 on both sides.
    struct Case {
        int32_t stick, facing, oppFacing, offset1, offset2;
    } cases[] = {{1, -1, 1, 0, 5}, {2, 1, -1, -5, -5}};
    for (const Case& k : cases) {
        SetUp();
        Use("10A");
        Me().CancelPhase = 1;
        Neutral();
        Opp().PosX = Me().PosX + 100;
        Tick(k.stick, Btn::SKBK);
        EXPECT_EQ(Me().Action, 18);
        EXPECT_EQ(Me().ThrowCode, 92);
        EXPECT_EQ(Me().Facing, k.facing);
        EXPECT_EQ(Opp().Facing, k.oppFacing);
        EXPECT_EQ(Opp().PosX, Me().PosX + (SideNo() == 1 ? k.offset1 : k.offset2));
    }
    // A held kick chord: player 1 needs a fresh press, player 2 does not.
    SetUp();
    Use("10A");
    Me().CancelPhase = 1;
    Neutral();
    Opp().PosX = Me().PosX + 100;
    Tick(2, Btn::SKBK, true);
    EXPECT_EQ(Me().Action, SideNo() == 1 ? 0 : 18);
}

TEST_P(Fighter10ATest, StanceSeventySendsCompanions) {
    InStance(70);
    Tick(0, Btn::SK);
    EXPECT_EQ(Me().FrameCounter, 4);
    EXPECT_EQ(Me().Opt1Phase, 1);
    EXPECT_EQ(Me().Opt1Letter, 66);
    EXPECT_EQ(Me().Opt1Facing, 1);
    EXPECT_EQ(Me().Opt1Angle, 45);
    EXPECT_EQ(Me().Opt1Pos[0], 300 - 32 + 83);
    EXPECT_EQ(Me().Opt1Pos[1], 400 - 32 + 90);
    // A punch below a bar only moves the frame; with a bar a D goes out of slot 2.
    Me().FrameCounter = 1;
    Tick(0, Btn::SP);
    EXPECT_EQ(Me().FrameCounter, 4);
    EXPECT_EQ(Me().Opt2Phase, 0);
    Me().Gauge = Bars(1);
    Tick(0, Btn::SP);
    EXPECT_EQ(Me().Opt2Letter, 68);
    EXPECT_EQ(Me().Opt2Phase, 1);
    EXPECT_EQ(Me().Opt2Angle, 90);
    EXPECT_EQ(Me().Gauge, Bars(1));
    // The D pays its bar when its frame counter reads 1.
    Me().Opt2FrameCounter = 1;
    Tick(0);
    EXPECT_EQ(Me().Gauge, 0);
    // Both slots busy: the frame still jumps, nothing goes out.
    Me().FrameCounter = 0;
    // 350 marks slot 1: a companion going out would rewrite the angle, as the first kick set it to
    // 45.
    Me().Opt1Angle = 350;
    Tick(0, Btn::BK);
    EXPECT_EQ(Me().FrameCounter, 4);
    EXPECT_EQ(Me().Opt1Angle, 350);
}

TEST_P(Fighter10ATest, StanceAngleStaysInItsHalf) {
    InStance(70);
    // Worked: 340 plus the 45 seen on the first kick is 385, and one 360 off leaves 25. From 700
    // the sum is 745, which also loses only one 360 and stays at 385, so the wrap subtracts once
    // and does not reduce fully.
    Me().Opt1Angle = 340;
    Me().Opt1Phase = 0;
    Tick(0, Btn::SK);
    EXPECT_EQ(Me().Opt1Angle, 25);
    InStance(70);
    Me().Opt1Angle = 700;
    Tick(0, Btn::SK);
    EXPECT_EQ(Me().Opt1Angle, 385);
    InStance(71);
    Me().Opt1Angle = 100;
    // From 100 the stance adds 315 and keeps 415, even though that is above 360.
    Tick(0, Btn::SK);
    EXPECT_EQ(Me().Opt1Angle, 415);  // no wrap in stance 71
}

TEST_P(Fighter10ATest, TheStickSwitchesStances) {
    InStance(56);
    Tick(36);  // up-back: turn round, stance 70
    EXPECT_EQ(Me().Facing, -1);
    EXPECT_EQ(Me().Action, 70);
    // Clearing SameStickHeld and matching PrevAction make the next stick read as a fresh input to
    // a stance that is already running, as InStance sets up.
    Me().SameStickHeld = 0;
    Me().PrevAction = 70;
    Tick(20);  // down-back for Facing -1: turn again, stance 71
    EXPECT_EQ(Me().Facing, 1);
    EXPECT_EQ(Me().Action, 71);
    Me().PrevAction = 71;
    Tick(2);  // back
    EXPECT_EQ(Me().Action, 72);
    Me().PrevAction = 72;
    Tick(1);  // forward
    EXPECT_EQ(Me().Action, 56);
}

TEST_P(Fighter10ATest, StanceSeventyTwoSendsBackwardAndTurns) {
    InStance(72);
    Tick(0, Btn::BK);
    // Stance 72 puts the frame at 5, where stance 70 put it at 4.
    EXPECT_EQ(Me().FrameCounter, 5);
    EXPECT_EQ(Me().Opt1Facing, -1);
    // At frame 8 the next tick ends the stance, back to action 0 with InAction cleared.
    Me().FrameCounter = 8;
    Tick(0);
    EXPECT_EQ(Me().Action, 0);
    EXPECT_EQ(Me().InAction, 0);
}

TEST_P(Fighter10ATest, WinPoseAboveHalfAndTheSpecialBRepeat) {
    Use("10A");
    Me().Action = 32;
    Me().PrevAction = 32;
    // 501 and 500 pin the boundary: the win pose 48 needs life strictly above 500, and at 500
    // action 32 stays.
    Me().Life = 501;
    Tick(0);
    EXPECT_EQ(Me().Action, 48);
    Me().Action = 32;
    Me().Life = 500;
    Tick(0);
    EXPECT_EQ(Me().Action, 32);
    Me().Action = 14;
    Me().PrevAction = 14;
    Me().FrameCounter = 7;
    Tick(0);
    EXPECT_EQ(Me().SuperHalf, 1);
}

// Runs every test once with side 1 and once with side 2, so each expectation keyed on SideNo() is
// checked both ways.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter10ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
