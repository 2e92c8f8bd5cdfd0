// The configuration values the option files hold while the game runs: the unlock bits, the
// current save's name and the story-progress words of the speed file. (The game speed lives with
// the frame pacing in shell/Device.h, the volumes with the sound in shell/Sound.h, the button
// codes in each side's FighterState.) flow/Config.h reads and writes the files.
#pragma once
#include <cstdint>

#include "state/Shared.h"

extern Shared<int32_t> UnlockBits;    // bit 0 = the extra content is open
extern char SaveName[56];             // file name of the current save in "common\save"
extern Shared<int32_t> ProgressValue; // progress value of the story and dojo code
extern int32_t ProgressCopy;          // its copy, lowered with it by the ability caps
extern Shared<int32_t> DramaFlags;    // seen-flags of the story scenes

// The story's seen-flag n in DramaFlags (flag n is bit n - 1, 27 flags): 1 when set, else 0;
// n above 27 counts as set, 0 (and below) as not set.
int32_t IsDramaFlagSet(int32_t n);

// Start values of these words.
void ResetConfigValues();
