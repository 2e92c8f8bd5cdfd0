// The three drama meters and the mouse strokes that move them.
//
// Slo (the main meter) is player 2's Meter, Fl (the bar meter) player 1's Meter, Sli the balance
// (story/DramaState.h). Strokes on a pressed hot spot raise them inside frame windows that each
// drama defines, and the stroke speed sets how fast the scene plays. The meters open hot spots,
// choose speech balloons and trigger the drama rules' branches.
//
// Threads: both routines run on the window thread inside the scene drawing; the drama thread
// only reads FrameWaitMul for its sleep.
#pragma once
#include <cstdint>

#include "state/FighterState.h"

inline Shared<int32_t>& Fl = Player1.Meter;
inline Shared<int32_t>& Slo = Player2.Meter;

// The pointer movement of this tick, sqrt(dx*dx + dy*dy) truncated (client pixels).
int32_t StrokeDistance();
// One tick's stroke on hot spot `hotspot` with stroke distance d: meter gains by DramaName and the
// drama frame, and the new FrameWaitMul. Returns the hot spot's new stroking state: 1 for hot
// spot 0 (every hot spot in the dramas of the calm group), 0 otherwise and for dramas without
// stroke rules.
int32_t ApplyStroke(int32_t hotspot, int32_t d);
// ApplyStroke with this tick's StrokeDistance().
int32_t ApplyMouseStroke(int32_t hotspot);
// Draws the balance and bar meters from the HUD atlas and eases SliShown toward Sli.
void DrawDramaMeters();
// Clears Fl, Slo, Sli and SliShown.
void ResetDramaMeters();
