// The scene's colour and the small records the scene renderer, the round clock and the
// configuration reset share: the tint of scene sprites (the day cycle and the time stop), the
// stage backdrop request, the round clock's flags and saved seconds, the event picture's tick,
// and the spark/effect sheet.
#pragma once
#include <cstdint>

#include "platform/Graphics.h"
#include "state/Shared.h"

extern int32_t CopyScreenHeight;
// The scene colour: alpha of scene sprites and the tint of the day cycle.
extern Shared<int32_t> SceneAlpha;
extern Shared<int32_t> SceneTintR, SceneTintG, SceneTintB;
extern Shared<int32_t> BackgroundFlag;          // argument of LoadStageBackground
extern Shared<int32_t> StageBackgroundRequest;  // LoadStageBackground's request flag
extern int32_t SMF[5];
extern Shared<int32_t> EventPicTick;
extern Shared<int32_t> ClockBase;       // round clock seconds saved at a time stop
extern Shared<int32_t> TintClockStart;  // millisecond origin of the day tint's cycle (the duel start sets it)

// The spark/effect sheet, created once from "common\effect\effect_001.abdc".
extern platform::Texture* EffectSheetTexture;
extern platform::ImageInfo EffectSheetInfo;

// The records above back to their start values (the effect sheet released).
void ResetSceneRecords();
