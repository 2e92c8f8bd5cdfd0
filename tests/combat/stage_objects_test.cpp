// Stage objects against fighters: hit points and states, the object's own attack, solid bodies.
#include "CombatFixture.h"

#include <cmath>

#include "combat/RoundHits.h"
#include "combat/StageObjectHits.h"
#include "state/EnemySlots.h"
#include "state/RoundState.h"
#include "state/SceneState.h"
#include "state/StageObjects.h"

using namespace combat_test;

namespace {

// Object slot 1 of room 1 (object number 101) in stage folder "S": a 100 x 100 crate whose
// middle is at (300, 300), moving by 0 per tick (motion 3), at scale 1.
class StageObjectTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        ResetStageObjects();
        ZoomDenominator = 100;
        StageScale = 100;
        PushStep = 5;
        std::snprintf(StageFolder, sizeof StageFolder, "S");
        CacheBytes("S0\\stage\\101W_101W_001.txt", "-1 0 0 0       \r\n0 100 0 100    \r\n");
        CacheBytes("S0\\stage\\101W_pt_001.txt", "0 0 0 0 100 100 1.0 0 0 3\r\n");
        StageObject& o = StageObjectTable[1];
        o.Kind = 2;
        o.Frame = 1;
        o.Anchor.X = 300;
        o.Anchor.Y = 300;
        o.HitPoints = 100;
        o.MaxHitPoints = 100;
        SetUpPlainFighters();
        Player1.Skills = 0;
        Player2.Skills = 0;
        // Player 1 punches the crate's left side; player 2 stands far away.
        Player1.PosX = 240;
        Player1.PosY = 300;
        Player1.GroundY = 300;
        Player1.OnGround = 1;
        Player1.Facing = -1;
        Player1.Action = 7;
        Player1.FrameCounter = 2;
        SetName(Player1, "sp");
        Player1.FrameNo = 2;
        CacheBytes("3A0\\sp_sp_002.txt", "16 30 0 22     \r\n10 62 20 44    \r\n");
        Player2.PosX = 900;
        Player2.PosY = 300;
        Player2.GroundY = 300;
        Player2.Action = 0;
        SetName(Player2, "stand");
    }
};

TEST_F(StageObjectTest, HitPointsFallToDamagedThenBroken) {
    CacheBytes("3A0\\sp_attack.txt", "4 0 1 60 1 0 0 0 5\r\n");
    CheckStageObjectHit(nullptr, 1, 1);
    const StageObject& o = StageObjectTable[1];
    EXPECT_EQ(o.HitPoints, 40);
    EXPECT_EQ(o.Kind, 5);  // D: below half
    EXPECT_LT(o.MaxHitPoints, 0);  // hit flash
    EXPECT_EQ(Player1.Score, 30);
    EXPECT_EQ(o.StruckByP1, 1);
    // Struck once per attack: the same punch does nothing more.
    CheckStageObjectHit(nullptr, 1, 1);
    EXPECT_EQ(o.HitPoints, 40);
    // The next attack for 50 breaks it: 25 + 1000 score.
    CacheBytes("3A0\\sp_attack.txt", "4 0 1 50 1 0 0 0 5\r\n");
    Player1.FrameCounter = 0;
    CheckStageObjectHit(nullptr, 1, 1);
    EXPECT_EQ(o.HitPoints, -10);
    EXPECT_EQ(o.Kind, 7);  // B
    EXPECT_EQ(Player1.Score, 30 + 25 + 1000);
}

TEST_F(StageObjectTest, ObjectAttackTakesPercentOfMaxLife) {
    // The crate's attack box covers its left half; player 1 stands in it.
    CacheBytes("S0\\stage\\101W_101W_001.txt", "0 100 0 50     \r\n0 100 0 100    \r\n");
    CacheBytes("S0\\stage\\101W_attack.txt", "4 0 0 10\r\n");
    Player1.Action = 0;
    SetName(Player1, "stand");
    Player1.PosX = 260;
    Player1.FrameNo = 1;  // the check reads the current frame's file without a fallback
    CacheBytes("3A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 20 44    \r\n");
    Player2.Level = 1;
    CheckStageObjectHit(nullptr, 1, 1);
    // 10 % of 1000 = 100 raw damage, then player 2's damage formula: 3 + 100 + 2 - 4 = 101.
    EXPECT_EQ(Player1.Life, 1000 - 101);
    EXPECT_EQ(Player1.Action, 5);
    EXPECT_EQ(StageObjectTable[1].Kind, 3);  // H
}

TEST_F(StageObjectTest, FallingOntoTheMiddleLandsOnTop) {
    CacheBytes("3A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 20 44    \r\n");
    Player1.Action = 34;
    SetName(Player1, "stand");
    Player1.FrameNo = 1;
    Player1.PosX = 300;
    Player1.PosY = 240;
    Player1.GroundY = 500;
    Player1.OnGround = 0;
    CheckStageObjectHit(nullptr, 1, 1);
    // On the top (250), less the box's bottom above the picture's foot: 250 - (62 - 37).
    EXPECT_EQ(Player1.PosY, 225);
    EXPECT_EQ(StageObjectTable[1].ContactP1, -51);
    EXPECT_EQ(StageContactCodes[0][1], -51);
    EXPECT_EQ(StageObjectTable[1].ContactP2, -51);  // the human side's contact is copied
    // Near an end: contact -1.
    Player1.PosX = 255;
    Player1.PosY = 240;
    CheckStageObjectHit(nullptr, 1, 1);
    EXPECT_EQ(StageObjectTable[1].ContactP1, -1);
}

// Damaged object files with boxes and frame lines at the int range's edges: the object is placed
// at the range's edge and checked against the fighters and an enemy without overflowing (found
// by the stage-object fuzz target).
TEST_F(StageObjectTest, ObjectFilesAtTheRangeEdgesStayInRange) {
    CacheBytes("S0\\stage\\101W_101W_001.txt", "-2147483648 2147483647 -2147483648 2147483647\r\n"
                                               "-2147483648 2147483647 -2147483648 2147483647\r\n");
    for (const char* line : {"2147483647 2147483647 -2147483648 -2147483648 2147483647 2147483647 1000.0 0 0 0\r\n",
                             "2147483647 -2147483648 0 0 2147483647 2147483647 1000.0 0 0 3\r\n"}) {
        CacheBytes("S0\\stage\\101W_pt_001.txt", line);
        EnemySlot& e = EnemySlots[0];
        e.Kind = 1;
        e.Frame = 1;
        e.Pos.X = 300;
        e.Pos.Y = 100;
        e.Scale = 100;
        CacheBytes("1A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 20 44    \r\n");
        CheckStageObjectHit(nullptr, 1, 1);
        LandEnemyOnStageObject(1, 0, 1.0f);
        const StageObject& o = StageObjectTable[1];
        EXPECT_TRUE(std::isfinite(o.ScreenPos.X)) << line;
        EXPECT_TRUE(std::isfinite(o.ScreenPos.Y)) << line;
    }
    EXPECT_GT(StageObjectTable[1].Anchor.X, 1000000);
}

// A fighter already at the left edge of the int range (sent there by damaged files) inside a
// solid object's huge box is pushed out no further than the edge (found by the stage-object fuzz
// target: the push overflowed).
TEST_F(StageObjectTest, PushOutOfAHugeObjectStopsAtTheRangeEdge) {
    CacheBytes("S0\\stage\\101W_101W_001.txt", "-1 0 0 0       \r\n"
                                               "-2147483648 2147483647 -2147483648 2147483647\r\n");
    // A body box 2000 wide: half of it is the push.
    CacheBytes("3A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 -1000 1000\r\n");
    StageObjectTable[1].Anchor.X = -1000;
    Player1.Action = 0;
    SetName(Player1, "stand");
    Player1.FrameNo = 1;
    Player1.PosX = INT32_MIN + 10;
    Player1.PosY = 300;
    CheckStageObjectHit(nullptr, 1, 1);
    EXPECT_EQ(Player1.PosX, INT32_MIN);
}

TEST(DamageEnemyTest, CurrentLifeRunsOutAtZero) {
    ResetEnemySlots();
    EnemySlots[0].Kind = 21;
    EnemySlots[0].Life = 10000850;
    DamageEnemy(0, 849);
    EXPECT_EQ(EnemySlots[0].Life, 10000001);
    EnemySlots[0].Life = 10000850;
    DamageEnemy(0, 900);
    EXPECT_EQ(EnemySlots[0].Life, 10000000);
    EXPECT_EQ(EnemySlots[0].Action, 33);
    ResetEnemySlots();
}

// A negative damage from a damaged attack file leaves the life as it is (found by the hits fuzz
// target: the least int overflowed the subtraction).
TEST(DamageEnemyTest, NegativeDamageLeavesTheLife) {
    ResetEnemySlots();
    EnemySlots[0].Kind = 21;
    for (int32_t damage : {-1, -5000, INT32_MIN}) {
        EnemySlots[0].Life = 3 * 10000 + 500;
        EnemySlots[0].Action = 0;
        DamageEnemy(0, damage);
        EXPECT_EQ(EnemySlots[0].Life, 3 * 10000 + 500) << damage;
        EXPECT_EQ(EnemySlots[0].Action, 0) << damage;
    }
    ResetEnemySlots();
}

}  // namespace
