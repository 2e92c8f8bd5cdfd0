#include "fighter/Chains.h"

#include <cstdint>

#include "state/FighterState.h"
#include "fighter/Zoom.h"

namespace {

// A button pressed on this tick (not already held on the previous one) that is one of two
// configured codes.
bool FreshPress(const FighterState& f, int32_t codeA, int32_t codeB) {
    return f.Button != 0 && (f.Button == codeA || f.Button == codeB) && f.SameButtonHeld == 0;
}

// One step of a three-step chain (base 301 or 401). Returns true when a rule applied.
bool ChainStep(FighterState& f, FighterState& other, int32_t base, bool fresh, int32_t finisherCost) {
    const int32_t code = f.ThrowCode;
    const int32_t n = f.FrameCount;
    const int32_t c = f.MotionFrameCounter;
    if (code == base && fresh) {
        f.ThrowCode = base + 1;
        f.MotionFrameCounter = 0;
    } else if (code == base + 1 && fresh && c >= n - 5) {
        f.ThrowCode = base + 2;
        other.Meter -= finisherCost;
        other.Meter += 5;
        f.MotionFrameCounter = 0;
    } else if (code == base + 1 && fresh) {
        other.Meter += 5;  // too early: the motion starts again
        f.MotionFrameCounter = 0;
    } else if (code == base + 2 && fresh && c >= n - 5) {
        f.ThrowCode = base + 1;
        other.Meter += 5;
        f.MotionFrameCounter = 0;
    } else if (code == base + 1 && c >= n - 1) {
        f.ThrowCode = base;  // unanswered: back to the first step
        f.MotionFrameCounter = 1;
    } else {
        return false;
    }
    return true;
}

}  // namespace

void ChainPress(int side) {
    FighterState& f = Fighter(side);
    FighterState& other = OtherFighter(side);

    const bool punch = FreshPress(f, f.ButtonConfig[0], f.ButtonConfig[1]);
    const bool kick = FreshPress(f, f.ButtonConfig[3], f.ButtonConfig[4]);
    if (!ChainStep(f, other, 301, punch, 30)) ChainStep(f, other, 401, kick, 40);

    // Carrying a grabbed opponent with the stick (a player-driven side only).
    if (other.HeldByGrab != 0 && f.ControlDigits % 10 == 0) {
        const int32_t step = PushStep / 4;
        switch (f.Stick) {
        case 34: f.PosY -= step; break;
        case 19: f.PosY += step; break;
        case 1: f.PosX -= step; break;
        case 2: f.PosX += step; break;
        default: break;
        }
    }
}

void FChainPress() { ChainPress(1); }
void SChainPress() { ChainPress(2); }
