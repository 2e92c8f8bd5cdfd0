#include "combat/RoundHitsMin.h"

void CheckStageObjectHit(platform::WindowHandle, int, int32_t) {}

int32_t StageContactCodes[2][64];

void ResetStageContactCodes() {
    for (auto& side : StageContactCodes)
        for (int32_t& c : side) c = -1;
}

namespace {
// The codes start as an empty list (every entry -1).
struct ContactCodesStart {
    ContactCodesStart() {
        for (auto& side : StageContactCodes)
            for (int32_t& c : side) c = -1;
    }
} g_contactCodesStart;
}  // namespace
