// Fighter 3A's commands on both sides: one row per branch, the running moves of the cutting
// round, the button chain and the grab escape.
#include "commands/CommandFixture.h"
#include "state/DramaState.h"
#include "state/EnemySlots.h"
#include "state/TerritoryState.h"
#include "state/Zoom.h"

namespace command_test {
namespace {

MyPoint gLine{};

class Fighter3ATest : public CommandTest {
public:
    void TearDown() override {
        CutLine_head = nullptr;
        SceneStyle = 0;
        BattleEventStarted = 0;
        CommandTest::TearDown();
    }
};

auto Cutting = [](CommandTest&) { CutLine_head = &gLine; };

TEST_P(Fighter3ATest, EachBranchOnItsMotion) {
    auto noLine = [](CommandTest&) { CutLine_head = nullptr; };
    RunRows("3A", {
        {"special A on the ground, EX adds 5", {19, 1}, Btn::SPBP, 13, [](CommandTest& t) { t.Gauge(1000); },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().AttackBonus, 5);
         }},
        {"special A: 1 6", {21, 1}, Btn::SPBP, 13},
        {"special G in the air", {19, 1}, Btn::SPBP, 70, [](CommandTest& t) { t.Air(); }},
        {"super: 6 3 2", {1, 20, 19}, Btn::SPBP, 4, [](CommandTest& t) { t.Gauge(2000); }, GaugeIs(1000)},
        {"special B: 6 2 3", {1, 19, 20}, Btn::SPBP, 14},
        {"guard cancel into special B", {1, 19, 20}, Btn::SPBP, 14, [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         GaugeIs(0)},
        {"special C: 2 4", {19, 2}, Btn::SPBP, 15},
        {"special D, its EX restarts it at frame 0", {19, 1, 19, 1}, Btn::SPBP, 16,
         [](CommandTest& t) { t.Gauge(2000); t.Me().AttackConnected = 1; t.Me().FrameCounter = 5; },
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().Gauge, 1000);
             EXPECT_EQ(t.Me().MoveCode, 231);
             EXPECT_EQ(t.Me().FrameCounter, 0);
             EXPECT_EQ(t.Me().PrevAction, 16);
             EXPECT_EQ(t.Me().AttackConnected, 1);
         }},
        {"armour break: 2 4 3", {19, 2, 0, 0, 0, 0, 20}, Btn::SPBP, 25, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().Form, 1); }},
        {"special E on the ground", {19, 1}, Btn::SKBK, 55},
        {"no special E in the air", {19, 1}, Btn::SKBK, 0, [](CommandTest& t) { t.Air(); }},
        {"special F: 2 4", {19, 2}, Btn::SKBK, 56},
        {"special throw: 6 2 3", {1, 19, 20}, Btn::SKBK, 18, nullptr,
         [](CommandTest& t) { EXPECT_EQ(t.Me().ThrowCode, 92); }},
        {"tap forward: step", {1, 0, 1}, Btn::None, 62, noLine, nullptr, 3, true, 1},
        {"tap back: back step", {2, 0, 2}, Btn::None, 63, noLine, nullptr, 3, true, 2},
        {"tap forward while cutting: csp", {1, 0, 1}, Btn::None, 26, Cutting, nullptr, 3, true, 1},
        {"tap back while cutting: cmk", {2, 0, 2}, Btn::None, 30, Cutting, nullptr, 3, true, 2},
        {"down down: jsk", {19, 0, 19}, Btn::None, 40, noLine, nullptr, 3, false},
        {"down down while cutting: csk", {19, 0, 19}, Btn::None, 29, Cutting, nullptr, 3, false},
        {"up up: jmp", {34, 0, 34}, Btn::None, 38, noLine, nullptr, 3, false},
        {"up up while cutting: cmp", {34, 0, 34}, Btn::None, 27, Cutting, nullptr, 3, false},
        {"high jump 61", {0, 20, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 19, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 36}, Btn::None, 78, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
        {"air jump 79", {35, 0, 35}, Btn::None, 79, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

TEST_P(Fighter3ATest, SpecialAWithoutTheSkillStillPaysItsEx) {
    Use("3A");
    Me().CancelPhase = 1;
    Neutral();
    Me().Skills = 0x7FFFFFFF & ~0x100;
    Me().Gauge = Bars(1);
    Motion({19});
    Tick(1, Btn::SPBP);
    EXPECT_EQ(Me().Action, 0);
    EXPECT_EQ(Me().InAction, 1);
    EXPECT_EQ(Me().Gauge, 0);
    EXPECT_EQ(Me().PrevAction, 13);
}

TEST_P(Fighter3ATest, RunningMovesLoopStopAndTurnIntoAttacks) {
    Use("3A");
    Me().CancelPhase = 1;
    Neutral();
    Tick(1);
    Tick(0);
    Tick(1, Btn::None, false, 1);
    ASSERT_EQ(Me().Action, 62);
    Me().PrevAction = 62;
    Me().FrameCount = 8;
    Me().FrameCounter = 7;
    Tick(1, Btn::None, false, 1);
    EXPECT_EQ(Me().FrameCounter, 0);  // loops while held
    Me().FrameCounter = 7;
    Me().SlowTimer = -5;              // haste: one frame earlier
    Me().FrameCounter = 6;
    Tick(0);
    EXPECT_EQ(Me().FrameCounter, 0);  // and while the stick rests
    EXPECT_EQ(Me().Action, 62);
    // An attack button while a line is cut turns it into its crouching attack...
    CutLine_head = &gLine;
    Tick(1, Btn::SK);
    EXPECT_EQ(Me().Action, 26);
    // ... which ends when the line is gone.
    CutLine_head = nullptr;
    Tick(0);
    EXPECT_EQ(Me().Action, 0);
    EXPECT_EQ(Me().InAction, 0);
    // Another direction stops a step.
    Me().Action = 62;
    Me().InAction = 1;
    Tick(19);
    EXPECT_EQ(Me().Action, 0);
}

// In a two-fighter fight there is never a line: the crouching attacks (26, 27, 29, 30) and the
// air attacks (38, 40) that the fight's buttons, the computer or the double taps make run on and
// end at their last frame, wherever the stick points. Outside the fight scene (or with a side out
// of play, as in the cutting round) the crouching attacks stop as before.
TEST_P(Fighter3ATest, InATwoFighterFightCrouchingAttacksRunOutWithoutALine) {
    struct Case {
        const char* name;
        int32_t scene, oppAction, event;
        bool stops;
    } cases[] = {
        {"duel", 69, 0, 0, false},
        {"no duel scene", 1, 0, 0, true},
        {"the opponent out of play", 69, 94, 0, true},
        {"the after-fight event begun", 69, 0, 1, true},
    };
    auto startAt = [this](int32_t scene, int32_t event, int32_t oppAction, int32_t action) {
        SetUp();
        Use("3A");
        Neutral();
        SceneStyle = scene;
        BattleEventStarted = event;
        Opp().Action = oppAction;
        Me().Action = action;
        Me().PrevAction = action;
        Me().InAction = 1;
        Me().FrameCount = 6;
        Me().FrameCounter = 5;
    };
    for (const Case& k : cases) {
        for (int32_t attack : {26, 27, 29, 30}) {
            startAt(k.scene, k.event, k.oppAction, attack);
            Tick(19);
            const std::string where = std::string(k.name) + ", attack " + std::to_string(attack);
            if (k.stops) {
                EXPECT_EQ(Me().Action, 0) << where;
                EXPECT_EQ(Me().InAction, 0) << where;
            } else {
                EXPECT_EQ(Me().Action, attack) << where;
                EXPECT_EQ(Me().FrameCounter, 5) << where << ": not looped";
            }
        }
    }
    // The air attacks in the fight: neither looped nor stopped, the stick at rest, held up, down
    // or sideways.
    for (int32_t attack : {38, 40}) {
        for (int32_t stick : {0, 34, 19, 1}) {
            startAt(69, 0, 0, attack);
            Tick(stick);
            const std::string where = "attack " + std::to_string(attack) + ", stick " + std::to_string(stick);
            EXPECT_EQ(Me().Action, attack) << where;
            EXPECT_EQ(Me().FrameCounter, 5) << where << ": not looped";
        }
    }
}

// A double tap down or up in a two-fighter fight gives the small kick or the big punch of the
// air (40, 38), as it does wherever no line is cut; in the fight it runs out like the buttons'.
TEST_P(Fighter3ATest, InATwoFighterFightTheDoubleTapsUpAndDownGiveOneSwing) {
    for (int32_t tap : {19, 34}) {
        const int32_t attack = tap == 19 ? 40 : 38;
        SetUp();
        Use("3A");
        Neutral();
        SceneStyle = 69;
        Tick(tap);
        Tick(0);
        Tick(tap);
        ASSERT_EQ(Me().Action, attack);
        Me().PrevAction = attack;
        Me().FrameCount = 6;
        Me().FrameCounter = 5;
        Tick(tap);
        EXPECT_EQ(Me().Action, attack);
        EXPECT_EQ(Me().FrameCounter, 5) << attack << ": not looped";
    }
}

// The steps in the fight: they loop on while the stick holds their direction and stop when it
// points elsewhere, but a step whose stick is let go runs out at its last frame (in the cutting
// round it loops on, see above).
TEST_P(Fighter3ATest, InATwoFighterFightAStepRunsOutWhenTheStickRests) {
    struct Case {
        int32_t step, stick;
        bool loops, stops;
    } cases[] = {
        {62, 0, false, false}, {63, 0, false, false}, {62, 1, true, false},
        {63, 2, true, false},  {62, 19, false, true}, {63, 1, false, true},
    };
    for (const Case& k : cases) {
        SetUp();
        Use("3A");
        Neutral();
        SceneStyle = 69;
        Me().Action = k.step;
        Me().PrevAction = k.step;
        Me().InAction = 1;
        Me().FrameCount = 6;
        Me().FrameCounter = 5;
        Tick(k.stick);
        const std::string where = "step " + std::to_string(k.step) + ", stick " + std::to_string(k.stick);
        EXPECT_EQ(Me().Action, k.stops ? 0 : k.step) << where;
        EXPECT_EQ(Me().FrameCounter, k.loops ? 0 : 5) << where;
    }
}

TEST_P(Fighter3ATest, FacingLeftATappedMoveIsNotStoppedAtOnce) {
    // The taps are read relative to facing, and so are the holds of the sideways moves.
    Use("3A");
    Me().CancelPhase = 1;
    Neutral();
    Me().Facing = -1;
    Tick(1);
    Tick(0);
    Tick(1, Btn::None, false, 1);
    EXPECT_EQ(Me().Action, 63);
    Tick(2);
    EXPECT_EQ(Me().Action, 0);
    Neutral();
    Tick(2);
    Tick(0);
    Tick(2, Btn::None, false, 2);
    EXPECT_EQ(Me().Action, 62);
}

TEST_P(Fighter3ATest, ButtonChainInFirstModeStartsSpecialHWithoutPaying) {
    for (bool oppFrozen : {false, true}) {
        SetUp();
        Use("3A");
        Me().CancelPhase = 1;
        Neutral();
        Me().Gauge = Bars(3);
        Opp().Freeze = oppFrozen ? 40 : 0;
        Tick(1);
        Tick(0, Btn::BP);
        Tick(0, Btn::SP);
        Tick(1);
        Tick(0, Btn::SK);
        EXPECT_EQ(Me().Action, 71);
        EXPECT_EQ(Me().InAction, 0);
        EXPECT_EQ(Me().Gauge, Bars(3));
        EXPECT_EQ(Me().Freeze, oppFrozen ? Bars(3) : 0);
    }
    // Not in another mode, nor below three bars.
    for (int variant = 0; variant < 2; ++variant) {
        SetUp();
        Use("3A");
        Neutral();
        Me().Gauge = variant == 0 ? Bars(3) : Bars(3) - 1;
        Me().Variant = variant == 0 ? 12 : 11;
        Tick(1);
        Tick(0, Btn::BP);
        Tick(0, Btn::SP);
        Tick(1);
        Tick(0, Btn::SK);
        EXPECT_NE(Me().Action, 71);
    }
}

TEST_P(Fighter3ATest, WigglingOutOfAGrab) {
    Use("3A");
    Neutral();
    Me().Action = 94;
    Me().HeldByGrab = 1;
    EnemySlots[0].FrameCount = 9;
    EnemySlots[0].Tick = 2;
    Opp().FrameCount = 12;
    Opp().FrameCounter = 3;
    Tick(2, Btn::None, false, 2);
    Tick(1, Btn::None, false, 1);
    Tick(2, Btn::None, false, 2);
    Tick(1, Btn::None, false, 1);
    EXPECT_EQ(EnemySlots[0].Tick, 9);
    EXPECT_EQ(Opp().FrameCounter, 11);
    EnemySlots[0].FrameCount = 0;
    EnemySlots[0].Tick = 0;
}

INSTANTIATE_TEST_SUITE_P(BothSides, Fighter3ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
