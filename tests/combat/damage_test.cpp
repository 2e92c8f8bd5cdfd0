// Gauge, combo, damage, score and rewards; armour break and chip damage.
#include "CombatFixture.h"

#include "territory/Round.h"

using namespace combat_test;

namespace {

class DamageTest : public CombatTest {};

TEST_F(DamageTest, GaugeStaysBetweenZeroAndNineBars) {
    Player1.MaxLife = 100;
    Player1.Gauge = 800;
    FAddGauge(300);
    EXPECT_EQ(Player1.Gauge, 900);
    Player1.Gauge = 250;
    FAddGauge(-400);
    EXPECT_EQ(Player1.Gauge, 0);
    Player2.MaxLife = 50;
    SAddGauge(70);
    EXPECT_EQ(Player2.Gauge, 70);
    EXPECT_EQ(Player1.Gauge, 0);
}

TEST_F(DamageTest, DamageFormula) {
    struct Case {
        int32_t damage, attack, bonus, level, counter, strength, frames, defence, dLevel, buff, expect;
    };
    const Case cases[] = {
        {8, 10, 0, 3, 0, 1, 1, 5, 2, 0, 30},
        {8, 10, 0, 3, 0, 1, 1, 5, 2, 40, 15},   // defence buff halves
        {1, 0, 0, 0, 0, 1, 1, 50, 9, 0, 1},     // 0 or below deals 1
        {6, 2, 1, 2, 1, 3, 9, 1, 1, 0, 8},
        {6, 2, 1, 2, 1, 0, 0, 1, 1, 0, 12},    // counter flag with strength and frames 0: 6 + 9 - 3
    };
    for (const Case& c : cases) {
        Player1.Damage = c.damage;
        Player1.Attack = c.attack;
        Player1.AttackBonus = c.bonus;
        Player1.Level = c.level;
        Player1.CounterFlag = c.counter;
        Player1.Strength = c.strength;
        Player1.FrameCount = c.frames;
        Player2.Defence = c.defence;
        Player2.Level = c.dLevel;
        Player2.DefenceBuffTimer = c.buff;
        FCalcDamage();
        // Counter flag: (6*9)/3 = 18; 3*2 + 18 + (1 + 2) = 27; 27 - (1 + 2) = 24; (24*3)/9 = 8.
        EXPECT_EQ(Player1.Damage, c.expect);
    }
    // Mirrored for player 2.
    Player2.Damage = 8;
    Player2.Attack = 10;
    Player2.Level = 3;
    Player2.CounterFlag = 0;
    Player1.Defence = 5;
    Player1.Level = 2;
    SCalcDamage();
    EXPECT_EQ(Player2.Damage, 30);
}

TEST_F(DamageTest, ComboCountsAndCutsLongCombos) {
    FrameRandom = 1;
    Player2.StunLength = 10;
    // First hit on a standing defender starts a combo, however long the last one was.
    Player1.ComboCount = 30;
    Player1.ComboDamage = 500;
    Player2.PrevAction = 0;
    Player1.Damage = 20;
    FCountCombo();
    EXPECT_EQ(Player1.ComboCount, 1);
    EXPECT_EQ(Player1.ComboDamage, 0);
    EXPECT_EQ(Player1.Damage, 20);
    // 10th hit: 20 - 15 = 5; 14th: 20 - 21 -> 1.
    Player2.PrevAction = 5;
    Player1.ComboCount = 9;
    FCountCombo();
    EXPECT_EQ(Player1.ComboCount, 10);
    EXPECT_EQ(Player1.Damage, 5);
    Player1.ComboCount = 13;
    Player1.Damage = 20;
    FCountCombo();
    EXPECT_EQ(Player1.Damage, 1);
    // Action 16 and fighter 12 after 55 are not cut.
    Player1.ComboCount = 13;
    Player1.Damage = 20;
    Player1.Action = 16;
    FCountCombo();
    EXPECT_EQ(Player1.Damage, 20);
    Player1.Action = 7;
    Player1.FinishedAction = 55;
    Player1.FighterNo = 12;
    FCountCombo();
    EXPECT_EQ(Player1.Damage, 20);
    // In super mode every combo hit from the second on is cut and halved: (20 - 3) / 2.
    Player1.FighterNo = 3;
    Player1.ComboCount = 1;
    Player1.SuperTimer = 50;
    FCountCombo();
    EXPECT_EQ(Player1.Damage, 8);
    EXPECT_EQ(Player2.HitFrameCounter, 0);  // no escape during the attacker's super
    // Without super, a random multiple of 5 lets the defender escape.
    Player1.SuperTimer = 0;
    ScaleComboDamage(1, 10);
    EXPECT_EQ(Player2.HitFrameCounter, 9);
}

TEST_F(DamageTest, ScoreAndRewards) {
    Player1.Level = 2;
    Player1.Attack = 3;
    Player1.Defence = 3;
    Player2.Attack = 5;
    Player2.Defence = 5;
    Player2.Level = 2;
    Player1.Damage = 1;  // scores as if it dealt 2 (m = 1)
    AddHitScore(1);
    EXPECT_EQ(Player1.Score, (1 * 12 * 4) / 8);
    Player1.Damage = 10;
    Player1.Score = ScoreCap - 1;
    AddHitScore(1);
    EXPECT_EQ(Player1.Score, ScoreCap);
    Player1.Level = 0;  // a level-0 attacker gains no hit score
    Player1.Score = 0;
    AddHitScore(1);
    EXPECT_EQ(Player1.Score, 0);

    // Gauge rewards; a level of 0 divides by 1.
    Player1.MaxLife = 300;
    Player2.MaxLife = 600;
    Player1.Level = 0;
    Player1.Strength = 7;
    EXPECT_EQ(AttackerHitGain(1, 1), ((10 * 300) / 500) * 2);
    EXPECT_EQ(AttackerHitGain(1, 2), ((10 * 2 * 300) / 500) * 2);
    EXPECT_EQ(DefenderHitGain(1), ((10 * 600) / 1500) * 0);
    EXPECT_EQ(GuardGain(1, 2), ((7 * 2 * 300) / 500) * 2);
    Player1.Level = 3;
    EXPECT_EQ(BlockGain(1), ((7 * 10 * 600) / 500) * 3 / 2);
    AddScore(Player2, BlockScore);
    EXPECT_EQ(Player2.Score, 80);
}

TEST_F(DamageTest, ArmourBreak) {
    struct Case {
        const char* id;
        int32_t no, form, armour, strength, defence, slow, skills;
        int32_t expForm, expAction, expArmour, expDefence, expWalk, expSlow;
    };
    const int32_t kSkill = 16777216;
    const Case cases[] = {
        {"3A", 3, 0, 130, 30, 5, 0, kSkill, 1, 25, 100, 6, 5, 0},
        {"3A", 3, 0, 131, 30, 99, 0, kSkill, 0, 7, 101, 99, 5, 0},
        {"3A", 3, 0, 130, 30, 99, 0, kSkill, 1, 25, 100, 99, 5, 0},      // defence stays 99
        {"3A", 3, 0, 130, 30, 5, 0, 0, 0, 7, 130, 5, 5, 0},              // no armour skill
        {"2A", 2, 0, 110, 30, 5, 0, kSkill, 1, 25, 80, 4, 7, -800},      // haste from normal speed
        {"2A", 2, 0, 110, 30, 5, -50, kSkill, 1, 25, 80, 4, 5, -50},     // already hasted
        {"6A", 6, 1, 110, 30, 5, 0, kSkill, 3, 25, 80, 3, 5, 0},         // 6A: form pair
        {"7A", 7, 0, 110, 300, 5, 0, kSkill, 0, 7, 0, 5, 5, 0},          // exempt; never below 0
        {"3A", 3, 1, 110, 30, 5, 0, kSkill, 1, 7, 80, 5, 5, 0},          // no second burst
    };
    for (const Case& c : cases) {
        ResetFighters();
        SetId(Player1, c.id, c.no);
        Player1.Form = c.form;
        Player1.Armour = c.armour;
        Player1.Defence = c.defence;
        Player1.SlowTimer = c.slow;
        Player1.WalkSpeed = 5;
        Player1.Action = 7;
        Player1.Skills = 0;
        Player2.Skills = c.skills;  // either side's skill counts
        Player2.Strength = c.strength;
        Player1.Opt1Phase = 2;
        Player1.HitFrameCounter = 4;
        FBreakArmour();
        SCOPED_TRACE(std::string(c.id) + " armour " + std::to_string(c.armour));
        EXPECT_EQ(Player1.Form, c.expForm);
        EXPECT_EQ(Player1.Action, c.expAction);
        EXPECT_EQ(Player1.Armour, c.expArmour);
        EXPECT_EQ(Player1.Defence, c.expDefence);
        EXPECT_EQ(Player1.WalkSpeed, c.expWalk);
        EXPECT_EQ(Player1.SlowTimer, c.expSlow);
        if (c.expAction == 25) {
            EXPECT_EQ(Player1.FrameNo, 1);
            EXPECT_EQ(Player1.HitFrameCounter, 0);
            EXPECT_EQ(Player1.InAction, 1);
            if (std::string(c.id) != "6A") {
                EXPECT_EQ(Player1.Opt1Phase, 0);
            }
        }
    }
}

TEST_F(DamageTest, ChipDamage) {
    struct Case {
        const char* id;
        int32_t form, action, counter, damage, expLifeLoss;
    };
    // Chip value: 3*2 + damage + (0 + 5*1) - (5*1 + 2*1) = damage + 4; life - value / 3.
    const Case cases[] = {
        {"3A", 0, 13, 0, 5, 3},   // special
        {"3A", 0, 73, 0, 5, 0},   // 73 deals no chip
        {"3A", 0, 7, 0, 5, 0},    // normal attack
        {"4A", 0, 26, 0, 5, 3},
        {"5A", 0, 7, 3, 5, 3},    // armed 5A, form 0
        {"5A", 1, 7, 3, 5, 0},    // form 1: 7 is not listed
        {"5A", 0, 7, 100, 5, 0},  // no ammunition left
        {"3A", 0, 13, 0, -2, 0},  // chip value 2 takes no life
    };
    for (const Case& c : cases) {
        ResetFighters();
        SetId(Player2, c.id, 3);
        Player2.Form = c.form;
        Player2.Action = c.action;
        Player2.FighterCounter = c.counter;
        Player2.Attack = 2;
        Player2.AttackBonus = 0;
        Player2.Level = 1;
        Player2.Damage = c.damage;
        Player1.Level = 1;
        Player1.Defence = 1;
        Player1.Life = 100;
        FTakeChipDamage();
        EXPECT_EQ(100 - Player1.Life, c.expLifeLoss) << c.id << " action " << c.action;
    }
}

}  // namespace
