// The program's icon resource 103 as our own data: a 32 x 32 crimson paper lantern on a clear
// ground, ARGB.
#pragma once
#include <cstdint>

constexpr int32_t ProgramIconSize = 32;
// The icon's pixels, row by row from the top (ProgramIconSize x ProgramIconSize).
const uint32_t* ProgramIcon();
