// The fight camera's position, its previous position and its rest point (fighter space).
// DrawBackground (Background.h) moves the camera; everything it moves past scrolls the other
// way, so the camera itself is never drawn.
#pragma once
#include <cstdint>

#include "state/Shared.h"

extern Shared<int32_t> CameraX, CameraY;
// The rest point; CameraHomeY is also the camera's lowest point.
extern Shared<int32_t> CameraHomeX, CameraHomeY;
// The camera at the previous camera step.
extern Shared<int32_t> CameraRefX, CameraRefY;

// The names the scene code uses for the same values.
inline Shared<int32_t>& ViewCentreX = CameraHomeX;
inline Shared<int32_t>& ViewCentreY = CameraHomeY;
inline Shared<int32_t>& PrevCameraX = CameraRefX;
inline Shared<int32_t>& PrevCameraY = CameraRefY;

// Set while the two-fighter fight tick (flow/FightRound.h) runs the frame's own steps itself
// (zoom, camera, motion trails), so that a drawn frame does not run them a second time.
extern Shared<uint8_t> FightTickOwnsCamera;

void ResetCamera();
