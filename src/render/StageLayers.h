// The animated stage layers: two banks (the current room and its neighbour) of 22 layers, each
// with its tick counter, current frame, frame count and depth. The window thread draws them;
// the mode thread's time stop holds their frames.
#pragma once
#include <cstdint>

#include "fighter/Shared.h"

constexpr int StageLayerCount = 22;

struct StageLayerBank {
    Shared<int32_t> Counter[StageLayerCount];
    Shared<int32_t> Frame[StageLayerCount];
    Shared<int32_t> FrameCount[StageLayerCount];
    Shared<int32_t> Depth[StageLayerCount];
};

extern StageLayerBank StageLayerSet[2];

void ResetStageLayers();
