#include "render/SceneMin.h"

#include "flow/ModeFlagsMin.h"
#include "shell/Device.h"

platform::Texture* HudTexture = nullptr;
platform::Texture* StageTexture = nullptr;
std::atomic<uint8_t> LayerLoopStop{0};

void DrawScene() {
    platform::ClearBackBuffer(0xFF000000u);
    FirstFrameDrawn = 1;
    PaceFrame();
}

void DrawLoadingLayer(int, int) { LayerLoopStop = 0; }

void DrawContinueIcon() {}

void ResetSceneMin() {
    platform::ReleaseTexture(HudTexture);
    platform::ReleaseTexture(StageTexture);
    LayerLoopStop = 0;
}
