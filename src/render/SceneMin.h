// Least form of the scene renderer's services that the frame entry calls. The scene
// renderer replaces this file.
#pragma once
#include <atomic>
#include <cstdint>

#include "platform/Graphics.h"

extern platform::Texture* HudTexture;   // the head-up display atlas
extern platform::Texture* StageTexture; // the stage picture
extern std::atomic<uint8_t> LayerLoopStop;

// The game scene of one frame: here it clears the back buffer to black, marks the first frame
// as drawn and paces.
void DrawScene();
// One layer (0..18) of the loading screen; clears LayerLoopStop on entry.
void DrawLoadingLayer(int layer, int bank);
// The pulsing continue icon.
void DrawContinueIcon();

void ResetSceneMin();
