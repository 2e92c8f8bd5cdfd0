// Least form of the story services the story-scene and gallery threads call (until the story
// code holds them).
#pragma once
#include <cstdint>

#include "state/Shared.h"

// Event actors 0..18: the frame state of each actor (0/1 start, 2 running, 3 held, 4/5 last
// frame) and its repeat counter.
constexpr int kEventActors = 19;
extern Shared<int32_t> DOc[kEventActors];
extern int32_t DOcRepeat[kEventActors];

// With a non-zero flag maps DramaName to DramaCode and the drama's FrameWaitMul and sets the
// gallery flag of that code; with 0 only sets FrameWaitMul from DramaCode.
void SetDramaCode(int32_t flag);
// Sets the DramaFlags bit of the current drama.
void MarkDramaSeen();
// One gallery step: left, right or the wheel choose the drama.
void SelectGalleryDrama();
// Reloads the computer-driven side after its FighterNo changed.
void ReloadEnemy();
// 0 for every drama: the story thread always plays its default music.
int32_t HasOwnDramaMusic();

void ResetStoryServicesMin();
