/*
 * Weak definitions of the round flow settings, and their reset to the starting values.
 */
#include "flow/RoundFlagsMin.h"

__attribute__((weak)) int32_t WinsNeeded = 1;
__attribute__((weak)) int32_t SongNo = 0;
__attribute__((weak)) int32_t SoundMode = 0;

__attribute__((weak)) void ResetRoundFlagsMin() {
    WinsNeeded = 1;
    SongNo = 0;
    SoundMode = 0;
}
