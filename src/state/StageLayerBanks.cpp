/*
 * Holds both layer banks, and ResetStageLayerBanks zeroes the counter, frame, frame count and
 * depth of every layer.
 */
#include "state/StageLayerBanks.h"

StageLayerBank StageLayerSet[2];

void ResetStageLayerBanks() {
    for (StageLayerBank& b : StageLayerSet)
        for (int i = 0; i < StageLayerCount; ++i) {
            b.Counter[i] = 0;
            b.Frame[i] = 0;
            b.FrameCount[i] = 0;
            b.Depth[i] = 0;
        }
}
