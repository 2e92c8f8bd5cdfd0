// Least form of the scene renderer's services that the territory round's hit checks call: the
// effect-slot textures and the day-cycle tint. They do nothing yet, until the scene renderer
// holds them.
#pragma once
#include <cstdint>

#include "render/Hud.h"
#include "render/SceneServicesMin.h"

void FLoadEffectSlot(int32_t slot);
void SLoadEffectSlot(int32_t slot);
void UpdateTint();
