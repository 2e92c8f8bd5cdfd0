// Fighter 19A's commands on both sides: a row per branch with the chains into specials E, I, C
// and H, the armour break on the super's motion, player 2's narrower window of special B, the
// chord throw, the fall into special F, the step end and the payments.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

class Fighter19ATest : public CommandTest {
protected:
    void Fresh() { FreshAs("19A"); }
};

// Running `action` at `frame`, out of any cancel phase.
auto Running(int32_t action, int32_t frame, int32_t gauge = 0) {
    // Sets a move as running mid-way, PrevAction equal to Action and CancelPhase 0, so chain rows
    // test whether a motion can cut into that move at that frame.
    return [=](CommandTest& t) {
        t.Me().Action = action;
        t.Me().PrevAction = action;
        t.Me().InAction = 1;
        t.Me().FrameCount = 20;  // far from its end
        t.Me().FrameCounter = frame;
        t.Me().CancelPhase = 0;
        // The gauge defaults to 0, so chain rows pay nothing unless they pass a gauge, as special
        // E's EX row does with 1000.
        t.Gauge(gauge);
    };
}
auto InReach() {
    // Unlike 18A's target there is no height offset: rows vary only whether the opponent is acting
    // (FrameCounter 1 or 0) and the gap, 200 or 300 pixels.
    return [](CommandTest& t) {
        t.Opp().FrameCounter = 1;
        t.Opp().PosX = t.Me().PosX + 200;
    };
}

TEST_P(Fighter19ATest, EachBranchOnItsMotion) {
    // Down, back, four neutral entries, then down-forward; used both for the super on the chord
    // and for the armour break on a single punch.
    const std::vector<int32_t> superMotion = {19, 2, 0, 0, 0, 0, 20};
    // A chain row expects either the chained special or the running move left as it was: special E
    // cuts into 15 at frames 9 and 10 but not 8, into 27 at 7 but not 5, into 38 at 3 and 7 but
    // not 2 or 8; with nothing running the same motion gives special G (70).
    RunRows("19A", Requested({
        // Punch scan.
        {"special A: down back", {19, 2}, Btn::SP, 13},
        {"special A: df back", {20, 2}, Btn::SP, 13},
        {"special A as EX", {19, 2}, Btn::SPBP, 13, WithGauge(1000), GaugeIs(0)},
        {"special A refused in the air", {19, 2}, Btn::SP, 0, InAir()},
        {"super", superMotion, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"special E out of special C at frame 9", {1, 19, 20}, Btn::SP, 55, Running(15, 9)},
        {"special E out of special C at frame 10", {1, 19, 20}, Btn::SP, 55, Running(15, 10)},
        {"no special E out of special C at frame 8", {1, 19, 20}, Btn::SP, 15, Running(15, 8)},
        {"special E out of a crouching middle punch", {1, 19, 20}, Btn::SP, 55, Running(27, 7)},
        {"no special E out of it at frame 5", {1, 19, 20}, Btn::SP, 27, Running(27, 5)},
        {"special E out of a jumping middle punch at frame 3", {1, 19, 20}, Btn::SP, 55,
         [](CommandTest& t) { Running(38, 3)(t); t.Air(); }},
        {"special E out of it at frame 7", {1, 19, 20}, Btn::SP, 55, Running(38, 7)},
        {"no special E out of it at frame 2", {1, 19, 20}, Btn::SP, 38, Running(38, 2)},
        {"no special E out of it at frame 8", {1, 19, 20}, Btn::SP, 38, Running(38, 8)},
        {"special E as EX", {1, 19, 20}, Btn::SPBP, 55, Running(15, 9, 1000), GaugeIs(0)},
        {"special G where special E does not chain", {1, 19, 20}, Btn::SP, 70},
        {"special G as EX", {1, 19, 20}, Btn::SPBP, 70, WithGauge(1000), GaugeIs(0)},
        {"guard cancel into special A", {1, 19, 20}, Btn::SP, 13,
         [](CommandTest& t) { t.Guarding(); t.Gauge(1000); },
         [](CommandTest& t) {
             // Guard cancel here leads into special A (13), not special G, and takes half a bar:
             // 1000 becomes 500; 499 falls to action 3.
             EXPECT_EQ(t.Me().InAction, 0);
             EXPECT_EQ(t.Me().GuardCancel, 1);
             EXPECT_EQ(t.Me().Gauge, 500);
         }},
        {"guard cancel short of half a bar", {1, 19, 20}, Btn::SP, 3, [](CommandTest& t) { t.Guarding(); t.Gauge(499); }},
        {"special I out of special E", {19, 1, 19, 1}, Btn::SP, 72, Running(55, 9, 1000), GaugeIs(1000)},
        {"no special I below a bar", {19, 1, 19, 1}, Btn::SP, 55, Running(55, 10, 999)},
        {"no special I at frame 8", {19, 1, 19, 1}, Btn::SP, 55, Running(55, 8, 1000)},
        {"special D with a bar", {19, 1, 19, 1}, Btn::SP, 16, WithGauge(1000), GaugeIs(1000)},
        {"special D refused below a bar", {19, 1, 19, 1}, Btn::SP, 0, WithGauge(999)},
        {"special C out of a middle punch", {19, 1}, Btn::SP, 15, Running(8, 6)},
        {"special C out of special A: db fwd", {21, 1}, Btn::SP, 15, Running(13, 7)},
        {"no special C out of a middle punch at frame 5", {19, 1}, Btn::SP, 8, Running(8, 5)},
        {"special C on any frame in form 1", {19, 1}, Btn::SP, 15, [](CommandTest& t) { Running(8, 2)(t); t.Me().Form = 1; }},
        {"no special C in the air", {19, 1}, Btn::SP, 8, [](CommandTest& t) { Running(8, 6)(t); t.Air(); }},
        {"special H out of a middle punch", {19, 2}, Btn::SP, 71, Running(8, 7)},
        {"special H out of special C: df back", {20, 2}, Btn::SP, 71, Running(15, 6)},
        {"no special H out of special A", {19, 2}, Btn::SP, 13, Running(13, 6)},
        {"no special H at frame 8", {19, 2}, Btn::SP, 8, Running(8, 8)},
        // The super's motion without the super breaks the armour: form 1 and a burst.
        {"armour break on a single punch", superMotion, Btn::SP, 25, WithGauge(2000),
         [](CommandTest& t) {
             // The break takes Form to 1, keeps the move running and sets Armour to 50 less the
             // opponent's Strength; with 1999 even the chord breaks, since the super needs 2000,
             // while form 1 leaves Armour at 200.
             EXPECT_EQ(t.Me().Form, 1);
             EXPECT_EQ(t.Me().InAction, 1);
             EXPECT_EQ(t.Me().Armour, 50 - t.Opp().Strength);
         }},
        {"armour break below two bars", superMotion, Btn::SPBP, 25, WithGauge(1999)},
        {"no armour break in form 1", superMotion, Btn::SP, 0, [](CommandTest& t) { t.Me().Form = 1; },
         [](CommandTest& t) { EXPECT_EQ(t.Me().Armour, 200); }},
        {"no armour break out of a cancel phase", superMotion, Btn::SP, 8, Running(8, 3)},
        {"without the armour skill the armour is only set to 50", superMotion, Btn::SP, 0,
         [](CommandTest& t) {
             // Every skill bit up to 0x7FFFFFFF but 0x1000000 is set and the opponent has none;
             // the motion then starts no action, Form stays 0 and Armour becomes 50 with nothing
             // taken off.
             t.Me().Skills = 0x7FFFFFFF & ~0x1000000;
             t.Opp().Skills = 0;
         },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().Form, 0);
             EXPECT_EQ(t.Me().Armour, 50);
         }},
        // Kick scan.
        {"special B: back db down", {2, 21, 19}, Btn::SK, 14, InReach()},
        {"special B as EX", {2, 21, 19}, Btn::SKBK, 14, [](CommandTest& t) { InReach()(t); t.Gauge(1000); }, GaugeIs(0)},
        {"special B refused while the opponent stands idle", {2, 21, 19}, Btn::SK, 0,
         [](CommandTest& t) { InReach()(t); t.Opp().FrameCounter = 0; }},
        {"special B refused at 300 pixels", {2, 21, 19}, Btn::SK, 0,
         [](CommandTest& t) { InReach()(t); t.Opp().PosX = t.Me().PosX + 300; }},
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

// Special B: player 1 finds back, down-back, down among the seven newest entries, player 2
// among six.
TEST_P(Fighter19ATest, SpecialBSeesSevenTicksForPlayerOneAndSixForPlayerTwo) {
    // In {2,0,0,0,0,21,19} back sits six entries before the newest one, outside player 2's
    // six-entry window, so only player 1 gets 14; with one zero fewer both sides do.
    RunRows("19A", Requested({
        {"six ticks back", {2, 0, 0, 0, 0, 21, 19}, Btn::SK, 14, InReach(), nullptr, 1},
        {"six ticks back", {2, 0, 0, 0, 0, 21, 19}, Btn::SK, 0, InReach(), nullptr, 2},
        {"five ticks back", {2, 0, 0, 0, 21, 19}, Btn::SK, 14, InReach()},
    }));
}

TEST_P(Fighter19ATest, TheChordThrowTurnsTowardTheStick) {
    struct Case {
        int32_t facing, stick;
        bool air;
        int32_t facingAfter, oppX, action;
    } cases[] = {{1, 2, false, -1, 310, 17}, {-1, 1, false, 1, 290, 17}, {1, 1, false, 1, 400, 17}, {1, 2, true, 1, 400, 0}};
    for (const Case& k : cases) {
        Fresh();
        Me().Facing = k.facing;
        Opp().PosX = 400;
        Opp().PosY = Me().PosY.load();
        if (k.air) Air();
        // Same turn rules as 18A: facing 1 with stick 2 turns to -1 and puts the opponent at 310,
        // facing -1 with stick 1 turns to 1 and puts it at 290, no turn leaves 400, and the air
        // refuses the throw.
        Tick(k.stick, Btn::SPBP);
        EXPECT_EQ(Me().Facing, k.facingAfter) << k.facing << " " << k.stick;
        EXPECT_EQ(Opp().PosX, k.oppX) << k.facing << " " << k.stick;
        EXPECT_EQ(Me().Action, k.action) << k.facing << " " << k.stick;
    }
}

TEST_P(Fighter19ATest, EndingMovesFallIntoSpecialF) {
    struct Case {
        int32_t action, prev, frame, after;
    } cases[] = {
        {8, 8, 9, 56}, {15, 15, 9, 56}, {16, 16, 12, 56}, {55, 55, 9, 56}, {71, 71, 9, 56},
        {8, 8, 8, 8},   // not yet at its last frame
        {8, 0, 9, 8},   // not on its first tick
        {13, 13, 9, 13},
    };
    for (const Case& k : cases) {
        Fresh();
        Me().Action = k.action;
        Me().PrevAction = k.prev;
        Me().InAction = 1;
        Me().FrameCount = 10;
        Me().FrameCounter = k.frame;
        // With FrameCount 10, actions 8, 15, 55 and 71 at frame 9 and 16 at frame 12 fall into
        // special F (56) with InAction cleared; frame 8, PrevAction 0 and action 13 all keep the
        // move running.
        Tick(0);
        EXPECT_EQ(Me().Action, k.after) << k.action << " " << k.prev << " " << k.frame;
        EXPECT_EQ(Me().InAction, k.after == 56 ? 0 : 1);
    }
}

TEST_P(Fighter19ATest, AForwardStepStopsWhenTheStickLeavesForward) {
    for (int32_t facing : {1, -1}) {
        Fresh();
        Me().Facing = facing;
        Me().Action = 62;
        // Forward keeps the step; down-forward (20) counts as leaving forward and stops it at
        // action 0, for both facings.
        Tick(Dir(1));
        EXPECT_EQ(Me().Action, 62);
        Tick(Dir(20));
        EXPECT_EQ(Me().Action, 0);
        // A back step is not touched; a computer-driven side keeps its step.
        Me().Action = 63;
        Tick(0);
        EXPECT_EQ(Me().Action, 63);
        Me().Action = 62;
        // ControlDigits 2 marks the side as computer-driven, and with the stick neutral action 62
        // is kept.
        Me().ControlDigits = 2;
        Tick(0);
        EXPECT_EQ(Me().Action, 62);
    }
}

TEST_P(Fighter19ATest, Payments) {
    struct Case {
        int32_t action, guardCancel, gaugeAfter;
    } cases[] = {{16, 0, 500}, {13, 1, 500}, {13, 0, 1500}, {72, 0, 500}};
    for (const Case& k : cases) {
        Fresh();
        Me().Gauge = 1500;
        Me().Action = k.action;
        Me().PrevAction = k.action;
        Me().InAction = 1;
        Me().FrameCount = 20;
        Me().FrameCounter = 1;
        Me().GuardCancel = k.guardCancel;
        // From 1500 at frame 1: special D (16) and special I (72) each take a bar; special A (13)
        // takes one only with GuardCancel 1.
        Tick(0);
        EXPECT_EQ(Me().Gauge, k.gaugeAfter) << k.action << " " << k.guardCancel;
    }
}

// Both sides run every test, which the player 1 and player 2 rows and the window test depend on.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter19ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
