#include "state/StageObjects.h"

StageObject StageObjectTable[StageObjectCount];

void ResetStageObjects() {
    for (StageObject& o : StageObjectTable) o = StageObject{};
}
