#include "render/RoundSceneMin.h"

__attribute__((weak)) void FLoadEffectSlot(int32_t) {}
__attribute__((weak)) void SLoadEffectSlot(int32_t) {}
__attribute__((weak)) void UpdateTint() {}
