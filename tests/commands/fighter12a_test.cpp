// Fighter 12A's commands on both sides: one row per branch, the throw-to-chain, the throws by
// height, the kick string, the air throw's descent and the carrying of a held opponent.
#include <cstring>

#include "commands/CommandFixture.h"
#include "fighter/Zoom.h"

namespace command_test {
namespace {

// Each test loads fighter 12A, writes state on both fighters, drives ticks and checks the fields,
// once per side. ChainState supplies the shared setup for the throw-to-chain rows, which differ
// only in the opponent's id and form or in one field changed afterwards.
class Fighter12ATest : public CommandTest {};


// Puts the fighter in throw 92 at motion frame 7 of 10, in form 1, with the opponent's meter at
// 100 and the extra content unlocked. The row that lowers the motion frame to 6 is refused, so 7
// lies inside the window.
void ChainState(CommandTest& t, const char* oppId, int32_t oppForm) {
    UnlockBits = 1;
    t.Me().ThrowCode = 92;
    t.Me().FrameCount = 10;
    t.Me().MotionFrameCounter = 7;
    t.Me().Form = 1;
    t.Opp().Meter = 100;
    std::strcpy(t.Opp().FighterId, oppId);
    t.Opp().Form = oppForm;
}

TEST_P(Fighter12ATest, EachBranchOnItsMotion) {
    // Against the ids the rows try, 2A in form 1, 3A in form 0 and 8A in form 2 give a chain,
    // while 1A, and 5A in form 0, do not. The punch starts code 401 and the kick starts code 301.
    RunRows("12A", {
        {"special A: 3 5 3", {20, 0, 20}, Btn::SPBP, 13, [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(0)},
        {"special A as an option call", {20, 0, 20}, Btn::OPT, 0, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 35); }},
        {"super: 2 1 4", {19, 21, 2}, Btn::SPBP, 4, [](CommandTest& t) { t.Gauge(2000); }, GaugeIs(1000)},
        {"special B: 6 2 4, no EX", {1, 19, 2}, Btn::SPBP, 14, [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(1000)},
        {"special B: 6 3 4", {1, 20, 2}, Btn::SPBP, 14},
        {"special B: 6 1 4", {1, 21, 2}, Btn::SPBP, 14},
        {"special D: 2 6 2 6", {19, 1, 19, 1}, Btn::SPBP, 16, [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(1000)},
        {"guard cancel into special A", {1, 19, 20}, Btn::SPBP, 13, [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().InAction, 0);
             EXPECT_EQ(t.Me().Gauge, 0);
         }},
        {"throw-to-chain on the punch: the kick chain", {1, 20, 19}, Btn::SPBP, 17,
         [](CommandTest& t) { ChainState(t, "2A", 1); },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().ThrowPhase, 3);
             EXPECT_EQ(t.Me().ThrowCode, 401);
             EXPECT_EQ(t.Me().MotionFrameCounter, 0);
             EXPECT_EQ(t.Me().Form, 0);
             EXPECT_EQ(t.Opp().Action, 67);
             EXPECT_EQ(t.Opp().Form, 0);
             EXPECT_EQ(t.Opp().SavedForm, 1);
         }},
        {"no throw-to-chain against 1A", {1, 20, 19}, Btn::SPBP, 0, [](CommandTest& t) { ChainState(t, "1A", 0); }},
        {"against 5A only out of its first form", {1, 20, 19}, Btn::SPBP, 0,
         [](CommandTest& t) { ChainState(t, "5A", 0); }},
        {"against 8A out of its first form", {1, 20, 19}, Btn::SPBP, 17, [](CommandTest& t) { ChainState(t, "8A", 2); }},
        {"not before the last frames of the throw", {1, 20, 19}, Btn::SPBP, 0,
         [](CommandTest& t) { ChainState(t, "2A", 0); t.Me().MotionFrameCounter = 6; }},
        {"special C on the kick, its EX wants the punch chord", {1, 19, 2}, Btn::SKBK, 15,
         [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(1000)},
        {"kick string: 2 6 4 pays a bar", {19, 1, 2}, Btn::SKBK, 10, [](CommandTest& t) { t.Gauge(1000); },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().FinishedAction, 55);
             EXPECT_EQ(t.Me().MoveCode, 131);
         }},
        {"throw-to-chain on the kick: the punch chain", {1, 20, 19}, Btn::SKBK, 17,
         [](CommandTest& t) { ChainState(t, "3A", 0); },
         [](CommandTest& t) { EXPECT_EQ(t.Me().ThrowCode, 301); }},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"high jump 61", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
    });
}

TEST_P(Fighter12ATest, ThrowsByHeight) {
    // Both passes place the opponent 100 ahead at equal height; only Air() differs, and it
    // switches the throw from action 18 with code 92 to action 17 with code 1.
    for (bool air : {false, true}) {
        SetUp();
        Use("12A");
        Me().CancelPhase = 1;
        Neutral();
        if (air) Air();
        Opp().PosX = Me().PosX + 100;
        Opp().PosY = Me().PosY.load();
        Opp().Facing = 1;
        Tick(2, Btn::SPBP);
        EXPECT_EQ(Me().Action, air ? 17 : 18);
        EXPECT_EQ(Me().ThrowCode, air ? 1 : 92);
        EXPECT_EQ(Opp().Facing, -Me().Facing);
    }
}

TEST_P(Fighter12ATest, KickStringPlaysOnItsOwn) {
    // Each step holds the action and frame before the tick and the action and frame after it. At
    // frame 4 the string moves 10 to 7, 7 to 26, 26 to 29 and 29 to 13, and at frame 6 it moves 13
    // to 15. The last entry shows that action 10 at frame 3 does not advance. FinishedAction 55 is
    // what the kick-string row leaves behind.
    struct Step {
        int32_t action, frame, next, nextFrame;
    } steps[] = {{10, 4, 7, 1}, {7, 4, 26, 2}, {26, 4, 29, 2}, {29, 4, 13, 3}, {13, 6, 15, 6}, {10, 3, 10, 3}};
    for (const Step& s : steps) {
        SetUp();
        Use("12A");
        Me().FinishedAction = 55;
        Me().Action = s.action;
        Me().PrevAction = s.action;
        Me().FrameCounter = s.frame;
        Tick(0);
        EXPECT_EQ(Me().Action, s.next) << s.action;
        EXPECT_EQ(Me().FrameCounter, s.nextFrame) << s.action;
        EXPECT_EQ(Me().InAction, 1);
    }
}

TEST_P(Fighter12ATest, AirThrowHoldsItsFifthFrameWhileFalling) {
    Use("12A");
    Me().ThrowPhase = 3;
    Me().ThrowCode = 1;
    // 100 above the ground, so the throw is still falling on this tick.
    Me().PosY = kGround - 100;
    Me().MotionFrameCounter = 8;
    Me().WalkSpeed = 5;
    Tick(0);
    // Motion frame 8 is pulled back to 5, and with WalkSpeed 5 the fighter drops 37 in one tick.
    EXPECT_EQ(Me().MotionFrameCounter, 5);
    EXPECT_EQ(Me().FrameNo, 5);
    EXPECT_EQ(Me().PosY, kGround - 100 + 37);
}

TEST_P(Fighter12ATest, CarryingAHeldOpponentMovesTwice) {
    Use("12A");
    Opp().HeldByGrab = 1;
    const int32_t y = Me().PosY;
    Tick(34);
    // A single tick gives two quarter-steps, because with a held opponent the same press carries
    // twice.
    EXPECT_EQ(Me().PosY, y - 2 * (PushStep / 4));
}

// Runs every test once per side.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter12ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
