// The event codes of an attack frame's hit-effect line, applied to the struck fighter with the
// other side as the attacker: 1 time stop, 2 slow-down, 6 attack cut, 7 the attacker's super
// effect, 8 shrinking, 9 growing. Other codes do nothing.
#pragma once
#include <cstdint>

// struckSide 1 or 2.
void ApplyHitEventCode(int struckSide, int32_t code);
