// Helpers shared by the hit code's own files (not part of the hit interface).
#pragma once
#include <cstdint>
#include <cstring>
#include <limits>

#include "fighter/FighterState.h"

namespace combat {

// Reads up to `max` whitespace-separated decimal integers (optional sign) from size bytes of
// text, the way a scanf "%d%d..." reads them: it stops at the end of the bytes or at the first
// thing that is not an integer. Values beyond 32 bits are clamped. Returns how many were read.
int ScanInts(const char* data, int32_t size, int32_t* out, int max);

inline int32_t Clamp32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Truncating division that never divides by zero (a zero divisor counts as 1).
inline int64_t Div(int64_t a, int64_t b) { return b == 0 ? a : a / b; }

inline bool IsFighter(const FighterState& f, const char* id) { return std::strcmp(f.FighterId, id) == 0; }

}  // namespace combat
