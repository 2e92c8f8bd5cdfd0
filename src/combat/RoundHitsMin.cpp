#include "combat/RoundHitsMin.h"

void CheckBodyHits(platform::WindowHandle) {}
void FCheckEffectSlotHit(platform::WindowHandle) {}
void SCheckEffectSlotHit(platform::WindowHandle) {}
void FCheckOptionSlot1Hit(platform::WindowHandle) {}
void SCheckOptionSlot1Hit(platform::WindowHandle) {}
void FCheckOptionSlot2Hit(platform::WindowHandle) {}
void SCheckOptionSlot2Hit(platform::WindowHandle) {}
void FCheckAttackOnEnemy(int) {}
void SCheckAttackOnEnemy(int) {}
void FCheckEnemyAttack(int) {}
void SCheckEnemyAttack(int) {}
void CheckEffectSlotOnEnemy(int) {}
void CheckOptionSlotOnEnemy(int, int) {}
void FAttachToEnemy(int) {}
void SAttachToEnemy(int) {}
void FAttachEnemy(int) {}
void SAttachEnemy(int) {}
void FAttachToHolder() {}
void SAttachToHolder() {}
void FAttachOptionSlots() {}
void SAttachOptionSlots() {}
void CheckStageObjectHit(platform::WindowHandle, int, int32_t) {}

int32_t StageContactCodes[2][64];

void ResetStageContactCodes() {
    for (auto& side : StageContactCodes)
        for (int32_t& c : side) c = -1;
}

namespace {
// The codes start as an empty list (every entry -1).
struct ContactCodesStart {
    ContactCodesStart() {
        for (auto& side : StageContactCodes)
            for (int32_t& c : side) c = -1;
    }
} g_contactCodesStart;
}  // namespace
