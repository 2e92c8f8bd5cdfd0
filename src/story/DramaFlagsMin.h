// The story's seen-flags as the text windows ask them (the least of the story code's flag
// services, until the story subsystem holds them). The flags live in DramaFlags (flow/Config.h):
// flag n is bit n - 1, 27 flags.
#pragma once
#include <cstdint>

// 1 when flag n is set, else 0; n above 27 counts as set, 0 (and below) as not set.
int32_t IsDramaFlagSet(int32_t n);
