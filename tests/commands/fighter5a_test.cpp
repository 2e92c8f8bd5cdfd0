// Fighter 5A's commands on both sides: one row per branch, then the magazine, the numbered
// chain, the step hold by form, the throw and the win poses through 48, 49 and 50.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Parameterised by side through the instantiation at the end, like the other fighters' suites.
class Fighter5ATest : public CommandTest {};

// Row setup used as the loaded magazine: FighterCounter 3 plus the given gauge. The refusal rows
// set FighterCounter to 100 or leave it unset.
auto Loaded(int32_t gauge = 0) {
    return [gauge](CommandTest& t) { t.Me().FighterCounter = 3; t.Gauge(gauge); };
}

TEST_P(Fighter5ATest, EachBranchOnItsMotion) {
    // Rows with Btn::OPT expect action 0 and check only the option call code the motion leaves.
    // Special B's call differs by side: 52 for player 1, 51 for player 2.
    RunRows("5A", {
        {"special A: 2 6, no EX", {19, 1}, Btn::SPBP, 13, Loaded(1000), GaugeIs(1000)},
        {"special A on 1 6", {21, 1}, Btn::SPBP, 13, Loaded()},
        {"special A refused with an empty magazine", {19, 1}, Btn::SPBP, 0,
         [](CommandTest& t) { t.Me().FighterCounter = 100; }},
        {"special A as an option call", {19, 1}, Btn::OPT, 0, Loaded(), OptionIs(38)},
        {"super: 6 3 2", {1, 20, 19}, Btn::SPBP, 4, WithGauge(2000), GaugeIs(1000)},
        {"no super in the air", {1, 20, 19}, Btn::SPBP, 0, [](CommandTest& t) { t.Air(); t.Gauge(2000); }},
        {"special B: 6 2 3 with a silent EX", {1, 19, 20}, Btn::SPBP, 14, WithGauge(1000),
         [](CommandTest& t) { EXPECT_EQ(t.Me().Gauge, 0); EXPECT_EQ(t.Me().MoveCode, 131); }},
        {"special B only in fight mode 11", {1, 19, 20}, Btn::SPBP, 0, [](CommandTest& t) { t.Me().Variant = 12; }},
        {"special B as player 1's option call", {1, 19, 20}, Btn::OPT, 0, nullptr, OptionIs(52), 1},
        {"special B as player 2's option call", {1, 19, 20}, Btn::OPT, 0, nullptr, OptionIs(51), 2},
        {"special C: 2 4 with a silent EX", {19, 2}, Btn::SPBP, 15, WithGauge(1000), GaugeIs(0)},
        {"special C on 3 4", {20, 2}, Btn::SPBP, 15},
        {"special C as an option call", {19, 2}, Btn::OPT, 0, nullptr, OptionIs(39)},
        {"special D: 2 4 2 4, paid at frame 1", {19, 2, 19, 2}, Btn::SPBP, 16, WithGauge(1000), GaugeIs(1000)},
        {"special D as an option call", {19, 2, 19, 2}, Btn::OPT, 0, WithGauge(1000), OptionIs(48)},
        {"armour break: 2 4 3 made slowly", {19, 0, 0, 0, 0, 2, 20}, Btn::SPBP, 25},
        {"armour break as an option call", {19, 0, 0, 0, 0, 2, 20}, Btn::OPT, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 33); EXPECT_EQ(t.Me().Form, 0); }},
        {"special E: 2 6 kick, no EX", {19, 1}, Btn::SKBK, 55, Loaded(1000), GaugeIs(1000)},
        {"special E refused with an empty magazine", {19, 1}, Btn::SKBK, 0},
        {"special I in the air with EX", {1, 19, 20}, Btn::SKBK, 72, [](CommandTest& t) { t.Air(); t.Gauge(1000); },
         GaugeIs(0)},
        {"guard cancel into special 12", {1, 19, 20}, Btn::SKBK, 81,
         [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         [](CommandTest& t) {
             // On guard, with half a bar, the kick motion gives numbered special 12 at no hold; on
             // open ground the same motion gives numbered special 10 with InAction 1.
             EXPECT_EQ(t.Me().Spnum, 12);
             EXPECT_EQ(t.Me().GuardCancel, 1);
             EXPECT_EQ(t.Me().InAction, 0);
             EXPECT_EQ(t.Me().Gauge, 0);
         }},
        {"a guard short of half a bar ends the judging", {1, 19, 20}, Btn::SKBK, 3,
         [](CommandTest& t) { t.Guarding(); t.Gauge(499); t.Me().CancelPhase = 1; }},
        {"special 10 on the ground", {1, 19, 20}, Btn::SKBK, 81, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().Spnum, 10); EXPECT_EQ(t.Me().InAction, 1); }},
        {"special F: 2 4 kick", {19, 2}, Btn::SKBK, 56},
        {"special throw: 4 2 1 kick", {2, 19, 21}, Btn::SKBK, 18, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().ThrowCode, 92); }},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 79", {35, 0, 35}, Btn::None, 79, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

// Only player 1 records the replaced action 7 in FinishedAction; player 2 leaves it at 0.
TEST_P(Fighter5ATest, PlayerOneRemembersTheActionASpecialReplaces) {
    Use("5A");
    Me().CancelPhase = 1;
    Neutral();
    Me().Action = 7;
    Me().FinishedAction = 0;
    Motion({19});
    // 19 from Motion followed by this direction makes 2 4, which with kick is special F.
    Tick(Dir(2), Btn::SKBK);  // special F
    EXPECT_EQ(Me().Action, 56);
    EXPECT_EQ(Me().FinishedAction, SideNo() == 1 ? 7 : 0);
}

// One chain case: the current numbered special and its frame, the stick and button pressed, and
// the action and special number expected afterwards.
struct ChainCase {
    const char* name;
    int32_t spnum, frame, stick;
    Btn button;
    int32_t action, nextSpnum;
};

// Special 10 at frame 6 with a forward punch moves on to 11. At frame 9 it is too late and stays
// 10. Special 11 at frame 3 is too early, and at frame 5 a down kick leaves the chain for action
// 30.
TEST_P(Fighter5ATest, NumberedSpecialsChain) {
    const ChainCase cases[] = {
        {"10 forward punch", 10, 6, 1, Btn::SP, 81, 11},   {"10 up punch", 10, 4, 34, Btn::BP, 81, 12},
        {"10 too late", 10, 9, 1, Btn::SP, 81, 10},         {"11 up punch", 11, 5, 34, Btn::SP, 81, 12},
        {"11 down kick", 11, 5, 19, Btn::SK, 30, 11},       {"11 forward punch", 11, 5, 1, Btn::SP, 81, 11},
        {"11 too early", 11, 3, 34, Btn::SP, 81, 11},
    };
    for (const ChainCase& k : cases) {
        SetUp();
        Use("5A");
        Neutral();
        Me().Action = 81;
        Me().PrevAction = 81;
        Me().InAction = 1;
        Me().Spnum = k.spnum;
        Me().FrameCounter = k.frame;
        Tick(Dir(k.stick), k.button);
        EXPECT_EQ(Me().Action, k.action) << k.name;
        EXPECT_EQ(Me().Spnum, k.nextSpnum) << k.name;
        // Only a case that changed action or special number must restart it with FrameCounter and
        // InAction at 0.
        if (k.action != 81 || k.nextSpnum != k.spnum) {
            EXPECT_EQ(Me().FrameCounter, 0) << k.name;
            EXPECT_EQ(Me().InAction, 0) << k.name;
        }
    }
}

// A held step in form 0 keeps action 62; in form 1 the tick ends it and Action falls to 0.
TEST_P(Fighter5ATest, AStepRunsOnInFormZeroOnly) {
    for (int32_t form : {0, 1}) {
        SetUp();
        Use("5A");
        Neutral();
        Me().Form = form;
        Me().Action = 62;
        Me().InAction = 1;
        Tick(0);
        EXPECT_EQ(Me().Action, form == 0 ? 62 : 0) << form;
    }
}

// Stick 1 turns the fighter to face -1, stick 2 to face 1. The opponent always faces the other
// way.
TEST_P(Fighter5ATest, TheThrowFacesAwayFromTheStick) {
    for (int32_t stick : {1, 2}) {
        SetUp();
        Use("5A");
        Me().CancelPhase = 1;
        Neutral();
        Opp().PosX = Me().PosX + 100;
        Tick(stick, Btn::SPBP);
        EXPECT_EQ(Me().Action, 17);
        EXPECT_EQ(Me().Facing, stick == 1 ? -1 : 1);
        EXPECT_EQ(Opp().PosX, Me().PosX);  // moved whatever the facing was
        EXPECT_EQ(Opp().Facing, -Me().Facing);
    }
}

// The Step rows run in order on one fighter, so each tick starts from the state the row before
// left, apart from the action and pose frame each row sets.
TEST_P(Fighter5ATest, WinPosesStepThroughByPoseFrame) {
    struct Step {
        int32_t action, poseFrame, expectAction, expectFrame;
    };
    // Full life in form 0: 48 at once, 49 from pose frame 9, 50 from 45.
    Use("5A");
    UnlockBits = 1;
    // For example, action 48 at pose frame 9 turns into 49 with the counter restarted at 1. Action
    // 50 at pose frame 7 stays as it is.
    for (const Step& s : {Step{32, 0, 48, 0}, Step{48, 5, 48, 5}, Step{48, 9, 49, 1}, Step{49, 45, 50, 1},
                          Step{50, 7, 50, 7}}) {
        Me().Action = s.action;
        Me().PoseFrameCounter = s.poseFrame;
        Tick(0);
        EXPECT_EQ(Me().Action, s.expectAction) << s.action << "/" << s.poseFrame;
        EXPECT_EQ(Me().PoseFrameCounter, s.expectFrame);
    }
    // Above two thirds but not full: no 50. In form 1 the frames are 27 and 136.
    Me().Life = 900;
    Me().Action = 49;
    Me().PoseFrameCounter = 45;
    Tick(0);
    EXPECT_EQ(Me().Action, 49);
    Me().Life = 1000;
    // In form 1, frame 9 no longer moves 48 on; frames 27 and 136 do.
    Me().Form = 1;
    Me().Action = 48;
    Me().PoseFrameCounter = 9;
    Tick(0);
    EXPECT_EQ(Me().Action, 48);
    Me().PoseFrameCounter = 27;
    Tick(0);
    EXPECT_EQ(Me().Action, 49);
    Me().PoseFrameCounter = 136;
    Tick(0);
    EXPECT_EQ(Me().Action, 50);
    // Exactly two thirds stays 48; below one third 32; without the unlock bit nothing.
    Me().Form = 0;
    // A MaxLife of 3 makes two thirds exact: Life 2 must still give 48.
    Me().MaxLife = 3;
    Me().Life = 2;
    Me().Action = 32;
    Me().PoseFrameCounter = 9;
    Tick(0);
    EXPECT_EQ(Me().Action, 48);
    Me().Life = 0;
    Me().Action = 32;
    Tick(0);
    EXPECT_EQ(Me().Action, 32);
    // With the unlock bit cleared, even full life stays at pose 32.
    UnlockBits = 0;
    Me().Life = 3;
    Me().PoseFrameCounter = 0;
    Tick(0);
    EXPECT_EQ(Me().Action, 32);
}

TEST_P(Fighter5ATest, SpecialIIsPaidAtFrameOneInFormZero) {
    for (int32_t form : {0, 1}) {
        SetUp();
        Use("5A");
        Me().Form = form;
        Gauge(Bars(2));
        Me().Action = 72;
        Me().FrameCounter = 1;
        Tick(0);
        EXPECT_EQ(Me().Gauge, form == 0 ? Bars(1) : Bars(2));
    }
}

// SideName names each instance by its side.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter5ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
