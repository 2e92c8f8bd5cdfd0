// The colour scene sprites are drawn with, and the reset of what the scene renderer keeps
// between frames.
#pragma once
#include <cstdint>

#include "state/SceneRecords.h"

// The scene colour of scene sprites: (SceneAlpha, SceneTint).
uint32_t SceneColour();
// ARGB from four integers, each cut to its low 8 bits.
inline uint32_t MakeArgb(int32_t a, int32_t r, int32_t g, int32_t b) {
    return (static_cast<uint32_t>(a & 255) << 24) | (static_cast<uint32_t>(r & 255) << 16) |
           (static_cast<uint32_t>(g & 255) << 8) | static_cast<uint32_t>(b & 255);
}

// The scene records, the camera reference, the round-end state and the event picture's number
// and offset back to their start values.
void ResetSceneLook();
