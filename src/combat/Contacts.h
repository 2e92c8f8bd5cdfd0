// The contact checks between the fighters and their afterimages and companions, and the holds
// between them. The round's collision dispatch runs them once per tick after the tick's sleep
// (the holds inside the fighters' per-frame update, before it), in a fixed order.
#pragma once
#include <cstdint>

#include "platform/Window.h"

// The three block inputs tested on the last five entries of a defender's stick history (oldest
// first; codes in order, not necessarily adjacent): neutral, neutral, then left (0), right (1)
// or down (2).
constexpr int GuardSequenceCount = 3;
extern const int32_t GuardSequence[GuardSequenceCount][3];
// The first GuardSequence entry found in the side's history, or -1 (only with the block skill).
int FindGuardSequence(int side);

// Fighter against fighter: player 1's attack on player 2, then player 2's on player 1; clash,
// block, guard or hit (with throws and grabs); ends with the companion clash.
void CheckBodyHits(platform::WindowHandle window);

// A side's afterimage (effect slot) against the other fighter.
void FCheckEffectSlotHit(platform::WindowHandle window);
void SCheckEffectSlotHit(platform::WindowHandle window);

// A side's companion slot 1 / 2 against the other fighter.
void FCheckOptionSlot1Hit(platform::WindowHandle window);
void SCheckOptionSlot1Hit(platform::WindowHandle window);
void FCheckOptionSlot2Hit(platform::WindowHandle window);
void SCheckOptionSlot2Hit(platform::WindowHandle window);

// The attack box (box 0 of `set`) of a side's companion slot 1 or 2 placed on the screen: by the
// slot's size percent and its fighter's scale, turned for slot angles of 90 and 270 degrees.
struct ScreenBox;
ScreenBox PlaceOptionSlotBox(int side, int index, const int32_t (&set)[5][4]);

// The companions of the two sides against each other.
void CheckOptionSlotClash();

// Holds between the fighters (the held side is placed on the holder's grip point) and holds by
// the companions.
void FAttachToHolder();
void SAttachToHolder();
void FAttachOptionSlots();
void SAttachOptionSlots();

// Which fighter a hold draws in front: 0 the usual order, +1 player 2 over player 1, -1 player 1
// over player 2. The holds set it; the action-counter reset puts it back to 0.
// Holds between the fighters and the enemy slot `slot` of a round: an enemy holding a fighter
// (player 1 / player 2 held), and a fighter holding the enemy (player 1 / player 2 holds).
void FAttachToEnemy(int slot);
void SAttachToEnemy(int slot);
void FAttachEnemy(int slot);
void SAttachEnemy(int slot);
// The older form of an enemy holding a fighter (side 1 = player 1 held, else player 2), without
// the distance gate.
void AttachToEnemyOld(int side, int slot);
