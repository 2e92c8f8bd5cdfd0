// The five enemy slots of a round. A slot is free while its Kind is 0.
#pragma once
#include <cstdint>

#include "fighter/Shared.h"

constexpr int EnemySlotCount = 5;

struct EnemySlot {
    Shared<int32_t> Kind;     // form x 100 + fighter number; 0 = free
    Shared<int32_t> GroundY;  // the enemy's ground line
    int32_t Height = 0;       // per-kind body height constant
    Shared<int32_t> Scale;    // draw size in percent
    Shared<int32_t> Facing;   // +1 faces -x (drawn as stored), -1 faces +x (mirrored)
    Shared<int32_t> Life;     // max x 10000 + current (current = Life % 10000)
    Shared<int32_t> Action;   // ActionCode of the enemy
    struct {
        Shared<int32_t> X;
        Shared<int32_t> Y;
    } Pos;                    // centre of the drawn picture
};

extern EnemySlot EnemySlots[EnemySlotCount];

void ResetEnemySlots();
