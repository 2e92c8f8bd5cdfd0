// Least form of the option objects, companions and items that the territory round steps, checks
// and draws every tick (until the option-object code holds them).
#pragma once
#include <cstdint>

#include "objects/OptionObjects.h"
#include "objects/SizeChange.h"

// --- companion slots
void FStepOptionSlot1();
void SStepOptionSlot1();
void FStepOptionSlot2();
void SStepOptionSlot2();
void FMoveOptionSlot1();
void SMoveOptionSlot1();
void FMoveOptionSlot2();
void SMoveOptionSlot2();

// --- items
// Puts an item into the first free slot 1..63: a slot holding the same code (mod 10000) ends
// the search with -1; the free slot gets the position, frame 0, the code and a facing (player
// 1's for groups 3 and 5, player 2's for 4 and 6, else 1). -1 when no slot is free.
int32_t AddItemObject(int32_t x, int32_t y, int32_t code);
void UpdateItemObject(int slot);
