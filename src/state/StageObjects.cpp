// The 64 stage-object slots (see StageObjects.h).
#include "state/StageObjects.h"

StageObject StageObjectTable[StageObjectCount];

void ResetStageObjects() {
    for (StageObject& o : StageObjectTable) o = StageObject{};
}
