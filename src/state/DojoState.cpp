#include "state/DojoState.h"

#include "state/DramaState.h"

int32_t DojoCount = 0;
int32_t& DojoCursor = ProgressWord2;
int32_t DojoMark3 = 0;
int32_t DojoMark4 = 0;

void ResetDojoState() {
    DojoCount = 0;
    DojoMark3 = 0;
    DojoMark4 = 0;
}
