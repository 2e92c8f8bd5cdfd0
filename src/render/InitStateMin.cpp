/*
 * Defines the scene globals that InitStateMin.h declares, and ResetRenderInitStateMin restores
 * them. EventPicNo, DramaPicOffsetX and DramaPicOffsetY are references to other globals, so
 * assigning through them changes those. The reset turns the scene colour back to opaque white,
 * clears SMF, the clock origins and the effect sheet's info, and sets EventPicNo to 1, not 0.
 */
#include "render/InitStateMin.h"

int32_t CopyScreenHeight = 0;
Shared<int32_t> SceneAlpha{255};
Shared<int32_t> SceneTintR{255}, SceneTintG{255}, SceneTintB{255};
Shared<int32_t> BackgroundFlag{0};
Shared<int32_t> StageBackgroundRequest{0};
int32_t SMF[5] = {};
Shared<int32_t>& EventPicNo = EventPictureNo;
Shared<int32_t> EventPicTick{0};
int32_t& DramaPicOffsetX = EventPictureOffset.x;
int32_t& DramaPicOffsetY = EventPictureOffset.y;
Shared<int32_t> ClockBase;
Shared<int32_t> TintClockStart;
platform::Texture* EffectSheetTexture = nullptr;
platform::ImageInfo EffectSheetInfo;

// With every channel at its reset value of 255, the result is 0xFFFFFFFF. MakeArgb keeps only the
// low 8 bits of each channel, so a stored 256 would give 0.
uint32_t SceneColour() { return MakeArgb(SceneAlpha, SceneTintR, SceneTintG, SceneTintB); }

void ResetRenderInitStateMin() {
    CopyScreenHeight = 0;
    CameraRefX = 0;
    CameraRefY = 0;
    SceneAlpha = 255;
    SceneTintR = 255;
    SceneTintG = 255;
    SceneTintB = 255;
    BackgroundFlag = 0;
    StageBackgroundRequest = 0;
    RoundEndState = 0;
    for (int32_t& s : SMF) s = 0;
    EventPicNo = 1;
    EventPicTick = 0;
    DramaPicOffsetX = DramaPicOffsetY = 0;
    ClockBase = 0;
    TintClockStart = 0;
    platform::ReleaseTexture(EffectSheetTexture);
    EffectSheetInfo = {};
}
