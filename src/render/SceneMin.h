// Least form of the scene renderer's services that the frame entry calls. The scene
// composer replaces this file.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/Graphics.h"
#include "render/Hud.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"

// The game scene of one frame: here it clears the back buffer to black, marks the first frame
// as drawn and paces.
void DrawScene();
