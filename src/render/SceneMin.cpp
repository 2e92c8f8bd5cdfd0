#include "render/SceneMin.h"

#include "flow/ModeFlagsMin.h"
#include "shell/Device.h"

platform::Texture* HudTexture = nullptr;

void DrawScene() {
    platform::ClearBackBuffer(0xFF000000u);
    FirstFrameDrawn = 1;
    PaceFrame();
}

void DrawContinueIcon() {}

void ResetSceneMin() {
    platform::ReleaseTexture(HudTexture);
    ResetStagePictures();
    LayerLoopStop = 0;
}
