// The hits of a territory round: the fighters' attacks (body, afterimage, companions) on the
// enemy slots, the enemy slots' attacks on the fighters and on the line being cut, and the hit
// effects between fighters and enemy slots. The round's collision dispatch runs them once per
// tick for every occupied enemy slot, after the tick's sleep.
#pragma once
#include <cstdint>

#include "state/FighterState.h"

// The box set of the enemy slot under test (reloaded by every enemy check).
extern HitBoxSet EnemyBoxes;

// A fighter's attack on enemy slot `slot` (player 1 / player 2). An enemy body box placed by the
// contact search that touches the line being cut breaks the line.
void FCheckAttackOnEnemy(int slot);
void SCheckAttackOnEnemy(int slot);
// Enemy slot `slot` attacks player 1 / player 2 (the other player lends the enemy its attack
// fields); an enemy attack box across the line being cut breaks the line.
void FCheckEnemyAttack(int slot);
void SCheckEnemyAttack(int slot);
// Both players' afterimages against enemy slot `slot` (never the line).
void CheckEffectSlotOnEnemy(int slot);
// Companion c against enemy slot `slot`: 1 player 1's slot 1, 2 player 2's slot 1, 3 player 1's
// slot 2, 4 player 2's slot 2 (never the line).
void CheckOptionSlotOnEnemy(int slot, int c);

// The hit effect of a player's attacking frame (path) on enemy slot `slot`.
void FApplyHitEffectToEnemy(const char* path, int slot);
void SApplyHitEffectToEnemy(const char* path, int slot);
// The hit effect of enemy slot `slot`'s attacking frame (path) on player 1 / player 2.
void FApplyEnemyHitEffect(const char* path, int slot);
void SApplyEnemyHitEffect(const char* path, int slot);

// Lowers an enemy slot's current life by `damage`; at 0 the slot keeps its maximum and goes into
// the defeat action 33.
void DamageEnemy(int slot, int32_t damage);
