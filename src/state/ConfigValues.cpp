/*
 * Holds the option-file values and restores their start values.
 */
#include "state/ConfigValues.h"

#include <cstdio>

Shared<int32_t> UnlockBits;
char SaveName[56] = "default.sav";
Shared<int32_t> ProgressValue{0};
int32_t ProgressCopy = 0;
Shared<int32_t> DramaFlags;

void ResetConfigValues() {
    UnlockBits = 0;
    // snprintf keeps the name zero-terminated within its 56 bytes.
    std::snprintf(SaveName, sizeof SaveName, "%s", "default.sav");
    ProgressValue = 0;
    DramaFlags = 0;
}
