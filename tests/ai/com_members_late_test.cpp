// The members of fighters 14A, 15A, 16A, 5A, 8A (both forms), 6A, 17A, 18A, 19A and 20A: their
// bands at the exact boundary distances, their chains, their own rules and their edge cases.
#include "ComFixture.h"
#include "fighter/StatusTimers.h"
#include "objects/ItemCounts.h"
#include "shell/Screen.h"
#include "state/ConfigValues.h"

namespace {

using MemberFn = void (*)(int, int32_t);

constexpr int32_t kMidX = 400;

class ComLateMembersTest : public ComFixture {
protected:
    void SetUp() override {
        ComFixture::SetUp();
        UnlockBits = 0;
    }
    void TearDown() override {
        UnlockBits = 0;
        ChangeItemCount(34, 0, 1);
        ComFixture::TearDown();
    }
    // Both fighters mid-screen (player 1 on the left, dx apart), the computer side's scale equal
    // to the member's factor so that ComDist is exactly dx^2.
    static void Mid(int side, int32_t dx, int32_t scale) {
        Player1.PosX = kMidX;
        Player2.PosX = kMidX + dx;
        Fighter(side).Scale = scale;
    }
    // Player 1 runs the member with ComRandom rnd; the request before the call is 5, so "nothing
    // chosen" shows as 5.
    static int32_t Run(MemberFn fn, int32_t scale, int32_t dx, int32_t rnd) {
        Mid(1, dx, scale);
        Player1.RequestedAction = 5;
        fn(1, rnd);
        return Player1.RequestedAction;
    }
    // The level test fails for every residue above 0 (story mode with computer level 0).
    static void FailGate() {
        GameMode = 0;
        ComLevel = 0;
    }
};

struct Case {
    int32_t dx, rnd, want;
};

void Table(MemberFn fn, int32_t scale, std::initializer_list<Case> cases, const char* name) {
    for (const Case& c : cases) {
        Player1.PosX = kMidX;
        Player2.PosX = kMidX + c.dx;
        Player1.Scale = scale;
        Player1.RequestedAction = 5;
        fn(1, c.rnd);
        EXPECT_EQ(Player1.RequestedAction, c.want) << name << " dx " << c.dx << " rnd " << c.rnd;
    }
}

// ---------------------------------------------------------------------------- 14A

TEST_F(ComLateMembersTest, FourteenABandsAtTheirBounds) {
    Table(ComAI14A, 110,
          {{714, 2, 2},     // beyond 713 px: G1 alone, %3 2 -> walk toward
           {713, 2, 55},    // exactly 508369: G2 (its % 30 test passes), %3 2 -> specialE
           {512, 4, 61},    // G2 alone: %3 1 -> high jump toward
           {511, 4, 34},    // G3 decides: %4 0 -> vertical jump
           {280, 0, 34},    // G3's pick stands (G2's step overwritten)
           {279, 0, 15},    // G4 %6 0 -> specialC
           {94, 2, 15},     // G10 %6 2 -> specialC
           {93, 2, 17}},    // G11 %6 2 -> throw
          "14A");
}

TEST_F(ComLateMembersTest, FourteenANeutralFarAwayEvenOnAnOddResidue) {
    // Within 300 px an odd ComRandom with a passing gate only answers the third frame.
    EXPECT_EQ(Run(ComAI14A, 110, 300, 1), 5);
    // Farther the neutral block runs all the same: G3 %4 1 -> jump toward (over G2's high jump).
    EXPECT_EQ(Run(ComAI14A, 110, 301, 1), 36);
    // Player 2 with ComRandom -1: far away the neutral block runs but no pick chooses anything.
    Mid(2, -800, 110);
    Player2.RequestedAction = 5;
    ComAI14A(2, -1);
    EXPECT_EQ(Player2.RequestedAction, 5);
}

TEST_F(ComLateMembersTest, FourteenAFarStepTurnsOnlyWhenFree) {
    Player1.Facing = 1;
    EXPECT_EQ(Run(ComAI14A, 110, 800, 0), 62);  // G1 %3 0: turn, step
    EXPECT_EQ(Player1.Facing, -1);               // toward the opponent on the right
    Player1.Facing = 1;
    Player1.InAction = 1;                        // busy mid-screen: the step keeps the old facing
    EXPECT_EQ(Run(ComAI14A, 110, 800, 0), 62);
    EXPECT_EQ(Player1.Facing, 1);
}

TEST_F(ComLateMembersTest, FourteenAReversalIsFreeAndHalfWayMarkFromTheCopies) {
    Player1.Action = 6;
    Player1.CancelPhase = 1;
    Player1.DownFrameCounter = 5;
    Player1.Gauge = 1000;
    Player2.MotionFrameCounter = 1;
    Run(ComAI14A, 110, 500, 0);
    EXPECT_EQ(Player1.Action, 16);   // grounded with a unit: specialD
    EXPECT_EQ(Player1.Gauge, 1000);  // nothing paid
    SetUp();
    Player1.PrevAction = 13;
    Player1.FrameCounter = 3;
    Player1.SuperHalf = 0;
    Run(ComAI14A, 110, 500, 0);
    EXPECT_EQ(Player1.SuperHalf, 1);
}

// ---------------------------------------------------------------------------- 15A

TEST_F(ComLateMembersTest, FifteenABandsAndTheShortLevelTest) {
    Table(ComAI15A, 130,
          {{1000, 0, 62},   // G2 %3 0 -> step
           {190, 2, 17},    // G12 %4 2 -> throw
           {191, 2, 14},    // G11 %6 2 -> SP 3, specialB
           {323, 4, 13}},   // G7 %5 4 chooses nothing: G6's specialA (no unit) stays
          "15A");
    // With the level test failing, beyond 1000 px G1 needs no gate; between 374 and 1000 px no
    // band writes at all.
    FailGate();
    Table(ComAI15A, 130, {{1001, 5, 2}, {1000, 5, 5}, {375, 5, 5}, {374, 5, 55}}, "15A gate30");
}

TEST_F(ComLateMembersTest, FifteenAWakeUpRecordsTheThrowKindWithoutRepeatingIt) {
    Player2.DownFrameCounter = 50;
    Player2.FrameCount = 10;
    Player1.LastHitAttack = 14;  // the wake-up case
    EXPECT_EQ(Run(ComAI15A, 130, 100, 1), 17);  // %5 1 -> throw, kind 3
    EXPECT_EQ(ControlDigitAt(Player1.ControlDigits, 10), 3);
}

// ---------------------------------------------------------------------------- 16A

TEST_F(ComLateMembersTest, SixteenABandsSpecialLockAndSuperOverride) {
    Table(ComAI16A, 100, {{412, 4, 62}, {411, 4, 14}}, "16A");
    // specialB running: the neutral block clears the request.
    Player1.Action = 14;
    EXPECT_EQ(Run(ComAI16A, 100, 500, 4), 0);
    // Under super mode with at most one unit every follow-up ends in specialA.
    SetUp();
    Player2.HitFrameCounter = 5;
    Player1.SuperTimer = 50;
    EXPECT_EQ(Run(ComAI16A, 100, 500, 0), 13);
    EXPECT_EQ(Player1.SpecialPower, 3);
}

TEST_F(ComLateMembersTest, SixteenAAirLimitsDependOnItsSize) {
    Player1.PosY = 400;  // in the air over a grounded opponent
    Player1.JumpCounters[0] = 5;
    EXPECT_EQ(Run(ComAI16A, 100, 500, 0), 5);    // small: needs a counter above 5
    EXPECT_EQ(Run(ComAI16A, 101, 500, 0), 38);   // larger: above 4 is enough
}

// ---------------------------------------------------------------------------- 5A

TEST_F(ComLateMembersTest, FiveABandsMovementAndItemPicks) {
    Table(ComAI5A, 130,
          {{495, 2, 61},    // first movement row: %3 2 -> high jump toward
           {494, 2, 2},     // exactly 244036 is not beyond: second row %2 0 -> walk
           {491, 0, 2}},    // outside G1
          "5A");
    // Exactly 240100 lies inside G1: item pick 55 with neither meter nor bullets starts 81.
    EXPECT_EQ(Run(ComAI5A, 130, 490, 0), 81);
    EXPECT_EQ(Player1.Spnum, 10);
    // With bullets the item pick asks for specialF, which never follows itself.
    ChangeItemCount(34, 2, 1);
    EXPECT_EQ(Run(ComAI5A, 130, 490, 0), 56);
    Player1.PrevAction = 56;
    EXPECT_EQ(Run(ComAI5A, 130, 490, 0), 0);
    // A running meter: the item pick's own request.
    Player1.PrevAction = 0;
    Player1.FighterCounter = 3;
    EXPECT_EQ(Run(ComAI5A, 130, 490, 0), 55);
}

TEST_F(ComLateMembersTest, FiveAChainsItsNumberedSpecialAndPaysTheGuardCancelLater) {
    Player2.HitFrameCounter = 5;
    Player1.LastHitAttack = 81;
    Player1.Action = 81;
    Player1.Spnum = 10;
    Player1.FrameCounter = 5;
    Run(ComAI5A, 130, 100, 0);
    EXPECT_EQ(Player1.Spnum, 11);
    EXPECT_EQ(Player1.FrameCounter, 0);  // restarted
    EXPECT_EQ(Player1.InAction, 1);
    // Guard cancel into 81 number 12; its unit is paid at frame 1 of a later call.
    SetUp();
    Player1.Action = 3;
    Player1.Gauge = 2000;
    EXPECT_EQ(Run(ComAI5A, 130, 500, 7), 81);  // 7 % 6 = 1
    EXPECT_EQ(Player1.Spnum, 12);
    EXPECT_EQ(Player1.GuardCancel, 1);
    EXPECT_EQ(Player1.Gauge, 2000);
    Player1.Action = 81;
    Player1.FrameCounter = 1;
    Run(ComAI5A, 130, 500, 0);
    EXPECT_EQ(Player1.Gauge, 1000);
}

// ---------------------------------------------------------------------------- 8A

TEST_F(ComLateMembersTest, EightABandsExhaustionAndDispatchByForm) {
    Table(ComAI8A, 125, {{745, 4, 2}, {744, 4, 61}}, "8A");
    // Exhausted (the opponent busy, so no retreat): G0 stands instead of G1.
    Player1.Stamina = -1;
    Player2.FrameCounter = 1;
    EXPECT_EQ(Run(ComAI8A, 125, 800, 0), 0);
    Player1.Stamina = 0;
    EXPECT_EQ(Run(ComAI8A, 125, 800, 0), 2);
    EXPECT_EQ(ComMemberFor("8A", 0), ComAI8A);
    EXPECT_EQ(ComMemberFor("8A", 1), ComAI8AForm1);
    EXPECT_EQ(ComMemberFor("8A", 2), ComAI8A);
}

TEST_F(ComLateMembersTest, EightAThrowTestNeedsFormZero) {
    Player1.Variant = 11;
    Player1.Gauge = 1000;
    EXPECT_EQ(Run(ComAI8A, 125, 300, 0), 18);  // G4 %3 0 -> the special throw
    Player1.Form = 2;
    EXPECT_EQ(Run(ComAI8A, 125, 300, 0), 2);   // no throw: G3's walk stands
}

// The burst while the extra content is locked ends the call: every own field stays as it was
// (the working copies, stored back unchanged, included).
TEST_F(ComLateMembersTest, EightABurstLockedLeavesEverythingAndUnlockedChangesForm) {
    for (int form = 0; form <= 1; ++form) {
        SetUp();
        Player1.Form = form;
        Player2.DownFrameCounter = 5;
        Player1.LastHitAttack = form == 0 ? 16 : 77;
        Player1.Gauge = 2000;
        Player1.Stick = 7;
        Player1.Button = 9;
        Player1.SpecialPower = 4;
        Player1.FrameCounter = 3;
        Mid(1, 200, 125);
        Player1.RequestedAction = 5;
        ComMemberFor("8A", form)(1, 1);
        EXPECT_EQ(Player1.RequestedAction, 5) << form;
        EXPECT_EQ(Player1.Stick, 7) << form;
        EXPECT_EQ(Player1.Button, 9) << form;
        EXPECT_EQ(Player1.SpecialPower, 4) << form;
        EXPECT_EQ(Player1.FrameCounter, 3) << form;
        EXPECT_EQ(Player1.Gauge, 2000) << form;
        EXPECT_EQ(Player1.Form, form) << form;
    }
    // Unlocked: form 0 pays two units and becomes form 1 with walk speed 14; form 1 returns for
    // nothing with walk speed 12.
    SetUp();
    UnlockBits = 1;
    Player2.DownFrameCounter = 5;
    Player1.LastHitAttack = 16;
    Player1.Gauge = 2000;
    EXPECT_EQ(Run(ComAI8A, 125, 200, 1), 25);
    EXPECT_EQ(Player1.Form, 1);
    EXPECT_EQ(Player1.WalkSpeed, 14);
    EXPECT_EQ(Player1.Gauge, 0);
    Player1.LastHitAttack = 77;
    EXPECT_EQ(Run(ComAI8AForm1, 125, 200, 1), 25);
    EXPECT_EQ(Player1.Form, 0);
    EXPECT_EQ(Player1.WalkSpeed, 12);
    EXPECT_EQ(Player1.Gauge, 0);
}

TEST_F(ComLateMembersTest, EightAFormOneAnswersWithACommandAndKeepsItsStick) {
    Player1.Form = 1;
    Player2.HitFrameCounter = 5;
    Player1.LastHitAttack = 55;
    Player1.Action = 55;
    Player1.FrameCounter = 3;
    Player1.Gauge = 1000;
    Player1.ButtonConfig[3] = 88;
    Run(ComAI8AForm1, 125, 200, 0);
    EXPECT_EQ(Player1.Stick, 19);
    EXPECT_EQ(Player1.Button, 88);
    // The frame's frame-2 stop goes through the stick copy too.
    SetUp();
    Player1.Form = 1;
    Player1.Stick = 2;
    Player2.FrameCounter = 2;
    Run(ComAI8AForm1, 125, 200, 1);
    EXPECT_EQ(Player1.Stick, 0);
}

// ---------------------------------------------------------------------------- 6A

TEST_F(ComLateMembersTest, SixAStunsOnSideBlowsAndAnswersOnlyNear) {
    Player2.SideBlowCounter = -3;  // a side blow the other way still counts
    Player1.LastHitAttack = 51;
    EXPECT_EQ(Run(ComAI6A, 120, 500, 0), 8);
    SetUp();
    Player2.SwingFrameCounter = 2;
    Player1.LastHitAttack = 51;
    EXPECT_EQ(Run(ComAI6A, 120, 500, 0), 8);
    SetUp();
    // Odd ComRandom: within 288 px only the third-frame answer, at 288 px the neutral block.
    EXPECT_EQ(Run(ComAI6A, 120, 287, 1), 5);
    EXPECT_EQ(Run(ComAI6A, 120, 288, 1), 13);  // G2 %3 1 -> specialA in form 0
    Player1.Form = 2;
    EXPECT_EQ(Run(ComAI6A, 120, 288, 1), 36);  // no specialA in form 2: G1's jump stands
}

TEST_F(ComLateMembersTest, SixACallsItsOptionBackInFormsOneAndThree) {
    for (int form : {1, 3}) {
        SetUp();
        Player1.Form = form;
        Mid(1, 150, 120);
        Player1.Opt1Pos[0] = Player1.PosX + 150;
        Player1.Opt1Pos[1] = Player1.PosY.load();
        Player1.RequestedAction = 5;
        ComAI6A(1, 0);
        EXPECT_EQ(Player1.RequestedAction, 70) << form;
    }
}

// ---------------------------------------------------------------------------- 17A

TEST_F(ComLateMembersTest, SeventeenARescaledBandsAndFinisher) {
    // At Scale 100 the rescaled distance is twice ComDist: G9 (260 px) reaches 183 px.
    Table(ComAI17A, 100, {{183, 0, 7}, {184, 0, 8}}, "17A");
    Player1.Gauge = 1000;
    EXPECT_EQ(Run(ComAI17A, 100, 220, 2), 16);  // G6 %5 2 with a unit: finisher, locked
    UnlockBits = 1;
    EXPECT_EQ(Run(ComAI17A, 100, 220, 2), 81);
    EXPECT_LE(Player1.Spnum, 8);
    // A swing in either direction is a stun.
    SetUp();
    Player2.SwingFrameCounter = -1;
    Player1.LastHitAttack = 51;
    EXPECT_EQ(Run(ComAI17A, 100, 500, 0), 7);
}

// ---------------------------------------------------------------------------- 18A

TEST_F(ComLateMembersTest, EighteenABandsAndAttackAnswers) {
    Table(ComAI18A, 115, {{1001, 2, 2}, {1000, 2, 62}}, "18A");
    // The opponent's csk close by: the grounded 18A jumps in toward it (an odd ComRandom, so the
    // close specialJ of the end rules stays out).
    Player2.FrameCounter = 1;
    Player2.Action = 29;
    EXPECT_EQ(Run(ComAI18A, 115, 200, 1), 80);
    EXPECT_EQ(Run(ComAI18A, 115, 200, 0), 73);  // ComRandom % 4 = 0: the close specialJ
    // Its specialD of kind 1: the stick moves away (stored through the stick copy).
    Player2.Action = 16;
    Player2.AttackKind = 1;
    Player1.Stick = 0;
    EXPECT_EQ(Run(ComAI18A, 115, 200, 1), 5);
    EXPECT_EQ(Player1.Stick, 1);
    Player2.AttackKind = 3;
    EXPECT_EQ(Run(ComAI18A, 115, 200, 1), 35);
}

// ---------------------------------------------------------------------------- 19A

TEST_F(ComLateMembersTest, NineteenABandsCancelsAndCloseAnswer) {
    Table(ComAI19A, 100, {{495, 4, 62}, {494, 4, 36}, {91, 0, 7}, {90, 0, 17}}, "19A");
    // An mp that connected is cancelled at frame 6 into specialH within 200 px.
    Player2.HitFrameCounter = 5;
    Player1.LastHitAttack = 8;
    Player1.Action = 8;
    Player1.FrameCounter = 6;
    Run(ComAI19A, 100, 150, 0);
    EXPECT_EQ(Player1.Action, 71);
    // The close answer to the opponent's sp within StageScale x 10000 / zoom.
    SetUp();
    Player2.FrameCounter = 3;
    Player2.Action = 7;
    EXPECT_EQ(Run(ComAI19A, 100, 100, 0), 26);
    EXPECT_EQ(Run(ComAI19A, 100, 101, 0), 7);
}

// ---------------------------------------------------------------------------- 20A

TEST_F(ComLateMembersTest, TwentyANeutralEntryAndTurnsTheOpponent) {
    Table(ComAI20A, 100, {{300, 1, 61}, {299, 1, 5}}, "20A");
    // Special 81 number 7 changes into number 8 against an airborne opponent and turns it.
    Player2.HitFrameCounter = 5;
    Player2.PosY = 400;
    Player2.Facing = -1;
    Player1.Facing = -1;
    Player1.LastHitAttack = 81;
    Player1.Action = 81;
    Player1.Spnum = 7;
    Player1.FrameCounter = 4;
    Run(ComAI20A, 100, 200, 1);
    EXPECT_EQ(Player1.Spnum, 8);
    EXPECT_EQ(Player2.Facing, 1);
    // A specialA that connected is cancelled into specialF, restarting at frame 1.
    SetUp();
    Player2.HitFrameCounter = 5;
    Player1.LastHitAttack = 13;
    Player1.Action = 13;
    Player1.FrameCounter = 4;
    Run(ComAI20A, 100, 200, 0);
    EXPECT_EQ(Player1.Action, 56);
    EXPECT_EQ(Player1.PrevAction, 56);
    EXPECT_EQ(Player1.FrameCounter, 1);
}

}  // namespace
