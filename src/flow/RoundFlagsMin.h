// Least form of two flow settings the round reads: the wins a set needs and the hidden music
// setting (below 0 it makes every round clear at 99 %).
#pragma once
#include <cstdint>

extern int32_t WinsNeeded;  // 1 (2 in the versus mode)
extern int32_t SongNo;      // the hidden music number, -1..12; 0 = none

void ResetRoundFlagsMin();

// The title's sound setting 0..3: odd means the mode threads play background music.
extern int32_t SoundMode;
