// Computer opponent of fighter 4A: a ground fighter whose bands cancel running steps.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "shell/Screen.h"
#include "fighter/Zoom.h"

namespace {

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
// All long-jump checks in this fighter pass 4 to longJump.
bool LongJump(const ComCtx& c) { return c.longJump(4); }
void StepCancel(ComCtx& c) { c.stepCancel(); }

// ---- neutral block

const ComBand kGrounded[] = {
    GT(490000, {3, {SC(SIDE(1, 2)), SR(3, 62), SC(SIDE(60, 61))}}, true),                        // G1
    LE(490000, {3, {SC(SIDE(1, 2)), SR(3, 62), NONE}}, true),                                     // G2
    When(GT(218089, {1, {SC(R(72))}}, true),
         [](const ComCtx& c) { return c.me.Variant == 11 && c.withUnits(4); }),                   // G3
    LE(218089, {2, {SC(SIDE(1, 2)), SR(3, 62)}}, true),                                           // G4
    LE(135424, {4, {SR(3, 62), SC(SR(2, 13)),
                    SC(FN([](ComCtx& c) {
                        // sp(2) is set even when the opponent is grounded. 14 follows only against
                        // an airborne one.
                        c.sp(2);
                        if (c.oppAirborne()) c.req(14);
                    })),
                    SC(SIDE(35, 36))}}),                                                          // G5
    Before(LE(64009, {2, {SR(3, 56), SR(3, 11)}}), StepCancel),                                   // G6
    Before(LE(50625, {3, {SR(3, 56), SR(2, 11), SIDE(79, 80)}}), StepCancel),                     // G7
    Before(LE(40000, {3, {R(8), SIDE(1, 2), SR(3, 55)}}), StepCancel),                            // G8
    Before(LE(32761, {3, {SR(3, 56), SIDE(1, 2),
                          IF([](const ComCtx& c) { return c.withUnit(); }, R(16))}}), StepCancel),  // G9
    Before(LE(30625, {4, {R(78), R(27), SIDE(1, 2), R(15)}}), StepCancel),                        // G10
    Before(LE(22801, {4, {R(78), R(30), SIDE(35, 36), R(26)}}), StepCancel),                      // G11
    Before(LE(21904, {5, {R(7), R(10), R(29), R(56), R(78)}}), StepCancel),                       // G12
    Before(LE(17424, {5, {R(29), R(10), SR(3, 18), SR(2, 56), R(78)}}), StepCancel),              // G13
    Before(LE(11664, {3, {R(27), R(27), R(78)}}), StepCancel),                                    // G14
    Before(LE(8100, {2, {R(17), R(29)}}), StepCancel),                                            // G15
};

// The opponent is on the left and we face -1, or on the right and we face 1.
bool FacingSideways(const ComCtx& c) {
    // A true result needs the facing sign to match the side the opponent is on: -1 when the
    // opponent is left, 1 when right.
    return (c.oppLeft() && c.me.Facing == -1) || (!c.oppLeft() && c.me.Facing == 1);
}

void Neutral(ComCtx& c) {
    // Separate ifs near each edge within dist 102400, with no camera test: 35 near the left edge
    // and 36 near the right.
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kGrounded);
    // Anti-air within 78400 needs no afterimage and a passing gate. It always uses 14 at sp 3.
    if (c.oppAirborne() && !c.AfterimageOn && c.gate() && c.dist <= 78400) {
        c.sp(3);
        c.req(14);
    }
    // Case 0 has no body.
    if (c.ownInAir() && c.oppAirborne() && !c.AfterimageOn) {
        switch (c.mod(4)) {
        case 0: if (c.jumpAbove(2)) c.req(37); break;
        case 1: if (c.jumpAbove(1)) c.req(38); break;
        case 2: if (c.jumpAbove(2)) { c.sp(2); c.req(14); } break;
        case 3: if (c.jumpAbove(2)) { c.sp(2); c.req(71); } break;
        }
    } else {
        switch (c.mod(2)) {
        case 0: if (LongJump(c)) c.req(41); break;
        case 1:
            if (FacingSideways(c)) {
                if (LongJump(c)) c.req(71);
            } else {
                c.req(38);
            }
            break;
        }
    }
    // This runs last in Neutral on every frame the opponent is OnGround: 14 below 90000, sided
    // 35/36 below 160000, else sided 60/61.
    if (c.op.OnGround) {
        if (c.dist < 90000) c.req(14);
        else if (c.dist < 160000) c.reqSide(35, 36);
        else c.reqSide(60, 61);
    }
}

// ---- stun follow-ups

const ComWakeUp kWake = {
    30276, 19600, false, false,
    {3, 4, {2, {RK(8, 4), RK(17, 3)}}, {2, {RK(8, 4), RK(18, 3)}}, {2, {RK(17, 3), RK(27, 4)}}},
    {1, 2, {3, {RK(29, 2), RK(30, 2), RK(56, 1)}}, {1, {RK(29, 2)}}, {1, {RK(56, 1)}}},
};

// The afterimage high jump of rows F8 and F9.
void AfterimageHighJump(ComCtx& c) {
    // payHalf is skipped while already in 59 to 61. The jump is 59 below dx2 40000 (a gap of 200),
    // else sided 60/61, and AfterimageOn is then set.
    if (!IsHighJump(c.Action)) c.payHalf();
    c.ia(0);
    if (c.dx2() < 40000) c.req(59);
    else c.reqSide(60, 61);
    c.AfterimageOn = 1;
}

// The rows are keyed on the last landed attack. F7, F8 and F9 are limited to Variant 12, and F8
// and F9 also need two units. F23 and F24 close the table.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7; }, [](ComCtx& c) { ApplyPick(c, {2, {R(8), R(26)}}); }},   // F1
    {[](const ComCtx& c) { return LHA(c) == 10; },
     [](ComCtx& c) { c.iaZeroIf(10); ApplyPick(c, {3, {SR(2, 15), R(26), R(29)}}); }},                    // F2
    {[](const ComCtx& c) { return LHA(c) == 29; }, [](ComCtx& c) { ApplyPick(c, {3, {R(26), R(18), R(15)}}); }},  // F3
    {[](const ComCtx& c) { return LHA(c) == 26; },
     [](ComCtx& c) { c.iaZeroIf(26); ApplyPick(c, {3, {SR(3, 13), SR(2, 15), SR(2, 56)}}); }},            // F4
    {[](const ComCtx& c) { return LHA(c) == 8; },
     [](ComCtx& c) { c.iaZeroIf(8); ApplyPick(c, {3, {SR(3, 13), SR(3, 13), SR(3, 15)}}); }},             // F5
    {[](const ComCtx& c) { return LHA(c) == 11; },
     [](ComCtx& c) {
         c.iaZeroIf(11);
         ApplyPick(c, {5, {SR(3, 15), SR(3, 55), SR(3, 56), R(8), SR(2, 55)}});
     }},                                                                                                   // F6
    {[](const ComCtx& c) { return c.me.Variant == 12 && LHA(c) == 27 && c.dx2() < 62500; },
     [](ComCtx& c) { c.iaZeroIf(27); c.sp(2); c.req(14); }},                                               // F7
    {[](const ComCtx& c) { return c.me.Variant == 12 && c.withUnits(2) && LHA(c) == 14 && !c.AfterimageOn; },
     [](ComCtx& c) {
         // F8 goes ahead only once the opponent's hit counter passes 2. Otherwise the row does
         // nothing.
         if (c.op.HitFrameCounter > 2) AfterimageHighJump(c);
     }},                                                                                                   // F8
    {[](const ComCtx& c) { return c.me.Variant == 12 && c.withUnits(2) && LHA(c) == 27 && !c.AfterimageOn; },
     AfterimageHighJump},                                                                                  // F9
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 27 && c.me.JumpFrameCounter == 0; },
     [](ComCtx& c) {
         // Like AfterimageHighJump, but it clears ia only for 27, compares dx2 ≤ 40000 instead of
         // < 40000, and leaves AfterimageOn unset.
         if (!IsHighJump(c.Action)) c.payHalf();
         c.iaZeroIf(27);
         if (c.dx2() <= 40000) c.req(59);
         else c.reqSide(60, 61);
     }},                                                                                                   // F10
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 27 && c.me.JumpFrameCounter > 0; },
     [](ComCtx& c) { c.req(38); }},                                                                        // F11
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 37 && c.oppAirborne() && c.op.HitFrameCounter > 2; },
     [](ComCtx& c) { c.iaZeroIf(37); c.req(14); }},                                                        // F12
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 38 && c.oppAirborne(); },
     [](ComCtx& c) {
         c.iaZeroIf(38);
         // Below 10 combo hits it uses 70 at sp 3. After that it uses 15 at sp 3 when fewer than
         // three units are available, else 16.
         if (c.me.ComboCount < 10) { c.sp(3); c.req(70); }
         else if (!c.withUnits(3)) { c.sp(3); c.req(15); }
         else c.req(16);
     }},                                                                                                   // F13
    {[](const ComCtx& c) { return LHA(c) == 70; }, [](ComCtx& c) { c.req(c.ownOnGroundLine() ? 8 : 37); }},  // F14
    {[](const ComCtx& c) { return LHA(c) == 37; }, [](ComCtx& c) { c.req(c.ownOnGroundLine() ? 13 : 14); }},  // F15
    {[](const ComCtx& c) { return LHA(c) == 18 && c.ownOnGroundLine(); },
     [](ComCtx& c) {
         // The super start needs Variant 13, three units, no running super, a one-in-three mod(3)
         // draw and a motion counter above 3.
         if (c.me.Variant == 13 && c.withUnits(3) && c.SuperTimer == 0 && c.mod(3) == 0 && c.me.MotionFrameCounter > 3) {
             c.superStart();
         } else if (c.SuperTimer == 0) {
             // Without a super, a finished 55 is followed by 27. Otherwise 55 at sp 3 is requested
             // once the motion counter passes 3.
             if (c.Own().FinishedAction == 55) c.req(27);
             else if (c.me.MotionFrameCounter > 3) { c.ia(0); c.sp(3); c.req(55); }
         }
     }},                                                                                                   // F16
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 40; },
     [](ComCtx& c) {
         // An airborne opponent gets 15 after ia 0. A grounded one gets a four-way pick.
         if (c.oppAirborne()) { c.ia(0); c.req(15); }
         else ApplyPick(c, {4, {R(8), R(27), R(7), R(30)}});
     }},                                                                                                   // F17
    {[](const ComCtx& c) { return LHA(c) == 41 || LHA(c) == 58; }, [](ComCtx& c) { c.req(27); }},          // F18
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; }, [](ComCtx& c) { c.req(8); }},           // F19
    {[](const ComCtx& c) { return LHA(c) == 15; }, [](ComCtx& c) { ApplyPick(c, {2, {R(26), R(8)}}); }},  // F20
    {[](const ComCtx& c) { return LHA(c) == 75; },
     [](ComCtx& c) {
         // Without a unit it picks 8 or 27. With one it requests 16.
         if (!c.withUnit()) ApplyPick(c, {2, {R(8), R(27)}});
         else c.req(16);
     }},                                                                                                   // F21
    {[](const ComCtx& c) { return LHA(c) == 56; }, [](ComCtx& c) { ApplyPick(c, {3, {R(26), R(18), SR(2, 14)}}); }},  // F22
    {[](const ComCtx& c) {
         // F23 tests the negation of the wake-up case and requests 0. F24, with a null test,
         // carries WakeUpPressure.
         const int32_t l = LHA(c);
         return !(c.wakeUpBase() && (l == 13 || l == 17 || l == 30));
     },
     [](ComCtx& c) { c.req(0); }},                                                                         // F23
    {nullptr, [](ComCtx& c) { WakeUpPressure(c, kWake); }},                                                // F24
};

void SuperOverrides(ComCtx& c) {
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    // power is 2 within dx2 32400 (a gap of 180), else 3.
    const int32_t power = c.dx2() <= 32400 ? 2 : 3;
    // The three attack groups do not overlap, so at most one of these ifs acts per call.
    if (l == 13 || l == 14 || l == 17 || l == 26 || l == 56) {
        // When bothSlotsEmpty holds it uses 15 at the computed power. Otherwise it uses 8.
        if (c.bothSlotsEmpty()) { c.sp(power); c.req(15); }
        else c.req(8);
    }
    if (l == 15 || l == 18 || l == 75) {
        c.iaZeroIf(4);
        c.req(8);
    }
    if (l == 8 || l == 11 || l == 30) {
        c.sp(power);
        c.req(13);
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void AfterimageAir(ComCtx& c) {
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const int32_t l = LHA(c);
    // Launchers 14 and 27 lead to 38. 70 and 16 lead to 40.
    if (l == 14 || l == 27) {
        c.req(38);
    } else if (l == 38) {
        // Below eight combo hits it acts only once the opponent's hit counter passes 2. Then it
        // picks 15 when own Y is smaller than the opponent's, else 70.
        if (c.me.ComboCount < 8) {
            if (c.op.HitFrameCounter > 2) {
                c.iaZeroIf(38);
                c.req(c.me.PosY < c.op.PosY ? 15 : 70);
            }
        } else {
            c.sp(3);
            c.iaZeroIf(38);
            if (!c.withUnit()) c.req(14);
            else { c.req(16); c.superHalfOff(); }
        }
    } else if (l == 75) {
        // Below 11 combo hits it picks 55 at sp 3 or 38. From 11 on it uses 37.
        if (c.me.ComboCount < 11) ApplyPick(c, {2, {SR(3, 55), R(38)}});
        else c.req(37);
    } else if (l == 41) {
        c.iaZeroIf(41);
        c.sp(2);
        c.req(15);
    } else if (l == 37) {
        c.iaZeroIf(37);
        c.sp(3);
        ApplyPick(c, {3, {R(14), R(70), R(40)}});
    } else if (l == 70 || l == 16) {
        c.req(40);
    } else if (l == 40) {
        c.iaZeroIf(40);
        // Below 11 hits it continues with 70 only after hit frame 2. From 11 on a two-way pick
        // follows, and here sp(3) comes after the request.
        if (c.me.ComboCount < 11) {
            if (c.op.HitFrameCounter > 2) c.req(70);
        } else {
            switch (c.mod(2)) {
            case 0:
                if (!c.withUnit()) c.req(14);
                else { c.req(16); c.superHalfOff(); }
                break;
            case 1: c.req(14); break;
            }
            c.sp(3);
        }
    } else if (c.op.HitFrameCounter != 0 || c.op.DownFrameCounter != 0) {
        c.reqSide(60, 61);
    }
}

void GuardPunish(ComCtx& c) {
    // It needs opponent finished action 3 or 22, no afterimage, an opponent neither down nor hit,
    // a passing gate and an odd CancelPhase.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        if (LongJump(c)) c.req(41);
    } else if (c.dist <= 40000) {
        switch (c.mod(3)) {
        // Case 0 picks 17 within 8100 (a gap of 90), else 18. Case 2 is also 18, so 18 takes most
        // close draws.
        case 0: c.req(c.dist <= 8100 ? 17 : 18); break;
        // Case 1 uses 29 when the opponent is in action 3 or has just finished it, else 56.
        case 1: c.req(c.op.Action == 3 || c.op.FinishedAction == 3 ? 29 : 56); break;
        case 2: c.req(18); break;
        }
    } else {
        c.reqSide(79, 80);
    }
}

void Reversal(ComCtx& c) {
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // It runs act(14) at sp 3. With a unit it switches to sp 2, sets PrevAction to 14, restarts at
    // frame 2 and calls exPayment.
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
    // Both later branches require PrevAction != 14. After a unit-backed first part in this call,
    // neither can fire.
    if (c.oppAirborne() && c.PrevAction != 14 && c.dist <= 78400) {
        c.act(14);
    } else if (c.op.FrameCounter > 0 && c.PrevAction != 14 && c.dist <= 32400 && c.oppScore(4) < 8) {
        c.sp(3);
        c.act(14);
        if (c.withUnit()) {
            c.sp(4);
            c.PrevAction = 14;
            c.FrameCounter = 2;
            c.exPayment();
        }
    }
}

// These are the own actions during which CloseAnswers stays silent.
bool Reacting(int32_t a) {
    switch (a) {
    case 3: case 5: case 6: case 22: case 23: case 24: case 25: case 43: case 44: case 45: case 46: case 57:
    case 82: case 83: return true;
    default: return false;
    }
}

void CloseAnswers(ComCtx& c) {
    // A ZoomDenominator of 0 or less counts as 1. The radius is computed in int64; for example,
    // StageScale 3 with zoom 2 gives 15000.
    const int32_t zoom = ZoomDenominator > 0 ? static_cast<int32_t>(ZoomDenominator) : 1;
    const int64_t radius = static_cast<int64_t>(StageScale) * 10000 / zoom;
    // It needs the opponent past frame 2, within the radius, and this fighter not in a listed
    // reacting action.
    if (c.op.FrameCounter <= 2 || c.dist > radius || Reacting(c.Action)) return;
    switch (c.op.Action) {
    case 7: c.req(26); break;
    case 8: c.req(30); break;
    case 11: c.req(29); break;
    default:
        // For any other opponent action, a Variant 13 with two units and no running super starts
        // the super.
        if (c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2)) c.superStart();
        break;
    }
}

void Ends(ComCtx& c) {
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 14);
    // On frame 1 only, payUnit runs for 14 during a guard cancel, or for 72.
    if (c.FrameCounter == 1) {
        if (c.Action == 14 && c.GuardCancel) c.payUnit();
        else if (c.Action == 72) c.payUnit();
    }
    // Reversal, MotionAnswer and CloseAnswers run after the payments, in this order.
    Reversal(c);
    MotionAnswer(c);
    CloseAnswers(c);
}

// The table hands Stun, Neutral and Ends to RunMember. The stun predicate slot and the last slot
// are null.
const ComMember k4A = {"4A", 120, {122500, true, false}, true, Stun, nullptr, Neutral, Ends, nullptr};

}  // namespace

// side and comRandom pass straight through to RunMember with the 4A table.
void ComAI4A(int side, int32_t comRandom) { RunMember(k4A, side, comRandom); }
