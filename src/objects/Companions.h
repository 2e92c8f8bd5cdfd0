// Companion slots: each player has two slots in which a summoned companion appears beside its
// fighter (or beside an enemy slot that owns it), waits, attacks and vanishes, playing the
// option file set of its letter ('A' to 'E') from a fighter folder. The four slots are numbered
// 1 (player 1 slot 1), 2 (player 2 slot 1), 3 (player 1 slot 2) and 4 (player 2 slot 2).
#pragma once
#include <cstdint>

// One step of a slot: restart, name, aim, advance, picture, repeat line, attack record and
// stamina cost, phase end, partner start, cue sound.
void FStepOptionSlot1();
void FStepOptionSlot2();
void SStepOptionSlot1();
void SStepOptionSlot2();
// The movement step of a slot by its frame's movement line.
void FMoveOptionSlot1();
void FMoveOptionSlot2();
void SMoveOptionSlot1();
void SMoveOptionSlot2();
// The same by side (1 or 2) and slot (1 or 2).
void StepOptionSlot(int side, int slot);
void MoveOptionSlot(int side, int slot);

// The replay of recorded actions by the companion slots (kept complete, started by nothing):
// names slot `slotNumber` (1..4) after the side's recorded action, and counts the recording.
void SetOptionActionName(int slotNumber, int side);
void OptionCallCount();

// Releases both sides' companion textures and the decoded companion pictures.
void ReleaseCompanionTextures();
