// Resetting every story global at once (tests and the configuration reset).
#pragma once
#include <cstdint>

#include "state/DramaState.h"

// Every story global back to its start value: the drama state, the progress words and meters,
// the gym state, the event actors and the talk list.
void ResetStory();
