// Pieces of the round shared between its set-up, tick and drawing files.
#pragma once
#include <cstdint>

#include "territory/Round.h"

// The fit of a W x H picture to the back buffer and the field rectangle it leaves.
struct FieldFit {
    float Scale = 0.0f;
    RoundPoint Offset;
    RoundPoint Rest;
    int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};
// False when the picture is empty or leaves no field between the grid lines.
bool ComputeFieldFit(uint32_t w, uint32_t h, FieldFit& out);

// Loads FieldPicture from the file cache into FieldTexture when the path changed (or there is
// no texture) and fits it. takeRenderLock: the round thread swaps under the render lock; the
// window thread already holds it inside a frame.
void LoadFieldPictureIfChanged(bool takeRenderLock);

// Forgets the drawing's remembered reward path and sound state (tests).
void ResetRoundDrawing();

// Step 4 of the tick: the human fighter's ground line, normaliser, position, commit, command
// interpreter, action name, repeat tables, time-stop hold, status timers and animation.
void RunHumanFighterStep();
