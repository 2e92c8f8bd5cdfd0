/*
 * Records a story flag as one DramaFlags bit; n outside 1..27 is ignored.
 */
#include "story/RoundStoryMin.h"

#include "state/ConfigValues.h"

void SetDramaFlag(int32_t n) {
    if (n < 1 || n > 27) return;
    DramaFlags = static_cast<int32_t>(static_cast<uint32_t>(DramaFlags.load()) | (1u << (n - 1)));
}
