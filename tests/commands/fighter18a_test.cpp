// Fighter 18A's commands on both sides: a row per branch with option calls and EX versions,
// player 2's narrower window of specials H and J and its ground test of special G, the chord
// throw, the middle punch turning into special I, special E's repeat limit, the crouch resume
// and the payments.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

class Fighter18ATest : public CommandTest {
protected:
    // Each loop case below calls this first, so one case's action, gauge and positions never carry
    // into the next; it resets through FreshAs with this fighter's code.
    void Fresh() { FreshAs("18A"); }
};

// Check for rows that press the option button: the branch is not started (InAction stays 0, the
// row expects action 0) and OptionCallCode alone shows which motion matched, for example 43 for
// special A's down-forward motion.
auto OptionCode(int32_t code) {
    return [code](CommandTest& t) {
        EXPECT_EQ(t.Me().OptionCallCode, code);
        EXPECT_EQ(t.Me().InAction, 0);
    };
}
// Special J's target: in an action, 200 pixels away.
auto InReach(int32_t dy = 0) {
    // FrameCounter 1 makes the opponent count as acting, and dy lifts it above this fighter, so
    // the default 0 keeps both at one height while InReach(250) makes the full distance too far.
    return [dy](CommandTest& t) {
        t.Opp().FrameCounter = 1;
        t.Opp().PosX = t.Me().PosX + 200;
        t.Opp().PosY = t.Me().PosY - dy;
    };
}

// Each row gives a motion with the newest stick entry last, a button, the expected action, then an
// optional setup and an optional check; rows that end in 1 or 2 pair up, one granting the special
// on player 1's side and one refusing it on player 2's.
TEST_P(Fighter18ATest, EachBranchOnItsMotion) {
    // One bar is 1000 gauge: EX versions take 1000 (1000 to 0), the super takes 1000 of 2000, and
    // 999 is one short, so special A on the chord then starts nothing and takes nothing; with
    // PrevAction already 13 the EX is not granted and 1000 stays.
    RunRows("18A", Requested({
        // Punch scan.
        {"special A: down fwd", {19, 1}, Btn::SP, 13},
        {"special A: db fwd", {21, 1}, Btn::SP, 13},
        {"special A as EX", {19, 1}, Btn::SPBP, 13, WithGauge(1000), GaugeIs(0)},
        {"special A on the chord below a bar: no EX", {19, 1}, Btn::SPBP, 13, WithGauge(999),
         [](CommandTest& t) {
             // 999 stays 999 and MoveCode stays 0 because no branch is taken.
             EXPECT_EQ(t.Me().Gauge, 999);
             EXPECT_EQ(t.Me().MoveCode, 0);
         }},
        {"special A's EX not again", {19, 1}, Btn::SPBP, 13,
         [](CommandTest& t) { t.Gauge(1000); t.Me().PrevAction = 13; }, GaugeIs(1000)},
        {"special A as an option call", {19, 1}, Btn::OPT, 0, nullptr, OptionCode(43)},
        {"special A refused in the air", {19, 1}, Btn::SP, 0, InAir()},
        {"super", {19, 2, 0, 0, 0, 0, 20}, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"super refused in the air", {19, 2, 0, 0, 0, 0, 20}, Btn::SPBP, 0,
         [](CommandTest& t) { t.Gauge(2000); t.Air(); }},
        {"special B: fwd down df", {1, 19, 20}, Btn::SP, 14},
        {"special B as an option call", {1, 19, 20}, Btn::OPT, 0, nullptr, OptionCode(39)},
        {"special H: fwd df down", {1, 20, 19}, Btn::SP, 71},
        {"special H as an option call", {1, 20, 19}, Btn::OPT, 0, nullptr, OptionCode(37)},
        {"special H as EX", {1, 20, 19}, Btn::SPBP, 71, WithGauge(1000), GaugeIs(0)},
        {"guard cancel into special H", {1, 19, 20}, Btn::SP, 71, [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         [](CommandTest& t) {
             // While guarding, special B's motion (forward, down, down-forward) gives special H
             // (71) instead of 14, and half a bar is taken at once: 500 goes to 0, while 499 in
             // the next row falls to action 3.
             EXPECT_EQ(t.Me().InAction, 0);
             EXPECT_EQ(t.Me().Gauge, 0);
             // GuardCancel 1 is what later makes special H take a second, full bar at its first
             // frame.
             EXPECT_EQ(t.Me().GuardCancel, 1);
         }},
        {"guard cancel on the option button", {1, 19, 20}, Btn::OPT, 71,
         [](CommandTest& t) { t.Guarding(); t.Gauge(500); }},
        {"guard cancel short of half a bar", {1, 19, 20}, Btn::SP, 3, [](CommandTest& t) { t.Guarding(); t.Gauge(499); }},
        {"special D with an empty gauge", {19, 1, 19, 1}, Btn::SP, 16, nullptr, GaugeIs(0)},
        {"special D as an option call", {19, 1, 19, 1}, Btn::OPT, 0, nullptr, OptionCode(52)},
        {"special C: down back", {19, 2}, Btn::SP, 15},
        {"special C as an option call", {19, 2}, Btn::OPT, 0, nullptr, OptionCode(35)},
        {"special C refused in the air", {19, 2}, Btn::SP, 0, InAir()},
        // Kick scan.
        {"special F: down back", {19, 2}, Btn::SK, 56},
        {"special F as EX", {19, 2}, Btn::SKBK, 56, WithGauge(1000), GaugeIs(0)},
        {"special F refused in the air", {19, 2}, Btn::SK, 0, InAir()},
        {"special G in fight mode 11, no EX", {1, 19, 20}, Btn::SKBK, 70, WithGauge(1000), GaugeIs(1000)},
        {"special G refused in another fight mode", {1, 19, 20}, Btn::SK, 0, [](CommandTest& t) { t.Me().Variant = 12; }},
        {"special G in the air: player 1 fires", {1, 19, 20}, Btn::SK, 70, InAir(), nullptr, 1},
        {"special G in the air: player 2 refuses", {1, 19, 20}, Btn::SK, 0, InAir(), nullptr, 2},
        {"special J: back db down", {2, 21, 19}, Btn::SK, 73, InReach()},
        {"special J as EX", {2, 21, 19}, Btn::SKBK, 73, [](CommandTest& t) { InReach()(t); t.Gauge(1000); }, GaugeIs(0)},
        {"special J refused while the opponent stands idle", {2, 21, 19}, Btn::SK, 0,
         [](CommandTest& t) { InReach()(t); t.Opp().FrameCounter = 0; }},
        {"special J refused at 300 pixels", {2, 21, 19}, Btn::SK, 0,
         [](CommandTest& t) { InReach()(t); t.Opp().PosX = t.Me().PosX + 300; }},
        {"special J refused on the full distance", {2, 21, 19}, Btn::SK, 0, InReach(250)},
        {"special E: down fwd", {19, 1}, Btn::SK, 55},
        {"special E: db fwd", {21, 1}, Btn::SK, 55},
        {"special E refused in the air", {19, 1}, Btn::SK, 0, InAir()},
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
        {"air jump 80", {36, 0, 36}, Btn::None, 80, nullptr, nullptr, 3, false},
    }));
}

// Specials H and J: player 1 finds the motion among the seven newest entries, player 2 among
// six.
TEST_P(Fighter18ATest, SpecialsHAndJSeeSevenTicksForPlayerOneAndSixForPlayerTwo) {
    // In {1,0,0,0,0,20,19} forward sits six entries before the newest one, just outside player 2's
    // window, so only player 1 gets 71; dropping one zero puts it five back, inside both windows.
    RunRows("18A", Requested({
        {"special H six ticks back", {1, 0, 0, 0, 0, 20, 19}, Btn::SP, 71, nullptr, nullptr, 1},
        {"special H six ticks back", {1, 0, 0, 0, 0, 20, 19}, Btn::SP, 0, nullptr, nullptr, 2},
        {"special H five ticks back", {1, 0, 0, 0, 20, 19}, Btn::SP, 71},
        {"special J six ticks back", {2, 0, 0, 0, 0, 21, 19}, Btn::SK, 73, InReach(), nullptr, 1},
        {"special J six ticks back", {2, 0, 0, 0, 0, 21, 19}, Btn::SK, 0, InReach(), nullptr, 2},
    }));
}

TEST_P(Fighter18ATest, TheChordThrowTurnsTowardTheStick) {
    struct Case {
        // facingAfter, oppX and action are the expected results after one tick with the chord
        // pressed.
        int32_t facing, stick;
        bool air;
        int32_t facingAfter, oppX, action;
    } cases[] = {
        {1, 1, false, 1, 400, 17},
        {1, 2, false, -1, 310, 17},   // turns, the opponent ten pixels behind where it stood
        {-1, 1, false, 1, 290, 17},
        {-1, 2, false, -1, 400, 17},
        {1, 1, true, 1, 400, 0},      // never in the air
    };
    for (const Case& k : cases) {
        Fresh();
        Me().Facing = k.facing;
        Opp().PosX = 400;
        // Opponent at this fighter's height, so only the air flag decides whether the throw is
        // refused.
        Opp().PosY = Me().PosY.load();
        if (k.air) Air();
        // Stick 2 while facing 1 turns to -1 and moves the opponent from 400 to 310; stick 1 while
        // facing -1 turns to 1 and puts it at 290; without a turn it stays at 400; in the air
        // nothing happens.
        Tick(k.stick, Btn::SPBP);
        EXPECT_EQ(Me().Facing, k.facingAfter) << k.facing << " " << k.stick;
        EXPECT_EQ(Opp().PosX, k.oppX) << k.facing << " " << k.stick;
        EXPECT_EQ(Me().Action, k.action) << k.facing << " " << k.stick;
        if (k.action == 17) {
            // A granted throw starts at ThrowPhase 1 with ThrowCode 1.
            EXPECT_EQ(Me().ThrowPhase, 1);
            EXPECT_EQ(Me().ThrowCode, 1);
        }
    }
}

TEST_P(Fighter18ATest, AConnectedMiddlePunchBecomesSpecialI) {
    // Action 8 running with LastHitAttack 8: at frame 5 it becomes 72 with FrameCounter back at 0,
    // at frame 4 it stays 8 with its frame kept; InAction stays 1 either way.
    for (int32_t frame : {4, 5}) {
        Fresh();
        Me().Action = 8;
        Me().PrevAction = 8;
        Me().InAction = 1;
        Me().LastHitAttack = 8;
        Me().FrameCounter = frame;
        Tick(0);
        EXPECT_EQ(Me().Action, frame == 5 ? 72 : 8);
        EXPECT_EQ(Me().FrameCounter, frame == 5 ? 0 : frame);
        EXPECT_EQ(Me().InAction, 1);
    }
    Fresh();
    Me().Action = 8;
    // LastHitAttack 7 means the middle punch did not connect, so frame 5 keeps action 8.
    Me().LastHitAttack = 7;
    Me().FrameCounter = 5;
    Tick(0);
    EXPECT_EQ(Me().Action, 8);
}

// RepeatCount 10 ends special E's repeats. At frame 3 the count is set to 10 when it matches the
// bonus in tenths: 30 with 3, 60 with 6, 10 with 1 and 0 with 0 all end it, while 30 with 2, 10
// with 0, 35 with 3 and 70 with 7 leave it. At frame 5, no kick held ends it (2 to 10) and any
// held kick keeps 2; PrevAction 0 changes nothing.
TEST_P(Fighter18ATest, SpecialERepeatsAsFarAsTheAttackBonusAllows) {
    struct Case {
        const char* name;
        int32_t prev, frame;
        Btn button;
        int32_t bonus, repeatBefore, repeatAfter;
    } cases[] = {
        {"no kick held at frame 5", 55, 5, Btn::None, 100, 2, 10},
        {"a kick held at frame 5", 55, 5, Btn::BK, 100, 2, 2},
        {"the small kick held at frame 5", 55, 5, Btn::SK, 100, 2, 2},
        {"bonus of 3 hundredths: the third repeat is the last", 55, 3, Btn::None, 30, 3, 10},
        {"bonus of 3 hundredths: a second repeat goes on", 55, 3, Btn::None, 30, 2, 2},
        {"bonus of 6 hundredths", 55, 3, Btn::None, 60, 6, 10},
        {"bonus of 1 hundredth", 55, 3, Btn::None, 10, 1, 10},
        {"bonus of 1 hundredth before the first repeat", 55, 3, Btn::None, 10, 0, 0},
        {"no bonus: no repeat at all", 55, 3, Btn::None, 0, 0, 10},
        {"a bonus between the hundredths", 55, 3, Btn::None, 35, 3, 3},
        {"bonus of 7 hundredths: only the kick and the table", 55, 3, Btn::None, 70, 7, 7},
        {"not on special E's first tick", 0, 3, Btn::None, 0, 0, 0},
    };
    for (const Case& k : cases) {
        Fresh();
        Me().Action = 55;
        Me().PrevAction = k.prev;
        Me().InAction = 1;
        Me().FrameCounter = k.frame;
        Me().AttackBonus = k.bonus;
        Me().RepeatCount = k.repeatBefore;
        // The third argument passes the button as held from the tick before, which is what the
        // frame-5 kick cases rely on.
        Tick(0, k.button, true);
        EXPECT_EQ(Me().RepeatCount, k.repeatAfter) << k.name;
    }
}

TEST_P(Fighter18ATest, EndFixUps) {
    // The crouch resumes from frame 5 after a crouching attack, guard or hit.
    struct Crouch {
        int32_t prev, finished, before, after;
    } crouches[] = {{26, 26, 2, 5}, {8, 22, 4, 5}, {26, 23, 5, 5}, {0, 26, 2, 2}, {26, 8, 2, 2}, {36, 30, 0, 0}};
    for (const Crouch& k : crouches) {
        Fresh();
        Me().PrevAction = k.prev;
        Me().Action = k.prev;
        Me().FinishedAction = k.finished;
        Me().CrouchFrameCounter = k.before;
        // CrouchFrameCounter jumps to 5 only with a set previous action and a finished action of
        // 26, 22 or 23; {0,26} and {26,8} keep 2, {26,23} already at 5 stays 5, and {36,30} keeps
        // 0.
        Tick(0);
        EXPECT_EQ(Me().CrouchFrameCounter, k.after) << k.prev << " " << k.finished;
    }
    // Special D's bar, and the guard cancel's second bar at special H's first frame.
    struct Pay {
        int32_t action, guardCancel, gaugeAfter;
    } pays[] = {{16, 0, 500}, {71, 1, 500}, {71, 0, 1500}};
    for (const Pay& k : pays) {
        Fresh();
        Me().Gauge = 1500;
        Me().Action = k.action;
        Me().PrevAction = k.action;
        Me().InAction = 1;
        Me().FrameCounter = 1;
        Me().GuardCancel = k.guardCancel;
        // Starting from 1500 at frame 1: special D (16) takes a bar and leaves 500; special H (71)
        // takes a bar only with GuardCancel 1, and without it 1500 stays.
        Tick(0);
        EXPECT_EQ(Me().Gauge, k.gaugeAfter) << k.action;
    }
}

TEST_P(Fighter18ATest, HoldingForwardRunsTheStepOn) {
    Fresh();
    Motion({1, 0, 1, 1});
    Me().Action = 62;
    Me().FrameCounter = 8;
    // Forward held with the step at frame 8 sets FrameCounter back to 1, so the step starts over
    // instead of running out.
    Tick(1, Btn::None, false, 1);
    EXPECT_EQ(Me().FrameCounter, 1);
    // This fighter keeps a step going without forward held.
    Tick(0);
    EXPECT_EQ(Me().Action, 62);
}

// Every test runs once as player 1 and once as player 2, which the side-tagged rows and the window
// test depend on.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter18ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
