// The counters of the stage layers: 22 layers per room in two banks (bank A = RoomNo, bank B =
// NeighbourRoomNo, also the story's event-actor bank). render/StageLayers.h reads the layer files
// and draws them on the window thread; the mode threads reset the banks and the time-stop hold
// steps the frames back, so every counter is a Shared value.
#pragma once
#include <cstdint>

#include "state/Shared.h"

constexpr int StageLayerCount = 22;

struct StageLayerBank {
    Shared<int32_t> Counter[StageLayerCount];    // jumps back already made by the current repeat
    Shared<int32_t> Frame[StageLayerCount];      // frame drawn last; 0 = not started
    Shared<int32_t> FrameCount[StageLayerCount]; // consecutive frame files from 001
    Shared<int32_t> Depth[StageLayerCount];      // Depth of the last read frame
};

// [0] = bank A (RoomNo), [1] = bank B (NeighbourRoomNo; the event actors' bank).
extern StageLayerBank StageLayerSet[2];

// Every counter of both banks back to 0.
void ResetStageLayerBanks();
