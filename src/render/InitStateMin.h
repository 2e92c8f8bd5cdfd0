// Scene globals that the configuration reset and the initial load touch (the least of them,
// until the scene renderer holds them).
#pragma once
#include <cstdint>

#include "fighter/Shared.h"
#include "platform/Graphics.h"

extern int32_t CopyScreenHeight;
extern Shared<int32_t> CameraRefX, CameraRefY;
extern Shared<int32_t> SceneTintR, SceneTintG, SceneTintB;
extern int32_t BackgroundFlag;          // argument of LoadStageBackground
extern int32_t StageBackgroundRequest;  // LoadStageBackground's request flag
extern Shared<int32_t> RoundEndState;   // 0, 32 knock-out, 7 speed sparkle
extern int32_t SMF[5];
extern Shared<int32_t> EventPicNo;      // event picture number, from 1
extern int32_t EventPicTick;
extern int32_t DramaPicOffsetX, DramaPicOffsetY;
extern int32_t ClockBase;               // round clock seconds saved at a time stop

// The spark/effect sheet, created once from "common\effect\effect_001.abdc".
extern platform::Texture* EffectSheetTexture;
extern platform::ImageInfo EffectSheetInfo;

// The head-up display atlas (least form: does nothing until the HUD exists).
void LoadHudTexture();
// The stage picture of StageFolder / SceneKind (least form: records the request only).
void LoadStageBackground(int flag);

void ResetRenderInitStateMin();
