#include "objects/StageItemsMin.h"

void StepStageObject(int) {}
void ApplyItem(int32_t, int32_t) {}
