// The enemy slots as the round works with them: filling a slot, its per-kind constants, and the
// name and attack values of its current action (the record is in state/EnemySlots.h).
#pragma once
#include <initializer_list>

#include "state/EnemySlots.h"

// Whether v is one of the listed numbers (the enemy rules test action and kind lists this way).
inline bool OneOf(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (v == x) return true;
    return false;
}

// Current life of a slot (the packed Life holds max x 10000 + current).
inline int32_t EnemyCurrentLife(int slot) { return EnemySlots[slot].Life % 10000; }
// A slot is in use while its Kind is not 0.
inline bool EnemySlotInUse(int slot) { return EnemySlots[slot].Kind != 0; }

// Loads an enemy kind's data packs into the file cache (nothing when either player already is
// that fighter).
void LoadEnemyData(int32_t number, int32_t form);
// Loads every kind found in slots 0, 1, ... up to the first free slot, and frees those slots.
void LoadEnemyKinds();
// Fills free slots with `kind` until `count` slots of that kind (counted in slot order) hold it;
// returns 1 when it filled at least one.
int32_t SpawnEnemies(int32_t kind, int32_t life, int32_t x, int32_t y, float sizeFactor, int32_t count);
// Scale, Height, Speed and GroundY of the slot's kind.
void SetEnemyKindData(int slot);
// ActionName, FrameCount and (at frame 1) the attack values of the slot's current action.
void SetEnemyActionName(int slot);
