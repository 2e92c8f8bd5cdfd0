// The game's random numbers: the classic C library generator
// (state * 214013 + 2531011, result = bits 16..30), seeded and drawn where the game says.
#pragma once
#include <cstdint>

void MySrand(uint32_t seed);
int MyRand(); // 0..32767
void ResetRandom();
