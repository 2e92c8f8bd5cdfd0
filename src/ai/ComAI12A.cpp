// Computer opponent of fighter 12A: built around specialA (13) and specialD (16); its cascade
// also runs in the air and one band uses a level test on ComRandom % 30.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "shell/Screen.h"
#include "fighter/Zoom.h"

namespace {

// Shorthand for the own fighter's LastHitAttack; the stun rows, the super overrides and the air
// end rule all key on it.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// Actions 59, 60 and 61 count as high jumps; F8 skips payHalf when the current action is already
// one of them.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
// Both tests must hold, so a fighter at GroundY, or one flagged OnGround, counts as grounded.
bool OffGround(const ComCtx& c) { return c.me.PosY != c.me.GroundY && !c.me.OnGround; }
// The opposite test to OffGround, applied to the opponent: either ground sign is enough to count
// as standing.
bool OppStanding(const ComCtx& c) { return c.op.PosY == c.op.GroundY || c.op.OnGround; }
// D-choice (a, b): a without a unit or off the ground, else b.
int32_t DChoice(const ComCtx& c, int32_t a, int32_t b) { return !c.withUnit() || OffGround(c) ? a : b; }
// Passes ComGate the residue of rnd modulo 30, which is 0 to 29 for a non-negative rnd.
bool Gate30(const ComCtx& c) { return ComGate(c.side, c.rnd % 30); }
// Opponent in action 19 and standing; the next helper is the same test for action 23.
bool OppCrouchStanding(const ComCtx& c) { return c.op.Action == 19 && OppStanding(c); }
bool OppCrouchHitStanding(const ComCtx& c) { return c.op.Action == 23 && OppStanding(c); }

// Without a unit or when off the ground this takes the sp(2) path to 15; otherwise it takes the
// sp(3) path to 16.
void DSpecial(ComCtx& c) {
    if (DChoice(c, 15, 16) == 15) { c.sp(2); c.req(15); }
    else { c.sp(3); c.req(16); }
}
void StepCancel(ComCtx& c) { c.stepCancel(); }
// True unless the opponent is still lying. For example, with FrameCount 20 and StunLength 5, a
// DownFrameCounter of 1 to 21 blocks and 22 passes. A nonzero SlowTimer always passes. B8 and B9
// use it so close attacks are not thrown at a lying opponent.
bool NotLying(const ComCtx& c) {
    return c.op.DownFrameCounter == 0 || c.op.DownFrameCounter >= c.op.FrameCount - 3 + c.op.StunLength ||
           c.op.SlowTimer != 0;
}

// The thresholds are squares (354025 = 595², then 400², 300², 290², 260², 250², 216², 185²)
// because c.dist is a squared distance. B1 and B2 split at the same value with GT and LE, and B2
// acts only when Gate30 passes. B6 to B9 also carry StepCancel, and B8 and B9 also carry NotLying.
const ComBand kCascade[] = {
    GT(354025, {3, {R(62), SIDE(60, 61), NONE}}, true),                                                  // B1
    When(LE(354025, {2, {R(62), SIDE(60, 61)}}), Gate30),                                                // B2
    LE(160000, {3, {SR(3, 11), SR(3, 8), SC(SIDE(35, 36))}}, true),                                      // B3
    LE(90000, {4, {SR(2, 15), SR(3, 11), SR(3, 8), FN(DSpecial)}}),                                      // B4
    LE(84100, {5, {SR(2, 15), SR(3, 11), R(30), FN(DSpecial), R(10)}}),                                  // B5
    Before(LE(67600, {6, {SR(3, 13), SR(3, 11), R(30), FN(DSpecial), R(10), R(29)}}), StepCancel),      // B6
    Before(LE(62500, {7, {SR(3, 13), R(29), R(30), R(26), R(10),
                          FN([](ComCtx& c) { c.req(OppCrouchStanding(c) ? 10 : 7); }), SIDE(79, 80)}}),
           StepCancel),                                                                                   // B7
    Before(When(LE(46656, {5, {R(26), R(10), SR(3, 13), R(27),
                               FN([](ComCtx& c) { c.req(OppCrouchStanding(c) ? 27 : 7); })}}),
                NotLying),
           StepCancel),                                                                                   // B8
    Before(When(LE(34225, {5, {FN([](ComCtx& c) {
                                   // Without a unit or when off the ground this requests plain 13;
                                   // otherwise it goes to 16 with sp(2).
                                   if (DChoice(c, 13, 16) == 13) c.req(13);
                                   else { c.sp(2); c.req(16); }
                               }),
                               R(27), IF([](const ComCtx& c) { return c.op.DownFrameCounter == 0; }, R(18)), R(10),
                               R(26)}}),
                NotLying),
           StepCancel),                                                                                   // B9
};

// Four independent blocks run in turn: edge escapes, the cascade, anti-air, and air follow-ups.
// Each block may issue its own request in the same call.
void Neutral(ComCtx& c) {
    // The opponent is within 2*EdgeMargin of the left edge and within 320 units (320² = 102400),
    // so request 35. The next line mirrors this at the right edge with 36.
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);
    // While AfterimageOn is set, the whole distance cascade is skipped.
    if (!c.AfterimageOn) RunCascade(c, kCascade);
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        // Within 350 units (122500 = 350²) of an airborne opponent this takes the sp(3) path to 13
        // or 16, chosen by DChoice.
        if (c.dist <= 122500) {
            c.sp(3);
            c.req(DChoice(c, 13, 16));
        } else {
            // Set when any of the opponent's JumpCounters is below 4.
            bool low = false;
            for (int32_t j : c.op.JumpCounters)
                if (j < 4) low = true;
            // 61 when the own fighter is left of the opponent or level with it, else 60.
            if (low) c.req(c.me.PosX <= c.op.PosX ? 61 : 60);
            else c.req(34);
        }
    }
    if (c.ownInAir()) {
        if (c.oppInAir()) {
            // If mod(2) yields neither 0 nor 1, nothing is requested here.
            if (c.mod(2) == 0) {
                if (c.jumpAbove(1)) c.req(38);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove(0)) c.req(41);
            }
        } else if (c.longJump()) {
            c.req(41);
        }
    }
}

// ---- stun follow-ups

bool Down0(const ComCtx& c) { return c.op.DownFrameCounter == 0; }
// For non-negative counters this is the complement of Down0.
bool KnockedDown(const ComCtx& c) { return c.op.DownFrameCounter > 0; }

// Besides requesting 13, it sets PrevAction to 13. That makes F2's check take the unpaid path on
// the next pass, so the paid version does not chain into itself.
void Ex13(ComCtx& c) {
    c.req(13);
    c.sp(4);
    c.PrevAction = 13;
    c.FrameCounter = 2;
    c.exPayment();
}

void WakeUp(ComCtx& c) {
    // A walk in (79/80) beyond 300 units (90000), then 1/2 beyond 150 units (22500).
    if (c.dist > 90000) {
        c.reqSide(79, 80);
    } else if (c.dist > 22500) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
    } else if (!c.failing(2) || !c.failing(3)) {
        switch (c.mod(4)) {
        case 0: c.req(10); c.kind(4); break;
        // Avoids repeating 18: after an 18 this requests 14, otherwise 18.
        case 1: c.kind(3); c.req(LHA(c) == 18 ? 14 : 18); break;
        case 2: c.req(30); c.kind(2); break;
        case 3: c.req(26); c.kind(4); break;
        }
    } else {
        c.stick(c.sidePick(20, 21));
    }
}

// Each row pairs a condition on the last hit with a response. F18 has no condition and requests 0.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 && Down0(c); },
     [](ComCtx& c) {
         if (c.oppAirborne()) c.req(27);
         else ApplyPick(c, {3, {R(7), R(26), R(27)}});
     }},                                                                                                   // F1
    {[](const ComCtx& c) { return LHA(c) == 10 && Down0(c); },
     [](ComCtx& c) {
         // Under two hits this repeats 10. From two hits on, it branches by distance: 160 units
         // (25600), then 200 units (40000). Beyond that nothing is requested.
         if (c.me.ComboCount < 2) {
             c.req(10);
         } else if (c.dist <= 25600) {
             switch (c.mod(3)) {
             case 0: c.req(27); break;
             case 1: c.sp(3); c.iaZeroIf(10); c.req(13); break;
             case 2: c.req(26); break;
             }
         } else if (c.dist <= 40000) {
             // The paid Ex13 is used only with a unit and when PrevAction is not already 13.
             // Otherwise an 18 goes against a standing opponent in action 23, else the sp(2) path
             // to 15.
             if (c.PrevAction == 13 || !c.withUnit()) {
                 if (OppCrouchHitStanding(c)) c.req(18);
                 else { c.iaZeroIf(10); c.sp(2); c.req(15); }
             } else {
                 c.iaZeroIf(10);
                 Ex13(c);
             }
         }
     }},                                                                                                   // F2
    {[](const ComCtx& c) { return LHA(c) == 26 && Down0(c); },
     [](ComCtx& c) {
         switch (c.mod(3)) {
         case 0: c.iaZeroIf(26); c.req(14); break;
         case 1:
             if (OppCrouchHitStanding(c)) c.req(18);
             else { c.iaZeroIf(26); c.sp(2); c.req(15); }
             break;
         case 2:
             c.iaZeroIf(26);
             if (c.me.Variant == 11 && c.withUnit()) {
                 c.sp(2);
                 // Ends pays a unit when this mark meets Action 10 at FrameCounter 1.
                 c.Own().FinishedAction = 55;  // the mark of a paid sk
                 c.req(10);
             } else {
                 c.req(14);
             }
             break;
         }
     }},                                                                                                   // F3
    {[](const ComCtx& c) { return LHA(c) == 13 && Down0(c); },
     [](ComCtx& c) {
         // Both sides in the air: 17. Near (under 400 units) or off the ground, choose by whether
         // the opponent is airborne. Far, use 27 at a screen edge or a walk in otherwise.
         if (!c.me.OnGround && c.oppAirborne()) {
             c.req(17);
         } else if (c.dist < 160000 || OffGround(c)) {
             if (c.oppAirborne()) {
                 if (c.dist < 40000) c.req(15);
                 else c.reqSide(35, 36);
             } else {
                 switch (c.mod(3)) {
                 case 0: c.req(11); break;
                 case 1: c.req(15); break;
                 case 2: c.req(DChoice(c, 11, 16)); break;
                 }
             }
         } else if (c.op.PosX < 2 * EdgeMargin || c.op.PosX > LogicalWidth - 2 * EdgeMargin) {
             c.req(27);
         } else {
             c.reqSide(35, 36);
         }
     }},                                                                                                   // F4
    {[](const ComCtx& c) { return LHA(c) == 16 && Down0(c); },
     [](ComCtx& c) { ApplyPick(c, {4, {R(11), R(15), R(13), R(26)}}); }},                                 // F5
    {[](const ComCtx& c) { return LHA(c) == 8 && Down0(c); },
     [](ComCtx& c) { ApplyPick(c, {4, {R(26), R(27), R(10), SIDE(79, 80)}}); }},                          // F6
    {[](const ComCtx& c) { return LHA(c) == 11 && Down0(c); },
     [](ComCtx& c) {
         // Keyed on the own jump frame: at frame 0 it either jumps high when 300 or more units
         // away or picks by mod(2). Frames 1 to 8 do nothing, and from frame 9 it requests 41.
         const int32_t j = c.me.JumpFrameCounter;
         if (j == 0 && c.dist >= 90000) {
             c.reqSide(60, 61);
         } else if (j == 0) {
             if (c.mod(2) == 0) { c.sp(3); c.req(13); }
             else if (c.mod(2) == 1) c.req(DChoice(c, 15, 16));
         } else if (j >= 9) {
             c.req(41);
         }
     }},                                                                                                   // F7
    {[](const ComCtx& c) {
         // Needs Variant 12, two units, and AfterimageOn clear.
         return c.me.Variant == 12 && LHA(c) == 15 && KnockedDown(c) && !c.AfterimageOn && c.withUnits(2);
     },
     [](ComCtx& c) {
         // Holds off until FrameCounter passes 11.
         if (c.FrameCounter <= 11) return;
         c.ia(0);
         if (!IsHighJump(c.Action)) c.payHalf();
         // A horizontal gap under 100 units (10000) picks 59, else a sided 60/61.
         if (c.dx2() < 10000) c.req(59);
         else c.reqSide(60, 61);
         // Once this is set, F8 to F11 no longer match, and AfterimageAir in Ends handles the air
         // follow-up.
         c.AfterimageOn = 1;
     }},                                                                                                   // F8
    {[](const ComCtx& c) { return LHA(c) == 15 && KnockedDown(c) && !c.AfterimageOn && c.me.JumpFrameCounter == 0; },
     [](ComCtx& c) {
         if (c.dx2() < 10000) c.req(34);
         else c.reqSide(35, 36);
     }},                                                                                                   // F9
    {[](const ComCtx& c) { return LHA(c) == 27 && KnockedDown(c) && !c.AfterimageOn && c.ownOnGroundLine(); },
     [](ComCtx& c) {
         if (c.dx2() < 10000) c.req(78);
         else c.reqSide(79, 80);
     }},                                                                                                   // F10
    {[](const ComCtx& c) { return (LHA(c) == 15 || LHA(c) == 27) && KnockedDown(c) && !c.AfterimageOn; },
     [](ComCtx& c) { c.req(37); }},                                                                        // F11
    {[](const ComCtx& c) { return LHA(c) == 38 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) {
         // On the ground line this requests 7. In the air it requests 37 below five hits, and from
         // five hits on 13 via sp(2).
         if (c.ownOnGroundLine()) c.req(7);
         else if (c.me.ComboCount < 5) c.req(37);
         else { c.iaZeroIf(38); c.sp(2); c.req(13); }
     }},                                                                                                   // F12
    {[](const ComCtx& c) { return LHA(c) == 37 || LHA(c) == 58; },
     [](ComCtx& c) { c.iaZeroIf(37); c.sp(2); c.req(13); }},                                              // F13
    {[](const ComCtx& c) { return LHA(c) == 40 || LHA(c) == 41; },
     [](ComCtx& c) {
         switch (c.mod(3)) {
         case 0: c.req(27); break;
         case 1:
             if (OppCrouchHitStanding(c)) c.req(27);
             else { c.sp(2); c.req(15); }
             break;
         case 2: c.req(OppCrouchHitStanding(c) ? 27 : 7); break;
         }
     }},                                                                                                   // F14
    {[](const ComCtx& c) {
         // Starts the super only for Variant 13 with two units, an opponent more than one frame
         // into hit, no super running, and mod(3) equal to 0.
         return c.me.Variant == 13 && LHA(c) == 14 && c.SuperTimer == 0 && c.op.HitFrameCounter > 1 && c.withUnits(2) &&
                c.mod(3) == 0;
     },
     [](ComCtx& c) { c.superStart(); }},                                                                  // F15
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         // The wake-up logic runs only while neither SuperTimer nor the opponent's SlowTimer is
         // running.
         return (l == 14 || l == 17 || l == 18 || l == 30) && KnockedDown(c) && c.SuperTimer == 0 && c.op.SlowTimer == 0;
     },
     WakeUp},                                                                                              // F16
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; },
     [](ComCtx& c) { ApplyPick(c, {2, {R(11), R(10)}}); }},                                               // F17
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                                // F18
};

// Acts only during a super and after 14, 13, 10 or 8. Below 16 hits it keeps requesting 8 via
// sp(3), but leaves an 8 alone during its first five frames. From 16 hits on it requests 15.
void SuperOverrides(ComCtx& c) {
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    if (!(l == 14 || l == 13 || l == 10 || l == 8)) return;
    c.iaZeroIf(4);
    if (c.me.ComboCount < 16) {
        if (!(c.Action == 8 && c.FrameCounter <= 5)) {
            c.sp(3);
            c.req(8);
        }
    } else {
        c.iaZeroIf(8);
        c.sp(2);
        c.req(15);
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // Runs only while in the air with AfterimageOn set, and picks the next air move from the last
    // hit.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const int32_t l = LHA(c);
    if ((l == 15 || l == 27) && c.me.JumpFrameCounter > 0) {
        c.req(41);
    } else if (l == 41) {
        c.req(37);
    } else if (l == 14) {
        c.req(41);
    } else if (l == 37) {
        c.iaZeroIf(37);
        c.sp(3);
        c.req(13);
        // With a unit, and when 13 was not the previous action, the same 13 is upgraded as in
        // Ex13.
        if (c.PrevAction != 13 && c.withUnit()) {
            c.sp(4);
            c.PrevAction = 13;
            c.FrameCounter = 2;
            c.exPayment();
        }
    } else if (l == 13) {
        c.req(17);
        c.superHalfOff();
    } else if (l != 27 && (c.op.HitFrameCounter != 0 || c.op.DownFrameCounter != 0)) {
        c.reqSide(60, 61);
    }
}

// At jump frame 0 this starts a walk in (79/80) or 34. Frames 1 to 6 do nothing, and after frame 6
// it requests 41.
void JumpOrFollow(ComCtx& c, bool walkIn) {
    if (c.me.JumpFrameCounter == 0) {
        if (walkIn) c.reqSide(79, 80);
        else c.req(34);
    } else if (c.me.JumpFrameCounter > 6) {
        c.req(41);
    }
}

void GuardPunish(ComCtx& c) {
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    // Also requires the opponent to be neither hit nor down, the gate to pass, and CancelPhase to
    // be odd.
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        if (c.longJump()) c.req(41);
    } else if (c.dist <= 40000) {
        switch (c.mod(3)) {
        case 0: c.sp(2); c.req(14); break;
        case 1: c.req(18); break;
        case 2: JumpOrFollow(c, false); break;
        }
    } else {
        JumpOrFollow(c, true);
    }
}

void Reversal(ComCtx& c) {
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    // Applies only in action 6 or 24, with an odd CancelPhase, a down count past StunLength, and
    // the gate passing.
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // This act may be followed by a second act below, so one call can issue two.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 16 && c.oppScore(3) < 8) {
        c.sp(3);
        c.act(DChoice(c, 13, 16));
    }
    // The airborne case reaches out to 280 units (78400). The grounded case needs 180 units
    // (32400) and oppScore(4) below 8.
    if (c.oppAirborne() && c.PrevAction != 16 && c.PrevAction != 13 && c.dist <= 78400) {
        c.act(DChoice(c, 13, 16));
    } else if (c.op.FrameCounter > 0 && c.PrevAction != 16 && c.PrevAction != 13 && c.dist <= 32400 &&
               c.oppScore(4) < 8) {
        c.sp(3);
        c.act(DChoice(c, 13, 16));
    }
}

void Ends(ComCtx& c) {
    // End rules run in this order every call; the unit payment check comes last.
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 13);
    Reversal(c);
    // On the first frame, pay for a 13 under GuardCancel, or for the sk marked 55 in F3.
    if (c.FrameCounter == 1) {
        const FighterState& f = c.Own();
        if (c.Action == 13 && c.GuardCancel) c.payUnit();
        else if (f.FinishedAction == 55 && f.Action == 10) c.payUnit();
    }
}

const ComMember k12A = {"12A", 100, {122500, true, false, false}, true, Stun, nullptr, Neutral, Ends, nullptr};

}  // namespace

// Hands this member's table, side and random value to RunMember.
void ComAI12A(int side, int32_t comRandom) { RunMember(k12A, side, comRandom); }
