/*
 * Answers one seen-flag query by shifting an unsigned copy of DramaFlags; for example, n = 3 reads
 * bit 2.
 */
#include "story/DramaFlagsMin.h"

#include "flow/Config.h"

int32_t IsDramaFlagSet(int32_t n) {
    if (n > 27) return 1;
    if (n < 1) return 0;
    const uint32_t flags = static_cast<uint32_t>(static_cast<int32_t>(DramaFlags));
    return static_cast<int32_t>((flags >> (n - 1)) & 1u);
}
