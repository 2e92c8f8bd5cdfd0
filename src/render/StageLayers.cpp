#include "render/StageLayers.h"

StageLayerBank StageLayerSet[2];

void ResetStageLayers() {
    for (StageLayerBank& b : StageLayerSet)
        for (int i = 0; i < StageLayerCount; ++i) {
            b.Counter[i] = 0;
            b.Frame[i] = 0;
            b.FrameCount[i] = 0;
            b.Depth[i] = 0;
        }
}
