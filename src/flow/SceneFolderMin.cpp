/*
 * Defines the drama folder and name, the set result and the room-scene flag, and clears them all
 * to empty or zero.
 */
#include "flow/SceneFolderMin.h"

char DramaFolder[64] = {};
Shared<int32_t> DramaFolderNo;
char DramaName[64] = {};
Shared<int32_t> ResultCode;
std::atomic<uint8_t> RoomScene{0};

void ResetSceneFolderMin() {
    DramaFolder[0] = 0;
    DramaFolderNo = 0;
    DramaName[0] = 0;
    ResultCode = 0;
    RoomScene = 0;
}
