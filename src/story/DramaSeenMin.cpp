/*
 * Answers the seen test from IsDramaFlagSet: type 1 reads the current drama's flag, with 71 and 72
 * folded onto 13 and 14, and type 2 reads flag LoseDramaNo + 14.
 */
#include "story/DramaSeenMin.h"

#include "state/ConfigValues.h"
#include "state/DramaState.h"
#include "story/InitStateMin.h"

int32_t IsDramaSeen(int32_t type) {
    if (type == 1) {
        const int32_t n = DramaNo == 71 ? 13 : (DramaNo == 72 ? 14 : DramaNo);
        return n == 0 ? 0 : IsDramaFlagSet(n);
    }
    if (type == 2) return LoseDramaNo == 0 ? 0 : IsDramaFlagSet(LoseDramaNo + 14);
    return 0;
}
