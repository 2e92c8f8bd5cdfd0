// Least form of the story flag setter the round calls at the end of a block or a lost set.
#pragma once
#include <cstdint>

// For n from 1 to 27 sets bit n - 1 of DramaFlags; any other n does nothing.
void SetDramaFlag(int32_t n);
