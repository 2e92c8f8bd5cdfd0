// Hits in the territory round: fighters against enemy slots, enemy attacks on the fighter and
// the line being cut, afterimages and companions on enemies, hit effects with enemies.
#include "CombatFixture.h"

#include "combat/RoundHits.h"
#include "shell/Screen.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "territory/Territory.h"

using namespace combat_test;

namespace {

class RoundHitsTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        ResetScreen();
        ResetTerritory();
        ResetRound();
        ZoomDenominator = 100;
        StageScale = 100;
        PushStep = 5;
        HumanSide = 1;
        // The field and a line being cut from (100, 400) to the cursor at (300, 400).
        FieldLeft = 0;
        FieldTop = 0;
        FieldRight = 1000;
        FieldBottom = 700;
        AddPoint(MyPoint_head, 0, 0, 2);
        AddPoint(MyPoint_head, 1000, 0, 3);
        AddPoint(MyPoint_head, 1000, 700, 0);
        AddPoint(MyPoint_head, 0, 700, 1);
        AddPoint(MyPoint_head, 0, 0, 2);
        AddPoint(CutLine_head, 100, 400, 2);
        CursorX = 300;
        CursorY = 400;
        // Player 1 ("3A") is the human, standing far to the right; player 2 is out of play.
        SetId(Player1, "3A", 3);
        SetId(Player2, "2A", 2);
        Player1.ImageInfo.Width = 64;
        Player1.ImageInfo.Height = 128;
        Player1.Scale = 100;
        Player1.PosX = 800;
        Player1.PosY = 420;
        Player1.GroundY = 420;
        Player1.OnGround = 1;
        Player1.Facing = 1;
        Player1.MaxLife = 100;
        Player1.Life = 100;
        Player1.Level = 1;
        Player1.Attack = 1;
        Player1.Defence = 1;
        Player1.Skills = 0;
        Player1.Action = 0;
        Player1.FrameCounter = 3;
        SetName(Player1, "stand");
        Player2.Action = kActionNone;
        CacheBytes("3A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 20 44    \r\n");
        CacheBytes("3A0\\sp_sp_002.txt", "16 30 0 22     \r\n10 62 20 44    \r\n");
        CacheBytes("3A0\\sp_attack.txt", "4 0 1 30 1 0 0 0 5\r\n");
        // Enemy slot 0: a "21A" creature.
        EnemySlot& e = EnemySlots[0];
        e.Kind = 21;
        e.Pos.X = 200;
        e.Pos.Y = 420;
        e.GroundY = 420;
        e.Facing = -1;
        e.Scale = 100;
        e.ImageInfo.Width = 64;
        e.ImageInfo.Height = 128;
        e.Life = 100 * 10000 + 100;
        e.Frame = 2;
        SetEnemy(0, "stand");
        CacheBytes("21A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 20 44    \r\n");
        // Its punch reaches across the line (y 388 to 428, x 168 to 192 with facing +1).
        CacheBytes("21A0\\mp_mp_002.txt", "0 40 0 24      \r\n10 62 20 44    \r\n");
        CacheBytes("21A0\\mp_attack.txt", "4 0 1 12 0 0 0 0 5\r\n");
    }
    void TearDown() override {
        ResetTerritory();
        CombatTest::TearDown();
    }
    static void SetEnemy(int32_t action, const char* name) {
        EnemySlots[0].Action = action;
        std::snprintf(EnemySlots[0].ActionName, sizeof EnemySlots[0].ActionName, "%s", name);
    }
};

TEST_F(RoundHitsTest, EnemyAttackAcrossTheLineBreaksItAndNothingElse) {
    SetEnemy(8, "mp");
    EnemySlots[0].Facing = 1;
    FCheckEnemyAttack(0);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(CursorX, 100);
    EXPECT_EQ(CursorY, 400);
    EXPECT_EQ(Player1.Life, 100 - 20);
    EXPECT_EQ(Player1.Action, 0);
    EXPECT_EQ(Player2.AttackConnected, 0);
    EXPECT_EQ(EnemySlots[0].Life, 100 * 10000 + 100);
}

TEST_F(RoundHitsTest, ReelingEnemyAndAfterimageNeverBreakTheLine) {
    SetEnemy(5, "mp");  // reeling: the round does not test its attack
    EnemySlots[0].Facing = 1;
    UpdateCollisions();
    ASSERT_NE(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Life, 100);
    // Player 1's afterimage strikes the enemy standing on the line: the line stays.
    SetEnemy(0, "stand");
    EnemySlots[0].Pos.Y = 400 + 32 - 30;  // its body box spans the line
    Player1.EffectKind = 1;
    Player1.Action = 7;
    SetName(Player1, "sp");
    Player1.Trail.TrailPos[3] = {220, 434};  // placed with the half-height offset
    std::snprintf(Player1.Trail.TrailStem[2], sizeof Player1.Trail.TrailStem[2], "3A0\\sp_sp_002");
    Player1.Trail.TrailAttack[2][0] = 4;
    Player1.Trail.TrailAttack[2][3] = 30;
    CheckEffectSlotOnEnemy(0);
    EXPECT_NE(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Life, 100);
    EXPECT_LT(EnemySlots[0].Life % 10000, 100);
}

TEST_F(RoundHitsTest, HumanAttackDamagesAndKills) {
    Player1.PosX = 200 + 40;  // facing +1 (left): the punch reaches the enemy's body
    Player1.Action = 7;
    SetName(Player1, "sp");
    Player1.FrameNo = 2;
    FreePointList(CutLine_head);
    FCheckAttackOnEnemy(0);
    EXPECT_EQ(EnemySlots[0].Life, 100 * 10000 + 70);  // the attack's own damage, 30
    EXPECT_EQ(EnemySlots[0].Action, 6);
    EXPECT_EQ(EnemySlots[0].HitStun, 4);
    EXPECT_EQ(EnemySlots[0].HitLatch, 1);
    EXPECT_EQ(Player1.ComboDamage, 30);
    EXPECT_EQ(Player1.LastHitAttack, 7);
    EXPECT_EQ(Player1.Opt1Phase, 2);  // the spark companion
    EXPECT_EQ(Player1.Opt1Letter, 67);
    // Struck: no second contact until the next attack.
    FCheckAttackOnEnemy(0);
    EXPECT_EQ(EnemySlots[0].Life, 100 * 10000 + 70);
    // A new attack that takes the last points: current life 0, the maximum kept, defeat.
    Player1.FrameCounter = 0;
    EnemySlots[0].Life = 100 * 10000 + 20;
    SetEnemy(0, "stand");
    FCheckAttackOnEnemy(0);
    EXPECT_EQ(EnemySlots[0].Life, 100 * 10000);
    EXPECT_EQ(EnemySlots[0].Action, 33);
}

// A grab by a fighter standing at the int range's right edge (sent there by damaged files) puts
// the grabbed enemy at the edge, not past it (found by the hits fuzz target: it overflowed).
TEST_F(RoundHitsTest, GrabAtTheRangeEdgeKeepsTheEnemyInRange) {
    CacheBytes("3A0\\sp_sp_002.txt", "16 30 -100 100 \r\n10 62 -100 100\r\n");
    CacheBytes("3A0\\sp_attack.txt", "4 7 1 30 1 0 0 0 5\r\n");
    CacheBytes("21A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 -100 100\r\n");
    Player1.PosX = INT32_MAX;
    Player1.Facing = -1;
    Player1.Action = 7;
    SetName(Player1, "sp");
    Player1.FrameNo = 2;
    EnemySlots[0].Pos.X = INT32_MAX - 10;
    FreePointList(CutLine_head);
    FCheckAttackOnEnemy(0);
    EXPECT_EQ(Player1.ThrowPhase, 3);
    EXPECT_EQ(EnemySlots[0].Pos.X, INT32_MAX);
}

TEST_F(RoundHitsTest, EnemyBodyOnTheLineBreaksItWhileTheAttackIsLive) {
    Player1.PosX = 500;  // a live attack that does not reach
    Player1.Action = 7;
    SetName(Player1, "sp");
    Player1.FrameNo = 2;
    EnemySlots[0].Pos.Y = 400 + 32 - 30;  // body box 1 spans y 400 - 30 + 10 .. + 62
    FCheckAttackOnEnemy(0);
    EXPECT_EQ(CutLine_head, nullptr);
    EXPECT_EQ(Player1.Life, 80);
}

TEST_F(RoundHitsTest, EnemyHitsTheFighterHarderBySize) {
    FreePointList(CutLine_head);
    SetEnemy(8, "mp");
    EnemySlots[0].Facing = 1;
    EnemySlots[0].Pos.X = 800 + 30;
    Player1.MaxLife = 1000;
    Player1.Life = 1000;
    FCheckEnemyAttack(0);
    // Strength 4 + 100 / 90 = 5, damage 12 + 100 / 10 = 22.
    EXPECT_EQ(Player2.Strength, 5);
    EXPECT_EQ(Player2.Damage, 22);
    EXPECT_EQ(Player1.Life, 1000 - 22);
    EXPECT_EQ(Player1.Action, 6);
    EXPECT_EQ(Player1.StunLength, 5);
    EXPECT_EQ(Player2.AttackConnected, 1);
}

// A negative damage in an enemy's attack file (a damaged file) neither heals the fighter nor
// lifts it past its maximum: the hit lands and costs nothing.
TEST_F(RoundHitsTest, EnemyAttackWithNegativeDamageNeverHeals) {
    FreePointList(CutLine_head);
    CacheBytes("21A0\\mp_attack.txt", "4 0 1 -50 0 0 0 0 5\r\n");
    for (int32_t life : {1000, 900}) {
        SetEnemy(8, "mp");
        EnemySlots[0].Facing = 1;
        EnemySlots[0].Pos.X = 800 + 30;
        Player1.Action = 0;
        Player1.InAction = 0;
        Player1.MaxLife = 1000;
        Player1.Life = life;
        Player2.AttackConnected = 0;  // a fresh attack, not the one that already connected
        FCheckEnemyAttack(0);
        EXPECT_EQ(Player2.Damage, -50 + 100 / 10);
        EXPECT_EQ(Player1.Action, 6) << life;
        EXPECT_EQ(Player1.Life, life) << life;
    }
}

TEST_F(RoundHitsTest, CompanionTurnedAQuarterStrikesAnEnemy) {
    FreePointList(CutLine_head);
    // Player 1's companion at angle 90, facing +1, a 40 x 20 frame at (500, 300): its box
    // {2, 6, 10, 30} spans y 290..310 and x 504..508.
    Player1.Scale = 100;
    Player1.Opt1Phase = 2;
    std::snprintf(Player1.Opt1Name, sizeof Player1.Opt1Name, "optionAWAIT");
    Player1.Opt1FrameCounter = 1;
    Player1.Opt1Facing = 1;
    Player1.Opt1Angle = 90;
    Player1.Opt1Pos[0] = 500;
    Player1.Opt1Pos[1] = 300;
    Player1.Opt1Attach[0] = 40;
    Player1.Opt1Attach[1] = 20;
    CacheBytes("3A0\\optionAWAIT_optionAWAIT_001.txt", "2 6 10 30      \r\n");
    CacheBytes("3A0\\optionAWAIT_attack.txt", "4 0 0 12\r\n");
    EnemySlot& e = EnemySlots[0];
    e.Facing = 1;
    e.Pos.Y = 300;
    e.Pos.X = 520;  // its body starts at x 508: touching is no contact
    CheckOptionSlotOnEnemy(0, 1);
    EXPECT_EQ(e.Life, 100 * 10000 + 100);
    e.Pos.X = 519;
    CheckOptionSlotOnEnemy(0, 1);
    EXPECT_EQ(e.Life, 100 * 10000 + 88);
    EXPECT_EQ(Player1.ComboDamage, 12);
    EXPECT_EQ(Player1.Opt1Phase, 3);
}

TEST_F(RoundHitsTest, HitEffectsWithEnemies) {
    EnemySlot& e = EnemySlots[0];
    e.Speed = 3;
    Player1.SpecialPower = 9;
    CacheBytes("3A0\\sp_ept_002.txt", "3 5 0 0 0 1 8 9\r\n");
    FApplyHitEffectToEnemy("3A0\\sp_ept_002.txt", 0);
    EXPECT_EQ(e.Pos.X, 200 - 18);
    EXPECT_EQ(e.Pos.Y, 420 + 30);  // not held to its ground line
    EXPECT_EQ(e.Action, 6);
    EXPECT_EQ(Player1.SparkKind, 0);
    // Slot 0's scale is the round's uncaptured share: a shrink never changes it.
    EXPECT_EQ(e.Scale, 100);
    EXPECT_EQ(e.Speed, 1);
    // Another slot shrinks for good, and again.
    EnemySlot& e2 = EnemySlots[2];
    e2.Kind = 21;
    e2.Scale = 100;
    e2.Speed = 3;
    FApplyHitEffectToEnemy("3A0\\sp_ept_002.txt", 2);
    FApplyHitEffectToEnemy("3A0\\sp_ept_002.txt", 2);
    EXPECT_EQ(e2.Scale, 25);
    EXPECT_EQ(e2.Speed, -1);
    // An enemy's effect on the fighter: bonus 1 whatever, lag through the other player's timer.
    e.Facing = 1;
    Player1.PosX = 500;
    Player2.MaxLife = 300;
    CacheBytes("21A0\\mp_ept_002.txt", "3 0 0 0 0 0 7 0\r\n");
    FApplyEnemyHitEffect("21A0\\mp_ept_002.txt", 0);
    EXPECT_EQ(Player1.PosX, 500 - 12);
    EXPECT_EQ(Player2.SuperEffectTimer, 600);
    EXPECT_EQ(Player1.EffectKind, 8);
}

}  // namespace
