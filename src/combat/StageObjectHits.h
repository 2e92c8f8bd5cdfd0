// Stage objects in the fight: one object's check of the tick (the fighters' attacks on it, its
// attack on the fighters, its solid body, then companions, items and enemy slots against it),
// companions striking objects, and enemy slots landing on objects. No game mode creates stage
// objects (only the multi-screen stages would); the checks are driven by the round's collision
// pass for every present object.
#pragma once
#include <cstdint>

#include "platform/Window.h"

// Attack kind and hit reaction of the stage object's attack that struck a fighter.
extern int32_t ObjectAttackKind;
extern int32_t ObjectHitReaction;

// Each fighter's contact word per stage object (index 0 player 1, 1 player 2) as the round's
// standing-and-hanging scan reads it: the check copies the object's ContactP1 / ContactP2 here;
// -1 (standing on the object) ends the scan. The list starts with every entry -1.
extern int32_t StageContactCodes[2][64];
void ResetStageContactCodes();

// The check of object slot `object` (0..63) of room `room` for this tick.
void CheckStageObjectHit(platform::WindowHandle window, int object, int32_t room);
// Companion k (1 player 1's slot 1, 2 player 2's slot 1, 3 player 1's slot 2, 4 player 2's slot
// 2) against object `object`, whose box count plus one is `boxCountPlusOne`, at scale s.
void CheckStageObjectOptionHit(int object, int boxCountPlusOne, float s, int k);
// Enemy slot `slot` lands on object `object` (scale s) when it comes down onto its first body box.
void LandEnemyOnStageObject(int object, int slot, float s);
