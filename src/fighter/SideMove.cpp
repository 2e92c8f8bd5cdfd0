/*
 * Moves each fighter in the side view once per tick, keeps the pair inside the screen, and scrolls
 * the shared CameraX when a fighter presses against an edge. SideViewMove runs in a fixed order:
 * the frame's own motion, an early exit, a nudge back inside the screen, air-jump conversion, a
 * jump reset on landing, and one action-driven motion picked by a first-match chain. After those
 * come lifting, airborne-hit arcs, gravity and a floor clamp, all of which wait while the
 * opponent's Freeze is set. PushApart separates close fighters, FaceEachOther turns them toward
 * each other, FAutoGuardOld turns held stick values into guard requests, and PushBackAtEdge moves
 * the attacker back when its victim is at an edge. Positions are computed in 64 bits and narrowed
 * through I32, which saturates at the int32 range.
 */
#include "fighter/SideMove.h"

#include <algorithm>
#include <cstring>

#include "state/FighterState.h"
#include "fighter/FrameMotion.h"
#include "fighter/Jumps.h"
#include "fighter/Zoom.h"
#include "state/GameFlags.h"
#include "state/Camera.h"
#include "shell/Screen.h"
#include "state/DramaState.h"

namespace {

// ---- shared measures ---------------------------------------------------------------------

int64_t S() { return StageScale; }
// SDiv, Z and SWDiv clamp values below 1 to 1 so that no division by scale, zoom or stage width
// divides by zero, while S and SW give the raw values used in products.
int64_t SDiv() { return StageScale < 1 ? 1 : static_cast<int64_t>(StageScale); }
int64_t Z() { return ZoomDenominator < 1 ? 1 : static_cast<int64_t>(ZoomDenominator); }
int64_t SW() { return StageWidth; }
int64_t SWDiv() { return StageWidth < 1 ? 1 : static_cast<int64_t>(StageWidth); }

// A large push or scroll sticks at INT32_MAX or INT32_MIN instead of wrapping.
int32_t I32(int64_t v) {
    return static_cast<int32_t>(v > INT32_MAX ? INT32_MAX : (v < INT32_MIN ? INT32_MIN : v));
}

// The camera may scroll left only while CameraX is above this limit (250 at the usual sizes).
int64_t LeftCameraLimit() { return (SW() / 4 * 1000 / SWDiv()) * Z() / SDiv(); }
// ... and right only while below this one.
int64_t RightCameraLimit() { return SW() - Z() * 250 / SDiv(); }
// The corner rule's limit, in floating point.
float CornerLimit() {
    // With stage width 1000 and Z equal to SDiv this is 1000 × (1 − 1/4 × 1000/1000) − 1000/300 =
    // 750 − 3 = 747, compared as a float against CameraX; the left limit is 250 and the plain
    // right limit is 750.
    const float sw = static_cast<float>(SW());
    return sw * (1.0f - static_cast<float>(Z()) / static_cast<float>(SDiv()) / 4.0f * 1000.0f /
                            static_cast<float>(SWDiv())) -
           static_cast<float>(SW() / 300);
}

// Grounded and Airborne are not exact opposites: a fighter below its ground line (PosY > GroundY)
// with OnGround 0 is neither.
bool Grounded(const FighterState& f) { return f.PosY == f.GroundY || f.OnGround != 0; }
bool Airborne(const FighterState& f) { return f.PosY < f.GroundY && f.OnGround == 0; }
// True when exactly one of the two stands on something; it lets the scroll tests pass and turns
// off the screen-keeping nudge of step 3.
bool GroundsDiffer(const FighterState& a, const FighterState& b) { return (a.OnGround != 0) != (b.OnGround != 0); }

// The opponent lets the camera scroll left / right.
bool AllowsLeftScroll(const FighterState& f, const FighterState& o) {
    // The opponent must be more than 2 × EdgeMargin short of the far edge, in action 33, or on a
    // different footing, and in every case its SideBlowCounter must be zero.
    return (o.PosX < LogicalWidth - 2 * EdgeMargin || o.Action == 33 || GroundsDiffer(f, o)) && o.SideBlowCounter == 0;
}
bool AllowsRightScroll(const FighterState& f, const FighterState& o) {
    return (o.PosX > 2 * EdgeMargin || o.Action == 33 || GroundsDiffer(f, o)) && o.SideBlowCounter == 0;
}

// x scaled by the opponent's speed ratio (WalkSpeed / DefaultWalkSpeed; a default of 0 counts
// as 1).
int64_t Q(int64_t x, const FighterState& o) {
    // Example: WalkSpeed 6 with DefaultWalkSpeed 4 turns x = 100 into 150; the division truncates
    // toward zero.
    const int64_t def = o.DefaultWalkSpeed < 1 ? 1 : o.DefaultWalkSpeed;
    return x * o.WalkSpeed / def;
}

// Walking and jumps are skipped for f while the opponent has Freeze set and f does not.
bool StoppedTime(const FighterState& o, const FighterState& f) { return o.Freeze != 0 && f.Freeze == 0; }

// Only slots whose phase is non-zero are shifted, so idle slots keep their stored x.
void MoveActiveSlots(FighterState& f, int64_t dx) {
    if (f.Opt1Phase != 0) f.Opt1Pos[0] = I32(f.Opt1Pos[0] + dx);
    if (f.Opt2Phase != 0) f.Opt2Pos[0] = I32(f.Opt2Pos[0] + dx);
}
bool HasActiveSlot(const FighterState& f) { return f.Opt1Phase != 0 || f.Opt2Phase != 0; }
// Phases 3 and 4 block the attacker's plain push in CornerPush, while GuardPush blocks it for any
// non-zero phase.
bool SlotHitOrVanishing(const FighterState& f) {
    return f.Opt1Phase == 3 || f.Opt1Phase == 4 || f.Opt2Phase == 3 || f.Opt2Phase == 4;
}

bool IsHitReaction(int32_t a) { return a == 5 || a == 6 || a == 23 || a == 24 || a == 82 || a == 83; }

// Moves y toward the floor offset by floor x k / (floor - y), 1000 in place of a zero gap.
void TowardFloor(FighterState& f, int64_t k) {
    // Example: FloorOffset 400, PosY 300, k 10 gives 300 + 400 × 10 / 100 = 340. From above the
    // floor the gap is negative, so the step still heads toward it. At the floor the gap becomes
    // 1000, and the clamp below puts y back on the floor.
    const int64_t floor = f.FloorOffset;
    int64_t gap = floor - f.PosY;
    if (gap == 0) gap = 1000;
    int64_t y = f.PosY + floor * k / gap;
    if ((f.PosY <= floor && y > floor) || (f.PosY >= floor && y < floor)) y = floor;  // never past it
    f.PosY = I32(y);
}

// The knock-back corner rule: a victim against an edge pushes its attacker (and scrolls the
// camera) instead of sliding. Returns false when the victim is not against an edge.
bool CornerPush(int side, FighterState& f, FighterState& o, int64_t r) {
    // The attacker's push differs by edge: Q(PushStep × r) / 4 on the right and Q(PushStep / 4 ×
    // r) on the left. Example: PushStep 10, r 3, speed ratio 1 gives 30 / 4 = 7 on the right and 2
    // × 3 = 6 on the left.
    const int64_t push = PushStep;
    if (f.PosX > LogicalWidth - EdgeMargin - 10) {
        const int64_t d = Q(push * r, o) / 4;
        // The camera follows only while the attacker is clear of the other edge and the camera is
        // short of its limit; then both fighters' active slots move with the attacker. Otherwise
        // only the attacker moves, unless one of its slots is in phase 3 or 4. The victim itself
        // never moves here.
        if (o.PosX > EdgeMargin + 10 && static_cast<float>(CameraX) < CornerLimit()) {
            o.PosX = I32(o.PosX - d);
            CameraX = I32(CameraX + Q((push * SW() / 1000) * r, o) / 4);
            MoveActiveSlots(o, -d);
            MoveActiveSlots(f, -d);
        } else if (!SlotHitOrVanishing(o)) {
            o.PosX = I32(o.PosX - d);
        }
        return true;
    }
    if (f.PosX < EdgeMargin + 10) {
        const int64_t d = Q(push / 4 * r, o);
        if (o.PosX < LogicalWidth - EdgeMargin - 10 && CameraX > LeftCameraLimit()) {
            o.PosX = I32(o.PosX + d);
            CameraX = I32(CameraX - Q((push * SW() / 1000) / 4 * r, o));
            MoveActiveSlots(o, d);
            MoveActiveSlots(f, d);
        } else if (!SlotHitOrVanishing(o)) {
            o.PosX = I32(o.PosX + d);
        }
        return true;
    }
    (void)side;
    return false;
}

// Tries the kind's trajectory; true when it ran.
bool TryJump(int side, FighterState& f, const FighterState& o, int32_t kind) {
    // The arc runs only for the kind named by Action or JumpKind, only while every other jump
    // counter is zero, and not in stopped time, so a second kind cannot start over a running one.
    const int idx = JumpKindIndex(kind);
    if (f.Action != kind && f.JumpKind != kind) return false;
    for (int i = 0; i < 9; ++i)
        if (i != idx && f.JumpCounters[i] != 0) return false;
    if (StoppedTime(o, f)) return false;
    JumpArc(side, kind);
    return true;
}

bool WalkStep(int side, FighterState& f, const FighterState& o) {
    const int32_t a = f.Action;
    if ((a != 1 && a != 2) || f.JumpKind == 35 || f.JumpKind == 36 || StoppedTime(o, f)) return false;
    // The step per tick is 2 × WalkSpeed × S / Z, for example 10 for WalkSpeed 5 at equal scale
    // and zoom. Past the edge band the fighter snaps to the margin, and the camera scrolls a
    // quarter step if the opponent allows it and the limit is not reached.
    const int64_t step = static_cast<int64_t>(f.WalkSpeed) * 2 * S() / Z();
    if (a == 1) {
        f.PosX = I32(f.PosX - step);
        if (f.PosX < EdgeMargin + 10) {
            f.PosX = EdgeMargin;
            if (AllowsLeftScroll(f, o) && CameraX > LeftCameraLimit()) CameraX = I32(CameraX - step / 4);
        }
    } else {
        f.PosX = I32(f.PosX + step);
        if (f.PosX > LogicalWidth - EdgeMargin - 10) {
            f.PosX = LogicalWidth - EdgeMargin;
            // Player 2 checks the float CornerLimit and player 1 checks RightCameraLimit, so at
            // the usual sizes they stop scrolling at 747 and at 750.
            const bool shortOfLimit = side == 2 ? static_cast<float>(CameraX) < CornerLimit()
                                                : CameraX < RightCameraLimit();
            if (AllowsRightScroll(f, o) && shortOfLimit) CameraX = I32(CameraX + step / 4);
        }
    }
    return true;
}

bool EdgeStep(int side, FighterState& f, const FighterState& o, bool left) {
    const int32_t a = f.Action;
    // Actions 62 and 63 are read against Facing: 62 heads left when facing 1 and 63 does when
    // facing −1. EdgeStep never moves the fighter itself. It only clamps and scrolls by a quarter
    // WalkSpeed, and for a matching direction it returns true even inside the screen, which ends
    // the motion chain.
    const bool towardLeft = (a == 62 && f.Facing == 1) || (a == 63 && f.Facing == -1);
    const bool towardRight = (a == 62 && f.Facing == -1) || (a == 63 && f.Facing == 1);
    const int64_t scroll = static_cast<int64_t>(f.WalkSpeed) * S() / Z() / 4;
    if (left && towardLeft) {
        if (f.PosX < EdgeMargin + 10) {
            f.PosX = EdgeMargin;
            if (AllowsLeftScroll(f, o) && CameraX > LeftCameraLimit()) CameraX = I32(CameraX - scroll);
        }
        return true;
    }
    if (!left && towardRight) {
        if (f.PosX > LogicalWidth - EdgeMargin - 10) {
            f.PosX = LogicalWidth - EdgeMargin;
            const bool shortOfLimit = side == 2 ? static_cast<float>(CameraX) < CornerLimit()
                                                : CameraX < RightCameraLimit();
            if (AllowsRightScroll(f, o) && shortOfLimit) CameraX = I32(CameraX + scroll);
        }
        return true;
    }
    return false;
}

bool GuardPush(int side, FighterState& f, FighterState& o) {
    // Runs for actions 3 and 22 while the opponent's AttackConnected is set. The push is 2 × the
    // opponent's Strength scaled by its speed ratio. Player 1's camera scroll is further scaled by
    // SW / 1000 and its own slots move twice the push, while player 2 uses the push for both.
    if ((f.Action != 3 && f.Action != 22) || o.AttackConnected == 0) return false;
    const int64_t str = o.Strength;
    const int64_t push = Q(str, o) * 2;
    const int64_t cam = side == 2 ? Q(str, o) * 2 : Q(str, o) * SW() / 1000 * 2;
    const int64_t ownSlots = side == 2 ? Q(str, o) * 2 : Q(str, o) * 4;
    if (f.PosX > LogicalWidth - EdgeMargin) {
        if (o.PosX > EdgeMargin && static_cast<float>(CameraX) < CornerLimit()) {
            o.PosX = I32(o.PosX - push);
            CameraX = I32(CameraX + cam);
            MoveActiveSlots(o, -push);
            MoveActiveSlots(f, -ownSlots);
        } else if (!HasActiveSlot(o)) {
            o.PosX = I32(o.PosX - push);
        }
    } else if (f.PosX < EdgeMargin) {
        // At the left edge player 2 lets the attacker be anywhere short of LogicalWidth, player 1
        // only short of LogicalWidth − EdgeMargin.
        const int32_t bound = side == 2 ? LogicalWidth : LogicalWidth - EdgeMargin;
        if (o.PosX < bound && CameraX > LeftCameraLimit()) {
            o.PosX = I32(o.PosX + push);
            CameraX = I32(CameraX - cam);
            MoveActiveSlots(o, push);
            MoveActiveSlots(f, ownSlots);
        } else if (!HasActiveSlot(o)) {
            o.PosX = I32(o.PosX + push);
        }
    } else {
        // Away from both edges the guarding fighter slides itself by the push in the opponent's
        // PushDirection.
        f.PosX = I32(f.PosX + static_cast<int64_t>(o.PushDirection) * push);
    }
    return true;
}

bool GroundKnockBack(int side, FighterState& f, FighterState& o) {
    const int32_t a = f.Action;
    // Actions 5, 23 and 83 always qualify, while 82, 24 and 6 qualify only while DownFrameCounter
    // is below FrameCount − 5. The early test then keeps just HitFrameCounter 1..3 or
    // DownFrameCounter 1..5.
    const bool reaction = a == 5 || a == 23 || a == 83 ||
                          ((a == 82 || a == 24 || a == 6) && f.DownFrameCounter < f.FrameCount - 5);
    const bool early = (f.HitFrameCounter >= 1 && f.HitFrameCounter <= 3) ||
                       (f.DownFrameCounter >= 1 && f.DownFrameCounter <= 5);
    if (!reaction || !early || o.ThrowPhase == 3) return false;
    int64_t r = f.StunLength;
    // Example: StunLength 5 becomes 2 when the attacker's AfterimageOn is set.
    if (o.AfterimageOn != 0) r /= 2;
    if (!CornerPush(side, f, o, r)) {
        // The slide shrinks as DownFrameCounter grows: PushStep 20, DownFrameCounter 4 and r 3
        // give (5 − 2) × 3 = 9 before the speed ratio.
        const int64_t slide = Q((static_cast<int64_t>(PushStep) / 4 - f.DownFrameCounter / 2) * r, o);
        f.PosX = I32(f.PosX + o.PushDirection * slide);
    }
    return true;
}

bool AirKnockBack(int side, FighterState& f, FighterState& o) {
    if (f.Action != 43 || !(f.PosY < f.GroundY) || o.StandOnObject != 0 || f.CancelPhase == 3 || o.ThrowPhase == 3)
        return false;
    if (!CornerPush(side, f, o, f.StunLength)) {
        // Without an edge the victim drifts (StunLength + FrameCount − 5 − DownFrameCounter) units
        // in PushDirection, scaled by S / Z, and one unit once the counter reaches that total.
        // Example: StunLength 4, FrameCount 10, DownFrameCounter 3 gives 6.
        const int64_t total = static_cast<int64_t>(f.StunLength) + f.FrameCount - 5;
        const int64_t q = f.DownFrameCounter < total ? o.PushDirection * (total - f.DownFrameCounter)
                                                     : static_cast<int64_t>(o.PushDirection);
        f.PosX = I32(f.PosX + q * S() / Z());
    }
    return true;
}

bool IsJumpAction(int32_t a) {
    return (a >= 34 && a <= 36) || a == 47 || a == 50 || (a >= 59 && a <= 61) || (a >= 78 && a <= 80);
}

// Action 86 keeps its JumpKind, as in the landing reset of step 5.
void ClearJumps(FighterState& f) {
    for (int32_t& j : f.JumpCounters) j = 0;
    if (f.Action != 86) f.JumpKind = 0;
}

// With JumpKind 34 and only counter 0 set, TryJump for kind 34 accepts the fighter on the next
// motion pass.
void StartApexJump(FighterState& f) {
    f.Action = 34;
    f.JumpCounters[0] = 5;
    f.JumpKind = 34;
}

}  // namespace

void SideViewMove(int side) {
    FighterState& f = Fighter(side);
    FighterState& o = OtherFighter(side);
    const int64_t s = S();
    const int64_t z = Z();
    // sp sizes the lift and arc of steps 7 and 8.
    const int64_t sp = static_cast<int64_t>(o.WalkSpeed) + (SceneStyle == 69 ? 4 : 0);

    // 1. The frame's own motion.
    int32_t frameDy = 0;
    // Holds the frame's motion while SlowStepCounter has a non-zero remainder below 1000 and its
    // thousands equal FrameCounter. Example: 12003 with FrameCounter 12 holds.
    const bool hitStopHeld = f.SlowStepCounter % 1000 != 0 && f.SlowStepCounter / 1000 == f.FrameCounter;
    if (!(o.Action == 51 || o.Action == 52) && !(f.HitStop >= 1 && f.HitStop <= 1000) && f.Action != 94 &&
        !hitStopHeld && !StoppedTime(o, f) && Paused != -1 && f.SlowPhase == 0) {
        MotionLine line;
        // The second value of the motion line is kept as frameDy before FrameMotion applies it. A
        // non-zero value resets jumps in step 5 and turns off gravity in step 9.
        if (ReadMotionLine(side, line) && line.Count >= 2) frameDy = line.Values[1];
        FrameMotion(side);
    }

    // 2.
    if (f.Action == 94 || f.Action == 89 || f.OptionCounter < 0 || f.HeldByGrab != 0 || o.HeldByGrab != 0) return;

    // 3. Keep the body inside the screen.
    if (f.Life > 0 && f.SideBlowCounter == 0 && !GroundsDiffer(f, o)) {
        // The reaches are the distances from the frame's centre column to the edges of box 1,
        // swapped when facing −1 and scaled by Scale / Z. Example: width 100, box 30..80, facing 1
        // gives 20 to the left and 30 to the right.
        const int64_t w = f.ImageInfo.Width;
        const int64_t l = f.Boxes[1][BoxLeft];
        const int64_t r = f.Boxes[1][BoxRight];
        const int64_t leftReach = f.Facing == 1 ? w / 2 - l : w / 2 - (w - r);
        const int64_t rightReach = f.Facing == 1 ? w / 2 - (w - r) : w / 2 - l;
        const int64_t left = f.PosX - leftReach * f.Scale / z;
        const int64_t right = f.PosX + rightReach * f.Scale / z;
        // The nudge of 1.25 × WalkSpeed per tick is applied only once the camera can scroll no
        // further on that side.
        const int64_t nudge = static_cast<int64_t>(f.WalkSpeed) * 5 / 4;
        if (left < 0 && CameraX <= LeftCameraLimit()) f.PosX = I32(f.PosX + nudge);
        else if (right > LogicalWidth && CameraX + 1 >= RightCameraLimit()) f.PosX = I32(f.PosX - nudge);
    }

    // 4. Air-jump conversion.
    if (SceneStyle == 69 && f.ControlDigits % 10 == 0 && f.AfterimageOn == 0 && (f.Skills & 0x10) != 0) {
        // In SceneStyle 69, a jump of kind 34..36 whose counter is exactly 1 and whose stick
        // counts as released becomes air jump 78..80, with counter 6 + i set. Player 1 counts only
        // stick 0 as released, player 2 any value other than the kind, and only the first match
        // converts.
        for (int i = 0; i < 3; ++i) {
            const int32_t kind = 34 + i;
            const bool released = side == 1 ? f.Stick == 0 : f.Stick != kind;
            if (f.JumpCounters[i] == 1 && released) {
                f.JumpCounters[i] = 0;
                f.JumpCounters[6 + i] = 1;
                f.JumpKind = 78 + i;
                break;
            }
        }
    }

    // 5. Landing reset.
    if (f.PosY == f.GroundY || f.OnGround != 0 || f.HitFrameCounter != 0 || f.DownFrameCounter != 0 ||
        f.SideBlowCounter != 0 || f.SwingFrameCounter != 0 || frameDy != 0) {
        // Any of these signs of being grounded, hit or moved by the frame clears every jump
        // counter and the air-jump flag.
        for (int32_t& j : f.JumpCounters) j = 0;
        if (f.Action != 86) f.JumpKind = 0;
        f.AirJumpUsed = 0;
    }

    // 6. Motion by action.
    if (f.Action != 86) {
        // The two players try the remaining kinds in different orders, and the order decides which
        // kind runs when Action and JumpKind name different kinds.
        static const int32_t kJumpsP1[] = {35, 36, 60, 61, 59, 79, 80, 78};
        static const int32_t kJumpsP2[] = {35, 36, 59, 60, 61, 78, 79, 80};
        // The chain stops at the first handler that returns true, so a walking or jumping fighter
        // gets no guard push or knock-back in the same tick.
        bool done = TryJump(side, f, o, 34) || WalkStep(side, f, o) || EdgeStep(side, f, o, true) ||
                    EdgeStep(side, f, o, false);
        for (int32_t kind : side == 1 ? kJumpsP1 : kJumpsP2) {
            if (done) break;
            done = TryJump(side, f, o, kind);
        }
        if (!done) done = GuardPush(side, f, o);
        if (!done) done = GroundKnockBack(side, f, o);
        if (!done) AirKnockBack(side, f, o);
    }

    if (o.Freeze != 0) return;  // steps 7 to 10 wait while the opponent has stopped time

    // 7. Lifted in the air by an airborne opponent's hit.
    const bool earlyHit = (f.HitFrameCounter >= 1 && f.HitFrameCounter <= 5) ||
                          (f.DownFrameCounter >= 1 && f.DownFrameCounter <= 5);
    // Lifts a victim in the first five counter ticks of a hit from an airborne opponent whose
    // LastHitAttack equals its current action. Example: sp 6 and StunLength 4 give 6 × 4 × 15 / 24
    // = 15 units up, plus 19 more when the attacker's AfterimageOn is set.
    if ((IsHitReaction(f.Action) || IsHitReaction(f.PrevAction)) && Airborne(o) && o.LastHitAttack == o.Action &&
        f.CancelPhase < 2 && Airborne(f) && earlyHit && f.Action != 57) {
        f.JumpCounters[0] = f.JumpCounters[1] = f.JumpCounters[2] = 0;
        f.JumpKind = 0;
        const int32_t c = f.HitFrameCounter != 0 ? f.HitFrameCounter : f.DownFrameCounter;
        // Because c must be at most StunLength − 1, a StunLength of 1 never lifts.
        if (c >= 1 && c <= f.StunLength - 1) {
            if (f.Action == 83) f.PosY = I32(f.PosY - (sp - 1) * 3 / 4);
            else if (f.Action == 82) TowardFloor(f, 10);
            else f.PosY = I32(f.PosY - sp * f.StunLength * 15 / 24);
            if (o.AfterimageOn != 0) f.PosY = I32(f.PosY - sp * f.StunLength * 19 / 24);
        }
    }

    // 8. The arc of an airborne hit.
    if (f.Action == 43) {
        // The victim rises while DownFrameCounter is non-zero and at most FrameCount − 6. After
        // that it is clamped at GroundY, drifts toward the floor on an object, or falls by a
        // quadratic in DownFrameCounter − 4, capped at 46 × S / Z.
        if (f.DownFrameCounter != 0 && f.DownFrameCounter <= f.FrameCount - 6) {
            const int64_t rise = f.CancelPhase == 2 ? f.StunLength * (sp - 4 - f.DownFrameCounter) * s / z
                                                    : sp * f.StunLength;
            f.PosY = I32(f.PosY - rise);
        } else if (f.PosY > f.GroundY) {
            f.PosY = f.GroundY;
        } else if (f.StandOnObject != 0) {
            TowardFloor(f, 10);
        } else if (f.AfterimageOn == 0 && o.AfterimageOn == 0 && f.CancelPhase != 3) {
            const int64_t d = f.DownFrameCounter - 4;
            // Example: sp 6 at equal scale and zoom with DownFrameCounter 10 gives 4 × 36 / 33 =
            // 4. The cap of 46 is reached at DownFrameCounter 24.
            f.PosY = I32(f.PosY + std::min((sp - 4) * (sp - 4) * d * d * s / z / 33, 46 * s / z));
        } else {
            f.PosY = I32(f.PosY + std::min(static_cast<int64_t>(PushStep) * 9 / 4, 46 * s / z));
        }
    }

    // 9. Gravity.
    const bool jumpRunning = JumpKindIndex(f.JumpKind) >= 0;
    // Gravity applies only to a fighter off its line, not standing on something, not in a jump
    // action or running jump, not attached and without frame motion. It clears the jumps first.
    if (f.PosY != f.GroundY && f.OnGround == 0 && !IsJumpAction(f.Action) && !jumpRunning && f.Attached == 0 &&
        frameDy == 0) {
        ClearJumps(f);
        const bool hitOrDown = f.HitFrameCounter != 0 || f.DownFrameCounter != 0;
        const bool otherHitOrDown = o.HitFrameCounter != 0 || o.DownFrameCounter != 0;
        const int64_t ground = f.GroundY;
        if (f.PosY > f.GroundY) {
            f.PosY = f.GroundY;
        } else if (f.AfterimageOn != 0 && otherHitOrDown) {
            f.PosY = I32(f.PosY + std::min(static_cast<int64_t>(PushStep) * 4, 46 * s / z));
        } else if (o.AfterimageOn != 0 && hitOrDown) {
            if (f.StandOnObject != 0) TowardFloor(f, 10);
            else f.PosY = I32(f.PosY + std::min(ground * 50 / (ground - f.PosY), 46 * s / z));
        } else if (f.StandOnObject == 0 && f.Action != 58) {
            // A standing fighter found in the air without hit counters is put into kind 34 before
            // falling. The fall ground × 90 / gap grows as the gap closes: GroundY 400, PosY 340
            // gives 600, capped at 50 at equal scale and zoom.
            if (f.Action == 0 && !hitOrDown) StartApexJump(f);
            int64_t n = ground - f.PosY;
            if (n < 1) n = 90;
            f.PosY = I32(f.PosY + std::min(ground * 90 / n, 50 * s / z));
        } else if (f.StandOnObject != 0 && f.Action != 58) {
            if (f.Action == 0 && f.PosY < f.GroundY) StartApexJump(f);
            // On an object, a fighter with a down or hit counter falls by (opponent WalkSpeed −
            // 4)² × counter² × S / Z, capped at 70 × S / Z. Otherwise it drops toward FloorOffset
            // only while above ApexY × Scale / Z over the floor.
            const int64_t w4 = static_cast<int64_t>(o.WalkSpeed) - 4;
            if (f.DownFrameCounter != 0) {
                const int64_t d = f.DownFrameCounter;
                f.PosY = I32(f.PosY + std::min(w4 * w4 * d * d * s / z, 70 * s / z));
            } else if (f.HitFrameCounter != 0) {
                const int64_t h = f.HitFrameCounter;
                f.PosY = I32(f.PosY + std::min(w4 * w4 * h * h * s / z, 70 * s / z));
            } else if (f.PosY < f.FloorOffset - static_cast<int64_t>(f.ApexY) * f.Scale / z) {
                int64_t gap = static_cast<int64_t>(f.FloorOffset) - f.PosY;
                if (gap == 0) gap = 1000;
                f.PosY = I32(f.PosY + std::min(static_cast<int64_t>(f.FloorOffset) * 90 / gap, 46 * s / z));
            }
        }
    }

    // 10. Never below the ground line.
    if (f.PosY > f.GroundY && f.Attached == 0 && f.Rotation == 0 && f.Action != 89) {
        f.PosY = f.GroundY;
        if (f.Action != 87) f.JumpFrameCounter = 0;
    }
    // Once OnGround is set, StandOnObject is set for the steps that read it on later ticks.
    if (f.OnGround != 0) f.StandOnObject = 1;
}

void FMove() { SideViewMove(1); }
void SMove() { SideViewMove(2); }

void PushApart() {
    FighterState& a = Player1;
    FighterState& b = Player2;
    if (a.Action == 94 || b.Action == 94) return;
    // A fighter numbered in this list makes the pair use reach 80 in place of 90 or 100.
    auto narrow = [](int32_t n) { return n == 2 || n == 5 || n == 8 || n == 16 || n == 17 || n == 20 || n == 21; };
    const bool small = narrow(a.FighterNo) || narrow(b.FighterNo);
    const int64_t s = S();
    const int64_t z = Z();
    // Reach squared from both speed ratios (a default speed of 0 counts as 1).
    auto reach2 = [&](int64_t c) {
        const int64_t da = a.DefaultWalkSpeed < 1 ? 1 : a.DefaultWalkSpeed;
        const int64_t db = b.DefaultWalkSpeed < 1 ? 1 : b.DefaultWalkSpeed;
        // reach2(c) is c² times both speed ratios times (S / Z)², compared with squared distances.
        // With default speeds and equal scale and zoom, c = 90 pushes apart grounded fighters
        // within 90 units.
        const int64_t d = static_cast<int64_t>(a.WalkSpeed) * c / da * c * b.WalkSpeed / db;
        return (d * s / z) * s / z;
    };
    auto inList = [](int32_t x) {
        switch (x) {
        case 0: case 1: case 2: case 5: case 6: case 7: case 8: case 10: case 11: case 19: case 20:
        case 21: case 23: case 24: case 26: case 27: case 29: case 30: case 58:
            return true;
        default:
            return false;
        }
    };
    const int64_t dx = static_cast<int64_t>(a.PosX) - b.PosX;
    const int64_t dy = static_cast<int64_t>(a.PosY) - b.PosY;
    FighterState& left = a.PosX <= b.PosX ? a : b;
    FighterState& right = a.PosX <= b.PosX ? b : a;
    const bool bothOnLines = (a.PosY == a.GroundY && b.PosY == b.GroundY) || (a.OnGround != 0 && b.OnGround != 0);
    // Grounded pairs in the listed actions use horizontal distance only, while airborne pairs
    // without AfterimageOn use full distance. Each fighter moves PushStep outward, and on a tie
    // player 1 takes the left role.
    if (inList(a.Action) && inList(b.Action) && reach2(small ? 80 : 90) >= dx * dx && bothOnLines) {
        left.PosX = left.PosX - PushStep;
        right.PosX = right.PosX + PushStep;
    } else if (Airborne(a) && Airborne(b) && a.AfterimageOn == 0 && b.AfterimageOn == 0) {
        if (reach2(small ? 80 : 100) >= dx * dx + dy * dy) {
            left.PosX = left.PosX - PushStep;
            right.PosX = right.PosX + PushStep;
        }
    } else {
        // Otherwise a fighter with AfterimageOn set within reach 200 of an airborne opponent has
        // counters 3..5 and JumpKind cleared once any of those counters exceeds 3.
        for (FighterState* side : {&a, &b}) {
            FighterState& other = side == &a ? b : a;
            if (side->AfterimageOn == 0 || !Airborne(other)) continue;
            if (reach2(200) < dx * dx + dy * dy) continue;
            if (side->JumpCounters[3] > 3 || side->JumpCounters[4] > 3 || side->JumpCounters[5] > 3) {
                side->JumpCounters[3] = side->JumpCounters[4] = side->JumpCounters[5] = 0;
                side->JumpKind = 0;
            }
        }
    }
}

void FaceEachOther() {
    FighterState* sides[2] = {&Player1, &Player2};
    int32_t x[2];
    for (int i = 0; i < 2; ++i) {
        const FighterState& f = *sides[i];
        const FighterState& o = *sides[1 - i];
        // While the opponent's SuperEffectTimer runs, turning uses trail entry 10 in place of the
        // current x.
        x[i] = o.SuperEffectTimer != 0 ? f.Trail.TrailPos[10].X : static_cast<int32_t>(f.PosX);
    }
    for (int i = 0; i < 2; ++i) {
        FighterState& f = *sides[i];
        FighterState& o = *sides[1 - i];
        // On equal x, player 1 counts as the left one.
        const bool isLeft = i == 0 ? x[0] <= x[1] : x[1] < x[0];
        // Outside a duel the facing follows a free walk or an action-86 jump direction, not the
        // opponent, and a change sets action 85 unless the fighter is in 86.
        const bool outsideDuel = o.Action == 94 || (BattleEventStarted == 1 && o.Action == 33) || SceneStyle != 69;
        if (outsideDuel) {
            int32_t facing = f.Facing;
            if ((f.Action == 1 && f.InAction == 0) || (f.Action == 86 && f.JumpKind == 35)) facing = 1;
            else if ((f.Action == 2 && f.InAction == 0) || (f.Action == 86 && f.JumpKind == 36)) facing = -1;
            if (facing != f.Facing) {
                f.Facing = facing;
                if (f.Action != 86) f.Action = 85;  // "switch"
            }
            continue;
        }
        const int32_t toward = isLeft ? -1 : 1;
        if (f.Action == 51 || f.Action == 52) {
            f.Facing = toward;
            continue;
        }
        // In a duel the fighter turns only when not in an action, not in stopped time, not in the
        // action named stamina, and on the ground, on an object, walking, on the first tick of one
        // of the first six jumps, just leaving action 62, or with either AfterimageOn set.
        const bool free = f.InAction == 0 && o.Freeze == 0 && std::strcmp(f.ActionName, "stamina") != 0;
        bool firstJumpTick = false;
        for (int j = 0; j < 6; ++j) firstJumpTick = firstJumpTick || f.JumpCounters[j] == 1;
        const bool mayTurn = f.PosY == f.GroundY || firstJumpTick || (f.PrevAction == 62 && f.Action != 62) ||
                             f.StandOnObject != 0 || f.Action == 1 || f.Action == 2 || f.AfterimageOn != 0 ||
                             o.AfterimageOn != 0;
        if (free && mayTurn) f.Facing = toward;
    }
}

void FAutoGuardOld() {
    FighterState* sides[2] = {&Player1, &Player2};
    const int64_t dx = static_cast<int64_t>(Player1.PosX) - Player2.PosX;
    const int64_t dy = static_cast<int64_t>(Player1.PosY) - Player2.PosY;
    const int64_t dist2 = dx * dx + dy * dy;
    for (int i = 0; i < 2; ++i) {
        FighterState& def = *sides[i];
        FighterState& att = *sides[1 - i];
        const bool attackerLeft = att.PosX < def.PosX;
        const int32_t k = att.JumpKind;
        const bool diving = attackerLeft ? (k == 36 || k == 80 || k == 61) : (k == 35 || k == 79 || k == 60);
        // The guard range is 350 units (squared 122500), or 550 (302500) for jump kinds 36, 80 or
        // 61 from an attacker on the left, or 35, 79 or 60 from one on the right.
        if (dist2 > 122500 && !(diving && dist2 <= 302500)) continue;
        const int32_t aa = att.Action;
        if (att.FrameCounter <= 0 || att.Freeze != 0 || Paused == 1 || aa == 62 || aa == 63 || aa == 25 || aa == 94)
            continue;
        if (def.InAction != 0 || def.Button != 0) continue;
        // The away value (2 with the attacker on the left, 1 otherwise) on the ground requests
        // action 3. The down-away value (21 or 20), or away while airborne, requests 22 when the
        // attacker is airborne or the defender grounded.
        const int32_t away = attackerLeft ? 2 : 1;
        const int32_t downAway = attackerLeft ? 21 : 20;
        if (def.Stick == away && Grounded(def)) {
            def.RequestedAction = 3;
        } else if ((def.Stick == downAway || (def.Stick == away && Airborne(def))) && (Airborne(att) || Grounded(def))) {
            def.RequestedAction = 22;
        }
    }
}

namespace {

void PushBackAtEdge(int side) {
    FighterState& f = Fighter(side);
    FighterState& o = OtherFighter(side);
    int64_t b = 1;
    // b takes the facing of whichever attacker part connected, checked as body, slot 1, slot 2,
    // then the latch, and defaults to 1.
    if (o.AttackConnected != 0) b = o.Facing;
    else if (o.Opt1Connected != 0) b = o.Opt1Facing;
    else if (o.Opt2Connected != 0) b = o.Opt2Facing;
    else if (f.EdgePushLatch != 0) b = o.Facing;
    const int64_t push = PushStep;
    // Player 2 counts the right edge from LogicalWidth − EdgeMargin inclusive, player 1 only
    // beyond it.
    const bool atRight = side == 2 ? f.PosX >= LogicalWidth - EdgeMargin : f.PosX > LogicalWidth - EdgeMargin;
    const bool atLeft = f.PosX < EdgeMargin;
    const int32_t a = f.Action;
    const bool reaction = a == 5 || a == 23 || a == 83 ||
                          ((a == 82 || a == 24 || a == 6) && f.DownFrameCounter < f.FrameCount - 5);
    // This window allows DownFrameCounter up to 9, against 5 in GroundKnockBack.
    const bool early = (f.HitFrameCounter >= 1 && f.HitFrameCounter <= 3) ||
                       (f.DownFrameCounter >= 1 && f.DownFrameCounter <= 9);
    if (reaction && early) {
        // The sides round differently: PushStep 10 and StunLength 3 give 2 × 3 = 6 for player 2
        // and 30 / 4 = 7 for player 1.
        const int64_t d = side == 2 ? push / 4 * f.StunLength : push * f.StunLength / 4;
        const int64_t cam = push * SW() / 1000 * f.StunLength / 4;
        if (atRight || atLeft) {
            const int64_t dir = atRight ? -1 : 1;
            o.PosX = I32(o.PosX + dir * d);
            CameraX = I32(CameraX - dir * cam);
            MoveActiveSlots(o, dir * d);
            MoveActiveSlots(f, dir * d);
        } else {
            // Away from the edges the victim slides by b × (PushStep / 4 − DownFrameCounter / 2) ×
            // StunLength, with no speed ratio.
            f.PosX = I32(f.PosX - b * (push / 4 - f.DownFrameCounter / 2) * f.StunLength);
        }
        return;
    }
    // At an edge a guard moves the attacker by 2 × Strength and the camera by that amount times SW
    // / 1000, without the speed ratio that GuardPush applies.
    if ((a == 3 || a == 22) && o.AttackConnected != 0) {
        const int64_t str = o.Strength;
        if (atRight || atLeft) {
            const int64_t dir = atRight ? -1 : 1;
            o.PosX = I32(o.PosX + dir * str * 2);
            CameraX = I32(CameraX - dir * (str * SW() / 1000 * 2));
            MoveActiveSlots(o, dir * str * 2);
            MoveActiveSlots(f, dir * str * (side == 2 ? 2 : 4));
        } else {
            f.PosX = I32(f.PosX - b * str * 2);
        }
    }
}

}  // namespace

void FPushBackAtEdge() { PushBackAtEdge(1); }
void SPushBackAtEdge() { PushBackAtEdge(2); }
