// Least form of the option objects, companions and items that the territory round steps, checks
// and draws every tick (until the option-object code holds them).
#pragma once
#include <cstdint>

#include "objects/InitStateMin.h"
#include "objects/OptionObjectsMin.h"  // DrawOption

// --- shots and effects of the option lists
// One per-frame step of a node; the caller goes on from the node handed back (null: the walk
// ends) and treats a node whose state is not 0 as alive.
void UpdateOption(OptionObject** head, OptionObject** node);
// An enemy-side shot against the line being cut and the human fighter.
void CheckOptionHitPlayer(OptionObject** node);
// A player-side shot against enemy slot 0 or 1.
void CheckOptionHitEnemy(OptionObject** node, int slot);
// A player-side shot against the enemy-side shots.
void CheckOptionHitOption(OptionObject** node);
// State of a node (0 dead, 1 appearing, 4 vanishing, other values alive); 0 for null.
int32_t OptionState(const OptionObject* node);
// Whether a node belongs to this fighter folder and letter ("23A0", 'B').
bool OptionIsNamed(const OptionObject* node, const char* folder, char letter);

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
// One step of both fighters' timed size changes.
void UpdateSizeChange();
