// Hit effects: what the connecting frame of an attack does to its victim besides the damage -
// push, turn, flip, spin, reaction action, a status effect and the spark kind.
//
// The line "<code><form>\<action>_ept_<nnn>.txt" of the attacking frame holds eight integers;
// a missing file means the attack has no effect.
#pragma once
#include <cstdint>

struct HitEffectRecord {
    int32_t PushX = 0;       // push in push units, positive = away from the attacker
    int32_t PushY = 0;       // positive = downwards
    int32_t Turn = 0;        // -1 turns the victim round
    int32_t Flip = 0;        // -1 turns the victim upside down
    int32_t Spin = 0;        // non-zero: the victim's spin
    int32_t Reaction = 0;    // 1..10: the victim's reaction action
    int32_t EffectCode = 0;  // 1 time stop, 2 slow, 6 attack down, 7 lag, 8 shrink, 9 grow
    int32_t SparkKind = 0;   // row of the spark sheet, 1..6
    static constexpr int kValues = 8;
};

// Parses a hit-effect file's bytes (size bytes) into `rec`, stopping at the first thing that is
// not an integer; values not reached keep what they held. Returns how many values were read.
int ParseHitEffect(const char* data, int32_t size, HitEffectRecord& rec);

// The push unit of an attacker's special power (2 small, 3 big, 4 chord, else a normal attack):
// PushStep / 4 + bonus.
int32_t HitPushUnit(int32_t specialPower);

// Applies the hit-effect file at `path` (the attacker's connecting frame) to the victim side
// (1 or 2); the other player is the attacker. Nothing when the file is not cached.
void ApplyHitEffect(int victimSide, const char* path);
// Player 2's attack on player 1 / player 1's attack on player 2.
void FApplyHitEffect(const char* path);
void SApplyHitEffect(const char* path);

// Called just before a side starts a time stop while neither side has one running: saves the
// scene tint and both fighters' tints for restoring and notes the round clock's seconds.
void BeginTimeStopTint();
// The scene tint saved when the running time stop began.
extern int32_t SavedSceneTint[3];
