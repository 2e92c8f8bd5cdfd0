// Computer opponent of fighter 6A: its moves depend on its form (0 to 3); it counts a side blow in
// either direction and a swing as a stun, calls its option back in forms 1 and 3, and turns to
// face the opponent before a step near a screen edge.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "state/FighterState.h"
#include "shell/Screen.h"

namespace {

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
int32_t Form(const ComCtx& c) { return c.Own().Form; }
bool FormHasF(const ComCtx& c) { return Form(c) == 0 || Form(c) == 2; }
bool FormHasA(const ComCtx& c) { return Form(c) == 0 || Form(c) == 1; }
bool GroundedLive(const ComCtx& c) { return c.ownOnGroundLine() || c.Own().OnGround; }
bool JumpTest(const ComCtx& c) { return c.jumpCount(5, 4); }

// Facing the opponent before a step near a screen edge (written at once).
void EdgeTurn(ComCtx& c) {
    // Near either edge, within twice EdgeMargin, Facing is written directly: 1 if the opponent is
    // on the left, otherwise -1.
    if (c.me.PosX <= 2 * EdgeMargin || c.me.PosX >= LogicalWidth - 2 * EdgeMargin)
        c.Own().Facing = c.oppLeft() ? 1 : -1;
}
// The turn is written between sp(3) and the 62 request, so the step starts already facing the
// opponent.
void TurnStep(ComCtx& c) {
    c.sp(3);
    EdgeTurn(c);
    c.req(62);
}

// Always acts 14. With a unit it also applies sp(exPower), marks PrevAction 14, sets FrameCounter
// to 2 and takes exPayment. Reversal passes 2 or 4.
void ExReversal14(ComCtx& c, int32_t exPower) {
    c.sp(3);
    c.act(14);
    if (c.withUnit()) {
        c.sp(exPower);
        c.PrevAction = 14;
        c.FrameCounter = 2;
        c.exPayment();
    }
}

// ---- neutral block

bool Gated(const ComCtx& c) { return c.gate(); }
// The two widest bands act only when the gate is open; the others run regardless.
const ComBand kMovement[] = {
    When(GT(244036, {2, {SIDE(1, 2), FN(TurnStep)}}), Gated),
    When(GT(162409, {2, {SIDE(1, 2), SIDE(35, 36)}}), Gated),
    GT(82944, {2, {SIDE(1, 2), FN(TurnStep)}}),
    GT(16384, {4, {SIDE(1, 2), FN([](ComCtx& c) {
                       // Alternates: while already in 34 it requests 63 with sp(3), otherwise 34.
                       if (c.Action == 34) { c.sp(3); c.req(63); }
                       else c.req(34);
                   }),
                   SIDE(21, 20), SIDE(36, 35)}}),
};

// Form gating lives inside the options: in forms 1 and 3, G1's first option only applies sp(3) and
// requests nothing.
const ComBand kCascade[] = {
    LE(203401, {2, {FN([](ComCtx& c) { c.sp(3); if (FormHasF(c)) c.req(56); }), SIDE(35, 36)}}, true),  // G1
    LE(85264, {3, {SIDE(79, 80), FN([](ComCtx& c) { c.sp(3); if (FormHasA(c)) c.req(13); }),
                   FN([](ComCtx& c) { c.sp(3); if (FormHasF(c)) c.req(56); })}},
       true),                                                                                      // G2
    LE(66564, {2, {SR(3, 15), FN([](ComCtx& c) {
                       // Forms 0 and 1 take 13; forms 2 and 3 fall back to a 35/36 step.
                       c.sp(3);
                       if (FormHasA(c)) c.req(13);
                       else c.reqSide(35, 36);
                   })}}),                                                                          // G3
    LE(36864, {2, {FN([](ComCtx& c) { c.sp(3); c.req(FormHasA(c) ? 13 : 8); }), SR(2, 8)}}),       // G4
    LE(27225, {3, {R(27), R(8), SR(3, 78)}}),                                                      // G5
    LE(23409, {4, {R(7), SR(3, 15), R(30), FN([](ComCtx& c) {
                       // Needs both a unit and Variant 11; otherwise this option leaves no
                       // request.
                       if (c.withUnit() && c.me.Variant == 11) c.req(16);
                   })}}),                                                                          // G6
    LE(21904, {3, {R(18), R(27), R(30)}}),                                                         // G7
    LE(20164, {4, {R(10), R(18), R(7), SR(3, 13)}}),                                               // G8
    LE(18496, {3, {R(7), R(10), R(11)}}),                                                          // G9
    LE(15625, {4, {R(26), R(18), SR(3, 13), R(10)}}),                                              // G10
    LE(5041, {4, {R(26), R(18), SR(3, 14), R(10)}}),                                               // G11
};

void Neutral(ComCtx& c) {
    RunChain(c, kMovement);
    EdgeJumps(c, true);
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    // Option recall in forms 1 and 3. The squared distance to Opt1Pos is computed in int64 so that
    // squaring the int32 differences cannot overflow. Within 150 units (22500 = 150 squared) it
    // clears and requests 70.
    if (Form(c) == 1 || Form(c) == 3) {
        const FighterState& f = c.Own();
        const int64_t dx = static_cast<int64_t>(f.Opt1Pos[0]) - c.me.PosX;
        const int64_t dy = static_cast<int64_t>(f.Opt1Pos[1]) - c.me.PosY;
        if (dx * dx + dy * dy <= 22500) {
            c.ia(0);
            c.req(70);
        }
    }
    // Anti-air 13 under the same conditions as the other fighter's 27.
    if (c.oppAirborne() && !c.AfterimageOn && c.gate() && c.dist <= 78400) {
        c.sp(3);
        c.req(13);
    }
    // Runs after the cascade, so against a grounded opponent it replaces the cascade pick. At dist
    // 160000 or more it uses 60/61, at 90000 or more 35/36, below that 13.
    if (c.op.OnGround) {
        if (c.dist >= 160000) c.reqSide(60, 61);
        else if (c.dist >= 90000) c.reqSide(35, 36);
        else c.req(13);
    }
    if (c.ownInAir()) {
        if (c.oppAirborne() && !c.AfterimageOn) {
            // A mod(4) roll picks the air attack. Case 2 uses 40 below full gauge and clears for
            // 55 at full gauge.
            switch (c.mod(4)) {
            case 0: if (c.jumpAbove(2)) c.req(40); break;
            case 1: if (c.jumpAbove(1)) c.req(41); break;
            case 2:
                if (c.jumpAbove(2)) {
                    c.sp(3);
                    if (c.me.Gauge < c.me.MaxLife) c.req(40);
                    else { c.ia(0); c.req(55); }
                }
                break;
            case 3: if (c.jumpAbove(2)) c.req(38); break;
            default: break;
            }
        } else if (JumpTest(c)) {
            c.req(41);
        }
    }
}

// The frame-3 answer only within 288 px: farther the neutral block runs whatever the residue.
bool Far(const ComCtx& c) { return c.dist >= 82944; }

// ---- stun follow-ups

bool Stunned(const ComCtx& c) {
    // Any one of these counts as a stun, including a nonzero side-blow count and a positive
    // opponent swing counter.
    return c.op.HitFrameCounter > 0 || c.op.DownFrameCounter > 0 || c.me.ThrowPhase == 3 || c.op.SideBlowCounter != 0 ||
           c.Opp().SwingFrameCounter > 0;
}

bool KeyK(const ComCtx& c) {
    // Key hit: 11 in any form but 1, or 14 in forms 0 and 1.
    return (LHA(c) == 11 && Form(c) != 1) || (LHA(c) == 14 && (Form(c) == 0 || Form(c) == 1));
}
bool InnerK(const ComCtx& c) {
    // Inner timing: after 11 the opponent must be down; after 14 FrameCounter must exceed 5. T6
    // and T7 return without acting otherwise.
    return (LHA(c) == 11 && c.op.DownFrameCounter > 0) || (LHA(c) == 14 && c.FrameCounter > 5);
}
void PayHalfUnlessJumping(ComCtx& c) {
    if (!IsHighJump(c.Action)) c.payHalf();
}

bool WakeUpCase(const ComCtx& c) {
    const int32_t l = LHA(c);
    return c.wakeUpBase() && (l == 30 || l == 18 || l == 15 || l == 16);
}

void WakeUp(ComCtx& c) {
    // Static tables built once; WakeUpStepIn chooses between the near and far split.
    static const ComKindSplit kNear = {3, 4, {3, {RK(10, 4), RK(18, 3), RK(14, 1)}}, {1, {RK(10, 4)}}, {1, {RK(18, 3)}}};
    static const ComKindSplit kFar = {1, 2, {3, {RK(29, 2), RK(30, 2), RK(14, 1)}}, {1, {RK(29, 2)}}, {1, {RK(14, 1)}}};
    WakeUpStepIn(c, kNear, kFar);
}

void SpD11(ComCtx& c) {
    c.sp(3);
    if (c.me.Variant == 11) c.req(16);
}
// specialA / specialE by the gauge and the height.
int32_t LowOrE(const ComCtx& c, int32_t low) { return c.me.Gauge < c.me.MaxLife || c.me.PosY >= c.me.GroundY ? low : 55; }

// Row order sets priority among overlapping tests. T6 to T8 share KeyK and differ by Variant 12,
// ground line or airborne. The last row has no test and requests 0.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7; },
     [](ComCtx& c) { ApplyPick(c, {2, {FN([](ComCtx& x) { x.ia(0); x.sp(2); x.req(15); }), R(26)}}); }},    // T1
    {[](const ComCtx& c) { return LHA(c) == 10; },
     [](ComCtx& c) { ApplyPick(c, {3, {FN([](ComCtx& x) { x.ia(0); x.sp(2); x.req(15); }), R(26), R(29)}}); }},  // T2
    {[](const ComCtx& c) { return LHA(c) == 29; },
     [](ComCtx& c) { ApplyPick(c, {3, {R(8), IF(GroundedLive, R(18)), R(15)}}); }},                        // T3
    {[](const ComCtx& c) { return LHA(c) == 26; },
     [](ComCtx& c) {
         ApplyPick(c, {3, {FN([](ComCtx& x) { x.ia(0); x.sp(3); x.req(13); }),
                           FN([](ComCtx& x) { x.ia(0); x.sp(2); x.req(15); }), R(30)}});
     }},                                                                                                    // T4
    {[](const ComCtx& c) { return LHA(c) == 8; },
     [](ComCtx& c) { c.ia(0); ApplyPick(c, {3, {SR(3, 13), FN(SpD11), SR(3, 15)}}); }},                   // T5
    {[](const ComCtx& c) { return KeyK(c) && !c.AfterimageOn && c.me.Variant == 12; },
     [](ComCtx& c) {
         if (!InnerK(c)) return;
         PayHalfUnlessJumping(c);
         c.ia(0);
         c.reqSide(60, 61);
         c.AfterimageOn = 1;
     }},                                                                                                    // T6
    {[](const ComCtx& c) { return KeyK(c) && !c.AfterimageOn && c.ownOnGroundLine(); },
     [](ComCtx& c) {
         if (!InnerK(c)) return;
         PayHalfUnlessJumping(c);
         c.ia(0);
         // Within dist 40000 it takes 59; farther out a side move 60/61.
         if (c.dist <= 40000) c.req(59);
         else c.reqSide(60, 61);
     }},                                                                                                    // T7
    {[](const ComCtx& c) { return KeyK(c) && !c.AfterimageOn && c.ownAirborne(); }, [](ComCtx& c) { c.req(38); }},  // T8
    {[](const ComCtx& c) { return LHA(c) == 38 && !c.AfterimageOn && c.oppAirborne() && c.op.HitFrameCounter > 2; },
     [](ComCtx& c) { c.iaZeroIf(38); c.req(LowOrE(c, 13)); }},                                            // T9
    {[](const ComCtx& c) { return LHA(c) == 14 && (Form(c) == 2 || Form(c) == 3) && !c.AfterimageOn; },
     [](ComCtx& c) {
         // The fifth option does nothing without a unit.
         ApplyPick(c, {5, {SR(3, 13), R(8), R(29), R(11), FN([](ComCtx& x) { if (x.withUnit()) SpD11(x); })}});
     }},                                                                                                    // T10
    {[](const ComCtx& c) { return LHA(c) == 27; },
     [](ComCtx& c) { c.ia(0); ApplyPick(c, {3, {SR(3, 13), FN(SpD11), SR(3, 15)}}); }},                   // T11
    {[](const ComCtx& c) { return LHA(c) == 40; },
     [](ComCtx& c) {
         // It clears for 55 only when both fighters are airborne and a unit is available;
         // otherwise it picks from four moves.
         if (c.oppAirborne() && c.withUnit() && c.ownAirborne()) {
             c.ia(0);
             c.req(55);
         } else {
             ApplyPick(c, {4, {R(8), R(27), R(7), R(30)}});
         }
     }},                                                                                                    // T12
    {[](const ComCtx& c) { return LHA(c) == 41 || LHA(c) == 58; },
     [](ComCtx& c) {
         // Example: at dist 25000, form 1 takes 8 and form 3 takes 11. At dist 20000 every form
         // takes 26. Beyond 27225 it steps 35/36.
         if (c.dist <= 27225) {
             if (Form(c) == 1 && c.dist >= 22500) c.req(8);
             else if (Form(c) == 3 && c.dist >= 22500) c.req(11);
             else c.req(26);
         } else {
             c.reqSide(35, 36);
         }
     }},                                                                                                    // T13
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; }, [](ComCtx& c) { c.req(8); }},          // T14
    {[](const ComCtx& c) { return LHA(c) == 55; }, [](ComCtx& c) { ApplyPick(c, {3, {R(11), R(8), R(27)}}); }},  // T15
    {[](const ComCtx& c) { return LHA(c) == 13; },
     [](ComCtx& c) {
         if (c.oppAirborne() && c.me.Variant == 13 && c.SuperTimer == 0) c.superStart();
         else ApplyPick(c, {3, {R(30), R(8), R(27)}});
     }},                                                                                                    // T16
    {[](const ComCtx& c) { return LHA(c) == 16 && Form(c) != 1; },
     [](ComCtx& c) { ApplyPick(c, {3, {R(26), R(30), R(27)}}); }},                                        // T17
    {[](const ComCtx& c) {
         // It needs the super free, own MotionFrameCounter above 4 and two units; then only even
         // rolls start the super.
         return LHA(c) == 18 && c.me.Variant == 13 && c.SuperTimer == 0 && c.Own().MotionFrameCounter > 4 &&
                c.withUnits(2);
     },
     [](ComCtx& c) { if (c.mod(2) == 0) c.superStart(); }},                                              // T18
    {WakeUpCase, WakeUp},                                                                                   // T19
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                                 // T20
};

// In order, each overwriting the one before.
void SuperOverrides(ComCtx& c) {
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    if (l == 18) { c.ia(0); c.req(15); }
    if (l == 15) c.req(30);
    if (l == 30) { c.ia(0); c.sp(3); c.req(13); }
    if (l == 27 || l == 26 || l == 38) { c.ia(0); c.sp(3); c.req(15); }
    if (l == 38) { c.ia(0); c.req(LowOrE(c, 15)); }
    // Late in 13: with FrameCount 20 this fires from FrameCounter 15 on.
    if (l == 13 && c.Own().FrameCounter >= c.Own().FrameCount - 5) { c.ia(0); c.req(14); }
    if (l == 14) c.req(c.me.JumpFrameCounter == 0 ? 59 : 38);
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // Airborne with afterimage only; the first matching case answers.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    if ((l == 11 || l == 8 || l == 14) && opp.DownFrameCounter > 3) {
        c.req(38);
    } else if (l == 38) {
        // Under 3 hits it repeats 38 only while HitFrameCounter exceeds 4. From 3 hits on it
        // clears for LowOrE(c, 14).
        if (c.me.ComboCount < 3) {
            if (opp.HitFrameCounter > 4) c.req(38);
        } else {
            c.ia(0);
            c.req(LowOrE(c, 14));
        }
    } else if (l == 55) {
        c.req(38);
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        c.reqSide(35, 36);
    }
}

void GuardPunish(ComCtx& c) {
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    // Unlike 5A, an even CancelPhase exits here before any branch, including the far sidestep.
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        if (JumpTest(c)) c.req(41);
    } else if (c.dist >= 48400) {
        c.reqSide(79, 80);
    } else if (c.mod(2) == 0) {
        if (GroundedLive(c)) c.req(18);
    } else if (c.mod(2) == 1) {
        // The answer is 30 when the opponent is in or just finished Action 3; otherwise 34.
        c.req(c.op.Action == 3 || c.op.FinishedAction == 3 ? 30 : 34);
    }
}

void Reversal(ComCtx& c) {
    // Exits on an even CancelPhase, so only odd phases reach the reversal checks.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // Both reversal paths go through ExReversal14, with power 2 here and 4 on the close-range path
    // below.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 14 && c.oppScore(3) < 8) ExReversal14(c, 2);
    if (c.oppAirborne() && c.PrevAction != 15 && c.PrevAction != 16 && c.dist <= 78400)
        c.act(c.me.Gauge < c.me.MaxLife ? 15 : 16);
    else if (c.op.FrameCounter > 0 && c.PrevAction != 14 && c.dist <= 32400 && c.oppScore(4) < 8)
        ExReversal14(c, 4);
}

void Ends(ComCtx& c) {
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 11);
    Reversal(c);
    MotionAnswer(c);
    // A unit is paid on frame 1 of a guard-cancelled 11, or of any 55.
    if (c.FrameCounter == 1 && ((c.Action == 11 && c.GuardCancel) || c.Action == 55)) c.payUnit();
}

// Passes Stunned in the slot 5A leaves null, and Far as the last entry.
const ComMember k6A = {"6A", 120, {122500, true, false, true}, true, Stun, Stunned, Neutral, Ends, nullptr, true, Far};

}  // namespace

void ComAI6A(int side, int32_t comRandom) { RunMember(k6A, side, comRandom); }
