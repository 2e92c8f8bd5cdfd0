// Least form of the hit, throw and damage checks that the territory round runs every tick
// (fighters against each other, companions, enemy slots and stage objects). They do nothing
// yet, until the hit code holds them.
#pragma once
#include <cstdint>

#include "platform/Window.h"

void CheckBodyHits(platform::WindowHandle window);
void FCheckEffectSlotHit(platform::WindowHandle window);
void SCheckEffectSlotHit(platform::WindowHandle window);
void FCheckOptionSlot1Hit(platform::WindowHandle window);
void SCheckOptionSlot1Hit(platform::WindowHandle window);
void FCheckOptionSlot2Hit(platform::WindowHandle window);
void SCheckOptionSlot2Hit(platform::WindowHandle window);
void FCheckAttackOnEnemy(int slot);
void SCheckAttackOnEnemy(int slot);
void FCheckEnemyAttack(int slot);
void SCheckEnemyAttack(int slot);
void CheckEffectSlotOnEnemy(int slot);
void CheckOptionSlotOnEnemy(int slot, int optionSlot);
void FAttachToEnemy(int slot);
void SAttachToEnemy(int slot);
void FAttachEnemy(int slot);
void SAttachEnemy(int slot);
void FAttachToHolder();
void SAttachToHolder();
void FAttachOptionSlots();
void SAttachOptionSlots();
void CheckStageObjectHit(platform::WindowHandle window, int object, int32_t room);

// Each fighter's contact code per stage object (index 0 player 1, 1 player 2), written by the
// stage-object check; -1 ends the list.
extern int32_t StageContactCodes[2][64];
void ResetStageContactCodes();
