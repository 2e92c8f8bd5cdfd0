// Least form of the scene renderer's services that the enemy drawing and the depth-sorted scene
// call (until the scene composer holds them). The drawing services here draw nothing; the
// shadow offset is the renderer's full rule.
#pragma once
#include <cstdint>

#include "render/FighterDraw.h"
#include "state/StageObjects.h"

// Vertical offset, in picture pixels before scaling, of the ground shadow under a fighter
// (who: 1 player 1, 2 player 2, 100 x i enemy slot i), by its fighter number.
int32_t GetShadowOffset(int32_t who);

// The motion-line number column of the stage objects ("%03d" of their motion line).
extern int32_t StageObjectFlag[StageObjectCount];

void FDrawSpark();
void SDrawSpark();
void FDrawOptionSlot1();
void SDrawOptionSlot1();
void FDrawOptionSlot2();
void SDrawOptionSlot2();
void DrawStageObject(int slot, int room);
// Draws one item slot (0..63).
void DrawItemObject(int slot);
