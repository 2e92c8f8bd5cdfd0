// Computer opponent of fighter 21A: fights from the air, glides by restarting its step while the
// camera stays low, prefers specialE (55) up close.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/GameFlags.h"
#include "state/Camera.h"
#include "shell/Screen.h"
#include "fighter/Zoom.h"

namespace {

// Every stun row and super override below keys off this value, the attack that last landed for
// this fighter.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// HighJumpAfterB skips payHalf when the current action is already 59, 60 or 61.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
// Both tests must hold: the position is off the ground line and the OnGround flag is clear. Either
// one alone does not count as off the ground.
bool OffGround(const ComCtx& c) { return c.me.PosY != c.me.GroundY && !c.me.OnGround; }
// CheapOrD returns the cheap special when this is true, so having no unit or being in the air both
// lead to it.
bool Cheap(const ComCtx& c) { return !c.withUnit() || OffGround(c); }
// rnd % 30 gives ComGate a value from 0 to 29. B1 and B2 each call this on their own, so they pass
// or fail separately in the same frame.
bool Gate30(const ComCtx& c) { return ComGate(c.side, c.rnd % 30); }
// The fight camera has risen less than a quarter of the screen above its home height.
bool CameraLow() { return CameraHomeY - CameraY < ScreenHeight / 4; }
// Integer division makes each ratio 0 or 1 for life between 0 and MaxLife. For example, own
// 100/100 gives 1 and opponent 99/100 gives 0, which is a lead. Both at 99/100 give 0 < 0, which
// is no lead. A MaxLife of 0 counts as ratio 0.
bool LifeLead(const ComCtx& c) {
    const int32_t own = c.me.MaxLife != 0 ? c.me.Life / c.me.MaxLife : 0;
    const int32_t opp = c.op.MaxLife != 0 ? c.op.Life / c.op.MaxLife : 0;
    return opp < own;
}

// Free opponent: also its side blow and swing counters exactly 0.
bool OppStunned21(const ComCtx& c) {
    // All five conditions must hold for the opponent to be free. The throw-phase test reads this
    // fighter, not the opponent. Any hit, down, throw phase 3, side blow or swing frame therefore
    // counts as stunned.
    const bool free = c.op.HitFrameCounter < 1 && c.op.DownFrameCounter < 1 && c.me.ThrowPhase != 3 &&
                      c.op.SideBlowCounter == 0 && c.Opp().SwingFrameCounter == 0;
    return !free;
}

// Free-function wrappers so the member calls can be passed where Before and IF take a plain
// function.
void StepCancel(ComCtx& c) { c.stepCancel(); }
bool WithUnit(const ComCtx& c) { return c.withUnit(); }

// The thresholds fall from 139876 to 78400. B3 has no Before action, while B4 to B6 run StepCancel
// first. B6 is also limited by When to an opponent that is not down or is slowed.
const ComBand kCascade[] = {
    Before(LE(139876, {4, {R(55), SR(3, 55), R(37), SC(REQIF(WithUnit, R(56)))}}), nullptr),           // B3
    Before(LE(104329, {4, {SR(3, 55), SR(2, 55), SR(2, 55), IF(WithUnit, R(56))}}), StepCancel),       // B4
    Before(LE(86436, {3, {R(7), R(55), R(13)}}), StepCancel),                                           // B5
    Before(When(LE(78400, {3, {R(7), SR(2, 13), R(55)}}),
                [](const ComCtx& c) { return c.op.DownFrameCounter == 0 || c.op.SlowTimer != 0; }),
           StepCancel),                                                                                  // B6
};

// A life lead ends the choice at once with `lead`. Otherwise a three-way pick chooses between
// act(63), `jump` and `other`. Neutral passes mirrored triples for the two edges: (35, 61, 36) on
// the left and (36, 60, 35) on the right.
void EdgeEscape(ComCtx& c, int32_t lead, int32_t jump, int32_t other) {
    if (LifeLead(c)) {
        c.req(lead);
        return;
    }
    switch (c.mod(3)) {
    case 0: c.act(63); break;
    case 1: c.req(jump); break;
    case 2: c.req(other); break;
    }
}

void Neutral(ComCtx& c) {
    // The two edge checks are separate ifs, not else-if. Each needs the camera low, the opponent
    // within 2*EdgeMargin of its edge, and dist ≤ 102400.
    if (CameraLow() && c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) EdgeEscape(c, 35, 61, 36);
    if (CameraLow() && c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) EdgeEscape(c, 36, 60, 35);

    if (!c.AfterimageOn && c.ownGrounded()) {
        // S1 and S2 fire only when this fighter's own X lies outside 0..LogicalWidth. A right-side
        // overshoot picks 60 and a left-side overshoot picks 61.
        if (c.me.PosX > LogicalWidth) ApplyPick(c, {2, {R(60), R(62)}});   // S1
        if (c.me.PosX < 0) ApplyPick(c, {2, {R(61), R(62)}});              // S2
        if (c.dist > 168921) {                                             // B1
            // Standing at or below the ground line with both lives nonnegative requests 34
            // outright. The random three-way pick happens only otherwise, and only within 714025
            // once Gate30 passes.
            if (c.me.PosY >= c.me.GroundY && c.me.Life >= 0 && c.op.Life >= 0) {
                c.req(34);
            } else if (c.dist <= 714025 && Gate30(c)) {
                switch (c.mod(3)) {
                // Case 0 only acts while the camera is low. The other two cases first cancel the
                // step, then set sp(3).
                case 0: if (CameraLow()) c.req(62); break;
                case 1: c.stepCancel(); c.sp(3); c.req(14); break;
                case 2: c.stepCancel(); c.sp(3); c.req(55); break;
                }
            }
        }
        if (c.dist <= 168921 && Gate30(c)) {                               // B2
            // Cases 0 and 1 share one body, so 55 takes half of the four outcomes. Case 3 requests
            // 56 only with a unit, but it cancels the step either way.
            switch (c.mod(4)) {
            case 0:
            case 1: c.stepCancel(); c.req(55); break;
            case 2: if (CameraLow()) c.reqSide(35, 36); break;
            case 3: c.stepCancel(); if (c.withUnit()) c.req(56); break;
            }
        }
        // The cascade runs after B1 and B2 in the same grounded block, so its requests come later
        // in the frame than theirs.
        RunCascade(c, kCascade);
    }

    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        // A Scale of 0 or less becomes 1 so the division cannot fail. For example, dist 61250 at
        // Scale 100 gives 61250*200/100 = 122500, which still meets the limit, and at Scale 200
        // dist can reach 122500.
        const int32_t scale = c.me.Scale > 0 ? c.me.Scale : 1;
        if (c.dist * 200 / scale <= 122500) {
            // Case 3 has no body, so one draw in four does nothing here.
            switch (c.mod(4)) {
            case 0:
                // The air variant (sp 3, request 16) is used only when there is a unit and the
                // fighter is both above the ground line and not OnGround.
                if (!c.withUnit() || c.me.PosY >= c.me.GroundY || c.me.OnGround) { c.sp(2); c.req(55); }
                else { c.sp(3); c.req(16); }
                break;
            case 1: c.req(7); break;
            case 2: c.req(55); break;
            }
        } else {
            // low becomes true if any of the opponent's jump counters is below 4. Then the choice
            // is 61 when own X ≤ opponent X, else 60. With no low counter it requests 34.
            bool low = false;
            for (int32_t j : c.op.JumpCounters)
                if (j < 4) low = true;
            if (low) c.req(c.me.PosX <= c.op.PosX ? 61 : 60);
            else c.req(34);
        }
    }

    // Glide: keep restarting the step while the camera stays low.
    const int32_t j0 = c.me.JumpCounters[0], j3 = c.me.JumpCounters[3];
    // Gliding is held off while jump counter 0 is in 1..5 or jump counter 3 is in 1..7.
    if (c.ownInAir() && !c.AfterimageOn && !(j0 >= 1 && j0 <= 5) && !(j3 >= 1 && j3 <= 7)) {
        const int32_t myFacing = c.Own().Facing, oppFacing = c.Opp().Facing;
        const bool sameFacing = myFacing == oppFacing;
        // Facing -1 near the right edge or facing 1 near the left edge, each only when both
        // fighters face the same way, or a height of at most ScreenHeight/6, requests 34 instead
        // of gliding.
        if ((c.me.PosX >= LogicalWidth - 2 * EdgeMargin && myFacing == -1 && sameFacing) ||
            (c.me.PosX <= 2 * EdgeMargin && myFacing == 1 && sameFacing) || c.me.PosY <= ScreenHeight / 6) {
            if (CameraLow()) c.req(34);
        } else {
            c.sp(2);
            // On frame 7 of action 62, FrameCounter is set back to 1 so the step replays from its
            // start. From 34, 59, 58 or 0 it acts 62 directly. Both only happen while the camera
            // is low.
            if (c.Action == 62 && c.FrameCounter == 7) {
                if (CameraLow()) c.FrameCounter = 1;
            } else if (c.Action == 34 || c.Action == 59 || c.Action == 58 || c.Action == 0) {
                if (CameraLow()) c.act(62);
            }
        }
    }
}

// ---- stun follow-ups

void WakeUp(ComCtx& c) {
    // Distance tiers: beyond 90000 gives side 79/80, and beyond 72900 gives side 1/2. Closer than
    // that, it waits with request 0 while the opponent's down counter is below FrameCount - 3 +
    // StunLength.
    if (c.dist > 90000) {
        c.reqSide(79, 80);
    } else if (c.dist > 72900) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
    } else if (!c.failing(2) || !c.failing(3)) {
        ApplyPick(c, {3, {RK(7, 4), RK(55, 4), RK(62, 4)}});
    } else {
        c.stick(c.sidePick(20, 21));
    }
}

// The paid high jump of rows F5 and F6 (only against a knocked-down opponent).
void HighJumpAfterB(ComCtx& c, bool afterimage) {
    // With the opponent not down, nothing happens at all: no payment, no jump, and no afterimage
    // flag.
    if (c.op.DownFrameCounter <= 0) return;
    if (!IsHighJump(c.Action)) c.payHalf();
    c.iaZeroIf(14);
    c.reqSide(60, 61);
    if (afterimage) c.AfterimageOn = 1;
}

// A HumanSide of 0 or 1 maps to fighter 1, and any other value maps to fighter 2.
const FighterState& Human() { return Fighter(HumanSide <= 1 ? 1 : 2); }

// F5, F6 and F7 share the test LHA 14 with an airborne opponent. F5 adds Variant 12, F6 adds
// standing on the ground line, and F7 adds nothing. F12's condition is null.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 && c.op.DownFrameCounter == 0; },
     [](ComCtx& c) { c.iaZeroIf(7); c.sp(1); c.req(55); }},                                              // F1
    {[](const ComCtx& c) { return LHA(c) == 55; },
     [](ComCtx& c) { c.sp(2); c.req(c.withUnit() ? 16 : 13); }},                                          // F2
    {[](const ComCtx& c) { return LHA(c) == 15; }, [](ComCtx& c) { c.req(7); }},                         // F3
    {[](const ComCtx& c) { return LHA(c) == 37; },
     [](ComCtx& c) { c.iaZeroIf(37); c.sp(2); c.req(c.withUnit() ? 16 : 55); }},                         // F4
    {[](const ComCtx& c) { return LHA(c) == 14 && c.oppAirborne() && c.me.Variant == 12; },
     [](ComCtx& c) { HighJumpAfterB(c, true); }},                                                         // F5
    {[](const ComCtx& c) { return LHA(c) == 14 && c.oppAirborne() && c.ownOnGroundLine(); },
     [](ComCtx& c) { HighJumpAfterB(c, false); }},                                                        // F6
    {[](const ComCtx& c) { return LHA(c) == 14 && c.oppAirborne(); }, [](ComCtx& c) { c.req(37); }},     // F7
    {[](const ComCtx& c) {
         // F8 reads the human player's fighter through Human(), not c.op. It needs this fighter
         // already in action 13.
         return LHA(c) == 13 && c.Action == 13 && (Human().SaveData.ItemBits & 0x800000) != 0 && Human().FighterNo == 3;
     },
     [](ComCtx& c) {
         // The ia is reset to 0, then 71 or 72 is chosen by mod(2) and FrameCounter restarts at 1.
         c.ia(0);
         c.req(c.mod(2) == 0 ? 72 : 71);
         c.FrameCounter = 1;
     }},                                                                                                  // F8
    {[](const ComCtx& c) { return LHA(c) == 75; },
     [](ComCtx& c) {
         // The sided 35/36 is used only while own JumpFrameCounter is 0. Otherwise it requests 37.
         if (c.me.JumpFrameCounter == 0) c.reqSide(35, 36);
         else c.req(37);
     }},                                                                                                  // F9
    {[](const ComCtx& c) {
         // This row needs a downed opponent with neither the super timer nor the opponent's slow
         // timer running, and hands over to WakeUp.
         return LHA(c) == 14 && c.op.DownFrameCounter != 0 && c.SuperTimer == 0 && c.op.SlowTimer == 0;
     },
     WakeUp},                                                                                             // F10
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; },
     [](ComCtx& c) { ApplyPick(c, {2, {R(7), R(13)}}); }},                                               // F11
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                               // F12
};

void SuperOverrides(ComCtx& c) {
    if (c.SuperTimer == 0) return;
    // Overrides act only while SuperTimer runs. 75 and 7 share a case, and other values leave the
    // stun row's request alone.
    switch (LHA(c)) {
    case 75:
    case 7: c.sp(2); c.req(55); break;
    case 55:
        // The cast to int64 keeps 2*MaxLife from overflowing int32 when MaxLife is large. A gauge
        // at or below that bound picks 16 at sp 3.
        if (c.me.Gauge <= 2 * static_cast<int64_t>(c.me.MaxLife)) { c.sp(3); c.req(16); }
        else c.req(15);
        break;
    case 15: c.req(7); break;
    default: break;
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // Runs only in the air with the afterimage on. The chain goes 14 (after jump frame 4) to 37,
    // 37 to 55 or 14 depending on ComboCount, 55 to a three-way pick, and 15 back to 37.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const int32_t l = LHA(c);
    if (l == 14 && c.me.JumpFrameCounter > 4) {
        c.req(37);
    } else if (l == 37) {
        c.iaZeroIf(37);
        // Below four combo hits it continues with 55 at sp 2. From four hits on it uses 14 at sp
        // 4.
        if (c.me.ComboCount < 4) { c.sp(2); c.req(55); }
        else { c.sp(4); c.req(14); }
    } else if (l == 55) {
        switch (c.mod(3)) {
        case 0: c.sp(3); c.req(15); break;
        case 1:
            // Case 1 falls back to the same 15 as case 0 when there is no unit, so 15 takes at
            // least one draw in three.
            if (!c.withUnit()) { c.sp(3); c.req(15); }
            else { c.req(16); c.superHalfOff(); }
            break;
        case 2: c.req(13); break;
        }
    } else if (l == 15) {
        c.req(37);
    } else if (l == 75) {
        if (c.Action == 35 || c.Action == 36) {
            // Inside 35/36, fewer than 10 combo hits continue with 37. After that it uses 15
            // without a unit, or 16 followed by superHalfOff. Outside 35/36 it first requests the
            // sided 35/36.
            if (c.me.ComboCount < 10) c.req(37);
            else if (!c.withUnit()) c.req(15);
            else { c.req(16); c.superHalfOff(); }
        } else {
            c.reqSide(35, 36);
        }
    } else if (c.op.HitFrameCounter != 0 || c.op.DownFrameCounter != 0) {
        // This is the fallback for any other last attack, and only while the opponent is hit or
        // down.
        c.req(34);
    }
}

void GuardPunish(ComCtx& c) {
    // The opponent must have finished action 3 or 22. The fighter also needs no afterimage, an
    // opponent neither down nor hit, a passing gate and an odd CancelPhase.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    // Within 40000 it makes a four-way pick. Farther away it picks side 35/36 or 79/80, but only
    // at or below the ground line.
    if (c.dist <= 40000) ApplyPick(c, {4, {R(7), R(13), R(34), R(62)}});
    else if (c.me.PosY >= c.me.GroundY) ApplyPick(c, {2, {SIDE(35, 36), SIDE(79, 80)}});
}

// The reversal's specials: the cheap one without a unit or off the ground, else specialD.
int32_t CheapOrD(const ComCtx& c, int32_t cheap) { return Cheap(c) ? cheap : 16; }
// These are the cheap specials handed to ReversalWithoutEx, next to CheapOrD, which swaps in 16
// when a unit is available on the ground.
constexpr ComReversalCheap kReversalCheap = {55, 55, 13};

void Ends(ComCtx& c) {
    // The rules run in this order each frame, so later ones can issue requests after earlier ones.
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 55);
    ReversalWithoutEx(c, CheapOrD, nullptr, kReversalCheap);
    // This holds only on frame 1 of action 55 during a guard cancel, so payUnit runs once per
    // entry into 55.
    if (c.FrameCounter == 1 && c.Action == 55 && c.GuardCancel) c.payUnit();
}

// The table hands Stun, OppStunned21, Neutral and Ends to RunMember, and leaves the last slot
// null.
const ComMember k21A = {"21A", 100, {122500, true, false, false}, true, Stun, OppStunned21, Neutral, Ends, nullptr};

}  // namespace

// side and comRandom pass straight through to RunMember with this member's table.
void ComAI21A(int side, int32_t comRandom) { RunMember(k21A, side, comRandom); }
