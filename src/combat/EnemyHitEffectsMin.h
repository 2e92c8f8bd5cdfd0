// Least form of the hit checks' service that applies a fighter's hit effect to an enemy slot
// (until the hit checks hold it).
#pragma once

// Applies the hit-effect file of player 1's / player 2's current frame (path) to the enemy
// slot. Least form: does nothing, like the fighters' own hit effects until the hit checks land.
void FApplyHitEffectToEnemy(const char* path, int slot);
void SApplyHitEffectToEnemy(const char* path, int slot);
