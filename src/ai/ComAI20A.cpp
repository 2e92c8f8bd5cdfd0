// Computer opponent of fighter 20A: built around its numbered special 81 (numbers 7 to 10), which
// it chains by changing the number and by pressing small punch or small kick for the fighter. It
// is the one member that turns fighters: both Facings are working copies here.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "shell/Screen.h"
#include "state/FighterState.h"

namespace {

// Runs fighter 20A through RunMember with k20A. Neutral climbs kLadder, then EdgeJumps and the
// kCascade bands, then its air rules; Stun runs kStunRows by LastHitAttack and adds a super chain;
// Ends stacks the afterimage, guard-punish, guard-cancel on 11, reversal and MotionAnswer. Special
// 81 is requested with a Spnum written into the own fighter, and later rules move that number from
// 7 to 8 or 9 while 81 runs, with Press supplying the button. EdgeTurn and OppTurn change only the
// OwnFacing and OppFacing copies, which StoreFacings writes back.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// PaidHighJump skips payHalf while already in one of these.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
int32_t Form(const ComCtx& c) { return c.Own().Form; }
int32_t Spnum(const ComCtx& c) { return c.Own().Spnum; }
// Spnum is stored as uint16_t, and 7 to 10 fit.
void SetSpnum(const ComCtx& c, int32_t n) { c.Own().Spnum = static_cast<uint16_t>(n); }
bool OppStanding(const ComCtx& c) { return c.oppOnGroundLine() || c.op.OnGround; }
bool Grounded(const ComCtx& c) { return c.ownGrounded(); }
// 22500 is 150 squared.
bool Near(const ComCtx& c) { return c.dist <= 22500; }
// The test is strictly below, so a Gauge equal to MaxLife is not weak.
bool Weak(const ComCtx& c) { return c.me.Gauge < c.me.MaxLife; }
// This reads the stored Facings of Player1 and Player2, not the working copies.
bool SameFacing(const ComCtx& c) { return Player1.Facing == Player2.Facing; }
void Special(ComCtx& c, int32_t n) {
    // 81 is requested first and then the number is written.
    c.req(81);
    SetSpnum(c, n);
}
void Special7(ComCtx& c) { c.sp(3); Special(c, 7); }
// Only entries 0 and 3 are pressed, by the 8 and 9 rules.
void Press(const ComCtx& c, int entry) { c.Own().Button = c.Own().ButtonConfig[entry]; }
void EdgeTurn(ComCtx& c) {
    // Only within two EdgeMargins of a wall does the fighter face the opponent: oppLeft gives 1,
    // otherwise -1.
    if (c.me.PosX <= 2 * EdgeMargin || c.me.PosX >= LogicalWidth - 2 * EdgeMargin) c.OwnFacing = c.oppLeft() ? 1 : -1;
}
// The opponent copy faces the other way: own 1 gives -1.
void OppTurn(ComCtx& c) { c.OppFacing = -c.OwnFacing; }
void TurnStep(ComCtx& c) {
    EdgeTurn(c);
    c.sp(3);
    c.req(62);
}
bool AirJumpAny(const ComCtx& c, int32_t above) {
    // Only counters 6 to 8 are checked, and any one above `above` is enough.
    for (int i = 6; i < 9; ++i)
        if (c.me.JumpCounters[i] > above) return true;
    return false;
}
// 40000 is 200 squared, and at least one air jump counter must be above 0.
bool AirJumpNear(const ComCtx& c) { return c.dist <= 40000 && AirJumpAny(c, 0); }
void IaOfLha(ComCtx& c) { c.iaZeroIf(LHA(c)); }

// ---- neutral block

bool Gated(const ComCtx& c) { return c.gate(); }
const ComBand kLadder[] = {
    When(GT(244036, {2, {SIDE(1, 2), FN(TurnStep)}}), Gated),
    When(GT(162409, {2, {SIDE(1, 2), SIDE(35, 36)}}), Gated),
    GT(82944, {2, {SIDE(1, 2), FN(TurnStep)}}),
    GT(16384, {4, {SIDE(1, 2), FN([](ComCtx& c) {
                       // Already in 34, it moves on to sp(3) and 63; otherwise it starts 34.
                       if (c.Action == 34) { c.sp(3); c.req(63); }
                       else c.req(34);
                   }),
                   SIDE(21, 20), SIDE(36, 35)}}),
};

const ComBand kCascade[] = {
    LE(203401, {2, {SR(3, 62), SIDE(60, 61)}}, true),                                                  // G1
    LE(85264, {4, {SIDE(35, 36), FN([](ComCtx& c) {
                       c.sp(3);
                       // Forms 0 and 1 add 13 after sp(3); other forms get only sp(3).
                       if (Form(c) == 0 || Form(c) == 1) c.req(13);
                   }),
                   SR(3, 62), SR(4, 18)}},
       true),                                                                                          // G2
    LE(66564, {4, {SR(3, 15), SR(3, 13), SIDE(35, 36), SR(4, 18)}}),                                   // G3
    LE(36864, {4, {SR(3, 13), SR(2, 8), SR(4, 18), SIDE(79, 80)}}),                                    // G4
    LE(27225, {5, {R(27), R(8), SIDE(35, 36), SR(3, 34), SR(4, 18)}}),                                 // G5
    LE(23409, {5, {R(7), SIDE(79, 80), R(30), SIDE(79, 80), SR(4, 18)}}),                              // G6
    LE(21904, {5, {R(8), R(27), R(30), SR(4, 18), SIDE(79, 80)}}),                                     // G7
    LE(20164, {5, {R(10), IF(Grounded, R(18)), R(7), R(8), SIDE(79, 80)}}),                            // G8
    LE(18496, {4, {R(7), R(29), R(8), SR(4, 18)}}),                                                    // G9
    LE(15625, {5, {R(26), SR(3, 14), R(27), R(29), SR(4, 18)}}),                                       // G10
    LE(5041, {4, {R(26), IF(Grounded, R(18)), SR(3, 14), R(7)}}),                                      // G11
};

void Neutral(ComCtx& c) {
    // The ladder and EdgeJumps run before the cascade and the air answers each frame.
    RunChain(c, kLadder);
    EdgeJumps(c, true);
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    // With the gate open and the opponent airborne, grounded picks among 13, 27 and 34, and in the
    // air among Special7, 37 and 40.
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        if (Grounded(c)) ApplyPick(c, {3, {SR(3, 13), R(27), R(34)}});
        else ApplyPick(c, {3, {FN(Special7), R(37), R(40)}});
    }
    // A grounded opponent under 90000 gets 13, under 160000 gets 35 or 36, and farther gets 60 or
    // 61; a dist of 100000 takes 35 or 36.
    if (c.op.OnGround) {
        if (c.dist < 90000) c.req(13);
        else if (c.dist < 160000) c.reqSide(35, 36);
        else c.reqSide(60, 61);
    }
    if (c.ownInAir()) {
        if (c.oppAirborne() && !c.AfterimageOn) {
            // Each of the four air answers needs a jump counter above its own value.
            switch (c.mod(4)) {
            case 0: if (c.jumpAbove(2)) c.req(40); break;
            case 1: if (c.jumpAbove(1)) c.req(41); break;
            case 2: if (c.jumpAbove(2)) Special7(c); break;
            case 3: if (c.jumpAbove(2)) c.req(38); break;
            default: break;
            }
        } else if (AirJumpNear(c)) {
            // Near with an air jump left, 40 needs a counter above 1 and otherwise nothing
            // happens.
            if (AirJumpAny(c, 1)) c.req(40);
        } else if (c.mod(2) == 0) {
            if (c.jumpAbove(5)) c.req(41);
        } else if (c.mod(2) == 1) {
            Special7(c);
        }
    }
}

// Also whenever 300 px or farther away.
bool Far(const ComCtx& c) { return c.dist >= 90000; }

// ---- stun follow-ups

bool Stunned(const ComCtx& c) {
    // This holds on any opponent hit or down frame, an own ThrowPhase of 3, a running
    // SideBlowCounter, or an opponent SwingFrameCounter above 0.
    return c.op.HitFrameCounter >= 1 || c.op.DownFrameCounter >= 1 || c.me.ThrowPhase == 3 || c.op.SideBlowCounter != 0 ||
           c.Opp().SwingFrameCounter != 0;
}

void WakeUp(ComCtx& c) {
    if (!c.gate()) {
        c.req(0);
        return;
    }
    // The static locals are built once, on the first call, and passed to WakeUpStepIn each time.
    static const ComKindSplit kNear = {3, 4, {3, {RK(8, 4), RK(18, 3), RK(78, 1)}}, {1, {RK(8, 4)}}, {1, {RK(18, 3)}}};
    static const ComKindSplit kFar = {1, 2, {3, {RK(29, 2), RK(8, 4), RK(78, 1)}}, {1, {RK(29, 2)}}, {1, {RK(78, 1)}}};
    WakeUpStepIn(c, kNear, kFar);
}

void PaidHighJump(ComCtx& c) {
    if (!IsHighJump(c.Action)) c.payHalf();
    c.ia(0);
    // dx2 up to 32400 (180 squared) takes 59; farther takes 60 or 61 by side.
    if (c.dx2() <= 32400) c.req(59);
    else c.reqSide(60, 61);
}

// "IA 0, then SP 2 and req 13 if weak (or the other test), else ..."
void CheapOr(ComCtx& c, bool cheap, bool special10) {
    // The cheap branch gives 13, the special10 branch gives number 10, and otherwise sp(4) with
    // 16.
    IaOfLha(c);
    if (cheap) {
        c.sp(2);
        c.req(13);
    } else if (special10) {
        c.sp(2);
        Special(c, 10);
    } else {
        c.sp(4);
        c.req(16);
    }
}
void FarBranch(ComCtx& c, bool iaFirst) {
    // Only F3 and F4 pass iaFirst true, and case 0 never clears.
    switch (c.mod(3)) {
    case 0: c.sp(4); c.req(18); break;
    case 1: if (iaFirst) IaOfLha(c); c.sp(2); c.req(13); break;
    case 2: if (iaFirst) IaOfLha(c); c.sp(2); c.req(15); break;
    default: break;
    }
}
void BOrD(ComCtx& c) {
    // A weak gauge gives 14 at sp(2), anything else 16 at sp(4).
    if (Weak(c)) { c.sp(2); c.req(14); }
    else { c.sp(4); c.req(16); }
}

// PosY at or past GroundY counts as ground, as does OnGround.
bool OnGroundForF5(const ComCtx& c) { return c.me.PosY >= c.me.GroundY || c.me.OnGround; }

const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7; },
     [](ComCtx& c) {
         // Case 1 goes cheap when weak or beyond 22500. Case 2 uses 13 when weak or Variant is not
         // 11, and Special 10 otherwise.
         switch (c.mod(3)) {
         case 0: IaOfLha(c); c.sp(2); c.req(15); break;
         case 1: CheapOr(c, Weak(c) || c.dist > 22500, false); break;
         case 2: CheapOr(c, Weak(c) || c.me.Variant != 11, true); break;
         default: break;
         }
     }},                                                                                                 // F1
    {[](const ComCtx& c) { return LHA(c) == 10 || LHA(c) == 29; },
     [](ComCtx& c) {
         // Within 22500, a three-way choice runs; beyond that, FarBranch runs without the ia step.
         if (Near(c)) {
             switch (c.mod(3)) {
             case 0: c.sp(4); c.req(18); break;
             case 1: c.sp(2); c.req(14); break;
             case 2:
                 if (Weak(c)) { c.sp(2); c.req(14); }
                 else { c.sp(3); c.req(16); }
                 break;
             default: break;
             }
         } else {
             FarBranch(c, false);
         }
     }},                                                                                                 // F2
    {[](const ComCtx& c) { return LHA(c) == 26; },
     [](ComCtx& c) {
         if (Near(c)) {
             switch (c.mod(3)) {
             // Case 0 asks for 27 with no ia or sp step.
             case 0: c.req(27); break;
             case 1: IaOfLha(c); c.sp(2); c.req(14); break;
             case 2: IaOfLha(c); BOrD(c); break;
             default: break;
             }
         } else {
             FarBranch(c, true);
         }
     }},                                                                                                 // F3
    {[](const ComCtx& c) { return LHA(c) == 8; },
     [](ComCtx& c) {
         if (Near(c)) {
             // Two cases go through CheapOr; only case 3 can reach Special 10.
             switch (c.mod(4)) {
             case 0: c.req(26); break;
             case 1: IaOfLha(c); c.sp(2); c.req(14); break;
             case 2: CheapOr(c, Weak(c), false); break;
             case 3: CheapOr(c, Weak(c) || c.me.Variant != 11, true); break;
             default: break;
             }
         } else {
             FarBranch(c, true);
         }
     }},                                                                                                 // F4
    {[](const ComCtx& c) { return LHA(c) == 27 && OnGroundForF5(c) && c.op.DownFrameCounter > 0 && c.me.Variant == 12; },
     [](ComCtx& c) {
         // F5 repeats F6's test with Variant 12, so only that variant also turns the afterimage
         // on.
         PaidHighJump(c);
         c.AfterimageOn = 1;
     }},                                                                                                 // F5
    {[](const ComCtx& c) { return LHA(c) == 27 && OnGroundForF5(c) && c.op.DownFrameCounter > 0; }, PaidHighJump},  // F6
    {[](const ComCtx& c) { return LHA(c) == 27 && !c.AfterimageOn && c.ownAirborne(); }, [](ComCtx& c) { c.req(41); }},  // F7
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 40; },
     [](ComCtx& c) {
         if (c.ownAirborne()) {
             // An airborne 40 clears the ia with mod(4), choosing among Special 7, 15, 13 and a
             // weak-or-16 case.
             c.iaZeroIf(40);
             switch (c.mod(4)) {
             case 0: c.sp(2); Special(c, 7); break;
             case 1: c.sp(2); c.req(15); break;
             case 2: c.sp(2); c.req(13); break;
             case 3:
                 if (Weak(c)) { c.sp(2); Special(c, 7); }
                 else c.req(16);
                 break;
             default: break;
             }
         } else {
             ApplyPick(c, {3, {R(27), R(8), R(26)}});
         }
     }},                                                                                                 // F8
    {[](const ComCtx& c) { return LHA(c) == 81 && Spnum(c) == 7; },
     [](ComCtx& c) {
         // Only action 81 with an odd mod(2) enters the number switch. An even mod during 81 falls
         // through to the air or ground answers.
         if (c.Action == 81 && c.mod(2) != 0) {
             // After frame 3 and beyond 19600 (140 squared), a standing opponent moves the number
             // to 9; otherwise it moves to 8 and flips the opponent copy's facing.
             if (c.mod(2) == 1 && c.FrameCounter > 3 && c.dist > 19600) {
                 if (OppStanding(c)) {
                     SetSpnum(c, 9);
                 } else {
                     SetSpnum(c, 8);
                     OppTurn(c);
                 }
             }
         } else if (c.ownInAir()) {
             c.req(40);
         } else {
             ApplyPick(c, {3, {R(7), R(26), R(27)}});
         }
     }},                                                                                                 // F9
    {[](const ComCtx& c) { return LHA(c) == 81 && c.Action == 81 && Spnum(c) == 8 && c.FrameCounter > 4; },
     [](ComCtx& c) { Press(c, 0); }},                                                                    // F10
    {[](const ComCtx& c) { return LHA(c) == 81 && Spnum(c) == 9; },
     [](ComCtx& c) {
         if (c.Action == 81) {
             // During number 9, entry 3 is pressed after frame 10 on an even mod.
             if (c.FrameCounter > 10 && c.mod(2) == 0) Press(c, 3);
         } else if (c.ownInAir()) {
             ApplyPick(c, {2, {R(38), R(40)}});
         } else {
             ApplyPick(c, {2, {R(7), R(26)}});
         }
     }},                                                                                                 // F11
    {[](const ComCtx& c) { return LHA(c) == 75; },
     [](ComCtx& c) {
         if (c.ownInAir()) {
             // In the air, only jumpAbove(5) allows 41.
             if (c.jumpAbove(5)) c.req(41);
         } else if (Near(c)) {
             c.req(8);
         } else {
             ApplyPick(c, {2, {SR(3, 13), SIDE(35, 36)}});
         }
     }},                                                                                                 // F12
    {[](const ComCtx& c) { return LHA(c) == 14 && !c.AfterimageOn; },
     [](ComCtx& c) {
         // On frames 6 or 7 of 14, act switches to 55 at once, with PrevAction and FrameCounter 1
         // set directly.
         if (c.Action == 14 && (c.FrameCounter == 6 || c.FrameCounter == 7)) {
             c.PrevAction = 55;
             c.act(55);
             c.FrameCounter = 1;
             c.sp(2);
             c.ia(1);
         }
     }},                                                                                                 // F13
    {[](const ComCtx& c) { const int32_t l = LHA(c); return l == 41 || l == 38 || l == 58; },
     [](ComCtx& c) { ApplyPick(c, {4, {R(27), R(7), R(8), R(11)}}); }},                                 // F14
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; }, [](ComCtx& c) { c.req(8); }},        // F15
    {[](const ComCtx& c) { return LHA(c) == 55; }, [](ComCtx& c) { ApplyPick(c, {2, {R(26), R(27)}}); }},  // F16
    {[](const ComCtx& c) { return LHA(c) == 13; },
     [](ComCtx& c) {
         // Frames 3 to 6 of 13 switch to 56 the same way, but with sp(1).
         if (c.Action == 13 && c.FrameCounter >= 3 && c.FrameCounter <= 6) {
             c.PrevAction = 56;
             c.act(56);
             c.FrameCounter = 1;
             c.sp(1);
             c.ia(1);
         }
     }},                                                                                                 // F17
    {[](const ComCtx& c) {
         // This needs Variant 13, no super running, MotionFrameCounter above 4 and two units. An
         // odd mod asks for 27 if stored facings match, and 7 if they do not.
         return c.me.Variant == 13 && LHA(c) == 18 && c.SuperTimer == 0 && c.Own().MotionFrameCounter > 4 &&
                c.withUnits(2);
     },
     [](ComCtx& c) {
         if (c.mod(2) == 0) c.superStart();
         else if (c.mod(2) == 1) c.req(SameFacing(c) ? 27 : 7);
     }},                                                                                                 // F18
    {[](const ComCtx& c) { return LHA(c) == 18; },
     [](ComCtx& c) {
         if (SameFacing(c)) c.req(27);
         else ApplyPick(c, {2, {R(26), R(7)}});
     }},                                                                                                 // F19
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         const bool late = l == 15 || l == 56 || l == 16;
         // This is true when the opponent is not down, when the last hit is not 30 or 15, 56 or
         // 16, or when one of those three came with a super, a slow timer or the opponent off the
         // ground line; only the rest reach WakeUp.
         return c.op.DownFrameCounter == 0 || (l != 30 && !late) ||
                (late && (c.SuperTimer != 0 || c.op.SlowTimer != 0 || !c.oppOnGroundLine()));
     },
     [](ComCtx& c) { c.req(0); }},                                                                       // F20
    {nullptr, WakeUp},                                                                                    // F21
};

void Stun(ComCtx& c) {
    if (!c.gate()) {
        c.req(0);
        return;
    }
    RunRows(c, kStunRows);
    // The checks below are separate ifs, so 38 meets two of them and requests 15 before the
    // 15-or-16 choice.
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    if (l == 18) { c.ia(0); c.req(15); }
    if (l == 15) c.req(30);
    if (l == 30) { c.ia(0); c.sp(3); c.req(13); }
    if (l == 27 || l == 26 || l == 38) { c.ia(0); c.sp(3); c.req(15); }
    if (l == 38) { c.ia(0); c.req(Weak(c) || c.me.PosY >= c.me.GroundY ? 15 : 16); }
    // This fires at the end of 13, within 5 frames of FrameCount: with FrameCount 20, from frame
    // 15.
    if (l == 13 && c.FrameCounter >= c.Own().FrameCount - 5) { c.ia(0); c.req(56); }
}

// ---- end rules

void AfterimageAir(ComCtx& c) {
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    if (l == 27 && opp.DownFrameCounter > 2) {
        c.req(40);
    } else if (l == 40 || l == 41) {
        // Under 3 hits asks 37. 3 to 6 hits need an opponent hit frame above 2 for 15. From 7 on,
        // mod splits between Special 7 and that 15.
        if (c.me.ComboCount < 3) {
            c.req(37);
        } else if (c.me.ComboCount <= 6) {
            if (opp.HitFrameCounter > 2) {
                c.iaZeroIfAny({40, 41});
                c.req(15);
            }
        } else {
            c.iaZeroIfAny({40, 41});
            if (c.mod(2) == 0) Special(c, 7);
            else if (c.mod(2) == 1 && opp.HitFrameCounter > 2) c.req(15);
        }
    } else if (l == 81 && Spnum(c) == 7) {
        // Unlike F9, there is no distance or standing test: after frame 3, number 7 always becomes
        // 8 with the opponent flipped.
        if (c.Action == 81 && c.FrameCounter > 3) {
            SetSpnum(c, 8);
            OppTurn(c);
        }
    } else if (l == 81 && c.Action == 81 && Spnum(c) == 8 && c.FrameCounter > 4) {
        Press(c, 0);
    } else if (l == 37) {
        c.iaZeroIf(37);
        c.sp(2);
        ApplyPick(c, {3, {R(15), FN([](ComCtx& x) { Special(x, 7); }), R(13)}});
    } else if (l == 15) {
        if (opp.DownFrameCounter > 7) c.req(40);
    } else if (l == 13) {
        c.sp(2);
        // 13 goes straight to act 56 with no timing window.
        c.act(56);
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        c.reqSide(60, 61);
    }
}

void GuardPunish(ComCtx& c) {
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        // In the air, 40 needs a near air jump with a counter above 1; otherwise 41 needs
        // jumpAbove(5).
        if (AirJumpNear(c) && AirJumpAny(c, 1)) c.req(40);
        else if (!(AirJumpNear(c) && AirJumpAny(c, 1)) && c.jumpAbove(5)) c.req(41);
    } else if (c.dist < 48400) {
        if (c.mod(2) == 0) {
            if (Grounded(c)) c.req(18);
        } else if (c.mod(2) == 1) {
            c.req(c.op.Action == 3 || c.op.FinishedAction == 3 ? 30 : 78);
        }
    } else {
        c.reqSide(79, 80);
    }
}

// exPower is the sp for the unit-paid form: 2 for a motion reversal, 4 for a frame reversal.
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

void Reversal(ComCtx& c) {
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // The motion reversal can fire and then be followed by the air or frame answer in the same
    // call.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 14 && c.oppScore(3) < 8) ExReversal14(c, 2);
    if (c.oppAirborne() && c.PrevAction != 15 && c.PrevAction != 16 && c.dist <= 78400)
        c.act(Weak(c) ? 15 : 16);
    else if (c.op.FrameCounter > 0 && c.PrevAction != 14 && c.dist <= 32400 && c.oppScore(4) < 8)
        ExReversal14(c, 4);
}

void Ends(ComCtx& c) {
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 11);
    Reversal(c);
    MotionAnswer(c);
    // Only a guard-cancel 11 on frame one is charged here.
    if (c.FrameCounter == 1 && c.Action == 11 && c.GuardCancel) c.payUnit();
}

// Both Facings go back after the ten copies, own first.
void StoreFacings(ComCtx& c) {
    // This writes back the values EdgeTurn and OppTurn left in the copies.
    c.Own().Facing = c.OwnFacing;
    c.Opp().Facing = c.OppFacing;
}

// StoreFacings takes the slot 1A fills with After, and Stunned and Far add the entries 1A leaves
// empty or omits.
const ComMember k20A = {"20A", 100, {122500, true, false, true}, true, Stun, Stunned, Neutral, Ends, StoreFacings,
                        true, Far};

}  // namespace

// This is the per-side entry for 20A.
void ComAI20A(int side, int32_t comRandom) { RunMember(k20A, side, comRandom); }
