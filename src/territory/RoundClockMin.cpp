/*
 * Defines the round clock and tick random values; the reset zeroes all three.
 */
#include "territory/RoundClockMin.h"

Shared<int32_t> ClockStartTime;
Shared<int32_t> RoundSeconds;
Shared<int32_t> FrameRandom;

void ResetRoundClockMin() {
    ClockStartTime = 0;
    RoundSeconds = 0;
    FrameRandom = 0;
}
