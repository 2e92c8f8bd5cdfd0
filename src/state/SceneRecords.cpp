/*
 * Defines the scene colour, backdrop request, clock and effect-sheet records, with a reset that
 * restores the opaque full-white tint (255) and zeroes the rest.
 */
#include "state/SceneRecords.h"

int32_t CopyScreenHeight = 0;
Shared<int32_t> SceneAlpha{255};
Shared<int32_t> SceneTintR{255}, SceneTintG{255}, SceneTintB{255};
Shared<int32_t> BackgroundFlag{0};
Shared<int32_t> StageBackgroundRequest{0};
int32_t SMF[5] = {};
Shared<int32_t> EventPicTick{0};
Shared<int32_t> ClockBase;
Shared<int32_t> TintClockStart;
platform::Texture* EffectSheetTexture = nullptr;
platform::ImageInfo EffectSheetInfo;

void ResetSceneRecords() {
    CopyScreenHeight = 0;
    SceneAlpha = 255;
    SceneTintR = 255;
    SceneTintG = 255;
    SceneTintB = 255;
    BackgroundFlag = 0;
    StageBackgroundRequest = 0;
    for (int32_t& s : SMF) s = 0;
    EventPicTick = 0;
    ClockBase = 0;
    TintClockStart = 0;
    // The sheet is released here, unlike the field texture in ResetRoundRecords, so it must be
    // created again before it is drawn.
    platform::ReleaseTexture(EffectSheetTexture);
    EffectSheetInfo = {};
}
