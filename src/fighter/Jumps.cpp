/*
 * Advances one tick of a jump of the older side-view duel for side 1 or 2. JumpArc maps the kind
 * to its slot in JumpCounters, raises that counter, and uses it as the tick number. While the tick
 * is within the kind's rise, the fighter moves up by a shrinking parabolic step; after that it
 * falls by a capped growing step unless it is on the ground. The diagonal kinds then drift
 * sideways and, when clamped at a screen edge, may scroll the shared CameraX. The F/S wrappers
 * only fix the side and kind.
 */
#include "fighter/Jumps.h"

#include <algorithm>

#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "state/Camera.h"
#include "shell/Screen.h"

int JumpKindIndex(int32_t kind) {
    switch (kind) {
    case 34: return 0;
    case 35: return 1;
    case 36: return 2;
    case 59: return 3;
    case 60: return 4;
    case 61: return 5;
    case 78: return 6;
    case 79: return 7;
    case 80: return 8;
    default: return -1;
    }
}

namespace {

int64_t Sq(int64_t v) { return v * v; }

}  // namespace

void JumpArc(int side, int32_t kind) {
    const int idx = JumpKindIndex(kind);
    // Unknown kinds return here, before any counter or position is touched.
    if (idx < 0) return;
    FighterState& f = Fighter(side);
    FighterState& o = OtherFighter(side);
    const int64_t s = StageScale;
    // StageScale and ZoomDenominator are used as divisors, so values below 1 are raised to 1.
    const int64_t sd = s < 1 ? 1 : s;  // StageScale as a divisor
    int64_t z = ZoomDenominator;
    if (z < 1) z = 1;
    const int64_t ws = f.WalkSpeed;

    // 1. Speed term.
    int64_t a = ws;
    // Only the kinds that use `a` (all except 34) are affected.
    if (SceneStyle == 69 && kind != 34) a = ws + (f.FighterNo == 3 ? 3 : 5);

    // 2. The kind's tick counter.
    const int64_t t = ++f.JumpCounters[idx];
    f.JumpKind = kind;

    // The kind's trajectory: rise for t <= n, then a capped fall.
    int64_t n, rise, fall, cap;
    // The products are divided by 140 before scaling by s / z. Example for kind 34 with ws = 2 and
    // s = z = 1: at t = 1 the rise is 4*25*8/140 = 5. At t = 4 it is 4*4*8/140 = 0. At t = 6 the
    // fall is 4*9*8/140 = 2.
    switch (kind) {
    case 34:
        n = 4;
        rise = ws * ws * Sq(t - 6) * 8 / 140 * s / z;
        fall = ws * ws * Sq(t - 3) * 8 / 140 * s / z;
        cap = 46;
        break;
    case 35: case 36:
        n = 5;
        rise = Sq(a - 1) * Sq(t - 6) * 4 / 140 * s / z;
        fall = Sq(a - 2) * Sq(t - 5) * 4 / 140 * s / z;
        cap = 46;
        break;
    case 59: case 60: case 61:
        n = 9;
        rise = Sq(a - 2) * Sq(t - 10) * 2 / 140 * s / z;
        fall = Sq(a - 2) * Sq(t - 9) * 2 / 140 * s / z;
        cap = 50;
        break;
    default:  // 78, 79, 80
        n = 4;
        rise = Sq(a) * Sq(t - 5) * 3 / 140 * s / z;
        fall = Sq(a) * Sq(t - 4) * 3 / 140 * s / z;
        cap = 46;
        break;
    }

    bool held = false;  // standing on something during the fall
    // The rise ignores OnGround, so every kind climbs for its first n ticks.
    if (t <= n) {
        f.PosY = static_cast<int32_t>(f.PosY - rise);
    } else if (f.OnGround == 0) {
        f.PosY = static_cast<int32_t>(f.PosY + std::min(fall, cap * s / z));
    } else {
        held = true;
        // Only the air jumps clear JumpKind on landing. The other kinds keep it.
        if (kind == 78 || kind == 79 || kind == 80) f.JumpKind = 0;
    }

    // 5. Sideways drift of the diagonal kinds, with the camera scroll at a screen edge.
    int dir = 0;
    int64_t step = 0, camStep = 0, rightLimit = 0;
    const int64_t sw = StageWidth;
    switch (kind) {
    case 35: case 36:
        dir = kind == 35 ? -1 : 1;
        step = ws * s / z * 5;
        // Side 2 jumping right uses ws, and every other case uses ws - 1.
        camStep = (side == 2 && kind == 36) ? ws * s / z * 3 / 5 : (ws - 1) * s / z * 3 / 5;
        rightLimit = sw - z * 150 / sd;
        break;
    case 60: case 61:
        dir = kind == 60 ? -1 : 1;
        step = ws * s / z * 6;
        camStep = ws * s / z * 6 / 5;
        rightLimit = sw - z * 250 / sd;
        break;
    case 79: case 80:
        dir = kind == 79 ? -1 : 1;
        step = ws * s / z * 3 / 2;
        camStep = ws * s / z * 3 / 5;
        rightLimit = sw - z * 250 / sd;
        break;
    default:
        break;
    }
    // No drift while standing on something.
    if (dir != 0 && !held) {
        f.PosX = static_cast<int32_t>(f.PosX + dir * step);
        const bool groundsDiffer = (f.OnGround != 0) != (o.OnGround != 0);
        if (dir < 0 && f.PosX < EdgeMargin) {
            f.PosX = EdgeMargin;
            const int64_t swd = sw < 1 ? 1 : sw;
            // Example: with sw = 2000, sw/4*1000/sw is 250, and this is then scaled by z / sd.
            const int64_t leftLimit = (sw / 4 * 1000 / swd) * z / sd;
            // The camera scrolls only if the opponent is not pressed against the far edge, or is
            // in action 33, or only one of the two is on the ground. The opponent must also not be
            // in a side blow, and the camera must still have room.
            if ((o.PosX < LogicalWidth - 2 * EdgeMargin || o.Action == 33 || groundsDiffer) &&
                o.SideBlowCounter == 0 && CameraX > leftLimit)
                CameraX = static_cast<int32_t>(CameraX - camStep);
        } else if (dir > 0 && f.PosX > LogicalWidth - EdgeMargin) {
            f.PosX = LogicalWidth - EdgeMargin;
            if ((o.PosX > 2 * EdgeMargin || o.Action == 33 || groundsDiffer) && o.SideBlowCounter == 0 &&
                CameraX < rightLimit)
                CameraX = static_cast<int32_t>(CameraX + camStep);
        }
    }

    // 6. Never below the ground line.
    if (f.PosY > f.GroundY) f.PosY = f.GroundY;
}

void FJumpArc34() { JumpArc(1, 34); }
void FJumpArc35() { JumpArc(1, 35); }
void FJumpArc36() { JumpArc(1, 36); }
void FJumpArc59() { JumpArc(1, 59); }
void FJumpArc60() { JumpArc(1, 60); }
void FJumpArc61() { JumpArc(1, 61); }
void FJumpArc78() { JumpArc(1, 78); }
void FJumpArc79() { JumpArc(1, 79); }
void FJumpArc80() { JumpArc(1, 80); }
void SJumpArc34() { JumpArc(2, 34); }
void SJumpArc35() { JumpArc(2, 35); }
void SJumpArc36() { JumpArc(2, 36); }
void SJumpArc59() { JumpArc(2, 59); }
void SJumpArc60() { JumpArc(2, 60); }
void SJumpArc61() { JumpArc(2, 61); }
void SJumpArc78() { JumpArc(2, 78); }
void SJumpArc79() { JumpArc(2, 79); }
void SJumpArc80() { JumpArc(2, 80); }
