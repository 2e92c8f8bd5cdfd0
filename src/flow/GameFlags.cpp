/*
 * Defines the game-wide flags; the reset leaves ViewMode as it is.
 */
#include "flow/GameFlags.h"

int32_t HumanSide = 1;
int32_t ViewMode = 0;
int32_t Paused = 0;

void ResetGameFlags() {
    HumanSide = 1;
    Paused = 0;
}
