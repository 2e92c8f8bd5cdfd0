// Places, box edges and attack values at the edges of the int range in the hit code: damaged
// files can carry a fighter, an enemy or a companion to the range's edge and give an attack the
// least or the greatest int. Each check measures, subtracts and negates in 64 bits and keeps its
// result at the range's edge, never wrapping (the sanitizer build stops on any overflow).
#include "CombatFixture.h"

#include <climits>

#include "combat/Contacts.h"
#include "combat/Gauge.h"
#include "combat/RoundHits.h"
#include "combat/StageObjectHits.h"
#include "state/SceneState.h"
#include "state/StageObjects.h"

using namespace combat_test;

namespace {

constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;

class EdgeValuesTest : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        ResetStageObjects();
        ZoomDenominator = 100;
        StageScale = 100;
        PushStep = 5;
        HumanSide = 1;
        SetUpPlainFighters();
    }
    void TearDown() override {
        ResetStageObjects();
        CombatTest::TearDown();
    }
    // Player `side`'s first companion in WAIT at (x, y), a 40 x 20 frame.
    static void Companion(FighterState& f, int32_t x, int32_t y) {
        f.Opt1Phase = 2;
        std::snprintf(f.Opt1Name, sizeof f.Opt1Name, "optionAWAIT");
        f.Opt1FrameCounter = 1;
        f.Opt1Facing = 1;
        f.Opt1Angle = 0;
        f.Opt1Pos[0] = x;
        f.Opt1Pos[1] = y;
        f.Opt1Attach[0] = 40;
        f.Opt1Attach[1] = 20;
    }
    // Enemy slot 0, a "21A" creature standing at (x, y).
    static void Enemy(int32_t x, int32_t y) {
        EnemySlot& e = EnemySlots[0];
        e.Kind = 21;
        e.Pos.X = x;
        e.Pos.Y = y;
        e.GroundY = y;
        e.Facing = -1;
        e.Scale = 100;
        e.ImageInfo.Width = 64;
        e.ImageInfo.Height = 128;
        e.Life = 3 * 10000 + 500;
        e.Frame = 1;
        e.Action = 0;
        std::snprintf(e.ActionName, sizeof e.ActionName, "stand");
        CacheBytes("21A0\\stand_stand_001.txt", "-1 0 0 0       \r\n10 62 20 44    \r\n");
    }
};

TEST_F(EdgeValuesTest, HitsAtTheIntRangeEdgesNeverWrap) {
    struct Case {
        const char* what;
        void (*run)();
        void (*check)();
    };
    const Case cases[] = {
        {"a companion striking an enemy with the least damage",
         [] {
             Companion(Player1, 500, 300);
             CacheBytes("3A0\\optionAWAIT_optionAWAIT_001.txt", "0 20 0 40      \r\n");
             CacheBytes("3A0\\optionAWAIT_attack.txt", "4 0 0 -2147483648\r\n");
             Enemy(510, 330);
             CheckOptionSlotOnEnemy(0, 1);
         },
         [] {
             EXPECT_EQ(Player1.Opt1Phase, 3);                    // it struck
             EXPECT_EQ(EnemySlots[0].Life, 3 * 10000 + 500);     // neither healed nor wrapped
             EXPECT_EQ(EnemySlots[0].Action, 5);
         }},
        {"the two players' companions at opposite ends of the range",
         [] {
             Companion(Player1, kMin, kMin);
             Companion(Player2, kMax, kMax);
             CheckOptionSlotClash();
         },
         [] {
             EXPECT_EQ(Player1.Opt1Phase, 2);  // too far apart to meet
             EXPECT_EQ(Player2.Opt1Phase, 2);
         }},
        {"an enemy's hold reaching for the fighter from the other end of the range",
         [] {
             Player1.PosX = kMin;
             Player1.PosY = kMin;
             Player1.Attached = 1;
             Enemy(kMax, kMax);
             FAttachToEnemy(0);
         },
         [] { EXPECT_EQ(Player1.Attached, 1); }},  // out of reach: the hold is not looked at
        {"a long combo against a victim stunned for the least int",
         [] {
             Player2.StunLength = kMin;
             ScaleComboDamage(1, 0);
         },
         [] { EXPECT_EQ(Player2.HitFrameCounter, kMin); }},
        {"a stage object flashing with the least hit points",
         [] {
             std::snprintf(StageFolder, sizeof StageFolder, "S");
             StageObjectTable[1].Kind = 2;
             StageObjectTable[1].Frame = 1;
             StageObjectTable[1].MaxHitPoints = kMin;  // negative: struck on the last tick
             CheckStageObjectHit(nullptr, 1, 1);
         },
         [] { EXPECT_EQ(StageObjectTable[1].MaxHitPoints, kMax); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        c.run();
        c.check();
    }
}

}  // namespace
