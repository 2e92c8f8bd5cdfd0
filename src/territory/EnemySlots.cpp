/*
 * Holds the round's enemy slots; the reset zeroes every field, so each slot reads as free (Kind
 * 0).
 */
#include "territory/EnemySlots.h"

EnemySlot EnemySlots[EnemySlotCount];

void ResetEnemySlots() {
    for (EnemySlot& e : EnemySlots) {
        e.Kind = 0;
        e.GroundY = 0;
        e.Height = 0;
        e.Scale = 0;
        e.Facing = 0;
        e.Life = 0;
        e.Action = 0;
        e.Pos.X = 0;
        e.Pos.Y = 0;
    }
}
