#include "state/FighterState.h"

#include <memory>

constinit FighterState Player1{1};
constinit FighterState Player2{2};

FighterState& Fighter(int side) { return side == 2 ? Player2 : Player1; }

FighterState& OtherFighter(int side) { return side == 2 ? Player1 : Player2; }

void ResetFighters() {
    std::destroy_at(&Player1);
    std::construct_at(&Player1, 1);
    std::destroy_at(&Player2);
    std::construct_at(&Player2, 2);
}

namespace {
// The records as the program starts with them.
constinit const FighterState kStartRecord1{1};
constinit const FighterState kStartRecord2{2};

// What a game leaves in a record and neither the save loading nor the round set-up gives again
// for sure: the round set-up tops up only an empty gauge (one of 1 or less) and never restores
// the intro pose, so a paid continue's part of a gauge or a gauge above one bar, and the pose
// given up, would go on into the next game; the loading fills the status, skills, score and items
// only when the side's save can be read.
void RestartPlay(FighterState& f, const FighterState& start) {
    f.Life = start.Life;
    f.MaxLife = start.MaxLife;
    f.Gauge = start.Gauge;
    f.Level = start.Level;
    f.Skills = start.Skills;
    f.MaxStamina = start.MaxStamina;
    f.Defence = start.Defence;
    f.Attack = start.Attack;
    f.Armour = start.Armour;
    f.Stamina = start.Stamina;
    f.SaveData = start.SaveData;
    f.WinCount = start.WinCount;
    f.Score = start.Score;
    f.Meter = start.Meter;
    f.FighterCounter = start.FighterCounter;
    f.IntroPose = start.IntroPose;
    f.StuckTicks = start.StuckTicks;
    // Status timers.
    f.HitStop = start.HitStop;
    f.Freeze = start.Freeze;
    f.SlowTimer = start.SlowTimer;
    f.SlowPhase = start.SlowPhase;
    f.SpeedBuffTimer = start.SpeedBuffTimer;
    f.AttackBonus = start.AttackBonus;
    f.AttackBuffTimer = start.AttackBuffTimer;
    f.DefenceBuffTimer = start.DefenceBuffTimer;
    f.SuperTimer = start.SuperTimer;
    f.SuperEffectTimer = start.SuperEffectTimer;
    f.SuperHalf = start.SuperHalf;
}
} // namespace

void RestartFighterPlay() {
    RestartPlay(Player1, kStartRecord1);
    RestartPlay(Player2, kStartRecord2);
}
