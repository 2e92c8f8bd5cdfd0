/*
 * Gives the effect-slot loads and the tint update bodies that do nothing.
 */
#include "render/RoundSceneMin.h"

void FLoadEffectSlot(int32_t) {}
void SLoadEffectSlot(int32_t) {}
void UpdateTint() {}
