#include "render/SceneMin.h"

#include "state/ModeFlags.h"
#include "render/Background.h"
#include "shell/Device.h"
#include "territory/Round.h"

void DrawScene() {
    platform::ClearBackBuffer(0xFF000000u);
    DrawBackdrop();
    // While the round thread runs the frame is the round's own scene.
    if (RoundThreadRunning())
        DrawCutScene();
    else
        DrawBackground(); // the title picture, the loading and story backdrops
    FirstFrameDrawn = 1;
    PaceFrame();
}
