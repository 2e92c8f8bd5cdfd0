// Computer opponent of fighter 8A in its first form: keeps its distance with steps, uses its
// special throw (variant 11) and bursts into its second form after a specialD that knocks down.
#include "ai/Com8A.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "combat/Gauge.h"
#include "fighter/Zoom.h"
#include "state/ConfigValues.h"
#include "state/FighterState.h"
#include "shell/Screen.h"

namespace {

// LHA reads me.LastHitAttack and Form reads the fighter's Form. ReqForm requests a when Form is 0
// and b otherwise, through FormPick8A.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
int32_t Form(const ComCtx& c) { return c.Own().Form; }
void ReqForm(ComCtx& c, int32_t a, int32_t b) { c.req(FormPick8A(c, a, b)); }

// ---- neutral block

void ThrowOr(ComCtx& c, int32_t sp) {
    // The throw (18) is requested only when ThrowTest8A passes; otherwise ThrowOr requests
    // nothing.
    if (ThrowTest8A(c)) {
        c.sp(sp);
        c.req(18);
    }
}

// G0 (exhausted: stand) and G1 are one choice.
const ComBand kFar = GT(553536, {4, {SIDE(1, 2), R(62), SR(3, 62), SR(3, 62)}}, true);  // G1
const ComBand kCascade[] = {
    LE(553536, {5, {SIDE(1, 2), R(62), SR(3, 62), SR(3, 62), SIDE(60, 61)}}, true),            // G2
    LE(129600, {3, {SIDE(1, 2), R(62), SIDE(35, 36)}}, true),                                  // G3
    LE(90000, {3, {FN([](ComCtx& c) { ThrowOr(c, 3); }), SR(3, 62), SIDE(35, 36)}}, true),     // G4
    LE(60516, {3, {FN([](ComCtx& c) {
                       // G5 takes 16 only with a unit and when the last hit was not already 16, so
                       // it does not repeat.
                       if (LHA(c) != 16 && c.withUnit()) { c.sp(3); c.req(16); }
                   }),
                   R(30), SIDE(79, 80)}},
       true),                                                                                   // G5
    LE(47524, {2, {FN([](ComCtx& c) { c.sp(3); ReqForm(c, 56, 13); }), SIDE(79, 80)}}),       // G6
    LE(34596, {2, {FN([](ComCtx& c) { ThrowOr(c, 2); }), SIDE(79, 80)}}),                      // G7
    LE(24964, {2, {FN([](ComCtx& c) { c.sp(2); ReqForm(c, 56, 13); }), R(78)}}),              // G8
    LE(14400, {2, {R(11), R(26)}}),                                                             // G9
    LE(10000, {2, {R(8), R(11)}}),                                                              // G10
    LE(9409, {4, {R(14), R(8), R(11), FN([](ComCtx& c) {
                      // sp(2) runs first. Then the throw is tried, falling back to 56 in form 0 or
                      // 13 otherwise.
                      c.sp(2);
                      if (ThrowTest8A(c)) c.req(18);
                      else ReqForm(c, 56, 13);
                  })}}),                                                                        // G11
    LE(8100, {4, {R(27), R(8), R(14), R(78)}}),                                                 // G12
    LE(7225, {4, {FN([](ComCtx& c) { ReqForm(c, 15, 13); }), R(27), R(10), R(26)}}),          // G13
    LE(5329, {5, {FN([](ComCtx& c) { ReqForm(c, 15, 13); }), R(27), R(29), R(7), R(30)}}),    // G14
    LE(3249, {5, {FN([](ComCtx& c) { ReqForm(c, 55, 13); }), FN([](ComCtx& c) { if (LHA(c) != 17) c.req(17); }),
                  R(29), R(7), FN([](ComCtx& c) { ReqForm(c, 15, 13); })}}),                  // G15
};

void OnObject(ComCtx& c) {
    // The ladder works on dist. At 223729 or more it requests the side pair 1/2. From 78961 it
    // picks among 13, 13 and the side pair 35/36. From 47524 it throws or uses ReqForm. Below that
    // it requests 30. Example: dist 50000 takes the throw-or-form branch.
    if (c.dist >= 223729) {
        c.reqSide(1, 2);
    } else if (c.dist >= 78961) {
        ApplyPick(c, {3, {R(13), R(13), SIDE(35, 36)}});
    } else if (c.dist >= 47524) {
        if (ThrowTest8A(c)) { c.sp(2); c.req(18); }
        else { c.sp(3); ReqForm(c, 56, 13); }
    } else {
        c.req(30);
    }
}

void Neutral(ComCtx& c) {
    EdgeJumps(c, true);
    if (!c.AfterimageOn && c.ownGrounded()) {
        // Negative Stamina requests 0 in place of kFar. kCascade is then consulted either way.
        if (c.me.Stamina < 0) c.req(0);
        else RunCascade(c, &kFar, 1);
        RunCascade(c, kCascade);
    }
    // me.OnGround sends control to OnObject; op.OnGround requests the side pair 35/36.
    if (c.me.OnGround) OnObject(c);
    if (c.op.OnGround) c.reqSide(35, 36);
    // Anti-air within 78400 uses sp(3) and 11, and needs gate() and no afterimage.
    if (c.oppAirborne() && !c.AfterimageOn && c.gate() && c.dist <= 78400) {
        c.sp(3);
        c.req(11);
    }
    if (c.ownInAir()) {
        if (c.oppAirborne() && !c.AfterimageOn) {
            // Against an airborne opponent, mod(3) chooses 38, 41 or the form pick 56/14. Each
            // choice is gated by jumpAbove with its own argument.
            switch (c.mod(3)) {
            case 0: if (c.jumpAbove(2)) c.req(38); break;
            case 1: if (c.jumpAbove(1)) c.req(41); break;
            case 2: if (c.jumpAbove(2)) { c.sp(2); ReqForm(c, 56, 14); } break;
            default: break;
            }
        } else if (c.longJump()) {
            c.req(41);
        }
    }
}

// ---- stun follow-ups

bool WakeUpCase(const ComCtx& c) {
    const int32_t l = LHA(c);
    // Action 16 counts as a wake-up case only in form 0.
    return c.wakeUpBase() && (l == 30 || l == 17 || l == 15 || l == 70 || (l == 16 && Form(c) == 0));
}

void WakeUp(ComCtx& c) {
    static const ComKindSplit kNear = {3, 4,
                                       {3, {RK(8, 4), RK(17, 3), FN([](ComCtx& x) {
                                                // The third near choice depends on Form at run time:
                                                // form 0 gives 55 with kind 4, other forms give 17
                                                // with kind 3.
                                                if (Form(x) == 0) { x.req(55); x.kind(4); }
                                                else { x.req(17); x.kind(3); }
                                            })}},
                                       {1, {RK(8, 4)}}, {1, {RK(17, 3)}}};
    static const ComKindSplit kFar = {1, 2,
                                      {3, {RK(29, 2), RK(30, 2), FN([](ComCtx& x) {
                                               // The third far choice also depends on Form: form 0
                                               // gives 15 with kind 4, other forms give 17 with
                                               // kind 3.
                                               if (Form(x) == 0) { x.req(15); x.kind(4); }
                                               else { x.req(17); x.kind(3); }
                                           })}},
                                      {1, {RK(30, 2)}}, {1, {RK(11, 1)}}};
    WakeUpStepIn(c, kNear, kFar, {62500, 19600, 19600});
}

// A super needs Variant 13, no running super and two units.
bool CanSuper(const ComCtx& c) { return c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2); }

const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 || LHA(c) == 10; }, [](ComCtx& c) { ApplyPick(c, {2, {R(27), R(29)}}); }},  // T1
    {[](const ComCtx& c) { return LHA(c) == 29 || LHA(c) == 26; },
     [](ComCtx& c) {
         switch (c.mod(4)) {
         // In case 0 sp(2) runs even when ThrowTest8A fails, and then nothing is requested.
         case 0: c.sp(2); if (ThrowTest8A(c)) c.req(18); break;
         case 1: c.ia(0); c.sp(2); ReqForm(c, 15, 13); break;
         case 2: c.ia(0); ReqForm(c, 55, 14); break;
         case 3: c.ia(0); c.req(14); break;
         default: break;
         }
     }},                                                                                                // T2
    {[](const ComCtx& c) { return LHA(c) == 8 || LHA(c) == 11; },
     [](ComCtx& c) {
         c.iaZeroIfAny({8, 11});
         switch (c.mod(3)) {
         // 16 is chosen only with a unit and when Action is not already 16; otherwise 13.
         case 0: c.sp(2); c.req(c.withUnit() && c.Action != 16 ? 16 : 13); break;
         case 1: c.sp(3); ReqForm(c, 56, 13); break;
         case 2:
             if (ThrowTest8A(c)) { c.sp(3); c.req(18); }
             else c.req(11);
             break;
         default: break;
         }
     }},                                                                                                // T3
    {[](const ComCtx& c) { return LHA(c) == 56; },
     [](ComCtx& c) {
         if (CanSuper(c)) c.superStart();
         else ApplyPick(c, {3, {R(27), R(29), R(7)}});
     }},                                                                                                // T4
    {[](const ComCtx& c) { return LHA(c) == 75 && Form(c) != 0; },
     [](ComCtx& c) {
         // T5 tries the super first when mod(4) is 0, then works by distance. Under 22500 it
         // requests 11 and under 62500 it requests 14. Up to 202500, or whenever there is no unit,
         // it requests 13; beyond that it requests 16. Example: dist 100000 gives 13.
         if (CanSuper(c) && c.mod(4) == 0) c.superStart();
         else if (c.dist < 22500) c.req(11);
         else if (c.dist < 62500) c.req(14);
         else if (c.dist <= 202500 || !c.withUnit()) c.req(13);
         else c.req(16);
     }},                                                                                                // T5
    {[](const ComCtx& c) { return LHA(c) == 27; },
     [](ComCtx& c) {
         ApplyPick(c, {2, {R(11), FN([](ComCtx& x) { x.ia(0); x.sp(3); ReqForm(x, 56, 13); })}});
     }},                                                                                                // T6
    {[](const ComCtx& c) {
         return LHA(c) == 55 && !c.AfterimageOn && c.me.Variant == 12 && c.me.JumpFrameCounter == 0;
     },
     [](ComCtx& c) {
         // The jump follows only once the opponent is down and at least 15 frames have passed.
         if (c.op.DownFrameCounter > 0 && c.FrameCounter >= 15) {
             if (!IsHighJump(c.Action)) c.payHalf();
             c.reqSide(60, 61);
             c.AfterimageOn = 1;
             c.ia(0);
         }
     }},                                                                                                // T7
    {[](const ComCtx& c) { return LHA(c) == 18 && c.me.JumpFrameCounter == 0; },
     [](ComCtx& c) {
         // Waits until the opponent has been down for 3 frames. payHalf is skipped when already in
         // a high jump.
         if (c.op.DownFrameCounter >= 3) {
             if (!IsHighJump(c.Action)) c.payHalf();
             c.req(59);
             c.ia(0);
         }
     }},                                                                                                // T8
    {[](const ComCtx& c) { return LHA(c) == 18 && c.oppAirborne() && c.ownAirborne(); }, [](ComCtx& c) { c.req(41); }},  // T9
    {[](const ComCtx& c) { return LHA(c) == 41 && c.oppAirborne() && c.ownAirborne(); }, [](ComCtx& c) { c.req(38); }},  // T10
    {[](const ComCtx& c) {
         return LHA(c) == 55 && !c.AfterimageOn && c.ownOnGroundLine() && c.me.JumpFrameCounter == 0;
     },
     [](ComCtx& c) {
         if (c.FrameCounter >= 15) {
             // T11 skips payHalf only when Action is already 59, not for any high jump.
             if (c.Action != 59) c.payHalf();
             c.ia(0);
             c.req(59);
         }
     }},                                                                                                // T11
    {[](const ComCtx& c) { return LHA(c) == 55 && !c.AfterimageOn && c.me.JumpFrameCounter != 0; },
     [](ComCtx& c) { if (c.me.JumpFrameCounter >= 2) c.req(38); }},                                   // T12
    {[](const ComCtx& c) { return LHA(c) == 38 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) { c.iaZeroIf(38); c.sp(3); ReqForm(c, 56, 14); }},                                 // T13
    {[](const ComCtx& c) { const int32_t l = LHA(c); return l == 38 || l == 41 || l == 40; },
     [](ComCtx& c) {
         // T14 chains 56/14 in mid-air. On the ground, 19044 or less picks 8 or 7; beyond that
         // mod(2) chooses 16 with a unit, else the form pick 15/13, or else 11.
         if (c.ownInAir() && c.oppInAir() && !c.AfterimageOn) {
             c.ia(0);
             ReqForm(c, 56, 14);
         } else if (c.dist <= 19044) {
             ApplyPick(c, {2, {R(8), R(7)}});
         } else if (c.mod(2) == 0) {
             if (c.withUnit() && c.Action != 16) c.req(16);
             else ReqForm(c, 15, 13);
         } else if (c.mod(2) == 1) {
             c.req(11);
         }
     }},                                                                                                // T14
    {[](const ComCtx& c) { return LHA(c) == 16 && c.mod(2) != 0 && c.op.DownFrameCounter != 0; },
     [](ComCtx& c) { Burst8A(c, 1); }},                                                                // T15
    {WakeUpCase, WakeUp},                                                                               // T16
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; },
     [](ComCtx& c) {
         // ia(0) runs before the three sp-and-form choices.
         c.ia(0);
         ApplyPick(c, {3, {FN([](ComCtx& x) { x.sp(2); ReqForm(x, 15, 13); }),
                           FN([](ComCtx& x) { x.sp(3); ReqForm(x, 55, 13); }),
                           FN([](ComCtx& x) { x.sp(2); ReqForm(x, 56, 14); })}});
     }},                                                                                                // T17
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                             // T18
};

void SuperOverrides(ComCtx& c) {
    // Overrides apply only while SuperTimer is nonzero.
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    // Outside form 0 the last hit maps to 13 or 14. Last hit 27 also runs iaZeroIf(27) first.
    if (Form(c) != 0) {
        if (l == 30) {
            c.sp(2);
            c.req(13);
        } else if (l == 38 || l == 41 || l == 40) {
            c.req(14);
        } else if (l == 27 || l == 14 || l == 75) {
            c.iaZeroIf(27);
            c.sp(2);
            c.req(13);
        }
    } else if (c.dx2() <= 2500 && (c.op.SideBlowCounter >= 5 || c.op.DownFrameCounter != 0)) {
        c.req(c.me.ComboCount <= 20 ? 11 : 26);
    } else if (c.dx2() >= 47524) {
        c.reqSide(60, 61);
    } else if (c.me.JumpFrameCounter != 0) {
        c.req(41);
    } else {
        c.sp(3);
        c.req(56);
    }
}

void Stun(ComCtx& c) {
    // Without gate() the fighter stands (0) and no rows run.
    if (!c.gate()) {
        c.req(0);
        return;
    }
    RunRows(c, kStunRows);
    // ended is set by Burst8A when UnlockBits bit 0 is clear; in that case the super overrides are
    // skipped.
    if (c.ended) return;
    SuperOverrides(c);
}

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // Air rules run only while airborne with an afterimage active.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    if (l == 55 && opp.DownFrameCounter > 3) {
        c.req(41);
    } else if (l == 27 || l == 37) {
        c.req(41);
    } else if (l == 38) {
        // Last hit 38 goes to 41 up to ComboCount 4. After that it chains into the form pick 56/14
        // only while Action is still 38.
        if (c.me.ComboCount <= 4) {
            c.req(41);
        } else if (c.Action == 38) {
            c.ia(0);
            c.sp(3);
            ReqForm(c, 56, 14);
        }
    } else if (l == 41 || l == 40) {
        c.req(38);
    } else if (l == 56 || l == 16 || l == 14) {
        c.req(41);
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        c.req(59);
    }
}

void GuardPunish(ComCtx& c) {
    // GuardPunish acts only after the opponent finished action 3 or 22, and only when no
    // afterimage is active.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate()) return;
    if (c.ownInAir()) {
        if (c.longJump()) c.req(41);
    } else if (c.dist >= 48400) {
        c.reqSide(79, 80);
    } else {
        switch (c.mod(3)) {
        case 0: c.req(17); break;
        case 1: c.req(c.op.FinishedAction == 3 ? 29 : 11); break;
        case 2: ReqForm(c, 55, 13); break;
        default: break;
        }
    }
}

void Ends(ComCtx& c) {
    // The order is air follow-ups, guard punish, then the shared Ends8A rules.
    AfterimageAir(c);
    GuardPunish(c);
    Ends8A(c);
}

const ComMember k8A = {"8A", 125, {122500, true, false, true}, true, Stun, nullptr, Neutral, Ends, nullptr, false};

}  // namespace

// ---------------------------------------------------------------------------- shared with form 1

bool ThrowTest8A(const ComCtx& c) {
    // The throw needs the last hit not to be 18, a unit, Variant 11 and form 0, so it cannot chain
    // into itself.
    return c.me.LastHitAttack != 18 && c.withUnit() && c.me.Variant == 11 && c.Own().Form == 0;
}

int32_t FormPick8A(const ComCtx& c, int32_t a, int32_t b) { return c.Own().Form == 0 ? a : b; }

void Burst8A(ComCtx& c, int32_t toForm) {
    // With UnlockBits bit 0 clear the burst never happens. ended is set so that Stun stops before
    // its overrides.
    if ((UnlockBits & 1) == 0) {
        c.ended = true;
        return;
    }
    FighterState& f = c.Own();
    if (toForm == 1) {
        // Form 1 needs two units, form 0 and no InAction. The gauge falls by 2 * MaxLife unless
        // Action is already 25. If the checks fail, it returns without setting ended.
        if (!(c.withUnits(2) && f.Form == 0 && c.InAction == 0)) return;
        if (c.Action != 25) AddGauge(c.side, -2 * c.me.MaxLife);
    } else {
        // Any other target needs both players alive and no InAction.
        if (!(Player1.Life > 0 && Player2.Life > 0 && c.InAction == 0)) return;
    }
    // The current Action is stored before Form changes, and then action 25 is requested.
    f.FinishedAction = c.Action;
    f.Form = toForm;
    f.SavedForm = 0;
    c.req(25);
    // Walk speeds become 14 in form 1 and 12 for any other target.
    const int32_t speed = toForm == 1 ? 14 : 12;
    f.DefaultWalkSpeed = speed;
    f.WalkSpeed = speed;
}

void Reversal8A(ComCtx& c) {
    // A reversal is tried only from Action 6 or 24 with an odd CancelPhase. StunLength must also
    // be below DownFrameCounter.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 14 && c.oppScore(3) < 8) {
        c.sp(3);
        c.act(14);
        if (c.withUnit()) {
            c.sp(2);
            c.PrevAction = 14;
            c.FrameCounter = 2;
            c.exPayment();
        }
    }
    // The grounded block calls sp(3) even without a unit, but enters 16 only with one.
    if (!c.oppAirborne() && c.op.FrameCounter > 0 && c.PrevAction != 14 && c.dist <= 32400 && c.oppScore(4) < 8) {
        c.sp(3);
        if (c.withUnit()) c.act(16);
    }
}

void Payments8A(ComCtx& c) {
    const FighterState& f = c.Own();
    // The throw pays its unit when ThrowPhase is 1 and MotionFrameCounter is 1. A guard-cancel 14
    // pays on frame 1.
    if (c.Action == 18 && c.me.ThrowPhase == 1 && f.MotionFrameCounter == 1) c.payUnit();
    if (c.Action == 14 && c.GuardCancel && c.FrameCounter == 1) c.payUnit();
}

void Ends8A(ComCtx& c) {
    GuardCancelRule(c, 14);
    Reversal8A(c);
    Payments8A(c);
    // This runs after the other end rules, so an 18 left in RequestedAction outside form 0 is
    // replaced by 13.
    if (c.RequestedAction == 18 && c.Own().Form != 0) c.req(13);
}

// Entry point: passes k8A with side and comRandom to RunMember.
void ComAI8A(int side, int32_t comRandom) { RunMember(k8A, side, comRandom); }
