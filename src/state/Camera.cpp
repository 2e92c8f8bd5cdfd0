/*
 * Holds the fight camera, its rest point and its previous position, all starting at 512, 384, the
 * values the reset restores.
 */
#include "state/Camera.h"

Shared<int32_t> CameraX{512}, CameraY{384};
Shared<int32_t> CameraHomeX{512}, CameraHomeY{384};
Shared<int32_t> CameraRefX{512}, CameraRefY{384};
Shared<uint8_t> FightTickOwnsCamera{0};

void ResetCamera() {
    CameraX = 512;
    CameraY = 384;
    CameraHomeX = 512;
    CameraHomeY = 384;
    CameraRefX = 512;
    CameraRefY = 384;
    FightTickOwnsCamera = 0;
}
