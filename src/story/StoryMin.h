// Least form of the story services the frame entry calls: the adventure map, the gym's
// status screen and the event actors. The story subsystem replaces this file.
#pragma once
#include <atomic>
#include <cstdint>

#include "state/DramaState.h"

// GymMenu, GymWork and EventEnd: state/DramaState.h.

// Each draws one frame inside the open sprite batch and calls PaceFrame last.
void DrawStageMap();
void DrawStatusScreen();
// Steps and draws one event actor (0..18).
void DrawEventActor(int index);

void ResetStoryMin();
