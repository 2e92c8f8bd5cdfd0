// Afterimages and companions against fighters, companions against each other, enemy holds.
#include "CombatFixture.h"

#include "combat/Contacts.h"

using namespace combat_test;

namespace {

// Fixture for the companion tests: on top of the base setup it fixes zoom and stage scale at 100
// and the push step at 5, and gives the players the ids "3A" and "2A", matching the "3A0" and
// "2A0" folders their files are cached under.
class CompanionTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        ZoomDenominator = 100;
        StageScale = 100;
        PushStep = 5;
        SetId(Player1, "3A", 3);
        SetId(Player2, "2A", 2);
    }
};

TEST_F(CompanionTest, SlotBoxTurnsWithTheAngle) {
    Player1.Scale = 100;
    Player1.Opt1SizePercent = 100;
    Player1.Opt1Facing = 1;
    Player1.Opt1Pos[0] = 300;
    Player1.Opt1Pos[1] = 200;
    Player1.Opt1Attach[0] = 80;
    Player1.Opt1Attach[1] = 60;
    const HitBoxSet set = {{10, 30, 20, 50}};
    // The checks below expect 90, 450 and -270, which differ by whole turns of 360, to place the
    // box alike.
    Player1.Opt1Angle = 90;
    ScreenBox b = PlaceOptionSlotBox(1, 1, set);
    EXPECT_EQ(b.Top, 200 - 20);
    EXPECT_EQ(b.Bottom, 200 + 10);
    EXPECT_EQ(b.X1, 300);
    EXPECT_EQ(b.X2, 320);
    Player1.Opt1Angle = 450;  // taken from the other side, turned like 90
    EXPECT_EQ(PlaceOptionSlotBox(1, 1, set).X2, 320);
    Player1.Opt1Angle = -270;
    EXPECT_EQ(PlaceOptionSlotBox(1, 1, set).Top, 180);
    // 180 is placed unrotated, with the half-height offset outside the copy range.
    Player1.Opt1Angle = 180;
    b = PlaceOptionSlotBox(1, 1, set);
    EXPECT_EQ(b.Top, 200 - 30 + 10);
    EXPECT_EQ(b.X1, 300 - 40 + 20);
    // Player 1's slot 1 copies its fighter from OptionCounter 100: quarter height.
    Player1.OptionCounter = 150;
    EXPECT_EQ(PlaceOptionSlotBox(1, 1, set).Top, 200 - 15 + 10);
    // Player 2's slot 1 with the same counter 150 keeps the half-height offset, Top 180, because
    // its copy range starts at 200.
    Player2.Scale = 100;
    Player2.Opt1SizePercent = 100;
    Player2.Opt1Pos[1] = 200;
    Player2.Opt1Attach[1] = 60;
    Player2.OptionCounter = 150;  // player 2's slot 1 needs 200 to 399
    EXPECT_EQ(PlaceOptionSlotBox(2, 1, set).Top, 200 - 30 + 10);
}

// Two companions, player 1's slot 1 and player 2's slot 1, each with an attack file.
class ClashTest : public CompanionTest {
protected:
    void SetUp() override {
        CompanionTest::SetUp();
        Slot(Player1, "optionAWAIT", 100, 100);
        Slot(Player2, "optionBWAIT", 160, 180);
    }
    // Puts slot 1 of f in phase 2, facing right at (x, y); the name picks the "<name>_attack.txt"
    // file that the clash reads.
    static void Slot(FighterState& f, const char* name, int x, int y) {
        f.Opt1Phase = 2;
        std::snprintf(f.Opt1Name, sizeof f.Opt1Name, "%s", name);
        f.Opt1Pos[0] = x;
        f.Opt1Pos[1] = y;
        f.Opt1Facing = 1;
    }
    // Caches one CRLF-ended line of eight numbers at path: strength, kind, damage and removal code
    // go in the first, second, fourth and last places, and the rest are zeros.
    static void AttackFile(const char* path, int strength, int kind, int damage, int code) {
        char text[80];
        std::snprintf(text, sizeof text, "%d %d 0 %d 0 0 0 %d\r\n", strength, kind, damage, code);
        CacheBytes(path, text);
    }
};

TEST_F(ClashTest, LowerDamageLosesWithinOneHundredPixels) {
    AttackFile("3A0\\optionAWAIT_attack.txt", 4, 0, 10, 15);
    AttackFile("2A0\\optionBWAIT_attack.txt", 6, 0, 20, 0);
    CheckOptionSlotClash();  // 60 and 80 apart: exactly 100
    EXPECT_EQ(Player1.Opt1Phase, 2);  // removal code 15 stays
    // Player 1 deals 10 against 20 and loses, so its slot is pushed 6 x 5 = 30 to the right, the
    // winner's strength times PushStep; player 2 scores 200.
    EXPECT_EQ(Player1.Opt1Pos[0], 100 + 6 * 5);
    EXPECT_EQ(Player2.Score, 200);
    // The same loss with removal code 20 ends the losing slot in phase 4.
    AttackFile("3A0\\optionAWAIT_attack.txt", 4, 0, 10, 20);
    Player1.Opt1Pos[0] = 100;
    CheckOptionSlotClash();
    EXPECT_EQ(Player1.Opt1Phase, 4);
    // 61 apart: no meeting.
    Player1.Opt1Phase = 2;
    // From (99,100) to (160,180): dx 61 and dy 80 put the slots just over 100 apart.
    Player1.Opt1Pos[0] = 99;
    CheckOptionSlotClash();
    EXPECT_EQ(Player1.Opt1Phase, 2);
    // Equal damage: both vanish, nobody scores.
    AttackFile("3A0\\optionAWAIT_attack.txt", 4, 0, 20, 20);
    Player1.Opt1Pos[0] = 100;
    Player2.Score = 0;
    CheckOptionSlotClash();
    EXPECT_EQ(Player1.Opt1Phase, 4);
    EXPECT_EQ(Player2.Opt1Phase, 4);
    EXPECT_EQ(Player2.Score, 0);
}

TEST_F(ClashTest, ReflectionCapturesIntoTheOtherSlot) {
    // Kind 9 on player 1's attack reflects. Both slot 1s end, and player 1's slot 2 takes player
    // 2's companion with its letter and phase length, facing -1 and frame counter 1. Its angle of
    // 90 is expected as 450.
    AttackFile("3A0\\optionAWAIT_attack.txt", 4, 9, 10, 0);
    AttackFile("2A0\\optionBWAIT_attack.txt", 6, 0, 20, 0);
    Player2.Opt1Angle = 90;
    Player2.Opt1Letter = 66;
    Player2.Opt1PhaseLength = 7;
    CheckOptionSlotClash();
    EXPECT_EQ(Player1.Opt1Phase, 4);
    EXPECT_EQ(Player2.Opt1Phase, 4);
    EXPECT_EQ(Player1.Opt2Phase, 2);
    EXPECT_EQ(Player1.Opt2Angle, 450);
    EXPECT_EQ(Player1.Opt2Letter, 66);
    EXPECT_EQ(Player1.Opt2Facing, -1);
    EXPECT_EQ(Player1.Opt2FrameCounter, 1);
    EXPECT_EQ(Player1.Opt2PhaseLength, 7);
    // A reflecting slot meeting an object that already strikes: nothing at all.
    CompanionTest::SetUp();
    Slot(Player1, "optionAWAIT", 100, 100);
    Slot(Player2, "optionBWAIT", 100, 100);
    AttackFile("3A0\\optionAWAIT_attack.txt", 4, 9, 10, 0);
    AttackFile("2A0\\optionBWAIT_attack.txt", 6, 0, 20, 0);
    Player2.Opt1Phase = 3;
    CheckOptionSlotClash();
    EXPECT_EQ(Player1.Opt1Phase, 2);
    EXPECT_EQ(Player2.Opt1Phase, 3);
}

// Player 1 at 100 is 330 short of player 2 at 430, so any hit must come from the trail: position 4
// at (400,400), with stem and attack values from entry 3.
TEST_F(CompanionTest, AfterimageStrikesFromTheTrail) {
    for (FighterState* f : {&Player1, &Player2}) {
        f->ImageInfo.Width = 64;
        f->ImageInfo.Height = 128;
        f->Scale = 100;
        f->PosY = 400;
        f->GroundY = 400;
        f->Life = 1000;
        f->MaxLife = 1000;
        f->FrameCounter = 5;
    }
    Player1.Facing = -1;
    Player2.Facing = 1;
    Player1.PosX = 100;  // far away: only the afterimage reaches
    Player2.PosX = 430;
    Player1.EffectKind = 4;  // three frames back
    Player1.Action = 7;
    SetName(Player1, "sp");
    SetName(Player2, "stand");
    Player1.Trail.TrailPos[4] = {400, 400};
    std::snprintf(Player1.Trail.TrailStem[3], sizeof Player1.Trail.TrailStem[3], "3A0\\old_old_002");
    Player1.Trail.TrailAttack[3][0] = 4;
    Player1.Trail.TrailAttack[3][1] = 0;
    Player1.Trail.TrailAttack[3][2] = 0;
    Player1.Trail.TrailAttack[3][3] = 20;
    // Spaces pad each line so the byte count covers two boxes. The defender's box 0 has Top -1, so
    // it has no attack box, and box 1 is the body to strike.
    CacheBytes("3A0\\old_old_002.txt", "16 30 0 22     \r\n10 62 20 44    \r\n");
    CacheBytes("2A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 20 44    \r\n");
    FCheckEffectSlotHit(nullptr);
    EXPECT_EQ(Player1.AfterimageConnected, 1);
    EXPECT_EQ(Player1.Strength, 4);
    EXPECT_LT(Player2.Life, 1000);
    // Action 5 is the reaction the struck defender is expected to take.
    EXPECT_EQ(Player2.Action, 5);
    const int32_t life = Player2.Life;
    FCheckEffectSlotHit(nullptr);  // connected: no second contact
    EXPECT_EQ(Player2.Life, life);
}

TEST_F(CompanionTest, EnemyHoldsAndIsHeld) {
    HumanSide = 1;
    // Kind 21 reads its files from "21A0". Life holds 100 in the ten-thousands and 30 below, and
    // only the lower part is expected to drop.
    EnemySlot& e = EnemySlots[0];
    e.Kind = 21;
    e.Pos.X = 500;
    e.Pos.Y = 400;
    e.Facing = 1;
    e.Scale = 100;
    e.ImageInfo.Width = 64;
    e.ImageInfo.Height = 128;
    e.Life = 100 * 10000 + 30;
    std::snprintf(e.ActionName, sizeof e.ActionName, "swinged");
    e.Frame = 1;
    Player1.ImageInfo.Width = 64;
    Player1.ImageInfo.Height = 128;
    Player1.Scale = 100;
    Player1.Facing = -1;
    // Player 1 stands 249 pixels left of the enemy, in action 17 on frame 2 of "throw". So
    // "throw_Smag0_002.txt" supplies the grip 40 40 and the 50 used in the damage.
    Player1.PosX = 500 - 249;
    Player1.PosY = 400;
    Player1.Action = 17;
    SetName(Player1, "throw");
    Player1.FrameNo = 2;
    Player1.Level = 1;
    Player1.Attack = 1;
    Player2.Level = 1;
    Player2.Defence = 1;
    CacheBytes("3A0\\throw_Smag0_002.txt", "40 40 0 0 50\r\n");
    CacheBytes("21A0\\swinged_Nmag0_001.txt", "32 32\r\n");
    FAttachEnemy(0);
    // Placed on the grip: x = PosX + (-1 x (40 - 32)) + (1 x 0); y = 400 + 8.
    EXPECT_EQ(e.Pos.X, 251 - 8);
    EXPECT_EQ(e.Pos.Y, 408);
    // 3 + 50 + 5 - 7 = 51 takes the last 30 points: current life 0, defeat action 33.
    EXPECT_EQ(e.Life, 1000000);
    EXPECT_EQ(e.Action, 33);
    EXPECT_EQ(e.HeldByFighter, 1);
    // 250 pixels away: nothing happens.
    e.Pos.X = 250 + 251;
    e.Pos.Y = 400;
    e.HeldByFighter = 0;
    FAttachEnemy(0);
    EXPECT_EQ(e.Pos.X, 501);
    EXPECT_EQ(e.HeldByFighter, 0);
}

}  // namespace
