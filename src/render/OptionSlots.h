// The sprites of the summoned companions: each player's two option slots, drawn from the frame
// texture that the slot's stepper loaded this tick. One routine for the four slots; only the
// owner, the slot's fields and the window of the owner's option counter in which the slot shows
// one of its owner's own frame pictures differ.
//
// Threads: window thread inside the frame; writes only the slot's translation.
#pragma once
#include <cstdint>

// side 1 = player 1, 2 = player 2; slot 1 or 2.
void DrawOptionSlot(int side, int slot);
void FDrawOptionSlot1();
void SDrawOptionSlot1();
void FDrawOptionSlot2();
void SDrawOptionSlot2();

// Whether the slot shows its owner's frame picture (picture half only) at this option counter.
bool OptionSlotShowsFighterImage(int side, int slot, int32_t optionCounter);
