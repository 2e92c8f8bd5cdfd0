// Least form of the stage-object stepper and the item effect that the older fight loops call
// (until the option-object code holds them).
#pragma once
#include <cstdint>

// One step of a non-empty stage object slot.
void StepStageObject(int slot);
// Applies item `item` to side 1 or 2.
void ApplyItem(int32_t item, int32_t side);
