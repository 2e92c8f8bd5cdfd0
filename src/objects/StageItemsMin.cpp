#include "objects/StageItemsMin.h"

__attribute__((weak)) void StepStageObject(int) {}
__attribute__((weak)) void ApplyItem(int32_t, int32_t) {}
