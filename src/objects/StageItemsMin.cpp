/*
 * An empty stage-object step, plus ApplyItem. By item number, ApplyItem raises the fighter's level
 * up to 99, sets an item or skill bit, or adds 30 to TimeLimit.
 */
#include "objects/StageItemsMin.h"

#include "state/FighterState.h"
#include "state/RoundState.h"

void StepStageObject(int) {}

void ApplyItem(int32_t item, int32_t side) {
    if (side != 1 && side != 2) return;
    FighterState& f = Fighter(side);
    if (item == 26) {
        if (f.Level < 99) f.Level = f.Level + 1;
    } else if (item >= 31 && item <= 52) {
        f.SaveData.ItemBits |= 1 << (item - 31);
    } else if (item == 53) {
        TimeLimit += 30;
    } else if (item >= 1 && item <= 24) {
        f.Skills = static_cast<int32_t>(static_cast<uint32_t>(f.Skills.load()) | (1u << (item - 1)));
    }
}
