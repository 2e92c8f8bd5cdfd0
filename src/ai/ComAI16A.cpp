// Computer opponent of fighter 16A: a jumper. Many of its choices are jumps and air jumps, its
// air attacks wait longer into a jump while it is small, and its super mode lights effect kind 3.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "state/FighterState.h"
#include "shell/Screen.h"

namespace {

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// The three high jumps. PaidHighJump skips the half-unit payment when already in one of them.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
bool Down0(const ComCtx& c) { return c.op.DownFrameCounter == 0; }
bool StandingOrSlowed(const ComCtx& c) { return c.op.DownFrameCounter == 0 || c.op.SlowTimer != 0; }
bool Gate30(const ComCtx& c) { return c.gateMod(30); }
// Scale 100 or below counts as small, which changes the jump limits in AirOverGround and the T6
// branch.
bool SmallSize(const ComCtx& c) { return c.me.Scale <= 100; }
void StepCancel(ComCtx& c) { c.stepCancel(); }

// Starts super mode directly: effect kind 3, a 100-frame timer, one unit paid, and own Action set
// to 4 with InAction raised, without going through req.
void SuperStart16A(ComCtx& c) {
    c.EffectKind = 3;
    c.SuperTimer = 100;
    c.payUnit();
    c.Action = 4;
    c.InAction = 1;
}

// ---- neutral block

const ComBand kCascade[] = {
    GT(1000000, {3, {R(62), SIDE(60, 61), SIDE(1, 2)}}),                                                   // G1
    When(LE(1000000, {3, {R(62), SIDE(60, 61), SC(SSIDE(3, 35, 36))}}), Gate30),                          // G2
    When(LE(714025, {4, {R(62), SC(SIDE(35, 36)), SC(SSIDE(2, 35, 36)), SIDE(1, 2)}}), Gate30),           // G3
    When(LE(168921, {3, {FN([](ComCtx& c) {
                             // The step cancel runs first, so without a unit this choice only
                             // cancels.
                             c.stepCancel();
                             if (c.withUnit()) { c.sp(3); c.req(16); }
                         }),
                         SC(SR(3, 14)), SC(SIDE(35, 36))}}),
         Gate30),                                                                                            // G4
    LE(139876, {3, {R(62), SSIDE(3, 79, 80), SR(3, 14)}}),                                                  // G5
    Before(LE(104329, {2, {SR(3, 14), SSIDE(3, 79, 80)}}), StepCancel),                                     // G6
    Before(LE(86436, {5, {R(11), R(7), R(29), SR(2, 56), SSIDE(3, 79, 80)}}), StepCancel),                  // G7
    Before(When(LE(78400, {5, {R(30), R(11), SSIDE(3, 35, 36), R(26), R(29)}}), StandingOrSlowed), StepCancel),  // G8
    Before(When(LE(67600, {6, {R(26), SR(2, 14), R(29), R(7), R(30), SSIDE(3, 79, 80)}}), StandingOrSlowed),
           StepCancel),                                                                                      // G9
    Before(When(LE(60516, {5, {R(10), R(7), R(26), R(27), SSIDE(3, 79, 80)}}), StandingOrSlowed), StepCancel),  // G10
    Before(When(LE(36100, {4, {R(10), R(27), R(26), R(7)}}), StandingOrSlowed), StepCancel),                // G11
};

// In the air over a grounded opponent: small, the limits 5/3; larger, 4/2 and 6/4.
void AirOverGround(ComCtx& c) {
    // Small: parity chooses 38 or 41, both under jumpCount(5, 3). Larger: mod(3) chooses 38 or 41
    // under (4, 2), or 40 under (6, 4).
    if (SmallSize(c)) {
        if (c.mod(2) == 0) {
            if (c.jumpCount(5, 3)) c.req(38);
        } else if (c.mod(2) == 1) {
            if (c.jumpCount(5, 3)) c.req(41);
        }
    } else {
        switch (c.mod(3)) {
        case 0: if (c.jumpCount(4, 2)) c.req(38); break;
        case 1: if (c.jumpCount(4, 2)) c.req(41); break;
        case 2: if (c.jumpCount(6, 4)) c.req(40); break;
        default: break;
        }
    }
}

void Neutral(ComCtx& c) {
    // True when own life quotient is below the opponent's, so edge jumps are driven by trailing
    // rather than leading.
    EdgeJumps(c, c.lifeQuot() < c.oppLifeQuot());
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    // specialB runs on: no new request over it.
    if (c.Action == 14) c.req(0);
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        if (c.dist <= 122500)
            ApplyPick(c, {4, {FN([](ComCtx& x) {
                                  // Variant 11 with a unit asks for 70; every other case asks for
                                  // 56.
                                  if (x.me.Variant == 11 && x.withUnit()) x.req(70);
                                  else { x.sp(4); x.req(56); }
                              }),
                              R(30), R(56), R(26)}});
        else FarAntiAir(c);
    }
    if (c.ownInAir()) {
        // Both fighters airborne: even parity asks for 37 after jumpAbove(1); odd parity asks for
        // 41 after jumpAbove(0).
        if (c.oppInAir()) {
            if (c.mod(2) == 0) {
                if (c.jumpAbove(1)) c.req(37);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove(0)) c.req(41);
            }
        } else {
            AirOverGround(c);
        }
    }
}

// ---- stun follow-ups

bool WakeUpCase(const ComCtx& c) {
    const int32_t l = LHA(c);
    // Adds 56, 17 and 70 to 30 as the hits that lead to WakeUpFromTheAir.
    return c.wakeUpBase() && (l == 30 || l == 56 || l == 17 || l == 70);
}

// Pays half a unit unless already in a high jump. Then dx2 strictly below closeDx2 gives 59, else
// the pair 60/61. Example: dx2 10000 gives 59 with 22500 (T7) but the side pair with 2500 (T6).
void PaidHighJump(ComCtx& c, int64_t closeDx2) {
    if (!IsHighJump(c.Action)) c.payHalf();
    if (c.dx2() < closeDx2) c.req(59);
    else c.reqSide(60, 61);
}

const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 && Down0(c); },
     [](ComCtx& c) {
         // Airborne opponent: 37 when above own ground line; on the ground, 36 when own PosX is
         // left of the opponent, otherwise 35.
         if (c.oppAirborne()) {
             if (c.me.PosY < c.me.GroundY) c.req(37);
             else c.req(c.me.PosX < c.op.PosX ? 36 : 35);
         } else {
             ApplyPick(c, {4, {R(26), R(10), SR(2, 13), SR(3, 56)}});
         }
     }},                                                                                                   // T1
    {[](const ComCtx& c) { return LHA(c) == 29; },
     [](ComCtx& c) {
         // Grounded: 80 when left of the opponent, 79 otherwise. Mid-jump: 40.
         if (c.me.JumpFrameCounter == 0) c.req(c.me.PosX < c.op.PosX ? 80 : 79);
         else c.req(40);
     }},                                                                                                   // T2
    {[](const ComCtx& c) { return (LHA(c) == 26 || LHA(c) == 10) && Down0(c); },
     [](ComCtx& c) {
         c.iaZeroIfAny({26, 10});
         ApplyPick(c, {3, {SR(2, 13), SR(2, 55), SR(3, 56)}});
     }},                                                                                                   // T3
    {[](const ComCtx& c) { return LHA(c) == 8 || LHA(c) == 11; },
     [](ComCtx& c) { ApplyPick(c, {3, {R(26), R(10), SR(3, 56)}}); }},                                    // T4
    {[](const ComCtx& c) { return LHA(c) == 55; },
     [](ComCtx& c) {
         // In the air 41; on the ground, 27 up to dist 36100 and 26 beyond.
         if (c.ownInAir()) c.req(41);
         else c.req(c.dist <= 36100 ? 27 : 26);
     }},                                                                                                   // T5
    {[](const ComCtx& c) { return LHA(c) == 27 && c.me.Variant == 12 && c.ownOnGroundLine() && c.withUnits(2); },
     [](ComCtx& c) {
         // Small: 34 when dx2 is below 2500, else 35/36. Larger: only with the opponent down, a
         // paid high jump that also turns the afterimage on.
         if (SmallSize(c)) {
             if (c.dx2() < 2500) c.req(34);
             else c.reqSide(35, 36);
         } else {
             c.iaZeroIf(27);
             if (c.op.DownFrameCounter > 0) {
                 PaidHighJump(c, 2500);
                 c.AfterimageOn = 1;
             }
         }
     }},                                                                                                   // T6
    {[](const ComCtx& c) { return LHA(c) == 27 && c.me.Variant != 12 && c.ownGrounded(); },
     [](ComCtx& c) {
         c.iaZeroIf(27);
         // Other variants need the opponent down more than one frame, and get the wider 22500
         // limit for 59.
         if (c.op.DownFrameCounter > 1) PaidHighJump(c, 22500);
     }},                                                                                                   // T7
    {[](const ComCtx& c) { return LHA(c) == 27 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) { c.req(37); }},                                                                        // T8
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         return (l == 38 || l == 41 || l == 58) && !c.AfterimageOn;
     },
     [](ComCtx& c) {
         // Both airborne and own fighter above its ground line: 56. Otherwise, after 38 within dx2
         // 60516: 27 while the opponent is strictly inside both edge margins, 11 near an edge.
         if (c.oppAirborne() && c.me.PosY < c.me.GroundY) {
             c.sp(3);
             c.req(56);
         } else if (c.dx2() <= 60516 && LHA(c) == 38) {
             c.req(EdgeMargin < c.op.PosX && c.op.PosX < LogicalWidth - EdgeMargin ? 27 : 11);
         } else {
             ApplyPick(c, {4, {R(7), R(10), R(26), R(27)}});
         }
     }},                                                                                                   // T9
    {[](const ComCtx& c) { return (LHA(c) == 40 || LHA(c) == 37) && !c.AfterimageOn; },
     [](ComCtx& c) {
         if (c.ownInAir()) {
             // In the air, 37 repeats while the combo is below 3; from 3 on, the chain ends in 56.
             if (c.me.ComboCount < 3) {
                 c.req(37);
             } else {
                 c.iaZeroIf(37);
                 c.sp(2);
                 c.req(56);
             }
         } else {
             ApplyPick(c, {3, {R(7), R(10), R(27)}});
         }
     }},                                                                                                   // T10
    {[](const ComCtx& c) { return LHA(c) == 77 && c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2); },
     [](ComCtx& c) { if (c.mod(2) == 0) SuperStart16A(c); }},                                             // T11
    {WakeUpCase, WakeUpFromTheAir},                                                                        // T12
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; }, [](ComCtx& c) { ApplyPick(c, {2, {R(26), R(10)}}); }},  // T13
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                                // T14
};

// Each in turn: a later one may overwrite an earlier one.
void SuperOverrides(ComCtx& c) {
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    // Hits 77, 55 or 26 ask for 56. Hits 56 or 41 ask for 41 in the air and 26 on the ground.
    if (l == 77 || l == 55 || l == 26) {
        c.sp(2);
        c.req(56);
    }
    if (l == 56 || l == 41) c.req(c.ownInAir() ? 41 : 26);
    // A gauge no greater than MaxLife replaces either request above with 13. Example: Gauge 80
    // with MaxLife 100 gives 13 whatever the last hit was.
    if (c.me.Gauge <= c.me.MaxLife) {
        c.sp(3);
        c.req(13);
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void CrouchIfSpecialB(ComCtx& c) {
    // While in specialB, sets a stick value of 20 or 21 chosen by side.
    if (c.Action == 14) c.stick(c.sidePick(20, 21));
}
void AirFinish(ComCtx& c) {
    ApplyPick(c, {3, {SR(2, 55), SR(2, 56), SR(3, 14)}});
    CrouchIfSpecialB(c);
}

void AfterimageAir(ComCtx& c) {
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    // After 27 with the opponent down more than one frame, 41. 40 or 38 lead to 37, and 37 repeats
    // until combo 5.
    if (l == 27 && opp.DownFrameCounter > 1) {
        c.req(41);
    } else if (l == 40 || l == 38) {
        c.req(37);
    } else if (l == 37) {
        if (c.me.ComboCount < 5) {
            c.req(37);
        } else {
            c.iaZeroIf(37);
            AirFinish(c);
        }
        // Runs on both paths, so after AirFinish the crouch test is made a second time.
        CrouchIfSpecialB(c);
    } else if (l == 41) {
        // 41 repeats below combo 3, turns into 38 at exactly 3, and finishes above 3.
        if (c.me.ComboCount < 3) c.req(41);
        else if (c.me.ComboCount == 3) c.req(38);
        else AirFinish(c);
    } else if (l == 55 || l == 56 || l == 14) {
        // After 55, 56 or 14, asks for 14 again and crouches if already in specialB.
        c.sp(3);
        c.req(14);
        CrouchIfSpecialB(c);
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        c.reqSide(60, 61);
    }
}

void GuardPunish(ComCtx& c) {
    // Acts only just after the opponent finished action 3 or 22, with the afterimage off.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    // Also needs the opponent neither down nor hit, the gate, and an odd CancelPhase.
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    // In the air it reuses AirOverGround. On the ground it makes a five-way pick in which 17
    // depends on being grounded.
    if (c.ownInAir())
        AirOverGround(c);
    else
        ApplyPick(c, {5, {R(30), IF([](const ComCtx& x) { return x.ownGrounded(); }, R(17)), R(29), SIDE(35, 36),
                          SIDE(79, 80)}});
}

// specialF without a unit, off the ground or for any Variant but 11, else specialG.
int32_t ReversalSpecial(const ComCtx& c, int32_t) {
    // A gauge equal to MaxLife already counts as enough. Example: Variant 11 on the ground with
    // Gauge 100 and MaxLife 100 gets 70; with Gauge 99 it gets 56.
    return c.me.Gauge < c.me.MaxLife || c.offGround() || c.me.Variant != 11 ? 56 : 70;
}
// The reversal is refused right after 70 or 56, so neither special repeats straight away.
bool ReversalBlocked(const ComCtx& c, int) { return c.PrevAction == 70 || c.PrevAction == 56; }

void Ends(ComCtx& c) {
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 14);
    ReversalWithoutEx(c, ReversalSpecial, ReversalBlocked);
    // A guard cancel into 14 pays one unit on its first frame only.
    if (c.FrameCounter == 1 && c.Action == 14 && c.GuardCancel) c.payUnit();
}

// Same layout as the other members, with 100 in the second slot.
const ComMember k16A = {"16A", 100, {122500, true, false, false}, true, Stun, nullptr, Neutral, Ends};

}  // namespace

// Entry point: runs this record through RunMember with the side and the random value.
void ComAI16A(int side, int32_t comRandom) { RunMember(k16A, side, comRandom); }
