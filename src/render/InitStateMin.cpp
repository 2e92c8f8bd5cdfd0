#include "render/InitStateMin.h"

int32_t CopyScreenHeight = 0;
Shared<int32_t> CameraRefX, CameraRefY;
Shared<int32_t> SceneTintR{255}, SceneTintG{255}, SceneTintB{255};
int32_t BackgroundFlag = 0;
int32_t StageBackgroundRequest = 0;
Shared<int32_t> RoundEndState;
int32_t SMF[5] = {};
Shared<int32_t> EventPicNo{1};
int32_t EventPicTick = 0;
int32_t DramaPicOffsetX = 0, DramaPicOffsetY = 0;
int32_t ClockBase = 0;
platform::Texture* EffectSheetTexture = nullptr;
platform::ImageInfo EffectSheetInfo;

void LoadHudTexture() {}

void LoadStageBackground(int flag) {
    BackgroundFlag = flag;
    StageBackgroundRequest = 0;
}

void ResetRenderInitStateMin() {
    CopyScreenHeight = 0;
    CameraRefX = 0;
    CameraRefY = 0;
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
    platform::ReleaseTexture(EffectSheetTexture);
    EffectSheetInfo = {};
}
