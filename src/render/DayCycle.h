// The colours most sprites are drawn with. Outside a time stop the scene colour and both
// players' colours walk a 360-second day (evening, night, dawn, day), one step per call; during
// a time stop the whole scene darkens, brightens again in the freezing side's last gauge unit,
// the freezing side's gauge drains and the stop ends.
//
// Threads: UpdateTint runs on the mode thread as part of a tick's work (the round's collision
// pass); the window thread reads the colours when it composes a frame.
#pragma once
#include <cstdint>

#include "state/Shared.h"

// The cycle's millisecond origin is TintClockStart (state/SceneRecords.h): 0 in the game as
// played, set by the computer-opponent duel.

// Where in the 360-second cycle the scene stands now (0..360).
int64_t DayCyclePhase();
void UpdateTint();

// The start of a time stop that saves what the end restores is BeginTimeStopTint (the hit code).

void ResetDayCycle();
