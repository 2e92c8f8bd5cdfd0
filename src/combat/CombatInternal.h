// Helpers shared by the hit code's own files (not part of the hit interface).
#pragma once
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <limits>

#include "state/FighterState.h"

namespace combat {

inline int32_t Clamp32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// A float position or size truncated to int, kept at the int range's edge (and 0 for NaN): boxes
// and lines from damaged files can place things beyond it.
inline int32_t FloatToInt32(double v) {
    if (v != v) return 0;
    if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Truncating division that never divides by zero (a zero divisor counts as 1).
inline int64_t Div(int64_t a, int64_t b) { return b == 0 ? a : a / b; }

inline bool IsFighter(const FighterState& f, const char* id) { return std::strcmp(f.FighterId, id) == 0; }

// Above the ground line with the on-ground flag clear.
bool Airborne(const FighterState& f);
// Exactly on the ground line.
bool OnGroundLine(const FighterState& f);
// The defender's reaction action from the attacker's HitReaction; table 0 throw, 1 standing,
// 2 crouching or airborne.
void ApplyReactionTable(FighterState& d, const FighterState& a, int table);
// 1 (standing table) while on the ground and not crouching or down, else 2.
int StandingOrCrouching(const FighterState& d);
// A sound on the side's hit channel (PlayFirst / PlaySecond, channel 2).
void PlayHitChannel(int side, const char* path);
// The guard pose the defender takes by holding back or down-back against the attacker.
void HoldGuard(FighterState& d, const FighterState& a, bool facingEachOther);
// The combo mark "common\common\ot\picon.ot", once per combo of the attacker's side.
void PlayComboMark(int attackerSide);

inline bool OneOf(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (v == x) return true;
    return false;
}

}  // namespace combat
