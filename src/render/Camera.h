// The fight camera's position and home point (fighter space).
#pragma once
#include <cstdint>

#include "fighter/Shared.h"

extern Shared<int32_t> CameraX, CameraY;
extern Shared<int32_t> CameraHomeX, CameraHomeY;

void ResetCamera();
