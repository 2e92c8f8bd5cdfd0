// Least form of the story's "was this drama seen" test (until the story code holds it).
#pragma once
#include <cstdint>

// type 1: the seen flag of the current drama (DramaNo; 71 counts as 13, 72 as 14);
// type 2: that of the lose drama (flag LoseDramaNo + 14). 1 when set, 0 when clear or when the
// number is 0.
int32_t IsDramaSeen(int32_t type);
