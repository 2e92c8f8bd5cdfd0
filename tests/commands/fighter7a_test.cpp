// Fighter 7A's commands on both sides: one row per branch, then its chains of specials.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Adds nothing to CommandTest; the suite is instantiated at the end for the parameters 1 and 2, so
// every test here runs once per side.
class Fighter7ATest : public CommandTest {};

// Setup hook for the rows named facing -1; rows with no setup are named facing +1 and keep the
// fixture's own facing.
auto FacingLeft = [](CommandTest& t) { t.Me().Facing = -1; };
// Puts the opponent 100 to the right of the fighter, near enough for special D and H; the rows
// named from afar leave the opponent where the fixture put it.
auto Near = [](CommandTest& t) { t.Opp().PosX = t.Me().PosX + 100; };

TEST_P(Fighter7ATest, EachBranchOnItsMotion) {
    // Each row gives a name, the stick codes in the order entered, the button, the action expected
    // afterwards, then an optional setup and check; an expected action of 0 means nothing may
    // start. The gauge rows give the prices: special A keeps 1000, special C with EX goes from
    // 1000 to 0, the super from 2000 to 1000.
    RunRows("7A", {
        {"special A: 6 5 6, no EX", {1, 0, 1}, Btn::SPBP, 13, [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(1000)},
        {"special A as an option call", {1, 0, 1}, Btn::OPT, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 35); }},
        {"special B facing -1: 2 2 2 6", {19, 19, 19, 2}, Btn::SPBP, 14, FacingLeft, nullptr, 3, false},
        {"special B facing +1: 2 2 2 6", {19, 19, 19, 1}, Btn::SPBP, 14, nullptr, nullptr, 3, false},
        {"special B facing +1: 1 1 1 6", {21, 0, 21, 0, 21, 1}, Btn::SPBP, 14, nullptr, nullptr, 3, false},
        {"special C: 2 4 6 with EX", {19, 2, 1}, Btn::SPBP, 15, [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(0)},
        {"special C as an option call", {19, 2, 1}, Btn::OPT, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 38); }},
        {"super: 2 1 4 made slowly", {19, 36, 36, 36, 36, 21, 2}, Btn::SPBP, 4, [](CommandTest& t) { t.Gauge(2000); },
         GaugeIs(1000)},
        {"special 13 out of special 12", {0, 1}, Btn::SPBP, 81,
         [](CommandTest& t) {
             // Three frames into special 12 of action 81, still in action; the 5 6 input must move
             // it on to Spnum 13 with the frame counter back at 0 and InAction cleared.
             t.Me().Action = 81;
             t.Me().PrevAction = 81;
             t.Me().Spnum = 12;
             t.Me().FrameCounter = 3;
             t.Me().InAction = 1;
         },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().Spnum, 13);
             EXPECT_EQ(t.Me().FrameCounter, 0);
             EXPECT_EQ(t.Me().InAction, 0);
         }},
        {"special I facing -1 on 2 3 6", {19, 20, 1}, Btn::SPBP, 72, FacingLeft, nullptr, 3, false},
        {"special J out of I facing +1", {19, 20, 1}, Btn::SPBP, 73,
         [](CommandTest& t) { t.Me().Action = 72; t.Me().PrevAction = 72; }, nullptr, 3, false},
        {"special I facing +1 on 2 1 4", {19, 21, 2}, Btn::SPBP, 72, nullptr, nullptr, 3, false},
        {"the I motion with the other facing only holds the fighter", {19, 20, 1}, Btn::SPBP, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().InAction, 1); }, 3, false},
        {"special D: both punches at rest next to the opponent", {0, 0}, Btn::SPBP, 16,
         [](CommandTest& t) { Near(t); t.Gauge(1000); },
         [](CommandTest& t) {
             // Special D starts with power 2 and, unlike special C, leaves the 1000 gauge
             // untouched on its starting tick.
             EXPECT_EQ(t.Me().SpecialPower, 2);
             EXPECT_EQ(t.Me().Gauge, 1000);
         }},
        {"no special D from afar", {0, 0}, Btn::SPBP, 0, [](CommandTest& t) { t.Gauge(1000); }},
        {"special E: 4 6 5 6 in first mode, a bar", {2, 1, 0, 1}, Btn::SKBK, 55, [](CommandTest& t) { t.Gauge(1000); },
         [](CommandTest& t) {
             // Special E takes the whole bar (1000 to 0) and leaves the fighter out of action.
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().InAction, 0);
         }},
        {"special E out of special 13", {2, 1, 0, 1}, Btn::SKBK, 55,
         [](CommandTest& t) {
             // Five frames into special 13 of action 81 with Variant 12; the row has no check, so
             // it passes when the kick motion still gives action 55.
             t.Gauge(1000);
             t.Me().Variant = 12;
             t.Me().Action = 81;
             t.Me().PrevAction = 81;
             t.Me().Spnum = 13;
             t.Me().FrameCounter = 5;
         }},
        {"special F facing -1", {2, 19, 21}, Btn::SKBK, 56, FacingLeft, nullptr, 3, false},
        {"special F facing +1", {1, 19, 20}, Btn::SKBK, 56, nullptr, nullptr, 3, false},
        {"special G facing -1", {2, 0, 2}, Btn::SKBK, 70, FacingLeft, nullptr, 3, false},
        {"special G facing +1", {1, 0, 1}, Btn::SKBK, 70, nullptr, nullptr, 3, false},
        {"special H: 4 3 near the opponent", {2, 20}, Btn::SKBK, 71, Near,
         [](CommandTest& t) { EXPECT_EQ(t.Me().InAction, 0); }},
        {"special H out of special D", {2, 20}, Btn::SKBK, 71,
         [](CommandTest& t) {
             // Four frames into special D with cancel phase 0, every skill bit from 0 to 30 except
             // 0x8000, and the opponent's hit counter at 2; the check wants FinishedAction to hold
             // 16 once H has started.
             t.Me().Action = 16;
             t.Me().PrevAction = 16;
             t.Me().FrameCounter = 4;
             t.Me().CancelPhase = 0;
             t.Me().Skills = 0x7FFFFFFF & ~0x8000;
             t.Opp().HitFrameCounter = 2;
         },
         [](CommandTest& t) { EXPECT_EQ(t.Me().FinishedAction, 16); }},
        {"special 12: 5 3", {0, 20}, Btn::SKBK, 81, nullptr, [](CommandTest& t) { EXPECT_EQ(t.Me().Spnum, 12); }},
        {"guard cancel facing -1", {2, 19, 21}, Btn::SKBK, 56, [](CommandTest& t) { FacingLeft(t); t.Guarding(); t.Gauge(500); },
         GaugeIs(0), 3, false},
        {"guard cancel facing +1", {1, 19, 20}, Btn::SKBK, 56, [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         GaugeIs(0), 3, false},
        {"special K out of I facing -1", {19, 21, 2}, Btn::SKBK, 74,
         [](CommandTest& t) { FacingLeft(t); t.Me().Action = 72; t.Me().PrevAction = 72; }, nullptr, 3, false},
        {"special K out of I facing +1", {19, 20, 1}, Btn::SKBK, 74,
         [](CommandTest& t) { t.Me().Action = 72; t.Me().PrevAction = 72; }, nullptr, 3, false},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

// Special H that followed D, ten frames in, with the opponent's hit counter at 1: special C must
// start already at frame 3, with power 7 and both bars kept.
TEST_P(Fighter7ATest, SpecialCOutOfHFromDStartsAtFrameThree) {
    Use("7A");
    Neutral();
    Me().Action = 71;
    Me().PrevAction = 71;
    Me().FinishedAction = 16;
    Me().FrameCounter = 10;
    Me().Gauge = Bars(2);
    Opp().HitFrameCounter = 1;
    // Only neutral and then code 2 are typed, not the 19 2 1 motion of the rows; the checks hold
    // that this short input is enough here.
    Tick(0);
    Tick(2, Btn::SPBP);
    EXPECT_EQ(Me().Action, 15);
    EXPECT_EQ(Me().FrameCounter, 3);
    EXPECT_EQ(Me().SpecialPower, 7);
    EXPECT_EQ(Me().Gauge, Bars(2));  // no EX price
}

TEST_P(Fighter7ATest, WhileSpecialHRunsPlayerTwoTakesAnyMatchForSpecialC) {
    Use("7A");
    Neutral();
    Me().Action = 71;
    Me().PrevAction = 71;
    Me().InAction = 1;
    Motion({1, 0});
    Tick(1, Btn::SPBP);  // special A's motion, but not cancelable
    // The result differs by side: side 2 takes special A's motion as special C (15), while side 1
    // stays in H (71).
    EXPECT_EQ(Me().Action, SideNo() == 2 ? 15 : 71);
}

TEST_P(Fighter7ATest, ThrowsTurnAwayFromTheStick) {
    Use("7A");
    Me().CancelPhase = 1;
    Neutral();
    Opp().PosX = Me().PosX + 100;
    // Code 1 with both punches beside the opponent is a throw (action 17); the fighter turns to
    // facing -1 and the opponent is drawn onto the fighter's X.
    Tick(1, Btn::SPBP);
    EXPECT_EQ(Me().Action, 17);
    EXPECT_EQ(Me().Facing, -1);
    EXPECT_EQ(Opp().PosX, Me().PosX);
}

TEST_P(Fighter7ATest, KnockBackOfSpecialCAfterD) {
    Use("7A");
    Neutral();
    Me().Action = 15;
    Me().PrevAction = 15;
    Me().FinishedAction = 16;
    Me().FrameCounter = 6;
    Me().LastHitAttack = 15;
    // Frame 6 of special C that followed D, with C as the last hit: one neutral tick must move the
    // opponent 100 toward smaller X and put it in action 6.
    const int32_t x = Opp().PosX;
    Tick(0);
    EXPECT_EQ(Opp().PosX, x - 100);
    EXPECT_EQ(Opp().Action, 6);
}

TEST_P(Fighter7ATest, AStepStopsWhenForwardIsReleased) {
    Use("7A");
    Neutral();
    Me().Action = 62;
    Me().InAction = 1;
    Tick(1);
    EXPECT_EQ(Me().Action, 62);
    // Back at neutral the step drops to action 0, while InAction keeps 1.
    Tick(0);
    EXPECT_EQ(Me().Action, 0);
    EXPECT_EQ(Me().InAction, 1);
    Me().Action = 62;
    // With ControlDigits at 1 the same neutral tick no longer stops the step.
    Me().ControlDigits = 1;
    Tick(0);
    EXPECT_EQ(Me().Action, 62);
}

INSTANTIATE_TEST_SUITE_P(BothSides, Fighter7ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
