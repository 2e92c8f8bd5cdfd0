// Hit effects of fighters' attacks on fighters.
#include "CombatFixture.h"

#include "state/SceneRecords.h"

using namespace combat_test;

namespace {

class HitEffectTest : public CombatTest {
protected:
    // Player 1 attacks player 2 with the effect line `text`.
    void Apply(const std::string& text) {
        CacheBytes("3A0\\kick_ept_002.txt", text);
        SApplyHitEffect("3A0\\kick_ept_002.txt");
    }
    void SetUp() override {
        CombatTest::SetUp();
        Player1.Facing = 1;
        Player2.Facing = -1;
        Player2.PosX = 500;
        Player2.PosY = 400;
        Player2.GroundY = 400;
        Player2.Action = 5;
        PushStep = 5;  // the unit at the start zoom of a duel screen
    }
};

TEST_F(HitEffectTest, PushByPowerClassAndSlowDown) {
    struct Case {
        int32_t power, slow, expect;
    };
    const Case cases[] = {{9, 0, 482}, {2, 0, 494}, {3, 0, 488}, {4, 0, 488}, {9, 5, 494}};
    for (const Case& c : cases) {
        Player1.SpecialPower = c.power;
        Player1.SlowTimer = c.slow;
        Player2.PosX = 500;
        Apply("3 0 0 0 0 0 0 0");
        EXPECT_EQ(Player2.PosX, c.expect) << "power " << c.power << " slow " << c.slow;
    }
    // Vertical: -5 lifts by 30 at bonus 2; +5 never sinks below the ground line.
    Player1.SlowTimer = 0;
    Player1.SpecialPower = 9;
    Apply("0 -5 0 0 0 0 0 0");
    EXPECT_EQ(Player2.PosY, 370);
    Player2.PosY = 400;
    Apply("0 5 0 0 0 0 0 0");
    EXPECT_EQ(Player2.PosY, 400);
}

TEST_F(HitEffectTest, ReactionsAfterTurn) {
    struct Case {
        const char* line;
        int32_t before, expect;
    };
    const Case cases[] = {
        {"0 0 -1 0 0 1 0 0", 5, 24},  // turned first, so behind
        {"0 0 0 0 0 1 0 0", 5, 6},
        {"0 0 0 0 0 4 0 0", 44, 24},
        {"0 0 0 0 0 4 0 0", 5, 44},
        {"0 0 0 0 0 0 0 0", 5, 5},
        {"0 0 0 0 0 11 0 0", 9, 9},
        {"0 0 0 0 0 9 0 0", 5, 83},
        {"0 0 0 0 0 10 0 0", 5, 82},
        {"0 0 0 0 0 6 0 0", 5, 24},
    };
    for (const Case& c : cases) {
        Player2.Facing = -1;
        Player2.Action = c.before;
        Apply(c.line);
        EXPECT_EQ(Player2.Action, c.expect) << c.line;
    }
    Player2.FlipY = 1;
    Apply("0 0 0 -1 12 0 0 7");
    EXPECT_EQ(Player2.FlipY, -1);
    EXPECT_EQ(Player2.Spin, 12);
    EXPECT_EQ(Player1.SparkKind, 0);  // 7 is out of range
    Apply("0 0 0 0 0 0 0 6");
    EXPECT_EQ(Player1.SparkKind, 6);
}

TEST_F(HitEffectTest, StatusEffects) {
    // Lag.
    Player1.MaxLife = 300;
    Apply("0 0 0 0 0 0 7 0");
    EXPECT_EQ(Player1.SuperEffectTimer, 600);
    EXPECT_EQ(Player2.EffectKind, 8);
    EXPECT_EQ(Player1.MoveEvent, 7);
    // Slow.
    Player2.WalkSpeed = 0;
    Apply("0 0 0 0 0 0 2 0");
    EXPECT_EQ(Player2.WalkSpeed, 0);
    EXPECT_EQ(Player2.SlowTimer, 200);
    // Attack down.
    Apply("0 0 0 0 0 0 6 0");
    EXPECT_EQ(Player2.AttackBonus, -10);
    EXPECT_EQ(Player2.AttackBuffTimer, 150);
    // Time stop: only while the attacker's own stop is not running.
    Player1.Gauge = 77;
    Player1.Freeze = 5;
    Player2.Action = 5;
    Apply("0 0 0 0 0 0 1 0");
    EXPECT_EQ(Player1.Freeze, 5);
    EXPECT_EQ(Player2.Action, 5);
    Player1.Freeze = 0;
    Player1.TintR = 12;
    Player1.BaseTintR = 3255;
    SceneTintG = 40;
    Player2.JumpCounters[4] = 3;
    Apply("0 0 0 0 0 0 1 0");
    EXPECT_EQ(Player1.Freeze, 77);
    EXPECT_EQ(Player2.Action, 0);
    EXPECT_EQ(Player2.JumpCounters[4], 0);
    EXPECT_EQ(Player1.BaseTintR, 12255);
    EXPECT_EQ(SavedSceneTint[1], 40);
    // Shrink, then a second shrink does nothing; grow during the shrink replaces it.
    Player2.Scale = 100;
    Player2.WalkSpeed = 6;
    Player2.DrawOrder = 3;
    Apply("0 0 0 0 0 0 8 0");
    EXPECT_EQ(Player2.SizeChange, -100600);
    EXPECT_EQ(Player2.SavedScale, 50);
    EXPECT_EQ(Player2.WalkSpeed, 4);
    EXPECT_EQ(Player2.DrawOrder, 1);
    Apply("0 0 0 0 0 0 8 0");
    EXPECT_EQ(Player2.WalkSpeed, 4);
    Apply("0 0 0 0 0 0 9 0");
    EXPECT_EQ(Player2.SizeChange, 100600);
    EXPECT_EQ(Player2.SavedScale, 200);
    EXPECT_EQ(Player2.WalkSpeed, 6);
}

TEST_F(HitEffectTest, MissingOrShortFile) {
    Player1.HitReaction = 4;
    SApplyHitEffect("3A0\\none_ept_001.txt");
    EXPECT_EQ(Player1.HitReaction, 4);
    EXPECT_EQ(Player2.PosX, 500);
    // A short line: the values it lacks count as 0.
    Player1.SpecialPower = 9;
    Player1.MoveEvent = 5;
    Apply("1");
    EXPECT_EQ(Player2.PosX, 494);
    EXPECT_EQ(Player1.HitReaction, 0);
    EXPECT_EQ(Player1.MoveEvent, 0);
}

}  // namespace
