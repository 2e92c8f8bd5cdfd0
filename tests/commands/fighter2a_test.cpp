// Fighter 2A's commands on both sides: one row per branch, then its own rules.
#include "commands/CommandFixture.h"

namespace command_test {
namespace {

// Fixture for fighter 2A with nothing of its own. The rows pick the fighter through RunRows, and
// the other tests call Use("2A") after each SetUp.
class Fighter2ATest : public CommandTest {};


TEST_P(Fighter2ATest, EachBranchOnItsMotion) {
    RunRows("2A", {
        {"special A: 1 1 1 6, EX adds 5", {21, 0, 21, 0, 21, 1}, Btn::SPBP, 13, [](CommandTest& t) { t.Gauge(1000); },
         [](CommandTest& t) {
             // The EX version pays its bar (1000 to 0) and adds 5 to AttackBonus.
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().AttackBonus, 5);
         }},
        {"special A: 4 4 4 6", {2, 2, 2, 1}, Btn::SPBP, 13},
        {"special B in form 0 pays a bar", {1, 19, 20}, Btn::SPBP, 14, [](CommandTest& t) { t.Gauge(1000); },
         GaugeIs(0)},
        {"special B in form 0 needs a bar", {1, 19, 20}, Btn::SPBP, 0, [](CommandTest& t) { t.Gauge(999); }},
        {"special B in form 1 is free, also in the air", {1, 19, 20}, Btn::SPBP, 14,
         [](CommandTest& t) { t.Me().Form = 1; t.Air(); }, GaugeIs(0)},
        {"super: 4 2 1", {2, 19, 21}, Btn::SPBP, 4, [](CommandTest& t) { t.Gauge(2000); }, GaugeIs(1000)},
        {"guard cancel throws", {1, 19, 20}, Btn::SPBP, 17, [](CommandTest& t) { t.Guarding(); t.Gauge(500); },
         [](CommandTest& t) {
             // Guarding with 500 in the gauge, the same motion starts throw 17 in phase 1 with
             // code 1 and spends the half bar. If a throw is already in phase 2, the next row
             // refuses it and stays at 3.
             EXPECT_EQ(t.Me().ThrowPhase, 1);
             EXPECT_EQ(t.Me().ThrowCode, 1);
             EXPECT_EQ(t.Me().Gauge, 0);
         }},
        {"guard cancel refused while a throw runs", {1, 19, 20}, Btn::SPBP, 3,
         [](CommandTest& t) { t.Guarding(); t.Gauge(500); t.Me().ThrowPhase = 2; }},
        {"special C: 2 4", {19, 2}, Btn::SPBP, 15},
        {"special D: 4 2 6, no EX", {2, 19, 1}, Btn::SPBP, 16, [](CommandTest& t) { t.Gauge(2000); }, GaugeIs(2000)},
        // 2 4 slowly enough that 2 4 alone (special C) has left its window.
        {"armour break: 2 4 3", {19, 2, 0, 0, 0, 0, 20}, Btn::SPBP, 25, nullptr,
         [](CommandTest& t) {
             // The armour break turns the fighter to form 1 with armour equal to 50 less the
             // opponent's Strength. A fighter already in form 1 gets nothing.
             EXPECT_EQ(t.Me().Form, 1);
             EXPECT_EQ(t.Me().Armour, 50 - t.Opp().Strength);
         }},
        {"no armour break in form 1", {19, 2, 0, 0, 0, 0, 20}, Btn::SPBP, 0, [](CommandTest& t) { t.Me().Form = 1; }},
        {"special E: 2 6", {19, 1}, Btn::SKBK, 55},
        {"special E: 1 6", {21, 1}, Btn::SKBK, 55},
        {"special F: 2 4", {19, 2}, Btn::SKBK, 56},
        {"special G: 2 6 2 6 in first mode, paid", {19, 1, 19, 1}, Btn::SKBK, 70, [](CommandTest& t) { t.Gauge(1000); },
         GaugeIs(0)},
        {"special G only in first mode", {19, 1, 19, 1}, Btn::SKBK, 0,
         [](CommandTest& t) { t.Gauge(1000); t.Me().Variant = 12; }},
        {"air throw in form 0 costs nothing", {1, 20, 19}, Btn::SKBK, 18, [](CommandTest& t) { t.Air(); },
         [](CommandTest& t) {
             // The air throw in form 0 leaves the gauge at 0, while in form 1 it pays a bar, 1500
             // to 500.
             EXPECT_EQ(t.Me().ThrowCode, 92);
             EXPECT_EQ(t.Me().Gauge, 0);
         }},
        {"air throw in form 1 pays a bar", {1, 20, 19}, Btn::SKBK, 18,
         [](CommandTest& t) { t.Air(); t.Me().Form = 1; t.Gauge(1500); }, GaugeIs(500)},
        {"no air throw on the ground", {1, 20, 19}, Btn::SKBK, 0},
        {"step", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"high jump 61", {0, 20, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 61 by 5 2 7", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 80", {36, 0, 36}, Btn::None, 80, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

TEST_P(Fighter2ATest, AirThrowAboveTheGroundLineOnAnObject) {
    // Standing on an object above the ground line: player 1 is not airborne, player 2 throws.
    Use("2A");
    Me().CancelPhase = 1;
    Neutral();
    // The fighter stands 40 above kGround yet has OnGround 1, which the two sides judge
    // differently.
    Me().PosY = kGround - 40;
    Me().OnGround = 1;
    Motion({1, 20});
    Tick(19, Btn::SKBK);
    EXPECT_EQ(Me().Action, SideNo() == 1 ? 0 : 18);
}

TEST_P(Fighter2ATest, RunHoldsTheStepOnItsSecondAndThirdFrames) {
    Use("2A");
    Me().CancelPhase = 1;
    Neutral();
    Tick(1);
    Tick(0);
    Tick(1, Btn::None, false, 1);
    EXPECT_EQ(Me().Action, 62);
    // PrevAction 62 marks the step as running.
    Me().PrevAction = 62;
    for (int i = 0; i < 3; ++i) Tick(1, Btn::None, false, 1);
    // Holding forward at frame 3 puts the counter back to 2, so the step cycles through its second
    // and third frames.
    Me().FrameCounter = 3;
    Tick(1, Btn::None, false, 1);
    EXPECT_EQ(Me().FrameCounter, 2);
    // No step end: letting go keeps the step.
    Tick(0);
    EXPECT_EQ(Me().Action, 62);
}

TEST_P(Fighter2ATest, JumpOutOfAConnectedSpecialC) {
    Use("2A");
    Neutral();
    Me().LastHitAttack = 15;
    Me().Action = 15;
    Me().InAction = 1;
    Me().FrameCounter = 5;
    Me().Gauge = Bars(1);
    Me().Skills = 0x7FFFFFFF & ~0x8;  // no high-jump skill needed
    Tick(36);
    EXPECT_EQ(Me().Action, 61);
    EXPECT_EQ(Me().InAction, 0);
    // The jump out costs half a bar: 1000 - 500.
    EXPECT_EQ(Me().Gauge, kMaxLife / 2);
    // Not before frame 5, nor for a computer-driven side.
    for (int variant = 0; variant < 2; ++variant) {
        SetUp();
        Use("2A");
        Neutral();
        Me().LastHitAttack = 15;
        Me().Action = 15;
        Me().InAction = 1;
        // Variant 0 is one frame early; variant 1 is on time but has ControlDigits 2. Both leave
        // special C running.
        Me().FrameCounter = variant == 0 ? 4 : 5;
        Me().ControlDigits = variant == 0 ? 0 : 2;
        Tick(34);
        EXPECT_EQ(Me().Action, 15);
    }
}

TEST_P(Fighter2ATest, WinPoseByTheLifeLeft) {
    struct Case {
        // Traced with MaxLife 1000 and the unlock bit set: pose 32 turns into 48 when life is
        // above a third (334 does, 333 does not). Pose 48 at pose frame 16 turns into 49 above two
        // thirds, and 49 at frame 5 with 334 life falls back to 48. Without the unlock bit, 32
        // stays.
        int32_t life, unlock, poseFrame, before, after;
    } cases[] = {
        {1000, 1, 0, 32, 48}, {667, 1, 0, 32, 48},  {666, 1, 0, 32, 48}, {1000, 1, 16, 48, 49},
        {500, 1, 0, 32, 48},  {1000, 0, 0, 32, 32}, {333, 1, 0, 32, 32}, {334, 1, 5, 49, 48},
    };
    for (const Case& k : cases) {
        SetUp();
        Use("2A");
        Me().Life = k.life;
        Me().MaxLife = 1000;
        UnlockBits = k.unlock;
        Me().PoseFrameCounter = k.poseFrame;
        Me().Action = k.before;
        Me().PrevAction = k.before;
        Tick(0);
        EXPECT_EQ(Me().Action, k.after) << k.life << " " << k.poseFrame;
    }
    // Exactly two thirds counts as below: 48 is chosen on every call, never 49.
    SetUp();
    Use("2A");
    // MaxLife 3 makes the thirds whole numbers, so life 2 and then life 1 sit exactly on the
    // bounds.
    Me().MaxLife = 3;
    Me().Life = 2;
    UnlockBits = 1;
    Me().Action = 48;
    Me().PoseFrameCounter = 16;
    Tick(0);
    EXPECT_EQ(Me().Action, 48);
    // Exactly one third: left alone.
    Me().Life = 1;
    Me().Action = 32;
    Tick(0);
    EXPECT_EQ(Me().Action, 32);
}

// Every test runs for side 1 and for side 2.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter2ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
