// Gauge, combo, damage, score and rewards; armour break and chip damage.
#include "combat/Gauge.h"

#include <initializer_list>

#include "combat/CombatInternal.h"
#include "state/RoundState.h"

using combat::Clamp32;
using combat::Div;
using combat::IsFighter;
using combat::OneOf;

// ---------------------------------------------------------------- gauge and score
void AddGauge(int side, int32_t amount) {
    FighterState& f = Fighter(side);
    // Summed in 64 bits so the amount cannot overflow before clamping; MaxLife 1000 caps at 9000,
    // so 8900 + 300 stops at 9000, and a negative total stops at 0.
    int64_t g = static_cast<int64_t>(f.Gauge.load()) + amount;
    const int64_t cap = static_cast<int64_t>(f.MaxLife.load()) * GaugeUnits;
    if (g >= cap) g = cap;
    if (g <= 0) g = 0;
    f.Gauge = Clamp32(g);
}

void FAddGauge(int32_t amount) { AddGauge(1, amount); }
void SAddGauge(int32_t amount) { AddGauge(2, amount); }

void AddScore(FighterState& f, int32_t amount) {
    int64_t s = static_cast<int64_t>(f.Score.load()) + amount;
    if (s > ScoreCap) s = ScoreCap;
    f.Score = Clamp32(s);
}

// ---------------------------------------------------------------- combo and damage
bool InComboHitState(int32_t action) {
    switch (action) {
    case 5: case 6: case 23: case 24: case 43: case 44: case 45: case 46: case 57: case 82: case 83:
        return true;
    default:
        return false;
    }
}

void CountCombo(int side) {
    FighterState& a = Fighter(side);
    const FighterState& d = OtherFighter(side);
    // PrevAction is the defender's action before this hit; outside the combo states the combo
    // restarts at 1 with its damage total cleared.
    if (!InComboHitState(d.PrevAction)) {
        a.ComboCount = 1;
        a.ComboDamage = 0;
        return;
    }
    a.ComboCount = Clamp32(static_cast<int64_t>(a.ComboCount.load()) + 1);
    // The cut starts at the tenth hit, except during action 16 or for fighter 12 after finished
    // action 55; a running SuperTimer or Freeze cuts every counted hit.
    const bool longCombo = a.ComboCount >= 10 && a.Action != 16 && !(a.FinishedAction == 55 && a.FighterNo == 12);
    if (longCombo || a.SuperTimer != 0 || a.Freeze != 0) ScaleComboDamage(side, FrameRandom);
}

void FCountCombo() { CountCombo(1); }
void SCountCombo() { CountCombo(2); }

void ScaleComboDamage(int side, int32_t random) {
    FighterState& a = Fighter(side);
    FighterState& d = OtherFighter(side);
    // Damage 40 at ComboCount 10 gives 40 - 15 = 25, halved to 12 under a SuperTimer or Freeze,
    // never below 1.
    int64_t dmg = static_cast<int64_t>(a.Damage.load()) - (static_cast<int64_t>(a.ComboCount.load()) * 3) / 2;
    if (a.SuperTimer != 0 || a.Freeze != 0) dmg /= 2;
    if (dmg <= 1) dmg = 1;
    a.Damage = Clamp32(dmg);
    // On a FrameRandom divisible by 5, and only without a SuperTimer, the defender's hit counter
    // jumps to one frame before its stun ends.
    if (random % 5 == 0 && a.SuperTimer == 0) d.HitFrameCounter = Clamp32(static_cast<int64_t>(d.StunLength) - 1);
}

void CalcDamage(int side) {
    FighterState& a = Fighter(side);
    const FighterState& d = OtherFighter(side);
    int64_t dmg = a.Damage;
    const int64_t attack = a.Attack, bonus = a.AttackBonus, level = a.Level;
    const int64_t defence = d.Defence, dLevel = d.Level;
    // Without a counter both levels count twice: Attack 10, Damage 20, bonus 0, Level 5 against
    // Defence 8, Level 5 gives 30 + 20 + 10 - 16 - 10 = 34.
    if (a.CounterFlag == 0) {
        dmg = 3 * attack + dmg + (bonus + 2 * level);
        dmg = dmg - (2 * defence + 2 * dLevel);
    } else {
        const int64_t strength = a.Strength, frames = a.FrameCount;
        if (strength != 0) dmg = Clamp32(dmg * frames) / strength;
        dmg = 3 * attack + dmg + (bonus + level);
        dmg = dmg - (dLevel + 2 * defence);
        if (frames != 0) dmg = Clamp32(Clamp32(dmg) * strength) / frames;
    }
    dmg = Clamp32(dmg);
    // The halving comes after the clamp, so a 1 halves to 0 and is raised back to 1.
    if (d.DefenceBuffTimer != 0) dmg /= 2;
    if (dmg <= 0) dmg = 1;
    a.Damage = Clamp32(dmg);
}

void FCalcDamage() { CalcDamage(1); }
void SCalcDamage() { CalcDamage(2); }

// ---------------------------------------------------------------- rewards
namespace {
// A level as a divisor: 0 counts as 1.
int64_t LevelDivisor(const FighterState& f) {
    const int32_t l = f.Level;
    return l == 0 ? 1 : l;
}
}  // namespace

void AddHitScore(int side) {
    FighterState& a = Fighter(side);
    const FighterState& d = OtherFighter(side);
    if (a.Level == 0) return;
    // Damage 30 gives m 15; a defender status sum of 20 makes 1200, and an attacker sum of 24
    // turns that into a score of 50.
    const int64_t m = a.Damage > 1 ? a.Damage / 2 : 1;
    const int64_t gain = m * (static_cast<int64_t>(d.Attack) + d.Defence + d.Level) * 4;
    // A status sum of 0 (only possible with broken save values) divides by 1.
    AddScore(a, Clamp32(Div(Clamp32(gain), static_cast<int64_t>(a.Attack) + a.Defence + a.Level)));
}

int32_t AttackerHitGain(int side, int32_t k) {
    const FighterState& a = Fighter(side);
    const FighterState& d = OtherFighter(side);
    // Each product is clamped to 32 bits before its division: Damage 30, k 2, MaxLife 1000 gives
    // 120, then defender Level 6 over attacker Level 4 gives 180.
    const int64_t x = Clamp32(static_cast<int64_t>(a.Damage) * k * a.MaxLife) / 500;
    return Clamp32(Clamp32(x * d.Level) / LevelDivisor(a));
}

int32_t DefenderHitGain(int side) {
    const FighterState& a = Fighter(side);
    const FighterState& d = OtherFighter(side);
    // Here the defender's MaxLife is divided by 1500 and scaled by the attacker's Level over the
    // defender's.
    const int64_t x = Clamp32(static_cast<int64_t>(a.Damage) * d.MaxLife) / 1500;
    return Clamp32(Clamp32(x * a.Level) / LevelDivisor(d));
}

int32_t GuardGain(int side, int32_t k) {
    const FighterState& a = Fighter(side);
    const FighterState& d = OtherFighter(side);
    const int64_t x = Clamp32(static_cast<int64_t>(a.Strength) * k * a.MaxLife) / 500;
    return Clamp32(Clamp32(x * d.Level) / LevelDivisor(a));
}

int32_t BlockGain(int side) {
    const FighterState& a = Fighter(side);
    const FighterState& d = OtherFighter(side);
    const int64_t x = Clamp32(static_cast<int64_t>(a.Strength) * 10 * d.MaxLife) / 500;
    return Clamp32(Clamp32(x * a.Level) / LevelDivisor(d));
}

// ---------------------------------------------------------------- armour and chip damage
namespace {

constexpr int32_t kArmourSkill = 16777216;

// Fighters listed here never take the Form 0 burst; 6A is listed yet bursts through its own rule
// in BreakArmour.
bool ArmourExempt(const FighterState& f) {
    static const char* const kExempt[] = {"1A",  "6A",  "7A",  "8A",  "9A",  "10A", "11A", "12A",
                                          "13A", "14A", "15A", "16A", "17A", "18A", "20A", "21A"};
    for (const char* id : kExempt)
        if (IsFighter(f, id)) return true;
    return false;
}

// Starts the burst action: the reaction counters stop and the action plays from frame 1.
void StartBurst(FighterState& g) {
    g.Action = 25;
    g.InAction = 1;
    g.StandFrameCounter = 0;
    g.GuardFrameCounter = 0;
    g.WalkFrameCounter = 0;
    g.CrouchFrameCounter = 0;
    g.JumpFrameCounter = 0;
    g.HitFrameCounter = 0;
    g.DownFrameCounter = 0;
    g.FrameNo = 1;
}

}  // namespace

void BreakArmour(int guardSide) {
    FighterState& g = Fighter(guardSide);
    const FighterState& a = OtherFighter(guardSide);
    // Returns unless the guard or the attacker holds the armour skill bit.
    if ((g.Skills & kArmourSkill) == 0 && (a.Skills & kArmourSkill) == 0) return;
    g.Armour = Clamp32(static_cast<int64_t>(g.Armour.load()) - a.Strength);
    // Needs Form 0 and leaves Form 1, so this burst runs at most once; it also resets both
    // companion slots' phases, angles and frame counters.
    if (g.Armour <= 100 && g.Form == 0 && !ArmourExempt(g)) {
        g.Form = 1;
        StartBurst(g);
        g.Opt1Phase = 0;
        g.Opt1Angle = 0;
        g.Opt2Phase = 0;
        g.Opt2Angle = 0;
        g.Opt1FrameCounter = 0;
        g.Opt2FrameCounter = 0;
        g.SavedForm = 0;
        switch (g.FighterNo) {
        case 0:
        case 1:
            g.Defence -= 1;
            break;
        case 2:
            g.Defence -= 1;
            // Fighter 2's walk bonus applies only while its SlowTimer is 0 or more.
            if (g.SlowTimer >= 0) {
                g.WalkSpeed += 2;
                g.SlowTimer = -800;
            }
            break;
        case 3:
            g.Defence += 1;
            if (g.Defence > 99) g.Defence = 99;
            break;
        default:
            break;
        }
    }
    // 6A moves from Form 0 to 2 or from 1 to 3 and loses 2 Defence; Forms 2 and 3 fail this test,
    // so it bursts once.
    if (g.Armour <= 100 && IsFighter(g, "6A") && (g.Form == 0 || g.Form == 1)) {
        g.Form = g.Form == 0 ? 2 : 3;
        StartBurst(g);
        g.Defence -= 2;
    }
    // Floored only after both tests, which see the unfloored Armour.
    if (g.Armour < 0) g.Armour = 0;
}

void FBreakArmour() { BreakArmour(1); }
void SBreakArmour() { BreakArmour(2); }

void TakeChipDamage(int guardSide) {
    FighterState& g = Fighter(guardSide);
    FighterState& a = OtherFighter(guardSide);
    const int32_t act = a.Action;
    // An armed 5A chips only with its own list (action 7 only in Form 0) or the shared list, never
    // the 4A list.
    const bool armed5A = IsFighter(a, "5A") && a.FighterCounter % 100 > 0;
    bool chip = false;
    if (armed5A)
        chip = a.Form == 0 ? OneOf(act, {7, 27, 37, 38}) : OneOf(act, {27, 37, 38});
    if (!chip && !armed5A && IsFighter(a, "4A")) chip = OneOf(act, {8, 26, 27, 37, 38});
    if (!chip) chip = OneOf(act, {13, 14, 15, 16, 55, 56, 70, 71, 72});
    if (!chip) return;
    // Levels weigh 5 here: Attack 10, Damage 20, bonus 0, Level 4 against Level 4, Defence 10
    // gives 30 + 20 + 20 - 20 - 20 = 30, which overwrites the attacker's Damage.
    int64_t dmg = 3 * static_cast<int64_t>(a.Attack) + a.Damage + (static_cast<int64_t>(a.AttackBonus) + 5 * static_cast<int64_t>(a.Level)) -
                  (5 * static_cast<int64_t>(g.Level) + 2 * static_cast<int64_t>(g.Defence));
    dmg = Clamp32(dmg);
    if (dmg <= 0) dmg = 1;
    a.Damage = Clamp32(dmg);
    // The guard loses a truncated third, so 30 costs 10 life and a damage of 1 or 2 costs none.
    g.Life = Clamp32(static_cast<int64_t>(g.Life.load()) - dmg / 3);
}

void FTakeChipDamage() { TakeChipDamage(1); }
void STakeChipDamage() { TakeChipDamage(2); }
