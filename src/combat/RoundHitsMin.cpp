#include "combat/RoundHitsMin.h"

__attribute__((weak)) void CheckBodyHits(platform::WindowHandle) {}
__attribute__((weak)) void FCheckEffectSlotHit(platform::WindowHandle) {}
__attribute__((weak)) void SCheckEffectSlotHit(platform::WindowHandle) {}
__attribute__((weak)) void FCheckOptionSlot1Hit(platform::WindowHandle) {}
__attribute__((weak)) void SCheckOptionSlot1Hit(platform::WindowHandle) {}
__attribute__((weak)) void FCheckOptionSlot2Hit(platform::WindowHandle) {}
__attribute__((weak)) void SCheckOptionSlot2Hit(platform::WindowHandle) {}
__attribute__((weak)) void FCheckAttackOnEnemy(int) {}
__attribute__((weak)) void SCheckAttackOnEnemy(int) {}
__attribute__((weak)) void FCheckEnemyAttack(int) {}
__attribute__((weak)) void SCheckEnemyAttack(int) {}
__attribute__((weak)) void CheckEffectSlotOnEnemy(int) {}
__attribute__((weak)) void CheckOptionSlotOnEnemy(int, int) {}
__attribute__((weak)) void FAttachToEnemy(int) {}
__attribute__((weak)) void SAttachToEnemy(int) {}
__attribute__((weak)) void FAttachEnemy(int) {}
__attribute__((weak)) void SAttachEnemy(int) {}
__attribute__((weak)) void FAttachToHolder() {}
__attribute__((weak)) void SAttachToHolder() {}
__attribute__((weak)) void FAttachOptionSlots() {}
__attribute__((weak)) void SAttachOptionSlots() {}
__attribute__((weak)) void CheckStageObjectHit(platform::WindowHandle, int, int32_t) {}

__attribute__((weak)) int32_t StageContactCodes[2][64];

__attribute__((weak)) void ResetStageContactCodes() {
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
