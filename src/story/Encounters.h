// The adventure's encounters: before a fight, which drama follows it, which opponent the human
// meets and at which level; during it, the enemies brought into the enemy slots.
#pragma once
#include <cstdint>

void ChooseEncounter();
// Puts up to `count` enemies of `kind` into free enemy slots (room-aware positions); true when a
// slot was filled. A count of 0 or less is taken as 1.
bool SpawnEnemy(int32_t kind, int32_t life, int32_t room, int32_t x, int32_t y, float scaleFactor, int32_t count);
// One call of the round-driven spawn rule.
void SpawnEnemiesByRound();
