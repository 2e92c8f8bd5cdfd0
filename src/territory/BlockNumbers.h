// Number lists of cached blocks (enemy action tables, stage object motion lines): whitespace-
// separated numbers read within the block's byte count.
#pragma once
#include <cstdint>

#include "shell/FileCache.h"

// Reads up to `max` whitespace-separated integers of a cached block; returns how many it read
// (it stops at the end of the data or at the first thing that is not a number).
int ReadBlockInts(const FileBlock& block, int32_t* out, int max);
// The same for numbers that may carry a fraction.
int ReadBlockNumbers(const FileBlock& block, double* out, int max);
