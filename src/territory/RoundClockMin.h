// Least form of the round clock and the tick's random number that the round sounds read
// (the round set-up, the head-up display and the round tick replace this file).
#pragma once
#include <cstdint>

#include "fighter/Shared.h"

extern Shared<int32_t> ClockStartTime;  // multimedia-timer milliseconds at the round's start
extern Shared<int32_t> RoundSeconds;    // elapsed seconds, advanced by the head-up display
extern Shared<int32_t> FrameRandom;     // one draw of the generator per round tick

void ResetRoundClockMin();
