// The sprites around the fighters' bodies:
//  - the effect slot (afterimage): a fighter's own frame of a few drawn frames ago, at that
//    frame's place, in a see-through colour of its effect kind. The round thread loads it from
//    the motion trail once per tick; the window thread draws it once and lets it go.
//  - drop shadows: both fighters' pictures flattened to a quarter and darkened, under the feet,
//    or mirrored upwards on the stages with a shiny floor.
//  - hit sparks: a cell of the effect sheet stepping through five columns at the point where an
//    attack connected.
//  - the knock-out burst and the speed sparkle of the two-fighter round's end.
//
// Threads: the loads run on the round thread and put the new texture in the slot under the render
// lock (create first, then swap); everything else runs on the window thread inside the frame and
// writes only SparkColumn, SparkKind, SparkPoint (cancel spark), BurstAngle and BurstPoint.
#pragma once
#include <cstdint>

#include "state/Shared.h"
#include "fighter/StatusTimers.h"
#include "platform/Graphics.h"

// The round-end display: state 32 knock-out burst, 7 speed sparkle, 0 none; its frame counter.
// (The fighter code's round-end counter keeps both.)
inline Shared<int32_t>& RoundEndFlash = KoFlashCounter;
// The burst's turning angle (degrees) and where it is drawn.
extern Shared<int32_t> BurstAngle;
extern platform::Vec2 BurstPoint;

// Effect slot `slot` (only 0 is used) of player 1 / player 2 / a side (1 or 2).
void FLoadEffectSlot(int32_t slot);
void SLoadEffectSlot(int32_t slot);
void LoadEffectSlot(int side, int32_t slot);
void FDrawEffectSlot(int32_t slot);
void SDrawEffectSlot(int32_t slot);
void DrawEffectSlot(int side, int32_t slot);

// Vertical offset (picture pixels before scaling) of a shadow: who 1 = player 1, 2 = player 2,
// any other value = enemy slot who / 100 (by its Kind).
int32_t GetShadowOffset(int32_t who);
void DrawShadows();

// Hit sparks of player 1 / player 2 / a side.
void FDrawSpark();
void SDrawSpark();
void DrawSpark(int side);

void DrawKoBurst();

// Forgets the decoded afterimage pictures and the burst state (tests, return to the title).
void ResetEffects();
