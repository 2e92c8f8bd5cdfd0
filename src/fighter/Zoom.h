// The camera zoom of the fight view.
//
// Every fighter, enemy, option unit, item and stage object is drawn at its own size times
// StageScale / ZoomDenominator (or its Scale / ZoomDenominator): ZoomDenominator 100 is 1:1,
// smaller magnifies, larger shows more. UpdateZoom moves the denominator a few units per call
// toward a target chosen from the situation, keeps a latch (ZoomState) so that one zoom runs to
// its end, rescales the horizontal positions of everything on the field about a fixed centre,
// and recomputes the ground lines and the push unit that depend on the zoom.
//
// Threads: DrawScene calls UpdateZoom once per painted frame on the window thread (outside the
// territory rounds), and EndRound calls it once on the mode thread. It rewrites positions and
// ground lines that the mode thread also writes, so the whole call runs under ZoomLock, a short
// lock (taken after "Title" -> RoundLock -> RenderLock; never held while taking one of those,
// waiting for another thread or sleeping). A mode thread whose tick moves fighters, option
// slots, items, stage objects or enemies while the window thread may be zooming (the fight and
// story scenes) holds ZoomLock around that part of its tick, so the window thread never sees a
// position half-rescaled and no zoom step is lost to a concurrent write. The zoom scalars
// themselves are atomics, read freely by the drawing.
#pragma once
#include <cstdint>

#include "state/Zoom.h"

// ZoomDenominator, StageScale, ZoomState, SceneStyle, PushStep, EdgeMargin, FloorMargin and
// ZoomLock: state/Zoom.h.

// One zoom step. Takes ZoomLock for the whole call: do not call it while holding ZoomLock.
void UpdateZoom();
// The pushing and knock-back unit of the current zoom (StageScale, ZoomDenominator) on this
// screen: what every zoom step stores in PushStep.
int32_t PushStepOfZoom();

// Restores the start values (Z 100, StageScale 100, ZoomState 0, SceneStyle 0, PushStep 12,
// EdgeMargin 42, FloorMargin 60).
void ResetZoom();
