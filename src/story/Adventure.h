// The adventure: the human fighter travels between 18 locations chosen on the adventure map,
// meets each location's opponents, and after each fight an event script drops items, opens new
// locations, unlocks fighters and shows lines. This file holds the state all of it shares and the
// fixed facts per location.
//
// Sides: the human side is player 2 when HumanSide > 1, else player 1; the computer side is
// player 2 when its ControlDigits units digit is not 0, else player 1 when its digit is not 0.
// StageFlags (the human's SaveRecord): location n (1..17) is bit 1 << (n - 1), location 18 is
// 0x40000. ItemBits: bit k (0..21) is the adventure item 31 + k.
#pragma once
#include <cstdint>

#include "state/DramaState.h"
#include "state/FighterState.h"

constexpr int kLocationCount = 18;

// The location's bit in StageFlags (0 for numbers outside 1..18).
int32_t LocationBit(int32_t n);
// The location's name (Shift-JIS), "" outside 1..18.
const char* LocationName(int32_t n);
// The adventure item's name by its bit index 0..21 (item code 31 + index).
const char* AdventureItemName(int index);

// The sides of the adventure.
int HumanSideNo();                  // 1 or 2
FighterState& AdventureHuman();
// The computer side (0 when neither side is computer-driven).
int ComputerSideNo();
bool LocationOpen(int32_t n);       // in the human's StageFlags
bool HoldsItem(int32_t bit);        // in the human's ItemBits
bool FighterUnlocked(int32_t n);    // UnlockBits bit n

// A fresh adventure for the human's fighter: its StageFlags, ItemBits (item 31 only) and the
// start location.
void InitStoryStage();
// The location's enemy kinds into the kinds of the enemy slots (nothing is spawned).
void SetStageEnemies();
// In the frame where the human's intro pose starts, places the human at the intro position of
// locations 5, 6, 7, 8 and 17. Called by the background drawing once per painted frame.
void SetIntroPosition();
// Whether the human's fighter has its own unlock bit set.
bool GetFighterUnlockBit();
