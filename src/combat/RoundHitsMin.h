// Least form of the hit, throw and damage checks that the territory round runs every tick
// (fighters against each other, companions, enemy slots and stage objects). They do nothing
// yet, until the hit code holds them.
#pragma once
#include <cstdint>

#include "combat/Contacts.h"
#include "combat/RoundHits.h"
#include "platform/Window.h"

void CheckStageObjectHit(platform::WindowHandle window, int object, int32_t room);

// Each fighter's contact code per stage object (index 0 player 1, 1 player 2), written by the
// stage-object check; -1 ends the list.
extern int32_t StageContactCodes[2][64];
void ResetStageContactCodes();
