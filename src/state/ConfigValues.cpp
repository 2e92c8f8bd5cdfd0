#include "state/ConfigValues.h"

#include <cstdio>

Shared<int32_t> UnlockBits;
char SaveName[56] = "default.sav";
Shared<int32_t> ProgressValue{0};
int32_t ProgressCopy = 0;
Shared<int32_t> DramaFlags;

int32_t IsDramaFlagSet(int32_t n) {
    if (n > 27) return 1;
    if (n < 1) return 0;
    const uint32_t flags = static_cast<uint32_t>(static_cast<int32_t>(DramaFlags));
    return static_cast<int32_t>((flags >> (n - 1)) & 1u);
}

void ResetConfigValues() {
    UnlockBits = 0;
    std::snprintf(SaveName, sizeof SaveName, "%s", "default.sav");
    ProgressValue = 0;
    DramaFlags = 0;
}
