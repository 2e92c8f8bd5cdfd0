// The zoom of the fight view and the lengths that follow it, as records. fighter/Zoom.h moves
// the zoom (UpdateZoom) and says who holds ZoomLock when; the drawing reads the scalars freely.
#pragma once
#include <cstdint>
#include <mutex>

#include "state/Shared.h"

extern Shared<int32_t> ZoomDenominator;  // the zoom; 100 at start, never below 1
extern Shared<int32_t> StageScale;      // numerator of every stage-dependent length (100)
extern Shared<int32_t> ZoomState;       // latch: 0 free, 1 out, -1 back, -4..-7 held zooms
extern Shared<int32_t> SceneStyle;      // 69 = the two-fighter duel scene; rounds set 1
extern Shared<int32_t> PushStep;        // unit of pushing and knock-back
extern int32_t EdgeMargin;                   // screen-edge margin of the side view (Init sets it)
extern int32_t FloorMargin;                  // height of the floor band (60)

// Guards the positions and ground lines that UpdateZoom rescales (see above).
extern std::mutex ZoomLock;

// The start values (Z 100, StageScale 100, ZoomState 0, SceneStyle 0, PushStep 12,
// EdgeMargin 42, FloorMargin 60).
void ResetZoomValues();
