// Scene globals that the configuration reset and the initial load touch (the least of them,
// until the scene renderer holds them all).
#pragma once
#include <cstdint>

#include "state/Shared.h"
#include "fighter/StatusTimers.h"
#include "platform/Graphics.h"
#include "state/Camera.h"
#include "render/Hud.h"
#include "render/StagePictures.h"

extern int32_t CopyScreenHeight;
// The scene colour: alpha of scene sprites and the tint of the day cycle.
extern Shared<int32_t> SceneAlpha;
extern Shared<int32_t> SceneTintR, SceneTintG, SceneTintB;
extern Shared<int32_t> BackgroundFlag;          // argument of LoadStageBackground
extern Shared<int32_t> StageBackgroundRequest;  // LoadStageBackground's request flag
// 0, 32 knock-out, 7 speed sparkle (the fighter code's round-end state)
inline Shared<int32_t>& RoundEndState = KoState;
extern int32_t SMF[5];
extern Shared<int32_t>& EventPicNo;     // the event picture number (EventPictureNo)
extern Shared<int32_t> EventPicTick;
extern int32_t& DramaPicOffsetX;        // EventPictureOffset
extern int32_t& DramaPicOffsetY;
extern Shared<int32_t> ClockBase;       // round clock seconds saved at a time stop
extern Shared<int32_t> TintClockStart;  // millisecond origin of the day tint's cycle (the duel start sets it)

// The spark/effect sheet, created once from "common\effect\effect_001.abdc".
extern platform::Texture* EffectSheetTexture;
extern platform::ImageInfo EffectSheetInfo;

// The scene colour of scene sprites: (SceneAlpha, SceneTint).
uint32_t SceneColour();
// ARGB from four integers, each cut to its low 8 bits.
inline uint32_t MakeArgb(int32_t a, int32_t r, int32_t g, int32_t b) {
    return (static_cast<uint32_t>(a & 255) << 24) | (static_cast<uint32_t>(r & 255) << 16) |
           (static_cast<uint32_t>(g & 255) << 8) | static_cast<uint32_t>(b & 255);
}

void ResetRenderInitStateMin();
