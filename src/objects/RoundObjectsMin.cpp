#include "objects/RoundObjectsMin.h"

#include "fighter/FighterState.h"
#include "objects/ItemObjects.h"

__attribute__((weak)) void UpdateOption(OptionObject**, OptionObject** node) {
    if (node && *node) *node = (*node)->Next;
}
__attribute__((weak)) void CheckOptionHitPlayer(OptionObject**) {}
__attribute__((weak)) void CheckOptionHitEnemy(OptionObject**, int) {}
__attribute__((weak)) void CheckOptionHitOption(OptionObject**) {}
__attribute__((weak)) void DrawOption(OptionObject*, int32_t) {}
__attribute__((weak)) int32_t OptionState(const OptionObject* node) { return node ? 1 : 0; }
__attribute__((weak)) bool OptionIsNamed(const OptionObject*, const char*, char) { return false; }

__attribute__((weak)) void FStepOptionSlot1() {}
__attribute__((weak)) void SStepOptionSlot1() {}
__attribute__((weak)) void FStepOptionSlot2() {}
__attribute__((weak)) void SStepOptionSlot2() {}
__attribute__((weak)) void FMoveOptionSlot1() {}
__attribute__((weak)) void SMoveOptionSlot1() {}
__attribute__((weak)) void FMoveOptionSlot2() {}
__attribute__((weak)) void SMoveOptionSlot2() {}

__attribute__((weak)) int32_t AddItemObject(int32_t x, int32_t y, int32_t code) {
    for (int i = 1; i < ItemObjectCount; ++i) {
        ItemObject& it = ItemObjectTable[i];
        if (it.Code != 0 && it.Code % 10000 == code) return -1;
        if (it.Code != 0) continue;
        it.Pos.X = x;
        it.Pos.Y = y;
        it.Frame = 0;
        it.Code = code;
        const int32_t group = code / 10000;
        if (group == 3 || group == 5)
            it.Facing = Player1.Facing;
        else if (group == 4 || group == 6)
            it.Facing = Player2.Facing;
        else
            it.Facing = 1;
        return i;
    }
    return -1;
}
__attribute__((weak)) void UpdateItemObject(int) {}
__attribute__((weak)) void UpdateSizeChange() {}
