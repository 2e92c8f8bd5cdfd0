// The common frame (distance, picks, kinds, write-back) and its two first members: 3A and the
// default member.
#include <climits>

#include "ComFixture.h"
#include "fighter/StatusTimers.h"
#include "render/Hud.h"

namespace {

class ComFrameTest : public ComFixture {};

TEST_F(ComFrameTest, ComDistIsSixtyFourBitAndScaled) {
    Player1.PosX = -2000000;
    Player2.PosX = 2000000;
    Player1.PosY = 0;
    Player2.PosY = 0;
    Player1.Scale = 100;
    EXPECT_EQ(ComDistance(1, 120), int64_t{4000000} * 4000000 * 120 / 100);
    Player1.PosX = 0;
    Player2.PosX = 10;
    Player1.Scale = 0;  // a broken scale counts as 1
    EXPECT_EQ(ComDistance(1, 100), 10000);
    Player1.Scale = 200;
    Player2.PosY = 3;  // (100 + 9) * 88 / 200 = 47.96 -> 47
    EXPECT_EQ(ComDistance(1, 88), 47);
}

TEST_F(ComFrameTest, NegativeResiduesChooseNothing) {
    ComCtx c = ComSnapshot(2, -1, 100);
    c.req(5);
    ApplyPick(c, {3, {R(1), R(2), R(3)}});
    EXPECT_EQ(c.RequestedAction, 5);
    c.rnd = 4;
    ApplyPick(c, {3, {R(1), R(2), R(3)}});
    EXPECT_EQ(c.RequestedAction, 2);
    // A residue without an entry keeps the request.
    c.rnd = 4;
    ApplyPick(c, {5, {R(1), R(2), R(3), R(4)}});
    EXPECT_EQ(c.RequestedAction, 2);
}

TEST_F(ComFrameTest, WorkingCopiesAreStoredBackAndOtherEffectsAreImmediate) {
    Player1.Gauge = 3000;
    Player1.InAction = 1;
    ComCtx c = ComSnapshot(1, 0, 100);
    c.superStart();
    EXPECT_EQ(Player1.Gauge, 2000);  // paid at once
    EXPECT_EQ(Player1.SuperTimer, 0);  // still the copy
    ComWriteBack(c);
    EXPECT_EQ(Player1.SuperTimer, 100);
    EXPECT_EQ(Player1.EffectKind, 4);
    EXPECT_EQ(Player1.Action, 4);
    EXPECT_EQ(Player1.InAction, 1);
}

TEST_F(ComFrameTest, FailingKindsAreScoresOneAndTwo) {
    // places: 100 kind 1, 1000 kind 2, 10000 kind 3, 100000 kind 4
    Player1.ControlDigits = 9 * 100000 + 2 * 10000 + 1 * 1000 + 0 * 100 + 1;
    ComCtx c = ComSnapshot(1, 0, 100);
    EXPECT_FALSE(c.failing(1));
    EXPECT_TRUE(c.failing(2));
    EXPECT_TRUE(c.failing(3));
    EXPECT_FALSE(c.failing(4));
    Player2.ControlDigits = 8 * 10000;
    c = ComSnapshot(1, 0, 100);
    EXPECT_EQ(c.oppScore(3), 8);
}

// ---- 3A

class ComAI3ATest : public ComFixture {};

TEST_F(ComAI3ATest, G1AndG2MeetAtExactly446) {
    // ComRandom 0: G1 picks SP 3, req 13; G2 picks SP 3, req 56.
    Place(1, 446, 120);  // ComDist exactly 198916
    ComAI3A(1, 0);
    EXPECT_EQ(Player1.RequestedAction, 56);
    Place(1, 447, 120);
    ComAI3A(1, 0);
    EXPECT_EQ(Player1.RequestedAction, 13);
    EXPECT_EQ(Player1.SpecialPower, 3);
}

TEST_F(ComAI3ATest, ExhaustedRetreatRadiusIsExclusive) {
    Player1.Stamina = -1;
    Place(1, 350, 120);  // ComDist exactly 122500: outside, req 0
    Player1.RequestedAction = 9;
    ComAI3A(1, 0);
    EXPECT_EQ(Player1.RequestedAction, 0);
    Place(1, 349, 120);
    ComAI3A(1, 0);
    // The opponent faces -1 (player 2's start): 60 only at the right edge, else 61.
    EXPECT_EQ(Player1.RequestedAction, 61);
}

TEST_F(ComAI3ATest, NarrowestBandDecidesAndSpecialPowerKeepsTheLastWrite) {
    // Within 34 px every band G2..G14 fires with an even ComRandom; G14 decides.
    Place(1, 30, 120);
    Player2.Action = 0;
    ComAI3A(1, 10);  // %5 = 0 in G13/G14 -> 17; %3 = 1, %4 = 2, %2 = 0
    EXPECT_EQ(Player1.RequestedAction, 17);
    // SP writes with ComRandom 10: G3 %3=1 none, G4 %4=2 SP 3, G5 %4=2 SP 3, G6 %3=1 SP 3,
    // G7 %3=1 SP 2, G8 %3=1 none, G10 %2=0 SP 2 -> last SP 2.
    EXPECT_EQ(Player1.SpecialPower, 2);
    // %5 = 4 in G13 and G14 keeps G12's pick (%3 = 1 -> 7) for ComRandom 4.
    ComAI3A(1, 4);
    EXPECT_EQ(Player1.RequestedAction, 7);
}

TEST_F(ComAI3ATest, AttackAnswersOverrideThePick) {
    Place(1, 30, 120);
    for (int32_t a : {7, 8, 10, 11}) {
        Player2.Action = a;
        ComAI3A(1, 10);
        EXPECT_EQ(Player1.RequestedAction, a <= 8 ? 26 : 30) << a;
    }
}

TEST_F(ComAI3ATest, PlayerTwoWithMinusOneSkipsTheNeutralBlock) {
    Player1.ControlDigits = 0;
    Player2.ControlDigits = 1;
    Place(2, 30, 120);
    Player2.RequestedAction = 42;
    Player1.FrameCounter = 3;
    Player1.Action = 29;
    ComAI3A(2, -1);
    EXPECT_EQ(Player2.RequestedAction, 42);
    EXPECT_EQ(Player2.Stick, 19);  // the frame-3 answer against a crouching kick
}

TEST_F(ComAI3ATest, WakeUpPressureCrouchesWhenBothThrowAndStrikeFail) {
    Place(1, 100, 120);  // ComDist 10000 <= 140^2
    Player2.DownFrameCounter = 50;
    Player2.FrameCount = 10;
    Player2.StunLength = 1;
    Player1.LastHitAttack = 17;
    // Kind-3 and kind-4 scores both 2: failing.
    Player1.ControlDigits = 2 * 100000 + 2 * 10000 + 1;
    ComAI3A(1, 2);
    EXPECT_EQ(Player1.Stick, 21);  // the opponent on the right
    // Untried kinds: %2 = 0 -> req 8, kind 4 recorded in place 10.
    Player1.ControlDigits = 1;
    Player1.Stick = 0;
    ComAI3A(1, 2);
    EXPECT_EQ(Player1.RequestedAction, 8);
    EXPECT_EQ(ControlDigitAt(Player1.ControlDigits, 10), 4);
}

TEST_F(ComAI3ATest, SuperStartRunsTheOverridesInTheSameCall) {
    Place(1, 100, 120);
    Player2.HitFrameCounter = 5;
    Player1.LastHitAttack = 8;
    Player1.Variant = 13;
    Player1.Action = 13;
    Player1.FrameCounter = 6;
    Player1.Gauge = 2000;
    Player1.MaxLife = 1000;
    ComAI3A(1, 0);
    EXPECT_EQ(Player1.SuperTimer, 100);
    EXPECT_EQ(Player1.Gauge, 1000);
    // Override for LHA 8: IA 0 (own Action is 4 now, so IA stays 1), SP 2, req 15.
    EXPECT_EQ(Player1.RequestedAction, 15);
    EXPECT_EQ(Player1.SpecialPower, 2);
}

TEST_F(ComAI3ATest, ExReversalAgainstAThrow) {
    Place(1, 100, 120);
    Player1.Action = 6;
    Player1.CancelPhase = 1;
    Player1.StunLength = 1;
    Player1.DownFrameCounter = 5;
    Player1.Gauge = 1000;
    Player2.MotionFrameCounter = 3;
    ComAI3A(1, 1);
    EXPECT_EQ(Player1.Action, 56);
    EXPECT_EQ(Player1.FrameCounter, 2);
    EXPECT_EQ(Player1.SpecialPower, 4);
    EXPECT_EQ(Player1.Gauge, 0);
    EXPECT_EQ(Player1.MoveCode, 131);
    // The opponent's kind-3 score of 8 prevents it.
    SetUp();
    Place(1, 100, 120);
    Player1.Action = 6;
    Player1.CancelPhase = 1;
    Player1.StunLength = 1;
    Player1.DownFrameCounter = 5;
    Player1.Gauge = 1000;
    Player2.MotionFrameCounter = 3;
    Player2.ControlDigits = 8 * 10000;
    ComAI3A(1, 1);
    EXPECT_EQ(Player1.Action, 6);
    EXPECT_EQ(Player1.Gauge, 1000);
}

// ---- the default member

class ComAIDefaultTest : public ComFixture {};

TEST_F(ComAIDefaultTest, G1FiresAtExactly473) {
    // ComRandom 1: approach %3 = 1 -> side pick (1, 2) = 2; G1 %2 = 1 -> req 13.
    Place(1, 473, 88);
    ComAIDefault(1, 2);  // %2 = 0 -> req 15; the approach (%3 = 2) asked 79/80 before
    EXPECT_EQ(Player1.RequestedAction, 15);
    Place(1, 474, 88);
    ComAIDefault(1, 2);
    EXPECT_EQ(Player1.RequestedAction, 80);
    // One more than 473^2 without changing the scale: dx 473, dy 1 (own fighter standing on an
    // object, so still grounded).
    Place(1, 473, 88);
    Player2.PosY = 501;
    Player2.GroundY = 501;
    ComAIDefault(1, 2);
    EXPECT_EQ(Player1.RequestedAction, 80);
}

TEST_F(ComAIDefaultTest, NarrowestBandDecidesAndG8WithoutUnitKeepsEarlierRequest) {
    Place(1, 70, 88);  // ComDist 4900 <= 80^2
    ComAIDefault(1, 0);
    EXPECT_EQ(Player1.RequestedAction, 27);  // G10 %5 = 0
    // ComDist 18000 (within G8, not G9): %4 = 2 without a unit writes nothing: G7 (%2 = 0 -> 29).
    Place(1, 134, 88);  // 17956
    ComAIDefault(1, 2);
    EXPECT_EQ(Player1.RequestedAction, 29);
}

TEST_F(ComAIDefaultTest, TimeOutRetreatOnlyWithFullLife) {
    Place(1, 600, 88);  // beyond every band
    TimeLimit = 30;
    ClockSeconds = 10;  // 20 seconds left
    Player2.Life = 500;
    Player1.Life = 999;  // below its maximum: integer ratios 0 and 0, no retreat
    ComAIDefault(1, 4);
    EXPECT_EQ(Player1.RequestedAction, 2);  // approach %3 = 1: walk toward the opponent
    Player1.Life = 1000;
    ComAIDefault(1, 4);
    EXPECT_EQ(Player1.RequestedAction, 61);  // quick high jump (the opponent faces -1, no edge)
    ClockSeconds = 5;  // 25 seconds left: not yet
    ComAIDefault(1, 4);
    EXPECT_EQ(Player1.RequestedAction, 2);
    ClockSeconds = 0;
    TimeLimit = 250;
}

TEST_F(ComAIDefaultTest, WakeUpPressureRecordsKinds) {
    Place(1, 100, 88);
    Player2.DownFrameCounter = 50;
    Player2.FrameCount = 10;
    Player1.LastHitAttack = 30;
    ComAIDefault(1, 0);
    EXPECT_EQ(Player1.RequestedAction, 8);
    EXPECT_EQ(ControlDigitAt(Player1.ControlDigits, 10), 4);
    ComAIDefault(1, 1);
    EXPECT_EQ(Player1.RequestedAction, 17);
    EXPECT_EQ(ControlDigitAt(Player1.ControlDigits, 10), 3);
}

TEST_F(ComAIDefaultTest, ExReversalStartsSpecialAAtFrameTwo) {
    Place(1, 100, 88);
    Player1.Action = 24;
    Player1.CancelPhase = 3;
    Player1.StunLength = 0;
    Player1.DownFrameCounter = 2;
    Player1.Gauge = 1000;
    Player2.MotionFrameCounter = 1;
    ComAIDefault(1, 1);
    EXPECT_EQ(Player1.Action, 13);
    EXPECT_EQ(Player1.PrevAction, 13);
    EXPECT_EQ(Player1.FrameCounter, 2);
    EXPECT_EQ(Player1.Gauge, 0);
}

TEST_F(ComAIDefaultTest, GuardPunishTakesThePickWithin138) {
    Place(1, 138, 88);
    Player2.FinishedAction = 3;
    ComAIDefault(1, 0);
    EXPECT_EQ(Player1.RequestedAction, 17);
    ComAIDefault(1, 1);  // ComRandom odd: the neutral block is skipped; the punish still acts
    EXPECT_EQ(Player1.RequestedAction, 29);
    Player2.FinishedAction = 22;
    ComAIDefault(1, 1);
    EXPECT_EQ(Player1.RequestedAction, 78);
}

}  // namespace
