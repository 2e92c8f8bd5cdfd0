/*
 * Resets the dojo's success counter and its two marks to 0.
 */
#include "state/DojoState.h"

int32_t DojoMark3 = 0;
int32_t DojoMark4 = 0;

void ResetDojoState() {
    DojoCount = 0;
    DojoMark3 = 0;
    DojoMark4 = 0;
}
