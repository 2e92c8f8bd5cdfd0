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

// The story's seen-flag n in DramaFlags by its gallery numbering: 0 for n = 0, 1 above 27,
// else the bit n - 1 (a negative n tests bit 0). Defined with the story's other flag
// operations (story/DramaState.h).
int32_t IsDramaFlagSet(int32_t n);

// Start values of these words.
void ResetConfigValues();
