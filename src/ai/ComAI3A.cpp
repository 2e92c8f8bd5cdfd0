// Computer opponent of fighter 3A: its bands, chains and picks on the common frame.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "shell/Screen.h"
#include "fighter/Zoom.h"

namespace {

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// k3A's stun predicate excludes a frozen fighter, and FreezeRules acts only when this is true.
bool OwnFrozen(const ComCtx& c) { return c.Own().Freeze != 0; }
// Form 0 is required only for 14. A last attack of 27 qualifies in any form.
bool Fourteen0Or27(const ComCtx& c) { return (LHA(c) == 14 && c.me.Form == 0) || LHA(c) == 27; }
// Both edge tests are inclusive and use one EdgeMargin, half the margin Neutral uses elsewhere.
bool OppAtEdge(const ComCtx& c) {
    return c.op.PosX >= LogicalWidth - EdgeMargin || c.op.PosX <= EdgeMargin;
}
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }

// ---- stun follow-ups

const ComWakeUp kWake = {
    40000, 19600, /*stepWhenFar*/ true, /*groundForWalk*/ true,
    {3, 4, {2, {RK(8, 4), RK(17, 3)}}, {2, {RK(8, 4), SRK(2, 18, 3)}}, {2, {RK(17, 3), RK(27, 4)}}},
    {1, 2, {3, {RK(29, 2), RK(30, 2), RK(78, 1)}}, {1, {RK(30, 2)}}, {1, {RK(78, 1)}}},
};

// The rows are keyed on the last landed attack. T8, T9 and T10 all cover 14-in-Form-0 or 27 and
// are told apart by Variant 12 and by the jump frame counter. T15 has a null condition.
const ComRow kStunRows[] = {
    // T1
    {[](const ComCtx& c) { return LHA(c) == 7; },
     [](ComCtx& c) {
         switch (c.mod(3)) {
         // Case 0 follows with 27 when the opponent is in action 23, else 10. Case 2 resets ia for
         // 7 and requests 15 at sp 2.
         case 0: c.req(c.op.Action == 23 ? 27 : 10); break;
         case 1: c.req(27); break;
         case 2: c.iaZeroIf(7); c.sp(2); c.req(15); break;
         }
     }},
    // T2
    {[](const ComCtx& c) { return LHA(c) == 10; }, [](ComCtx& c) { c.iaZeroIf(10); c.sp(2); c.req(15); }},
    // T3
    {[](const ComCtx& c) { return LHA(c) == 29; },
     [](ComCtx& c) {
         switch (c.mod(3)) {
         case 0: c.req(27); break;
         case 1:
             // The 55 follow-up needs the fighter still in action 29 and grounded. Then ia is
             // reset to 0 first; otherwise it requests 18.
             if (c.Action == 29 && c.ownGrounded()) { c.ia(0); c.sp(2); c.req(55); }
             else c.req(18);
             break;
         case 2: c.req(8); break;
         }
     }},
    // T4
    {[](const ComCtx& c) { return LHA(c) == 26; },
     [](ComCtx& c) {
         switch (c.mod(2)) {
         case 0: c.req(26); break;
         case 1:
             // This mirrors T3 for action 26, with sp 3 instead of 2.
             if (c.Action == 26 && c.ownGrounded()) { c.ia(0); c.sp(3); c.req(55); }
             else c.req(18);
             break;
         }
     }},
    // T5
    {[](const ComCtx& c) { return LHA(c) == 8; },
     [](ComCtx& c) {
         // The super start takes priority and returns. It needs Variant 13, action 13 past frame
         // 5, no running super and two units.
         if (c.me.Variant == 13 && c.Action == 13 && c.FrameCounter > 5 && c.SuperTimer == 0 && c.withUnits(2)) {
             c.superStart();
             return;
         }
         c.iaZeroIf(8);
         // Variant 13 takes this branch on every odd mod(2) draw. It picks 13 only while still
         // grounded in action 8, else 15.
         if (c.me.Variant == 13 && c.mod(2) != 0) {
             c.sp(2);
             c.req(c.Action == 8 && c.ownGrounded() ? 13 : 15);
             return;
         }
         switch (c.mod(4)) {
         // In the air, cases 0 and 1 both fall back to 56. Case 2 requests 56 at sp 2, so airborne
         // draws favor 56.
         case 0: if (c.ownGrounded()) { c.sp(2); c.req(13); } else c.req(56); break;
         case 1: if (c.ownGrounded()) { c.sp(2); c.req(55); } else c.req(56); break;
         case 2: c.sp(2); c.req(56); break;
         case 3: if (!c.withUnit()) { c.sp(2); c.req(15); } else { c.sp(3); c.req(16); } break;
         }
     }},
    // T6
    {[](const ComCtx& c) { return LHA(c) == 56; }, [](ComCtx& c) { ApplyPick(c, {2, {R(26), R(29)}}); }},
    // T7
    {[](const ComCtx& c) { return LHA(c) == 55; },
     [](ComCtx& c) {
         c.reqSide(35, 36);
         // The second request is made only when the current action is already 35 or 36.
         if (c.Action == 35 || c.Action == 36) c.req(40);
     }},
    // T8
    {[](const ComCtx& c) { return Fourteen0Or27(c) && !c.AfterimageOn && c.me.Variant == 12; },
     [](ComCtx& c) {
         // While the opponent's down counter is 1 or less, the row does nothing and AfterimageOn
         // stays 0.
         if (c.op.DownFrameCounter <= 1) return;
         if (!IsHighJump(c.Action)) c.payHalf();
         c.ia(0);
         // dx2 ≤ 22500 means a horizontal gap of at most 150. Either that or a last attack of 14
         // picks the vertical 59; otherwise it uses the sided 60/61.
         if (c.dx2() <= 22500 || LHA(c) == 14) c.req(59);
         else c.reqSide(60, 61);
         c.AfterimageOn = 1;
     }},
    // T9
    {[](const ComCtx& c) {
         return Fourteen0Or27(c) && !c.AfterimageOn && c.me.JumpFrameCounter == 0 && c.me.Variant != 12;
     },
     [](ComCtx& c) {
         // For Variant 13 with two units and no running super, one mod(4) draw in four starts the
         // super. Otherwise a downed opponent and a grounded fighter lead to 59.
         if (c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2) && c.mod(4) == 0) {
             c.superStart();
         } else if (c.op.DownFrameCounter > 0 && c.ownGrounded()) {
             if (!IsHighJump(c.Action)) c.payHalf();
             c.ia(0);
             c.req(59);
         }
     }},
    // T10
    {[](const ComCtx& c) {
         return Fourteen0Or27(c) && !c.AfterimageOn && c.me.Variant != 12 && c.me.JumpFrameCounter != 0;
     },
     [](ComCtx& c) { c.req(40); }},
    // T11
    {[](const ComCtx& c) { return LHA(c) == 70 && !c.AfterimageOn; },
     [](ComCtx& c) {
         // Requests are made only on the ground line: 27 below 11 combo hits, 8 from 11 on.
         if (c.ownOnGroundLine()) c.req(c.me.ComboCount < 11 ? 27 : 8);
     }},
    // T12
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         return (l == 37 || l == 40 || l == 41) && !c.AfterimageOn;
     },
     [](ComCtx& c) {
         if (c.oppAirborne()) {
             // ia is cleared for whichever of 37, 40 or 41 applies before the sp(3) pick. Case 0
             // uses 16 only with a unit, else 56.
             c.iaZeroIfAny({37, 40, 41});
             c.sp(3);
             switch (c.mod(3)) {
             case 0: c.req(c.withUnit() ? 16 : 56); break;
             case 1: c.req(56); break;
             case 2: c.req(15); break;
             }
         } else {
             ApplyPick(c, {2, {R(8), R(27)}});
         }
     }},
    // T13: wake-up pressure
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         // The listed last attacks lead to WakeUpPressure only when wakeUpBase holds. 15 counts
         // only in Form 0.
         return c.wakeUpBase() && (l == 17 || l == 30 || l == 75 || l == 77 || (l == 15 && c.me.Form == 0));
     },
     [](ComCtx& c) { WakeUpPressure(c, kWake); }},
    // T14
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; },
     [](ComCtx& c) {
         switch (c.mod(2)) {
         case 0: c.req(8); break;
         case 1: c.ia(0); c.sp(2); c.req(15); break;
         }
     }},
    // T15
    {nullptr, [](ComCtx& c) { c.req(0); }},
};

// While the super runs, the overrides loop: 8 and 26 lead to 15, 15 to 29, 29 to 55 (grounded) or
// 56, and 55 back to 26. 75 enters the loop at 8.
void SuperOverrides(ComCtx& c) {
    if (c.SuperTimer == 0) return;
    switch (LHA(c)) {
    case 75: c.req(8); break;
    case 8:
    case 26: c.iaZeroIfAny({8, 26}); c.sp(2); c.req(15); break;
    case 15: c.req(29); break;
    case 29:
        c.iaZeroIf(29);
        if (c.ownGrounded()) { c.sp(3); c.req(55); }
        else c.req(56);
        break;
    case 55: c.req(26); break;
    default: break;
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- neutral block

const ComBand kGrounded[] = {
    {ComCmp::Gt, 198916, true,
     {5, {SR(3, 13),
          FN([](ComCtx& c) {
              // This needs three units, no freeze and an own FinishedAction other than 71. sp(2)
              // runs for any variant, but 71 is requested only for Variant 11.
              if (c.withUnits(3) && c.Own().Freeze == 0 && c.Own().FinishedAction != 71) {
                  c.sp(2);
                  if (c.me.Variant == 11) c.req(71);
              }
          }),
          SIDE(1, 2), SR(3, 62), SR(2, 13)}}},                                              // G1
    {ComCmp::Le, 198916, true, {3, {SR(3, 56), SIDE(1, 2), SR(3, 62)}}},                    // G2
    {ComCmp::Le, 136161, true, {3, {SR(3, 18), SIDE(1, 2), SR(3, 62)}}},                    // G3
    {ComCmp::Le, 129600, true, {4, {SR(3, 15), SIDE(35, 36), SR(3, 62), SR(2, 56)}}},       // G4
    {ComCmp::Le, 111556, false, {4, {SR(2, 56), SIDE(1, 2), SR(3, 62), SIDE(35, 36)}}},     // G5
    {ComCmp::Le, 74529, false,
     {3, {SR(2, 18), SR(3, 30), FN([](ComCtx& c) {
              // A two-step: the first pass requests 34. Once the current or previous action is 34,
              // it requests 63 at sp 3.
              if (c.Action == 34 || c.PrevAction == 34) { c.sp(3); c.req(63); }
              else c.req(34);
          })}}},                                                                            // G6
    {ComCmp::Le, 69169, false, {3, {SR(2, 15), SR(2, 30), SIDE(79, 80)}}},                  // G7
    {ComCmp::Le, 44100, false, {3, {SR(2, 14), SIDE(79, 80), R(78)}}},                      // G8
    {ComCmp::Le, 31329, false,
     {2, {FN([](ComCtx& c) { c.req(c.op.Action >= 19 && c.op.Action <= 22 ? 27 : 10); }), SR(3, 8)}}},  // G9
    {ComCmp::Le, 18769, false, {2, {SR(2, 8), R(26)}}},                                     // G10
    {ComCmp::Le, 16129, false,
     {4, {R(30), R(26), IF([](const ComCtx& c) { return LHA(c) != 16 && c.withUnit(); }, R(16)), R(11)}}},  // G11
    {ComCmp::Le, 13225, false, {3, {R(26), R(7), R(29)}}},                                  // G12
    {ComCmp::Le, 7225, false, {5, {R(17), R(7), R(26), R(29), NONE}}},                      // G13
    {ComCmp::Le, 1156, false, {5, {R(17), R(7), R(27), R(29), NONE}}},                      // G14
};

// These bands measure dx2 instead of the default. The last band's Ge 0 is met by every squared
// gap, so it catches whatever the two closer bands do not.
const ComBand kNear[] = {
    {ComCmp::Le, 22500, false, {5, {R(34), R(59), R(14), R(30), R(8)}}, ComMeasure::Dx2},
    {ComCmp::Le, 90000, false, {5, {SIDE(35, 36), R(56), R(14), R(11), SIDE(60, 61)}}, ComMeasure::Dx2},
    {ComCmp::Ge, 0, false,
     {5, {SIDE(1, 2), IF([](const ComCtx& c) { return c.me.Form == 0; }, R(56)), R(56), R(62), SIDE(60, 61)}},
     ComMeasure::Dx2},
};

// The horizontal gap is closing: dx^2 now below the square of the gap one drawn frame ago.
bool GapClosing(const ComCtx& c) {
    // Fixed to Player1 and Player2 regardless of side. Squaring removes the sign. For example, a
    // gap of 300 one frame ago gives 90000, and a current dx2 of 80000 counts as closing.
    const int64_t was = static_cast<int64_t>(Player1.Trail.TrailPos[2].X) - Player2.Trail.TrailPos[2].X;
    return c.dx2() < was * was;
}

void Neutral(ComCtx& c) {
    // An own X outside 0..LogicalWidth picks 60 past the right side and 61 past the left side.
    if (c.me.PosX > LogicalWidth) ApplyPick(c, {2, {R(60), R(62)}});
    else if (c.me.PosX < 0) ApplyPick(c, {2, {R(61), R(62)}});
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kGrounded);
    // Unlike the cascade, this chain runs whenever either fighter is OnGround, even with the
    // afterimage on.
    if (c.me.OnGround || c.op.OnGround) RunChain(c, kNear);
    // Anti-air needs the opponent past jump frame 4 and a closing gap. Within dx2 40000 (a gap of
    // 200) it requests 27, else 14 at sp 3.
    if (c.oppAirborne() && !c.AfterimageOn && c.op.JumpFrameCounter > 4 && GapClosing(c) && c.gate()) {
        if (c.dx2() <= 40000) c.req(27);
        else { c.sp(3); c.req(14); }
    }
    if (c.ownInAir() && !c.AfterimageOn) {
        if (c.oppInAir()) {
            // Case 3 has no body. Each other case acts only when jumpAbove passes for its
            // argument.
            switch (c.mod(4)) {
            case 0: if (c.jumpAbove(2)) c.req(17); break;
            case 1: if (c.jumpAbove(1)) c.req(38); break;
            case 2: if (c.jumpAbove(2)) { c.sp(2); c.req(14); } break;
            }
        } else {
            // Against a grounded opponent, both cases require longJump. They differ only in 41
            // versus 56 at sp 2.
            switch (c.mod(2)) {
            case 0: if (c.longJump()) c.req(41); break;
            case 1: if (c.longJump()) { c.sp(2); c.req(56); } break;
            }
        }
    }
}

// ---- end rules

void AfterimageAir(ComCtx& c) {
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const int32_t l = LHA(c);
    // Launchers 11 and 27 need the opponent's down counter above 1, and 14 needs it above 3,
    // before following with 41.
    if ((l == 11 || l == 27) && c.op.DownFrameCounter > 1) {
        c.req(41);
    } else if (l == 14 && c.op.DownFrameCounter > 3) {
        c.req(41);
    } else if (l == 37 || l == 38 || l == 40 || l == 41) {
        // Below seven combo hits it continues only once the opponent's hit counter passes 3. From
        // seven on, ia is cleared and a two-way pick is made.
        if (c.me.ComboCount < 7) {
            if (c.op.HitFrameCounter > 3) { c.iaZeroIfAny({37, 38, 41}); c.sp(2); c.req(15); }
        } else {
            c.iaZeroIfAny({37, 38, 41});
            switch (c.mod(2)) {
            case 0: c.sp(3); c.req(15); break;
            case 1:
                if (!c.withUnit()) { c.sp(2); c.req(14); }
                else { c.sp(3); c.req(16); c.superHalfOff(); }
                break;
            }
        }
    } else if (l == 15 && c.op.DownFrameCounter > 1) {
        c.req(56);
    } else if (l == 70) {
        // 40 is chosen when own Y is smaller than the opponent's, else 38.
        c.req(c.me.PosY < c.op.PosY ? 40 : 38);
    } else if (l == 56) {
        ApplyPick(c, {2, {R(40), R(41)}});
    } else if (c.op.HitFrameCounter != 0 || c.op.DownFrameCounter != 0) {
        // This is the fallback for other last attacks, and only while the opponent is hit or down.
        c.reqSide(60, 61);
    }
}

void GuardPunish(ComCtx& c) {
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22)) return;
    // Unlike 4A and 21A, CancelPhase is not checked here. It only gates the close pick below.
    if (c.AfterimageOn || c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate()) return;
    if (c.ownInAir()) {
        if (c.longJump()) c.req(41);
    } else if (c.dist < 48400) {
        if (c.me.CancelPhase % 2 != 0) {
            switch (c.mod(2)) {
            case 0: c.req(17); break;
            // Case 1 answers an opponent in action 3 with 29, else 34.
            case 1: c.req(c.op.Action == 3 ? 29 : 34); break;
            }
        }
        // This runs after the close pick, so an airborne fighter also requests 41 in the same
        // call.
        if (c.ownAirborne()) c.req(41);
    } else {
        // Beyond 48400 it only requests the sided step 79/80.
        c.reqSide(79, 80);
    }
}

void Reversal(ComCtx& c) {
    // It needs action 6 or 24 with an odd CancelPhase, then StunLength below the own down counter
    // and a passing gate.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // With a unit, the act(56) path switches to sp(4), sets PrevAction to 56, restarts at frame 2
    // and calls exPayment. PrevAction 56 does not block the second part, which checks for 14.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 56 && c.oppScore(3) < 8) {
        c.sp(3);
        c.act(56);
        if (c.withUnit()) {
            c.sp(4);
            c.PrevAction = 56;
            c.FrameCounter = 2;
            c.exPayment();
        }
    }
    if (c.oppAirborne() && c.PrevAction != 14 && c.dist <= 78400) {
        // An airborne opponent within 78400 is met with 16 when a unit is available, else 14.
        c.act(c.withUnit() ? 16 : 14);
    } else if (c.op.FrameCounter > 0 && c.PrevAction != 14 && c.dist <= 32400 && c.oppScore(4) < 8) {
        c.sp(2);
        c.act(14);
    }
}

void FreezeRules(ComCtx& c) {
    if (!OwnFrozen(c)) return;
    // cheap holds without a unit, or when the fighter is already in action 16, so 16 is not
    // requested on top of itself.
    const bool cheap = !c.withUnit() || c.Action == 16;
    if (c.oppAirborne() && c.ownOnGroundLine()) {
        const int64_t d = c.dx2();
        // Tiers on dx2: at least 409600 (640²) gives sided 60/61, and at least 82944 (288²) gives
        // sided 35/36. Below 18769 (137²), or with the opponent at an edge, it gives 59. The
        // middle ground uses 62 at sp 3.
        if (d >= 409600) c.reqSide(60, 61);
        else if (d >= 82944) c.reqSide(35, 36);
        else if (d < 18769 || OppAtEdge(c)) c.req(59);
        else { c.sp(3); c.req(62); }
    } else if (c.oppAirborne()) {
        if (cheap) c.req(15);
        else { c.ia(0); c.req(16); }
    } else {
        // The same tiers measured on dist against a grounded opponent. The close answer is 8 when
        // cheap, else ia 0 and 16.
        const int64_t d = c.dist;
        if (d >= 409600) c.reqSide(60, 61);
        else if (d >= 82944) c.reqSide(35, 36);
        else if (d < 18769 || OppAtEdge(c)) {
            if (cheap) c.req(8);
            else { c.ia(0); c.req(16); }
        } else { c.sp(3); c.req(62); }
    }
}

void Ends(ComCtx& c) {
    // Opponent actions 7/8 and 10/11 are answered with 26 and 30 before any other end rule runs.
    if (c.op.Action == 7 || c.op.Action == 8) c.req(26);
    else if (c.op.Action == 10 || c.op.Action == 11) c.req(30);
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 14);
    Reversal(c);
    MotionAnswer(c);
    FreezeRules(c);
    // On frame 1 only, payUnit runs for action 70, or for 14 during a guard cancel.
    if (c.FrameCounter == 1) {
        if (c.Action == 70) c.payUnit();
        else if (c.Action == 14 && c.GuardCancel) c.payUnit();
    }
}

// The inline stun test adds "not frozen" to oppStunned, leaving frozen frames to FreezeRules in
// Ends.
const ComMember k3A = {
    "3A", 120, {122500, true, false}, true,
    Stun, [](const ComCtx& c) { return c.oppStunned() && !OwnFrozen(c); },
    Neutral, Ends, nullptr,
};

}  // namespace

// side and comRandom pass straight through to RunMember with the 3A table.
void ComAI3A(int side, int32_t comRandom) { RunMember(k3A, side, comRandom); }
