// Fighter against fighter: clash, block, guard, throws, grabs and hits, and the holds.
#include "CombatFixture.h"

#include "combat/Contacts.h"
#include "fighter/Animation.h"
#include "shell/Sound.h"

using namespace combat_test;

namespace {

// Two fighters face each other on the ground 30 pixels apart: player 1 ("3A") on the left faces
// right (mirrored), player 2 ("2A") on the right faces left. Frames are 64 x 128 textures at
// scale 100 and zoom 100; every action has a body box, "sp" (action 7) a punch box in front.
class BodyHitsTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        ZoomDenominator = 100;
        PushStep = 5;
        for (const char* folder : {"3A0", "2A0"}) {
            const std::string f = folder;
            for (const char* action : {"stand", "gard", "cgard", "ldamage", "cdamage", "mdamage", "grab", "low", "throw"})
                CacheBytes(f + "\\" + action + "_" + action + "_001.txt", "-1 0 0 0       \r\n10 62 20 44    \r\n");
            CacheBytes(f + "\\sp_sp_001.txt", "16 30 0 22     \r\n10 62 20 44    \r\n");
            CacheBytes(f + "\\sp_attack.txt", "4 0 1 20 1 0 0 0 5\r\n");
            CacheBytes(f + "\\low_low_001.txt", "16 30 0 22     \r\n10 62 20 44    \r\n");
            CacheBytes(f + "\\grab_grab_001.txt", "16 30 0 22     \r\n10 62 20 44    \r\n");
            CacheBytes(f + "\\throw_throw_001.txt", "16 30 0 22     \r\n10 62 20 44    \r\n");
        }
        for (FighterState* f : {&Player1, &Player2}) {
            f->ImageInfo.Width = 64;
            f->ImageInfo.Height = 128;
            f->Scale = 100;
            f->PosY = 400;
            f->GroundY = 400;
            f->OnGround = 1;
            f->FrameNo = 1;
            f->FrameCounter = 3;
            f->Life = 1000;
            f->MaxLife = 1000;
            f->Level = 1;
            f->Attack = 1;
            f->Defence = 1;
            f->Skills = 0;
        }
        SetId(Player1, "3A", 3);
        SetId(Player2, "2A", 2);
        Player1.PosX = 400;
        Player1.Facing = -1;
        Player2.PosX = 430;
        Player2.Facing = 1;
        Stand(Player1);
        Stand(Player2);
        SSENames[0][0] = SSENames[1][0] = 0;
    }
    static void Stand(FighterState& f) {
        f.Action = 0;
        SetName(f, "stand");
    }
    static void Punch(FighterState& f) {
        f.Action = 7;
        SetName(f, "sp");
    }
    // Player 1 attacks with an action whose attack file has this kind and reaction.
    void Attack(const char* name, int kind, int reaction) {
        char text[64];
        std::snprintf(text, sizeof text, "4 %d %d 20 1 0 0 0 5\r\n", kind, reaction);
        CacheBytes(std::string("3A0\\") + name + "_attack.txt", text);
        Player1.Action = 8;
        SetName(Player1, name);
    }
};

TEST_F(BodyHitsTest, SameActionAttacksClash) {
    Punch(Player1);
    Punch(Player2);
    CheckBodyHits(nullptr);
    EXPECT_EQ(Player1.PosX, 400 - 20);  // pushed back 5 x strength 4, away from player 2
    EXPECT_EQ(Player2.PosX, 430 + 20);
    EXPECT_EQ(Player1.HitStop, 2);
    EXPECT_EQ(Player2.HitStop, 2);
    EXPECT_EQ(Player1.Score, 200);
    EXPECT_EQ(Player2.Score, 200);
    EXPECT_EQ(Player1.Life, 1000);
    EXPECT_EQ(Player2.Life, 1000);
    EXPECT_EQ(Player1.AttackConnected, 1);
    EXPECT_EQ(Player2.AttackConnected, 1);
}

TEST_F(BodyHitsTest, HitDealsTheFormulaAndIsNotRepeated) {
    Punch(Player1);
    CheckBodyHits(nullptr);
    // 3 x 1 + 20 + (0 + 2) - (2 + 2) = 21.
    EXPECT_EQ(Player2.Life, 1000 - 21);
    EXPECT_EQ(Player2.Action, 6);  // reaction 1 facing each other
    EXPECT_EQ(Player2.StunLength, 4);
    EXPECT_EQ(Player2.InAction, 1);
    EXPECT_EQ(Player1.ComboCount, 1);
    EXPECT_EQ(Player1.ComboDamage, 21);
    EXPECT_EQ(Player1.LastHitAttack, 7);
    EXPECT_GT(Player1.Gauge, 0);
    EXPECT_GT(Player2.Gauge, 0);
    EXPECT_EQ(Player1.Score, (10 * 3 * 4) / 3);
    // Spark point: the middle of the struck box across, the middle of the attack box down.
    EXPECT_EQ(Player1.SparkPoint[0], 430);
    EXPECT_EQ(Player1.SparkPoint[1], 400 - 32 + 23);
    CheckBodyHits(nullptr);  // connected: not tested again this attack
    EXPECT_EQ(Player2.Life, 1000 - 21);
    // A new attack (frame counter back below 2) connects again.
    Player1.FrameCounter = 0;
    Player2.PrevAction = 6;
    CheckBodyHits(nullptr);
    EXPECT_EQ(Player2.Life, 1000 - 42);
    EXPECT_EQ(Player1.ComboCount, 2);
}

TEST_F(BodyHitsTest, GuardAndBlockOutcomes) {
    struct Case {
        const char* name;
        int kind;
        int32_t stick;
        bool air;
        int32_t expectAction;
        bool hit;
    };
    const Case cases[] = {
        {"mid against standing guard", 0, 2, false, 3, false},
        {"low against standing guard", 2, 2, false, 6, true},
        {"low against crouching guard", 2, 21, false, 22, false},
        {"kind 1 against crouching guard on the ground", 1, 21, false, 6, true},
        {"kind 1 against crouching guard in the air", 1, 21, true, 22, false},
        {"no guard without holding back", 0, 1, false, 6, true},
    };
    for (const Case& c : cases) {
        SetUp();
        Attack("low", c.kind, 1);
        Player2.Stick = c.stick;
        if (c.air) {
            Player2.PosY = 380;
            Player2.OnGround = 0;
            Player1.PosY = 380;
            Player1.OnGround = 0;
        }
        CheckBodyHits(nullptr);
        EXPECT_EQ(Player2.Action, c.expectAction) << c.name;
        EXPECT_EQ(Player2.Life < 1000, c.hit) << c.name;
        EXPECT_EQ(Player2.GuardHit, c.hit ? 0 : 1) << c.name;
    }
    // A block input with the block skill: neutral, neutral, then towards the attacker (left for
    // a defender facing left), in order within the last five entries, not necessarily adjacent.
    SetUp();
    Attack("low", 0, 1);
    Player2.Skills = 4;
    Player2.InputHistory[4] = 0;
    Player2.InputHistory[3] = 0;
    Player2.InputHistory[2] = 5;
    Player2.InputHistory[1] = 1;
    Player2.InputHistory[0] = 0;
    CheckBodyHits(nullptr);
    EXPECT_EQ(Player2.Action, 51);
    EXPECT_EQ(Player2.Life, 1000);
    EXPECT_EQ(Player2.Score, 80);
    EXPECT_EQ(Player1.HitStop, 4);
    EXPECT_EQ(Player2.LastHitAttack, 51);
    EXPECT_EQ(Player1.PosX, 400 - (5 * 1) / 4);
    // Without the skill bit the same tap is no block, and holding back still guards.
    SetUp();
    Attack("low", 0, 1);
    Player2.InputHistory[4] = 0;
    Player2.InputHistory[3] = 0;
    Player2.InputHistory[1] = 1;
    Player2.Stick = 2;
    CheckBodyHits(nullptr);
    EXPECT_EQ(Player2.Action, 3);
}

TEST_F(BodyHitsTest, ThrowsAndGrabs) {
    // A throw against a guarding defender is an ordinary hit without a throw phase.
    Attack("throw", 3, 3);
    Player2.GuardFrameCounter = 2;
    CheckBodyHits(nullptr);
    EXPECT_EQ(Player1.ThrowPhase, 0);
    EXPECT_EQ(Player2.Action, 57);
    EXPECT_LT(Player2.Life, 1000);
    // Without the guard running it throws.
    SetUp();
    Attack("throw", 3, 0);
    CheckBodyHits(nullptr);
    EXPECT_EQ(Player1.ThrowPhase, 3);
    EXPECT_EQ(Player2.Action, 5);
    // A grab on a defender in action 24 changes no action but still deals the hit.
    SetUp();
    Attack("grab", 7, 0);
    Player2.Action = 24;
    SetName(Player2, "ldamage");
    CheckBodyHits(nullptr);
    EXPECT_EQ(Player2.Action, 24);
    EXPECT_EQ(Player1.ThrowPhase, 0);
    EXPECT_LT(Player2.Life, 1000);
    EXPECT_GT(Player1.Score, 0);
    EXPECT_GT(Player1.Gauge, 0);
    // A grab on "3A" with a full meter pairs it in action 67 in form 0; "1A" is thrown instead.
    SetUp();
    std::swap(Player1.PosX, Player2.PosX);
    Player1.Facing = 1;
    Player2.Facing = -1;
    SetId(Player2, "2A", 2);
    SetId(Player1, "3A", 3);
    // Player 2 grabs player 1.
    CacheBytes("2A0\\grab_attack.txt", "4 7 0 20 1 0 0 0 5\r\n");
    Player2.Action = 8;
    SetName(Player2, "grab");
    Player1.Meter = 150;
    Player1.Form = 0;
    CheckBodyHits(nullptr);
    EXPECT_EQ(Player1.Action, 67);
    EXPECT_EQ(Player2.ThrowPhase, 3);
    EXPECT_EQ(Player1.PosX, Player2.PosX + 1);
}

TEST_F(BodyHitsTest, ComboMarkOncePerCombo) {
    Punch(Player1);
    Player2.MaxLife = 60;  // a third is 20: the first hit of 21 reaches it
    CheckBodyHits(nullptr);
    EXPECT_STREQ(SSENames[1], "common\\common\\ot\\picon.ot");
    EXPECT_STREQ(SSENames[0], "");
}

TEST_F(BodyHitsTest, HeldFighterMeetsTheHoldersGripPoint) {
    // Player 2 holds player 1: its grip (50, 40) meets player 1's (20, 30).
    Player2.PosX = 500;
    Player2.Action = 17;
    SetName(Player2, "throw");
    Player2.FrameNo = 3;
    Player1.Action = 57;
    SetName(Player1, "throwed");
    CacheBytes("2A0\\throw_Smag0_003.txt", "50 40 0 1 0\r\n");
    CacheBytes("3A0\\throwed_Nmag0_001.txt", "20 30\r\n");
    FAttachToHolder();
    // x: 500 + (1 x (50 - 32)) + (-1 x (32 - 20)) = 506; y: 400 + (40 - 32) + (32 - 30) = 410.
    EXPECT_EQ(Player1.PosX, 506);
    EXPECT_EQ(Player1.PosY, 410);
    EXPECT_EQ(Player1.Attached, 1);
    EXPECT_EQ(FrontOverride, 1);  // drawn behind the holder
    EXPECT_EQ(Player1.Life, 1000);  // the line deals no damage
    EXPECT_EQ(Player2.SparkPoint[0], 506);
    // The second grip pair wins the placement, and each pair deals its damage.
    CacheBytes("2A0\\throw_Smag1_003.txt", "40 40 0 0 10\r\n");
    CacheBytes("3A0\\throwed_Nmag1_001.txt", "32 32\r\n");
    FAttachToHolder();
    EXPECT_EQ(Player1.PosX, 500 + 8);
    EXPECT_EQ(Player1.PosY, 400 + 8);
    // 3 x 1 + 10 + (0 + 5) - (5 + 2) = 11.
    EXPECT_EQ(Player1.Life, 1000 - 11);
    EXPECT_EQ(FrontOverride, -1);
    // Without a holder line the held fighter stays where it is.
    Player2.FrameNo = 4;
    Player1.PosX = 300;
    FAttachToHolder();
    EXPECT_EQ(Player1.PosX, 300);
    EXPECT_EQ(Player1.Attached, 0);
}

}  // namespace
