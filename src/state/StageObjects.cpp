// The 64 stage-object slots (see StageObjects.h).
#include "state/StageObjects.h"

StageObject StageObjectTable[StageObjectCount];
int32_t StageObjectFlag[StageObjectCount] = {};

void ResetStageObjects() {
    // Assigning a default-built record restores the member defaults, so Facing and both contacts
    // return to 1 and both hit point values to 100.
    for (StageObject& o : StageObjectTable) o = StageObject{};
    for (int32_t& f : StageObjectFlag) f = 0;
}
