// Least form of the adventure and gym services the frame entry and the story threads call: the
// adventure map, the gym's status screen, the reload of the computer side and the intro
// placement. The adventure and gym code replaces this file.
#pragma once
#include <atomic>
#include <cstdint>

#include "state/DramaState.h"

// Each draws one frame inside the open sprite batch and calls PaceFrame last.

void ResetStoryMin();
