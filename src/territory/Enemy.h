// The enemy slots as the territory code sees them (the record lives in territory/EnemySlots.h).
#pragma once
#include "territory/EnemySlots.h"

// Current life of a slot (the packed Life holds max x 10000 + current).
inline int32_t EnemyCurrentLife(int slot) { return EnemySlots[slot].Life % 10000; }
// A slot is in use while its Kind is not 0.
inline bool EnemySlotInUse(int slot) { return EnemySlots[slot].Kind != 0; }
