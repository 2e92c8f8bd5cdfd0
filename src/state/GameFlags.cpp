/*
 * Defines the game flags and round-end words; ResetGameFlags restores HumanSide and Paused but
 * leaves ViewMode as it is.
 */
#include "state/GameFlags.h"

Shared<int32_t> HumanSide{1};
Shared<int32_t> Paused{0};
Shared<int32_t> ViewMode{0};

Shared<int32_t> KoState{0};
Shared<int32_t> LastKoState{0};
Shared<int32_t> KoFlashCounter{0};

void ResetGameFlags() {
    HumanSide = 1;
    Paused = 0;
}

void ResetKoState() {
    KoState = 0;
    LastKoState = 0;
    KoFlashCounter = 0;
}
