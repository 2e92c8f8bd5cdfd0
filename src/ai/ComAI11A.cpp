// Computer opponent of fighter 11A, the smallest member: no retreat, no stick answers, no level
// test on its follow-ups; plays for time when ahead, fights close with sp, mp, specialB and throws.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "state/Camera.h"
#include "render/Hud.h"
#include "shell/Screen.h"
#include "state/RoundState.h"
#include "fighter/Zoom.h"
#include "territory/Round.h"

namespace {

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool LifeLead(const ComCtx& c) {
    const int32_t own = c.me.MaxLife != 0 ? c.me.Life / c.me.MaxLife : 0;
    const int32_t opp = c.op.MaxLife != 0 ? c.op.Life / c.op.MaxLife : 0;
    return opp < own;
}
bool LowJumpAbove(const ComCtx& c, int32_t n) {
    return c.me.JumpCounters[0] > n || c.me.JumpCounters[1] > n || c.me.JumpCounters[2] > n;
}
// mp, or specialD with a unit while not already in it.
void MpOrSpecialD(ComCtx& c) {
    if (!c.withUnit() || c.Action == 16) {
        c.req(8);
    } else {
        c.sp(2);
        c.ia(0);
        c.req(16);
    }
}

void Neutral(ComCtx& c) {
    // Screen-edge step-outs.
    if (c.me.PosX > LogicalWidth) ApplyPick(c, {2, {R(60), R(62)}});
    else if (c.me.PosX < 0) ApplyPick(c, {2, {R(61), R(62)}});

    // Time-out retreat, else the approach.
    const int64_t span = LogicalWidth - 3 * static_cast<int64_t>(EdgeMargin);
    const bool far = c.dist > span * span;
    if (LifeLead(c) && TimeLimit - ClockSeconds < 25) {
        // Back off while the camera has room behind; near a stage end jump over toward the opponent.
        const int32_t cam = CameraX;
        if (cam > LogicalWidth / 4 && cam < 3 * LogicalWidth / 4) c.req(63);
        else c.reqSide(60, 61);
    } else if (c.oppLeft()) {
        ApplyPick(c, {3, {R(far ? 60 : 35), R(1), R(62)}});
    } else {
        ApplyPick(c, {3, {R(far ? 61 : 36), R(2), R(62)}});
    }

    // Edge escapes.
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);

    // Close bands; a residue without its own entry (negative ones too) takes the last entry.
    if (!c.AfterimageOn && c.ownGrounded() && c.gate()) {
        const int32_t r = c.mod(4);
        if (c.dist <= 90000) {
            if (r == 0) c.req(7);
            else if (r == 1) c.req(8);
            else MpOrSpecialD(c);
        }
        if (c.dist <= 40000) ApplyPick(c, {4, {R(7), R(14), R(17), R(18)}});
        if (c.dist <= 10000) ApplyPick(c, {4, {R(7), R(8), R(17), R(18)}});
    }

    if (c.me.OnGround && c.dist <= 78400) c.req(7);
    if (c.oppInAir() && !c.AfterimageOn && c.gate() && c.dist <= 78400) {
        c.sp(3);
        c.req(8);
    }
    if (c.ownInAir()) {
        if (c.oppAirborne() && !c.AfterimageOn) {
            if (LowJumpAbove(c, 1)) c.req(37);
        } else if (LowJumpAbove(c, 7)) {
            c.req(37);
        }
    }
}

// Every row whose condition holds acts, in order (no level test).
void Stun(ComCtx& c) {
    const int32_t l = LHA(c);
    if (l == 7 && (c.mod(2) == 0 || c.mod(2) == 1)) c.req(7);
    if (l == 8) {
        switch (c.mod(3)) {
        case 0: c.req(7); break;
        case 1: c.req(8); break;
        case 2: MpOrSpecialD(c); break;
        }
    }
    if (c.me.Variant == 12 && l == 14 && !c.AfterimageOn && c.op.DownFrameCounter > 5) {
        if (c.Action != 60 && c.Action != 61) c.payHalf();
        c.ia(0);
        c.reqSide(60, 61);
        c.AfterimageOn = 1;
    }
    if (l == 18 && c.me.MotionFrameCounter >= c.Own().FrameCount - 2) {
        const FighterState& human = Fighter(HumanSide <= 1 ? 1 : 2);
        if (c.mod(4) == 0 && (human.SaveData.ItemBits & 0x800000) != 0 && human.FighterNo == 3) {
            c.ia(0);
            c.req(71);
            c.FrameCounter = 1;
        }
    }
}

void Ends(ComCtx& c) {
    if (c.ownInAir() && c.AfterimageOn) {
        if (LHA(c) == 14) {
            if (!c.withUnit()) c.req(37);
            else { c.ia(0); c.sp(3); c.req(16); }
        } else if (c.op.HitFrameCounter != 0 || c.op.DownFrameCounter != 0) {
            c.req(34);
        }
    }
    if ((c.op.FinishedAction == 3 || c.op.FinishedAction == 22) && !c.AfterimageOn && c.op.DownFrameCounter == 0 &&
        c.op.HitFrameCounter == 0 && c.gate()) {
        if (c.ownInAir()) {
            if (LowJumpAbove(c, 7)) c.req(37);
        } else if (c.dist < 48400) {
            ApplyPick(c, {4, {R(78), R(8), R(17), R(18)}});
        } else {
            c.reqSide(79, 80);
        }
    }
}

const ComMember k11A = {"11A", 100, {}, false, Stun, nullptr, Neutral, Ends, nullptr, false};

}  // namespace

void ComAI11A(int side, int32_t comRandom) { RunMember(k11A, side, comRandom); }
