// Computer opponent of fighter 14A: a rushing fighter that turns toward the opponent on a far step,
// jumps out when the opponent is cornered, and chases into the air after its launchers.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "shell/Screen.h"

namespace {

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
// Unlike 13A, the ground test is delegated to ComCtx::offGround.
bool OffGround(const ComCtx& c) { return c.offGround(); }
// Gates the G2 band through gateMod(30).
bool Gate30(const ComCtx& c) { return c.gateMod(30); }
bool Down0(const ComCtx& c) { return c.op.DownFrameCounter == 0; }
// Guards G8 to G11: the opponent must be standing or slowed.
bool StandingOrSlowed(const ComCtx& c) { return c.op.DownFrameCounter == 0 || c.op.SlowTimer != 0; }
bool OppCompanionOut(const ComCtx& c) {
    const FighterState& o = c.Opp();
    const int32_t a = o.Opt1Phase, b = o.Opt2Phase;
    // Either option slot in phase 1 or 2 counts; Ends answers this from afar.
    return a == 1 || a == 2 || b == 1 || b == 2;
}
// Both bounds are strict, so positions exactly 2·EdgeMargin from a side are not mid-screen.
bool MidScreen(const ComCtx& c) { return 2 * EdgeMargin < c.me.PosX && c.me.PosX < LogicalWidth - 2 * EdgeMargin; }
// Turns toward the opponent when free to (not acting, or pressed against a screen side).
void Turn(ComCtx& c) {
    // OwnFacing becomes 1 when the opponent is on the left, else -1. StoreFacing copies it into
    // own state after the end rules.
    if (!c.InAction || c.me.PosX <= EdgeMargin || c.me.PosX >= LogicalWidth - EdgeMargin)
        c.OwnFacing = c.oppLeft() ? 1 : -1;
}
// This is the first entry of both G1 and G2, so the fighter turns before the sp(3) step request
// 62.
void TurnStep(ComCtx& c) {
    Turn(c);
    c.sp(3);
    c.req(62);
}
void StepCancel(ComCtx& c) { c.stepCancel(); }
// specialD with a unit and Variant 11, else specialG.
void HeavyOrG(ComCtx& c) {
    // Requests 72 without a unit or for any Variant other than 11. Otherwise it sets sp(3) and
    // requests 71.
    if (!c.withUnit() || c.me.Variant != 11) c.req(72);
    else { c.sp(3); c.req(71); }
}
// The cheap path needs no unit or being off the ground, and sets sp(3) for 15. Otherwise it
// requests 16.
void HeavyCheapOrD(ComCtx& c) {
    if (!c.withUnit() || OffGround(c)) { c.sp(3); c.req(15); }
    else c.req(16);
}

// ---- neutral block

const ComBand kCascade[] = {
    GT(508369, {3, {FN(TurnStep), SIDE(60, 61), SIDE(1, 2)}}),                                      // G1
    When(LE(508369, {3, {FN(TurnStep), SIDE(60, 61), SR(3, 55)}}), Gate30),                         // G2
    LE(261121, {4, {R(34), SC(SIDE(35, 36)), SR(2, 55), SR(3, 15)}}),                                // G3
    Before(LE(77841, {6, {SR(2, 15), SR(2, 55), R(29), R(8), SR(2, 72), FN(HeavyOrG)}}), StepCancel),  // G4
    Before(LE(52441, {8, {R(26), R(29), R(7), SR(2, 15), SR(2, 55), SR(2, 72), FN(HeavyOrG), SIDE(79, 80)}}),
           StepCancel),                                                                              // G5
    Before(LE(43681, {5, {SR(3, 15), R(27), R(7), R(26), FN([](ComCtx& c) {
                              // This differs from HeavyCheapOrD: it ignores the ground state and
                              // uses sp(2).
                              if (!c.withUnit()) { c.sp(2); c.req(15); }
                              else c.req(16);
                          })}}),
           StepCancel),                                                                              // G6
    Before(LE(39601, {6, {R(11), R(27), R(26), SR(3, 15), SR(2, 55), SR(2, 15)}}), StepCancel),      // G7
    Before(When(LE(27556, {4, {R(30), R(11), FN(HeavyCheapOrD), R(26)}}), StandingOrSlowed), StepCancel),  // G8
    Before(When(LE(17424, {6, {FN(HeavyCheapOrD), SR(2, 15), SR(3, 15), SR(2, 55), R(26), R(30)}}), StandingOrSlowed),
           StepCancel),                                                                              // G9
    Before(When(LE(12769, {6, {R(10), SR(2, 15), SR(3, 15), SR(2, 55), R(26), R(27)}}), StandingOrSlowed),
           StepCancel),                                                                              // G10
    Before(When(LE(8649, {6, {R(10), SR(2, 15), R(17), SR(2, 55), R(26), R(27)}}), StandingOrSlowed),
           StepCancel),                                                                              // G11
};

// In the air over a grounded opponent: a long jump's jsp, or specialA from mid-screen.
void AirOverGround(ComCtx& c) {
    // Shared by Neutral and GuardPunish. Even mod(2) tries the long-jump request 38, and odd
    // mod(2) tries 13.
    if (c.mod(2) == 0) {
        if (c.longJump()) c.req(38);
    } else if (c.mod(2) == 1) {
        // Requests 13 only mid-screen and only when it was not the last finished own action.
        if (c.Own().FinishedAction != 13 && MidScreen(c)) c.req(13);
    }
}

void Neutral(ComCtx& c) {
    // EdgeJumps is told whether own life quotient is ahead of the opponent's.
    EdgeJumps(c, c.lifeQuot() > c.oppLifeQuot());
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        if (c.dist <= 122500) {
            // The third entry asks for 16 when a unit is held and 27 otherwise.
            ApplyPick(c, {4, {R(14), R(27), FN([](ComCtx& x) { x.req(x.withUnit() ? 16 : 27); }), R(8)}});
        } else {
            FarAntiAir(c);
        }
    }
    if (c.ownInAir() && !c.AfterimageOn) {
        if (c.oppInAir()) {
            if (c.mod(2) == 0) {
                if (c.jumpAbove(1)) c.req(38);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove(0)) c.req(40);
            }
        } else {
            AirOverGround(c);
        }
    }
}

// Far away the neutral block runs whatever the residue.
bool Far(const ComCtx& c) { return c.dist > 90000; }

// ---- stun follow-ups

bool WakeUpCase(const ComCtx& c) {
    const int32_t l = LHA(c);
    // Wake-up play applies only after hits 17, 30 or 41.
    return c.wakeUpBase() && (l == 17 || l == 30 || l == 41);
}

// The distance tiers match 13A's WakeUp, but this one has no airborne branch.
void WakeUp(ComCtx& c) {
    if (c.dist > 90000) {
        c.reqSide(79, 80);
    } else if (c.dist > 72900) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
    } else if (!(c.failing(2) && c.failing(3))) {
        switch (c.mod(5)) {
        case 0: c.req(27); c.kind(4); break;
        // After hit 17 this requests 15 instead of 17.
        case 1: c.kind(3); c.req(LHA(c) == 17 ? 15 : 17); break;
        case 2: c.req(30); c.kind(2); break;
        case 3: c.req(26); c.kind(4); break;
        // Without a unit it requests 29; otherwise 16 for Variant 11, else 14.
        case 4: c.kind(3); c.req(!c.withUnit() ? 29 : (c.me.Variant == 11 ? 16 : 14)); break;
        }
    } else {
        c.stick(c.sidePick(20, 21));
    }
}

// The inclusive flag picks ≤ or < against closeDx2. T11 passes 14400 strict, and T12 passes 10000
// inclusive.
void PaidHighJump(ComCtx& c, int64_t closeDx2, bool inclusive) {
    c.ia(0);
    // The half payment is skipped when 59, 60 or 61 is already the current action.
    if (!IsHighJump(c.Action)) c.payHalf();
    if (inclusive ? c.dx2() <= closeDx2 : c.dx2() < closeDx2) c.req(59);
    else c.reqSide(60, 61);
}

// As in 13A, the row with no predicate at the end requests 0. T11 to T13 all match hit 27 with
// narrower conditions first, and T14 comes before T15 for hit 38.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 && Down0(c); }, [](ComCtx& c) { c.req(26); }},          // T1
    {[](const ComCtx& c) { return (LHA(c) == 10 || LHA(c) == 29) && Down0(c); },
     [](ComCtx& c) { c.ia(0); ApplyPick(c, {2, {SR(4, 15), R(14)}}); }},                               // T2, T3
    {[](const ComCtx& c) { return LHA(c) == 26 && Down0(c); },
     [](ComCtx& c) {
         c.ia(0);
         ApplyPick(c, {3, {R(14), SR(3, 15), FN([](ComCtx& x) {
                               // Without a unit this sets sp(3) for 14; with one it requests 16.
                               if (!x.withUnit()) { x.sp(3); x.req(14); }
                               else x.req(16);
                           })}});
     }},                                                                                                // T4
    {[](const ComCtx& c) { return LHA(c) == 14; },
     [](ComCtx& c) {
         // The pick depends on being airborne: 41/38 in the air, ground requests otherwise.
         if (c.ownInAir()) ApplyPick(c, {2, {R(41), R(38)}});
         else ApplyPick(c, {3, {R(27), R(8), R(26)}});
     }},                                                                                                // T5
    {[](const ComCtx& c) { return LHA(c) == 16; }, [](ComCtx& c) { ApplyPick(c, {3, {R(10), R(27), R(26)}}); }},  // T6
    {[](const ComCtx& c) { return LHA(c) == 71; },
     [](ComCtx& c) {
         // Within 81796 it picks a close follow-up. Farther away it always requests side 35/36,
         // and from 160000 while jumping it also clears ia and requests 13.
         if (c.dist <= 81796) {
             ApplyPick(c, {3, {R(72), R(29), R(8)}});
         } else {
             c.reqSide(35, 36);
             if (c.me.JumpFrameCounter != 0 && c.dist >= 160000) {
                 c.ia(0);
                 c.req(13);
             }
         }
     }},                                                                                                // T7
    {[](const ComCtx& c) { return LHA(c) == 72; }, [](ComCtx& c) { if (c.ownInAir()) c.req(37); }},  // T8
    {[](const ComCtx& c) { return LHA(c) == 76; },
     [](ComCtx& c) {
         // In the air it requests 38. Otherwise an airborne opponent within 62500 gets a five-way
         // pick, and anything else gets a three-way ground pick.
         if (c.ownInAir()) c.req(38);
         else if (c.oppAirborne() && c.dist <= 62500)
             ApplyPick(c, {5, {R(8), R(14), R(27), SR(2, 55), FN([](ComCtx& x) {
                                   x.sp(2);
                                   // The cost entry: 16 with a unit, 14 without.
                                   x.req(x.withUnit() ? 16 : 14);
                               })}});
         else ApplyPick(c, {3, {R(26), R(29), R(27)}});
     }},                                                                                                // T9
    {[](const ComCtx& c) { return LHA(c) == 11 && Down0(c); }, [](ComCtx& c) { ApplyPick(c, {2, {R(72), R(14)}}); }},  // T10
    {[](const ComCtx& c) {
         return LHA(c) == 27 && c.me.Variant == 12 && c.op.DownFrameCounter > 1 && !c.AfterimageOn && c.withUnits(2);
     },
     [](ComCtx& c) {
         // The close test is strict below 14400. T11 sets the afterimage afterwards, which stops
         // T11 to T14 from matching.
         PaidHighJump(c, 14400, false);
         c.AfterimageOn = 1;
     }},                                                                                                // T11
    {[](const ComCtx& c) {
         // Fires only before own jump starts (JumpFrameCounter 0); T13 takes over after jump frame
         // 2.
         return LHA(c) == 27 && !c.AfterimageOn && c.op.DownFrameCounter > 0 && c.oppAirborne() &&
                c.me.JumpFrameCounter == 0 && c.me.Variant != 12;
     },
     [](ComCtx& c) {
         PaidHighJump(c, 10000, true);
         // Past 9 hits the finisher is 8 when cheap, else 16 for Variant 11, else 55.
         if (c.me.ComboCount > 9) c.req(!c.withUnit() || OffGround(c) ? 8 : (c.me.Variant == 11 ? 16 : 55));
     }},                                                                                                // T12
    {[](const ComCtx& c) { return LHA(c) == 27 && !c.AfterimageOn && c.me.JumpFrameCounter > 2; },
     [](ComCtx& c) { c.req(38); }},                                                                     // T13
    {[](const ComCtx& c) { return LHA(c) == 38 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) {
         c.iaZeroIf(38);
         // True when facing right at or left of the opponent, or facing left at or right of it.
         // Then it sets sp(2) for 15; otherwise it requests 70.
         const bool facingIt = (c.me.Facing == 1 && c.me.PosX <= c.op.PosX) || (c.me.Facing == -1 && c.me.PosX >= c.op.PosX);
         if (facingIt) { c.sp(2); c.req(15); }
         else c.req(70);
     }},                                                                                                // T14
    {[](const ComCtx& c) { const int32_t l = LHA(c); return l == 38 || l == 37 || l == 40 || l == 58; },
     [](ComCtx& c) {
         // The air follow-up needs the opponent airborne and own PosY above GroundY in value
         // terms.
         if (c.oppAirborne() && c.me.PosY < c.me.GroundY) {
             c.iaZeroIfAny({38, 37, 40});
             ApplyPick(c, {3, {R(70), R(15), R(55)}});
         } else {
             ApplyPick(c, {5, {R(27), R(7), R(10), R(26), R(11)}});
         }
     }},                                                                                                // T15
    {[](const ComCtx& c) {
         // Variant 13 may start the super after hits 8 or 75 with no super running and two units;
         // the action does so only on even mod(2).
         return (LHA(c) == 8 || LHA(c) == 75) && c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2);
     },
     [](ComCtx& c) { if (c.mod(2) == 0) c.superStart(); }},                                            // T16
    {WakeUpCase, WakeUp},                                                                               // T17
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; }, [](ComCtx& c) { ApplyPick(c, {2, {R(8), R(26)}}); }},  // T18
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                             // T19
};

void SuperOverrides(ComCtx& c) {
    if (c.SuperTimer == 0) return;
    switch (LHA(c)) {
    case 8:
    case 38:
    // During a super, hits 8, 38 and 11 all chain into 55 with sp(3).
    case 11: c.sp(3); c.req(55); break;
    case 75:
        if (c.Action == 15) {
            // Already in 15: after frame 2 it requests 38 above the ground or 11 on it. In any
            // other action it clears ia for 55 and requests 15.
            if (c.FrameCounter > 2) c.req(c.me.PosY < c.me.GroundY ? 38 : 11);
        } else {
            c.iaZeroIf(55);
            c.sp(3);
            c.req(15);
        }
        break;
    case 76: c.req(c.me.PosY < c.me.GroundY ? 38 : 11); break;
    default: break;
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // The Action 13 catch within 90000 runs whenever the fighter is in the air, even without the
    // afterimage.
    if (!c.ownInAir()) return;
    if (c.Action == 13 && c.dist < 90000) {
        c.ia(0);
        ApplyPick(c, {3, {R(38), R(41), R(15)}});
    }
    if (!c.AfterimageOn) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    if (l == 27 && opp.DownFrameCounter > 3) {
        c.req(37);
    } else if (l == 37) {
        // Below 4 hits it keeps 37 only while the opponent has been in hitstun past frame 3. From
        // 4 hits on it requests 70, or 55 from 20 hits.
        if (c.me.ComboCount < 4) {
            if (opp.HitFrameCounter > 3) c.req(37);
        } else {
            c.iaZeroIf(37);
            c.req(c.me.ComboCount < 20 ? 70 : 55);
        }
    } else if (l == 70) {
        c.req(37);
    } else if (l != 75 && l != 76) {
        if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) c.reqSide(60, 61);
    } else if (c.Action == 35 || c.Action == 36 || (opp.HitFrameCounter == 0 && opp.DownFrameCounter == 0)) {
        c.req(c.me.ComboCount < 20 ? 38 : 41);
    } else {
        c.reqSide(35, 36);
    }
}

void GuardPunish(ComCtx& c) {
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    // Same entry conditions as 13A's GuardPunish: opponent not down or hit, a passing gate and an
    // odd CancelPhase.
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) AirOverGround(c);
    else if (c.dist <= 40000) ApplyPick(c, {4, {SR(3, 15), R(17), R(34), R(10)}});
    else if (c.me.PosY >= c.me.GroundY) ApplyPick(c, {2, {SIDE(35, 36), SIDE(79, 80)}});
}

// The specials the reversal starts: the cheap one without a unit or off the ground, else specialD.
int32_t CheapOrD(const ComCtx& c, int32_t cheap) { return !c.withUnit() || c.offGround() ? cheap : 16; }
// PrevAction 16 blocks every step; step 3 is also blocked after 15.
bool ReversalBlocked(const ComCtx& c, int step) { return c.PrevAction == 16 || (step == 3 && c.PrevAction == 15); }

void Ends(ComCtx& c) {
    // Answers an opponent's option slot from 90000 or farther with 56.
    if (OppCompanionOut(c) && c.dist >= 90000 && c.gate()) c.req(56);
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 14);
    ReversalWithoutEx(c, CheapOrD, ReversalBlocked);
    // From frame 3 after a 13, releasing the button sets SuperHalf to 1.
    if (c.PrevAction == 13 && c.FrameCounter > 2 && !c.Own().SameButtonHeld) c.Own().SuperHalf = 1;
    // Pays on frame 1 of a guard-cancelled 14, or of any 71.
    if (c.FrameCounter == 1 && ((c.Action == 14 && c.GuardCancel) || c.Action == 71)) c.payUnit();
}

// Own Facing goes back with the other working copies.
void StoreFacing(ComCtx& c) { c.Own().Facing = c.OwnFacing; }

// Like k13A, but with a trailing flag and Far as the added fields.
const ComMember k14A = {"14A", 110, {122500, true, false, false}, true, Stun, nullptr, Neutral, Ends, StoreFacing,
                        true, Far};

}  // namespace

// Forwards side and comRandom unchanged to RunMember.
void ComAI14A(int side, int32_t comRandom) { RunMember(k14A, side, comRandom); }
