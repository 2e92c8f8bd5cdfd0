// Least form of the adventure and gym services the frame entry and the story threads call: the
// adventure map, the gym's status screen, the reload of the computer side and the intro
// placement. The adventure and gym code replaces this file.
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

// Each draws one frame inside the open sprite batch and calls PaceFrame last.
void DrawStageMap();
void DrawStatusScreen();
// Reloads the computer-driven side after its FighterNo changed.
void ReloadEnemy();
// Places the human fighter for the intro action on some adventure stages (no effect here).
void SetIntroPosition();

void ResetStoryMin();
