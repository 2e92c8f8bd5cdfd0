/*
 * Option-object and companion-slot routines in their smallest form, with AddItemObject as the one
 * routine that writes shared state. UpdateOption only moves a list cursor to the next node, and
 * the option checks and slot steps do nothing. AddItemObject fills ItemObjectTable and takes a
 * facing from Player1 or Player2.
 */
#include "objects/RoundObjectsMin.h"

#include "state/FighterState.h"
#include "objects/ItemObjects.h"

void UpdateOption(OptionObject**, OptionObject** node) {
    if (node && *node) *node = (*node)->Next;
}
void CheckOptionHitPlayer(OptionObject**) {}
void CheckOptionHitEnemy(OptionObject**, int) {}
void CheckOptionHitOption(OptionObject**) {}
int32_t OptionState(const OptionObject* node) { return node ? 1 : 0; }
bool OptionIsNamed(const OptionObject*, const char*, char) { return false; }

void FStepOptionSlot1() {}
void SStepOptionSlot1() {}
void FStepOptionSlot2() {}
void SStepOptionSlot2() {}
void FMoveOptionSlot1() {}
void SMoveOptionSlot1() {}
void FMoveOptionSlot2() {}
void SMoveOptionSlot2() {}

int32_t AddItemObject(int32_t x, int32_t y, int32_t code) {
    // Slot 0 is never handed out, because the search starts at 1.
    for (int i = 1; i < ItemObjectCount; ++i) {
        ItemObject& it = ItemObjectTable[i];
        // A duplicate is only caught in occupied slots before the first free one. For example,
        // slot 1 holding 10005 makes a call with code 5 return -1.
        if (it.Code != 0 && it.Code % 10000 == code) return -1;
        if (it.Code != 0) continue;
        it.Pos.X = x;
        it.Pos.Y = y;
        it.Frame = 0;
        it.Code = code;
        // The ten-thousands part picks the facing: code 40012 gives group 4 and so player 2's
        // facing.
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
void UpdateItemObject(int) {}
void UpdateSizeChange() {}
