// Least form of the story services the frame entry calls: the adventure map, the gym's
// status screen and the event actors. The story subsystem replaces this file.
#pragma once
#include <atomic>
#include <cstdint>

// The gym's working copy of the human side's save record.
struct GymWorkRecord {
    int32_t Status = 0;
    int32_t Skills = 0;
    int32_t Level = 0, Hp = 0, Vp = 0, Ap = 0, Gp = 0;
};

extern std::atomic<int32_t> GymMenu; // hundreds = phase, units = item
extern GymWorkRecord GymWork;
extern std::atomic<uint8_t> EventEnd; // raised by DrawEventActor to stop the actor loop

// Each draws one frame inside the open sprite batch and calls PaceFrame last.
void DrawStageMap();
void DrawStatusScreen();
// Steps and draws one event actor (0..18).
void DrawEventActor(int index);

void ResetStoryMin();
