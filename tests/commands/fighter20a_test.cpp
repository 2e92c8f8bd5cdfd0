// Fighter 20A's commands on both sides: a row per branch with the follow-ups into F and E and
// the numbered specials, player 2's wider window of special D and special 10, the chord throw
// L, the throw-to-chain motions and their presses, the numbered specials' follow-ups and
// repeats, the run and the payment of special D.
#include <cstring>

#include "commands/CommandFixture.h"
#include "fighter/Zoom.h"

namespace command_test {
namespace {

// Fixture for fighter 20A. Fresh resets it as that fighter, and the loop tests call it at the top
// of each case so that no case's fields carry into the next.
class Fighter20ATest : public CommandTest {
protected:
    void Fresh() { FreshAs("20A"); }
};

// Puts the fighter inside a running action: Action and PrevAction both hold it and InAction is 1,
// which is the state the follow-up rows start from. The action is captured by value, so the
// returned setup can run after this call has returned.
auto Running(int32_t action) {
    return [action](CommandTest& t) {
        t.Me().Action = action;
        t.Me().PrevAction = action;
        t.Me().InAction = 1;
    };
}
// Running plus an opponent that has just been hit (HitFrameCounter 1). The rows into F (56) and E
// (55) need this, while Running(14) alone leaves the fighter in 14.
auto OpponentHit(int32_t action) {
    return [action](CommandTest& t) {
        Running(action)(t);
        t.Opp().HitFrameCounter = 1;
    };
}
// Grants every skill in the low 31 bits except the one given, so a row tests a single missing
// skill. For example, 0x4000 takes away special 7, and the air punch scan then gives nothing.
auto WithoutSkill(int32_t bit) {
    return [bit](CommandTest& t) { t.Me().Skills = 0x7FFFFFFF & ~bit; };
}

// In the first frames of the fighter's own throw L, against a full meter.
void ChainState(CommandTest& t, const char* oppId, int32_t oppForm) {
    // UnlockBits is a global and is set here for the chain. The fields below rebuild what the
    // chord throw leaves (action 18, phase 1, code 92) at motion frame 3; a chain is accepted
    // there and refused at 4.
    UnlockBits = 1;
    t.Me().Action = 18;
    t.Me().InAction = 1;
    t.Me().ThrowPhase = 1;
    t.Me().ThrowCode = 92;
    t.Me().MotionFrameCounter = 3;
    // A meter of 100 makes the chain payment easy to read: the finished chain takes 40 and gives 5
    // back, so 100 - 40 + 5 = 65.
    t.Opp().Meter = 100;
    t.Opp().Form = oppForm;
    // Set to -1 so that ChainStarted can see that starting a chain leaves it alone.
    t.Opp().FlipY = -1;
    // The opponent's id and form decide whether a chain starts. By the rows, 2A and 3A do, 5A only
    // in form 1, and 13A never. The id has to fit in FighterId.
    std::strcpy(t.Opp().FighterId, oppId);
}
auto Chain(const char* oppId, int32_t oppForm = 0) {
    return [oppId, oppForm](CommandTest& t) { ChainState(t, oppId, oppForm); };
}
// Checks a started chain: phase 3 with the motion's code, the motion counter back at 0, and the
// opponent put in action 67 with its form reset to 0.
auto ChainStarted(int32_t code) {
    return [code](CommandTest& t) {
        EXPECT_EQ(t.Me().ThrowPhase, 3);
        EXPECT_EQ(t.Me().ThrowCode, code);
        EXPECT_EQ(t.Me().MotionFrameCounter, 0);
        EXPECT_EQ(t.Opp().Action, 67);
        EXPECT_EQ(t.Opp().Form, 0);
        EXPECT_EQ(t.Opp().FlipY, -1);  // this fighter leaves the opponent's flip alone
    };
}

TEST_P(Fighter20ATest, EachBranchOnItsMotion) {
    // Down, back, four neutral ticks, then down-fwd. The super row expects action 4 from it, with
    // 1000 of the 2000 gauge spent.
    const std::vector<int32_t> superMotion = {19, 2, 0, 0, 0, 0, 20};
    RunRows("20A", Requested({
        // Punch scan.
        {"special A into F while the opponent is hit", {19, 1}, Btn::SP, 56, OpponentHit(13)},
        {"without the skill special A only keeps its hold", {19, 1}, Btn::SP, 13,
         [](CommandTest& t) {
             OpponentHit(13)(t);
             // InAction is cleared so the check can tell that the press set it back to 1 while the
             // action stays 13.
             t.Me().InAction = 0;
             // Only the 0x2000 skill is missing.
             t.Me().Skills = 0x7FFFFFFF & ~0x2000;
         },
         [](CommandTest& t) { EXPECT_EQ(t.Me().InAction, 1); }},
        {"special 7 in the air", {19, 1}, Btn::SP, 81, InAir(), [](CommandTest& t) { EXPECT_EQ(t.Me().Spnum, 7); }},
        {"no special 7 without its skill, and nothing else", {19, 1}, Btn::SP, 0,
         [](CommandTest& t) { t.Air(); WithoutSkill(0x4000)(t); }},
        {"no special 7 out of a numbered special", {19, 1}, Btn::SP, 81,
         [](CommandTest& t) { t.Air(); t.Me().Action = 81; t.Me().Spnum = 3; },
         [](CommandTest& t) { EXPECT_EQ(t.Me().Spnum, 3); }},
        {"down fwd on the ground does nothing", {19, 1}, Btn::SP, 0},
        {"super", superMotion, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"super refused in the air", superMotion, Btn::SPBP, 0, [](CommandTest& t) { t.Gauge(2000); t.Air(); }},
        {"special B: fwd down df", {1, 19, 20}, Btn::SP, 14},
        {"special B as EX", {1, 19, 20}, Btn::SPBP, 14, WithGauge(1000), GaugeIs(0)},
        {"special C: down back", {19, 2}, Btn::SP, 15},
        {"special C as EX", {19, 2}, Btn::SPBP, 15, WithGauge(1000), GaugeIs(0)},
        {"special D with a bar, paid later", {19, 2, 19, 2}, Btn::SP, 16, WithGauge(1000), GaugeIs(1000)},
        {"special D refused below a bar", {19, 2, 19, 2}, Btn::SP, 0, WithGauge(999)},
        {"chain motion 401 on the punch", {1, 20, 19}, Btn::SP, 17, Chain("2A"), ChainStarted(401)},
        {"chain against 5A in form 1", {1, 20, 19}, Btn::SP, 17, Chain("5A", 1)},
        {"no chain against 13A", {1, 20, 19}, Btn::SP, 18, Chain("13A")},
        {"no chain against 5A in form 0", {1, 20, 19}, Btn::SP, 18, Chain("5A")},
        {"no chain after the throw's third frame", {1, 20, 19}, Btn::SP, 18,
         [](CommandTest& t) { ChainState(t, "2A", 0); t.Me().MotionFrameCounter = 4; }},
        {"no chain out of a throw A", {1, 20, 19}, Btn::SP, 18,
         [](CommandTest& t) { ChainState(t, "2A", 0); t.Me().ThrowCode = 1; }},
        // Kick scan.
        {"special A: down fwd", {19, 1}, Btn::SK, 13},
        {"special A as EX", {19, 1}, Btn::SKBK, 13, WithGauge(1000), GaugeIs(0)},
        {"special 10 with a bar costs nothing", {19, 2, 19, 2}, Btn::SK, 81, WithGauge(1000),
         [](CommandTest& t) {
             // Special 10 needs a full bar (999 is refused in the next row) but leaves the 1000
             // untouched.
             EXPECT_EQ(t.Me().Spnum, 10);
             EXPECT_EQ(t.Me().Gauge, 1000);
         }},
        {"no special 10 below a bar", {19, 2, 19, 2}, Btn::SK, 0, WithGauge(999)},
        {"no special 10 outside fight mode 11", {19, 2, 19, 2}, Btn::SK, 0,
         [](CommandTest& t) { t.Gauge(1000); t.Me().Variant = 13; }},
        {"special B into E while the opponent is hit", {1, 19, 20}, Btn::SK, 55, OpponentHit(14)},
        {"no special E while the opponent is not hit", {1, 19, 20}, Btn::SK, 14, Running(14)},
        {"guard cancel into the middle kick", {1, 19, 20}, Btn::SK, 11,
         [](CommandTest& t) { t.Guarding(); t.Gauge(600); },
         [](CommandTest& t) {
             // The guard cancel takes half a bar, 600 - 500 = 100, and drops InAction. With 499,
             // the next row stays at action 3.
             EXPECT_EQ(t.Me().InAction, 0);
             EXPECT_EQ(t.Me().GuardCancel, 1);
             EXPECT_EQ(t.Me().Gauge, 100);
         }},
        {"guard cancel short of half a bar", {1, 19, 20}, Btn::SK, 3, [](CommandTest& t) { t.Guarding(); t.Gauge(499); }},
        {"chain motion 301 on the kick", {1, 20, 19}, Btn::SK, 17, Chain("3A"), ChainStarted(301)},
        // Dash and up scans.
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 61: n df ur", {0, 20, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 19, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 60: n db ul", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, nullptr, nullptr, 3, false},
        {"air jump 79", {35, 0, 35}, Btn::None, 79, nullptr, nullptr, 3, false},
        {"up-right, neutral is only the air jump 80", {36, 0, 36}, Btn::None, 80, nullptr, nullptr, 3, false},
    }));
}

// Down, back, down, back whose first down lies seven ticks back: player 2's window of eight
// finds special D (and special 10); player 1's window of seven does not, and its scan stops on
// the down, back at the end (special C on the punch, nothing on the kick).
TEST_P(Fighter20ATest, SpecialDSeesEightTicksForPlayerTwo) {
    // The last row has its first down six ticks back, inside both windows, so it gives special D
    // like player 2's row.
    RunRows("20A", Requested({
        {"special D", {19, 2, 0, 0, 0, 0, 19, 2}, Btn::SP, 15, WithGauge(1000), nullptr, 1},
        {"special D", {19, 2, 0, 0, 0, 0, 19, 2}, Btn::SP, 16, WithGauge(1000), nullptr, 2},
        {"special 10", {19, 2, 0, 0, 0, 0, 19, 2}, Btn::SK, 0, WithGauge(1000), nullptr, 1},
        {"special 10", {19, 2, 0, 0, 0, 0, 19, 2}, Btn::SK, 81, WithGauge(1000), nullptr, 2},
        {"special D six ticks back", {19, 2, 0, 0, 0, 19, 2}, Btn::SP, 16, WithGauge(1000)},
    }));
}

TEST_P(Fighter20ATest, TheChordThrowIsAThrowLWithinThreeHundredPixels) {
    // Traced: with a gap of 299, forward or back throws and 300 does not. Neither the air nor a
    // neutral stick throws, while a held press with back still does.
    struct Case {
        int32_t stick, dx;
        bool air, held;
        int32_t action;
    } cases[] = {
        {1, 299, false, false, 18}, {2, 299, false, false, 18}, {1, 300, false, false, 0},
        {1, 100, true, false, 0},   {2, 100, false, true, 18},  {0, 100, false, false, 0},
    };
    for (const Case& k : cases) {
        Fresh();
        Opp().PosX = Me().PosX + k.dx;
        Opp().PosY = Me().PosY.load();
        if (k.air) Air();
        Tick(k.stick, Btn::SPBP, k.held);
        EXPECT_EQ(Me().Action, k.action) << k.stick << " " << k.dx << " " << k.air << " " << k.held;
        EXPECT_EQ(Me().Facing, 1);  // never turns
        if (k.action == 18) {
            EXPECT_EQ(Me().ThrowPhase, 1);
            EXPECT_EQ(Me().ThrowCode, 92);
            EXPECT_EQ(Me().InAction, 1);
        }
    }
}

// The chain presses of this side move the opponent's meter: a kick press steps the chain 401,
// a late second press finishes it and takes 40 from the meter (and gives 5 back).
TEST_P(Fighter20ATest, ChainPressesMoveTheOpponentsMeter) {
    Fresh();
    ChainState(*this, "2A", 0);
    Motion({1, 20});
    Tick(Dir(19), Btn::SP, false, 7);
    // ASSERT stops the test here if the chain did not start, since the presses below only mean
    // anything on code 401.
    ASSERT_EQ(Me().ThrowCode, 401);
    Me().FrameCount = 10;
    Tick(0, Btn::SK);
    EXPECT_EQ(Me().ThrowCode, 402);
    // MotionFrameCounter 6 makes the second press late, so the big kick finishes the chain as 403
    // and settles the meter.
    Me().MotionFrameCounter = 6;
    Tick(0, Btn::BK);
    EXPECT_EQ(Me().ThrowCode, 403);
    EXPECT_EQ(Opp().Meter, 65);
}

// Each case starts the fighter in a numbered special (action 81) with Spnum, frame counter and
// combo count set. It then presses once and checks the special number, frame counter and InAction.
TEST_P(Fighter20ATest, NumberedSpecialFollowUps) {
    struct Case {
        const char* name;
        int32_t spnum, frame, stick;
        Btn button;
        bool held;
        int32_t combo;
        int32_t spnumAfter, frameAfter, inActionAfter;
    } cases[] = {
        {"7 into 8: down and a punch", 7, 4, 19, Btn::SP, false, 0, 8, 0, 0},
        {"7 into 8 on the big punch", 7, 6, 19, Btn::BP, false, 0, 8, 0, 0},
        {"7 into 9: down and a kick", 7, 4, 19, Btn::BK, false, 0, 9, 0, 0},
        {"not before frame 4", 7, 3, 19, Btn::SP, false, 0, 7, 3, 1},
        {"not without down", 7, 4, 20, Btn::SP, false, 0, 7, 4, 1},
        {"not on a held button", 7, 4, 19, Btn::SP, true, 0, 7, 4, 1},
        {"8 repeats from frame 0", 8, 5, 0, Btn::SP, false, 20, 8, 0, 1},
        {"8 runs out after 20 hits", 8, 5, 0, Btn::SP, false, 21, 8, 5, 1},
        {"8 not before frame 5", 8, 4, 0, Btn::SP, false, 0, 8, 4, 1},
        {"8 not on a kick", 8, 5, 0, Btn::SK, false, 0, 8, 5, 1},
        {"9 repeats from frame 3", 9, 11, 0, Btn::SK, false, 0, 9, 3, 1},
        {"9 not before frame 11", 9, 10, 0, Btn::SK, false, 0, 9, 10, 1},
    };
    for (const Case& k : cases) {
        Fresh();
        Me().Action = 81;
        Me().PrevAction = 81;
        Me().InAction = 1;
        Me().Spnum = static_cast<uint16_t>(k.spnum);
        Me().FrameCounter = k.frame;
        // ComboCount bounds the repeats of 8: after 20 hits it still restarts, after 21 it does
        // not.
        Me().ComboCount = k.combo;
        // The opponent is reeling in every case. In the block after the loop this is left unset,
        // and 7 then stays 7.
        Opp().HitFrameCounter = 1;
        Opp().Facing = 1;
        // Traced: 7 at frame 4 with down and a punch becomes 8 at frame 0 with InAction 0. 9 at
        // frame 11 with a kick repeats from frame 3 and keeps InAction 1.
        Tick(k.stick, k.button, k.held);
        EXPECT_EQ(Me().Spnum, k.spnumAfter) << k.name;
        EXPECT_EQ(Me().FrameCounter, k.frameAfter) << k.name;
        EXPECT_EQ(Me().InAction, k.inActionAfter) << k.name;
        // Only the switch to 8 turns the opponent to face the fighter.
        EXPECT_EQ(Opp().Facing, k.spnumAfter == 8 && k.spnum == 7 ? -Me().Facing : 1) << k.name;
    }
    // Not while the opponent is no longer hit, nor (for the repeats) once it has fallen.
    Fresh();
    Me().Action = 81;
    Me().Spnum = 7;
    Me().FrameCounter = 4;
    Tick(19, Btn::SP);
    EXPECT_EQ(Me().Spnum, 7);
    Fresh();
    Me().Action = 81;
    Me().Spnum = 8;
    Me().FrameCounter = 5;
    Opp().Life = 0;
    Tick(0, Btn::SP);
    EXPECT_EQ(Me().FrameCounter, 5);
}

TEST_P(Fighter20ATest, ASpinningOpponentLandsAfterSpecial8) {
    Fresh();
    // FinishedAction, not Action, marks special 8 as just over, with the opponent caught at
    // rotation 270.
    Me().FinishedAction = 81;
    Me().Spnum = 8;
    Opp().Rotation = 270;
    Opp().FrameCount = 11;
    Tick(0);
    EXPECT_EQ(Opp().Rotation, 0);
    EXPECT_EQ(Opp().Action, 24);
    EXPECT_EQ(Opp().DownFrameCounter, 5);
    // After special 9 the opponent keeps spinning.
    Fresh();
    Me().FinishedAction = 81;
    Me().Spnum = 9;
    Opp().Rotation = 270;
    Tick(0);
    EXPECT_EQ(Opp().Rotation, 270);
}

TEST_P(Fighter20ATest, HoldingForwardRunsTheStepOn) {
    // Runs for both facings, so the held Dir(1) has to keep the step going either way.
    for (int32_t facing : {1, -1}) {
        Fresh();
        Me().Facing = facing;
        Me().Action = 62;
        // At frame 11 a held forward restarts the step at 0, while frame 10 is left alone.
        Me().FrameCounter = 11;
        Tick(Dir(1));
        EXPECT_EQ(Me().FrameCounter, 0);
        Me().FrameCounter = 10;
        Tick(Dir(1));
        EXPECT_EQ(Me().FrameCounter, 10);
        Tick(Dir(2));
        EXPECT_EQ(Me().Action, 0);
    }
}

TEST_P(Fighter20ATest, CarryingAHeldOpponent) {
    Fresh();
    // With the opponent held, the press moves the fighter by 2 * (PushStep / 4). The division
    // comes first, so its remainder is dropped: a PushStep of 10 would give 2 * 2 = 4, not 5.
    Opp().HeldByGrab = 1;
    const int32_t x = Me().PosX;
    Tick(2);
    EXPECT_EQ(Me().PosX, x + 2 * (PushStep / 4));
}

TEST_P(Fighter20ATest, SpecialDIsPaidAtItsFirstFrame) {
    Fresh();
    // Special D is running at frame 1 with 1200 in the gauge, so its bar is paid now, leaving 200.
    // The row for starting special D still shows the full 1000.
    Me().Gauge = 1200;
    Me().Action = 16;
    Me().PrevAction = 16;
    Me().FrameCounter = 1;
    Tick(0);
    EXPECT_EQ(Me().Gauge, 200);
}

// Every test runs once per side, 1 and 2, and SideName names each instance.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter20ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
