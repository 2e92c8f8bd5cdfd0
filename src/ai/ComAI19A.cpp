// Computer opponent of fighter 19A: a close fighter whose cascade is dense below 250 px and built
// on mp and csk; its combinations cancel specials into specials at fixed frames by starting the
// next action at once, and its reversals are specialB with an EX version.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "shell/Screen.h"
#include "state/FighterState.h"

namespace {

// Drives the computer-controlled 19A through a ComMember record passed to RunMember. Neutral runs
// a distance cascade, then anti-air, air-to-air and reactions to an opponent flagged OnGround.
// Stun walks rows keyed on the last attack that hit; many fire only in a two-frame Window of the
// current action and use act to start the next action at once, with ExStart turning it into an EX
// version. Ends runs the afterimage air string, guard punishes, a guard cancel into 13, reversals
// on 14, MotionAnswer and a zoom-scaled close answer. Row F11 sets AfterimageOn, which disables
// most rows and the cascade.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
int32_t Form(const ComCtx& c) { return c.Own().Form; }
// Counts as standing if the opponent is either on the ground line or flagged OnGround.
bool OppStanding(const ComCtx& c) { return c.oppOnGroundLine() || c.op.OnGround; }
// True on exactly two frames, never a range.
bool Window(const ComCtx& c, int32_t a, int32_t b) { return c.FrameCounter == a || c.FrameCounter == b; }
void StepCancel(ComCtx& c) { c.stepCancel(); }
void HalfUnlessJumping(ComCtx& c) {
    if (!IsHighJump(c.Action)) c.payHalf();
}
// Called after the caller's act; it rewrites PrevAction and sets FrameCounter to 2 before taking
// the EX payment.
void ExStart(ComCtx& c, int32_t action, int32_t power) {
    c.sp(power);
    c.PrevAction = action;
    c.FrameCounter = 2;
    c.exPayment();
}

// ---- neutral block

const ComBand kCascade[] = {
    GT(244036, {3, {SC(SIDE(1, 2)), SR(3, 62), SC(SIDE(60, 61))}}, true),                             // N1
    LE(244036, {3, {SC(SIDE(1, 2)), SC(SIDE(35, 36)), SR(3, 62)}}, true),                              // N2
    LE(135424, {2, {SIDE(79, 80), R(8)}}),                                                             // N3
    Before(LE(64009, {2, {SR(3, 8), SR(3, 11)}}), StepCancel),                                         // N4
    Before(LE(50625, {2, {R(27), SR(2, 8)}}), StepCancel),                                             // N5
    Before(LE(40000, {3, {R(8), R(29), SR(3, 8)}}), StepCancel),                                       // N6
    Before(LE(32761, {3, {R(8), R(29), FN([](ComCtx& c) { c.req(c.me.Gauge < c.me.MaxLife ? 8 : 16); })}}),
           StepCancel),                                                                                 // N7
    Before(LE(30625, {4, {R(29), R(8), R(30), R(14)}}), StepCancel),                                   // N8
    Before(LE(22801, {3, {R(29), R(30), R(8)}}), StepCancel),                                          // N9
    Before(LE(21904, {3, {R(7), R(8), R(29)}}), StepCancel),                                           // N10
    Before(LE(17424, {4, {R(26), R(10), R(29), SR(2, 8)}}), StepCancel),                               // N11
    Before(LE(11664, {2, {R(7), R(29)}}), StepCancel),                                                 // N12
    Before(LE(8100, {2, {R(17), R(29)}}), StepCancel),                                                 // N13
};

void Neutral(ComCtx& c) {
    // Unlike 18A, EdgeJumps is always passed true here.
    EdgeJumps(c, true);
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    // An airborne opponent within 78400 gets 27 at power 3 whenever the gate passes.
    if (c.oppAirborne() && !c.AfterimageOn && c.gate() && c.dist <= 78400) {
        c.sp(3);
        c.req(27);
    }
    // The air-to-air choice uses c.mod(4); each case still needs a jump above by the given amount,
    // and cases 2 and 3 spend power 2.
    if (c.ownInAir() && c.oppAirborne() && !c.AfterimageOn) {
        switch (c.mod(4)) {
        case 0: if (c.jumpAbove(2)) c.req(37); break;
        case 1: if (c.jumpAbove(1)) c.req(38); break;
        case 2: if (c.jumpAbove(2)) { c.sp(2); c.req(70); } break;
        case 3: if (c.jumpAbove(2)) { c.sp(2); c.req(41); } break;
        default: break;
        }
    } else if (c.longJump()) {
        c.req(41);
    }
    // An opponent flagged OnGround is answered by distance: under 90000 gives 8, under 160000
    // gives side 35/36, and anything farther gives side 60/61; at dist 100000 the side pair 35/36
    // is chosen.
    if (c.op.OnGround) {
        if (c.dist < 90000) c.req(8);
        else if (c.dist < 160000) c.reqSide(35, 36);
        else c.reqSide(60, 61);
    }
}

// ---- stun follow-ups

bool Stunned(const ComCtx& c) {
    // Besides a hit or downed opponent, also counts throw phase 3 of this fighter, a side blow or
    // an opponent swing.
    return c.op.HitFrameCounter >= 1 || c.op.DownFrameCounter >= 1 || c.me.ThrowPhase == 3 || c.op.SideBlowCounter != 0 ||
           c.Opp().SwingFrameCounter != 0;
}

const ComWakeUp kWakeUp = {
    30276, 19600, false, false,
    {3, 4, {2, {RK(8, 4), RK(17, 3)}}, {1, {RK(8, 2)}}, {1, {RK(17, 1)}}},
    {1, 2, {3, {RK(29, 2), RK(30, 2), RK(14, 1)}}, {1, {RK(29, 2)}}, {1, {RK(14, 1)}}},
};

void WakeUp(ComCtx& c) {
    if (!c.gate()) c.req(0);
    else WakeUpPressure(c, kWakeUp);
}

// Zeroes IA every time; row F7 writes the same jump inline but zeroes IA only when it pays.
void PaidHighJump(ComCtx& c, int64_t closeDx2) {
    HalfUnlessJumping(c);
    c.ia(0);
    if (c.dx2() < closeDx2) c.req(59);
    else c.reqSide(60, 61);
}

const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7; },
     [](ComCtx& c) {
         // Both branches zero IA and use power 2; 16 replaces 13 only when Gauge has reached
         // MaxLife.
         if (c.mod(2) == 0) { c.ia(0); c.sp(2); c.req(13); }
         else if (c.mod(2) == 1) { c.ia(0); c.sp(2); c.req(c.me.Gauge < c.me.MaxLife ? 13 : 16); }
     }},                                                                                                 // F1
    {[](const ComCtx& c) { return LHA(c) == 10; },
     [](ComCtx& c) { ApplyPick(c, {3, {FN([](ComCtx& x) { x.ia(0); x.sp(2); x.req(13); }), R(26), R(29)}}); }},  // F2
    {[](const ComCtx& c) { return LHA(c) == 29; },
     [](ComCtx& c) {
         ApplyPick(c, {3, {R(8), R(13), FN([](ComCtx& x) {
                               // Below full gauge this pick just repeats 29; at full gauge it
                               // spends power 3 on 16.
                               if (x.me.Gauge < x.me.MaxLife) {
                                   x.req(29);
                               } else {
                                   x.iaZeroIf(29);
                                   x.sp(3);
                                   x.req(16);
                               }
                           })}});
     }},                                                                                                 // F3
    {[](const ComCtx& c) { return LHA(c) == 26; },
     [](ComCtx& c) {
         c.ia(0);  // every pick of the row starts with IA 0
         ApplyPick(c, {3, {SR(3, 13), SR(2, 14), SR(2, 70)}});
     }},                                                                                                 // F4
    {[](const ComCtx& c) { return LHA(c) == 27 && c.Action == 27 && Window(c, 6, 7); },
     [](ComCtx& c) {
         // Frames 6 and 7 of action 27: either start 55 at once or request 78.
         if (c.mod(2) == 0) { c.sp(3); c.act(55); }
         else if (c.mod(2) == 1) { c.sp(3); c.req(78); }
     }},                                                                                                 // F5
    {[](const ComCtx& c) { return LHA(c) == 8 && c.Action == 8 && (Window(c, 6, 7) || Form(c) != 0); },
     [](ComCtx& c) {
         // Worked example: at dist 50000 with the opponent standing, 15 starts with no EX because
         // 62500 is not reached; at dist 70000 with a unit it becomes the EX version at power 4.
         if (c.dist <= 40000 || (c.op.Action == 23 && OppStanding(c))) {
             c.sp(3);
             c.act(71);
         } else if (OppStanding(c) || c.me.ComboCount > 7) {
             c.sp(3);
             c.act(15);
             if (c.withUnit() && c.dist >= 62500) ExStart(c, 15, 4);
         }
     }},                                                                                                 // F6
    {[](const ComCtx& c) { return (LHA(c) == 8 || LHA(c) == 11) && c.oppAirborne(); },
     [](ComCtx& c) {
         // Grounded: pay and zero IA unless already jumping, then jump by distance; airborne: 41.
         if (c.ownOnGroundLine()) {
             if (!IsHighJump(c.Action)) {
                 c.payHalf();
                 c.ia(0);
             }
             if (c.dx2() < 40000) c.req(59);
             else c.reqSide(60, 61);
         } else {
             c.req(41);
         }
     }},                                                                                                 // F7
    {[](const ComCtx& c) { return LHA(c) == 13 && c.Action == 13 && Window(c, 6, 7); },
     [](ComCtx& c) {
         // Frames 6 and 7 of action 13 lead to either an immediate 15 or a request for 26.
         if (c.mod(2) == 0) { c.sp(3); c.act(15); }
         else if (c.mod(2) == 1) c.req(26);
     }},                                                                                                 // F8
    {[](const ComCtx& c) { return LHA(c) == 15 && c.Action == 15 && Window(c, 6, 7); },
     [](ComCtx& c) {
         if (c.mod(2) == 0) { c.sp(3); c.act(55); }
         else if (c.mod(2) == 1) { c.sp(3); c.act(71); }
     }},                                                                                                 // F9
    {[](const ComCtx& c) { return LHA(c) == 55 && c.Action == 55 && Window(c, 9, 10); },
     [](ComCtx& c) {
         // Frames 9 and 10 of action 55 start 72 only when a unit is available.
         if (c.withUnit()) { c.sp(3); c.act(72); }
     }},                                                                                                 // F10
    {[](const ComCtx& c) { return c.withUnits(2) && LHA(c) == 71 && !c.AfterimageOn && c.me.Variant == 12; },
     [](ComCtx& c) {
         // Waits until the opponent has been down for more than one frame; the 10000 threshold is
         // much tighter than F12's 62500, and AfterimageOn is set after the jump request.
         if (c.op.DownFrameCounter > 1) {
             PaidHighJump(c, 10000);
             c.AfterimageOn = 1;
         }
     }},                                                                                                 // F11
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 71 && c.ownOnGroundLine(); },
     [](ComCtx& c) { if (c.op.DownFrameCounter > 1) PaidHighJump(c, 62500); }},                         // F12
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 71 && c.ownAirborne(); }, [](ComCtx& c) { c.req(40); }},  // F13
    {[](const ComCtx& c) { return !c.AfterimageOn && (LHA(c) == 40 || LHA(c) == 41) && c.ownAirborne(); },
     [](ComCtx& c) {
         // Repeats 41 while JumpCounters[3] is nonzero and Form is not 0; otherwise it lands the
         // string into 55.
         if (c.me.JumpCounters[3] != 0 && Form(c) != 0) {
             c.req(41);
         } else {
             c.iaZeroIf(40);
             c.req(55);
         }
     }},                                                                                                 // F14
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 55 && c.op.HitFrameCounter > 2; },
     [](ComCtx& c) { c.req(c.me.Gauge < c.me.MaxLife ? 8 : 72); }},                                     // F15
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 70 && c.oppAirborne(); },
     [](ComCtx& c) { c.req(c.me.JumpFrameCounter == 0 ? 34 : 38); }},                                   // F16
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         return !c.AfterimageOn && (l == 38 || l == 41 || l == 58) && c.oppAirborne();
     },
     [](ComCtx& c) { c.req(Form(c) == 0 ? 8 : 11); }},                                                  // F17
    {[](const ComCtx& c) { const int32_t l = LHA(c); return !c.AfterimageOn && (l == 38 || l == 41 || l == 58); },
     [](ComCtx& c) { ApplyPick(c, {3, {R(8), R(29), SR(3, 8)}}); }},                                    // F18
    {[](const ComCtx& c) { return LHA(c) == 17 && c.ownOnGroundLine(); },
     [](ComCtx& c) {
         // A super starts only for Variant 13 with three units, no super running, one c.mod(3)
         // value and own MotionFrameCounter above 3.
         if (c.me.Variant == 13 && c.withUnits(3) && c.SuperTimer == 0 && c.mod(3) == 0 &&
             c.Own().MotionFrameCounter > 3)
             c.superStart();
     }},                                                                                                 // F19
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; }, [](ComCtx& c) { c.req(8); }},        // F20
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         // Sends 0 unless the opponent is down after 17, 30, or a 16 with no super, no slow and
         // the opponent on the ground line; only those cases reach WakeUp in F22.
         return c.op.DownFrameCounter == 0 || (l != 17 && l != 30 && l != 16) ||
                (l == 16 && (c.SuperTimer != 0 || c.op.SlowTimer != 0 || !c.oppOnGroundLine()));
     },
     [](ComCtx& c) { c.req(0); }},                                                                       // F21
    {nullptr, WakeUp},                                                                                    // F22
};

void Stun(ComCtx& c) {
    if (!c.gate()) {
        c.req(0);
        return;
    }
    RunRows(c, kStunRows);
    // These overrides run only while a super is active, after the rows have chosen.
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    // While a super runs, last hits 13, 14, 17 or 18 lead to 8, and 8, 30, 11 or 26 lead to 15
    // with IA zeroed.
    if (l == 13 || l == 14 || l == 17 || l == 18) {
        c.req(8);
    } else if (l == 8 || l == 30 || l == 11 || l == 26) {
        c.ia(0);
        c.req(15);
    }
}

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // Runs only while airborne with AfterimageOn set.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    if (l == 71 && c.me.JumpFrameCounter > 0) {
        c.req(41);
    } else if (l == 41) {
        // Below a combo count of 4, 41 is repeated; after that, 55 or the half-cleared 16 at full
        // gauge.
        if (c.me.ComboCount < 4) {
            c.req(41);
        } else {
            c.iaZeroIf(41);
            if (c.mod(2) == 0) {
                c.sp(3);
                c.act(55);
            } else if (c.mod(2) == 1) {
                if (c.me.Gauge < c.me.MaxLife) c.req(55);
                else { c.sp(3); c.req(16); c.superHalfOff(); }
            }
        }
    } else if (l == 38) {
        // From a combo count of 11 the string moves on to 37 instead of alternating 55 and 38.
        if (c.me.ComboCount < 11) {
            if (c.mod(2) == 0) { c.sp(3); c.act(55); }
            else if (c.mod(2) == 1) c.req(38);
        } else {
            c.req(37);
        }
    } else if (l == 37) {
        c.ia(0);
        c.sp(3);
        // Action 70 takes two of the three slots, 40 the third.
        ApplyPick(c, {3, {R(70), R(70), R(40)}});
    } else if (l == 55) {
        c.sp(3);
        c.act(72);
    } else if (l == 40) {
        if (c.me.ComboCount < 11) {
            c.req(70);
        } else if (c.mod(2) == 0) {
            if (c.me.Gauge < c.me.MaxLife) c.req(70);
            else { c.req(16); c.superHalfOff(); }
        } else if (c.mod(2) == 1) {
            c.req(70);
        }
        // Power 3 and IA 0 are applied after the request, whichever branch chose it.
        c.sp(3);
        c.ia(0);
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        c.req(34);
    }
}

void GuardPunish(ComCtx& c) {
    // Skipped while AfterimageOn, unlike 18A's version.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        if (c.longJump()) c.req(41);
    } else if (c.dist < 48400) {
        switch (c.mod(3)) {
        // Worked example: at dist 8000 with own last finished action not 17 this is 17; at dist
        // 9000 it is 29.
        case 0: c.req(c.dist <= 8100 && c.Own().FinishedAction != 17 ? 17 : 29); break;
        case 1: c.req(c.op.Action == 3 || c.op.FinishedAction == 3 ? 29 : 78); break;
        case 2: c.req(30); break;
        default: break;
        }
    } else {
        c.reqSide(79, 80);
    }
}

void ExReversal14(ComCtx& c, int32_t exPower) {
    c.sp(3);
    c.act(14);
    // Uses the EX version only with a unit; exPower is 2 for the motion case and 4 for the close
    // case.
    if (c.withUnit()) ExStart(c, 14, exPower);
}

void Reversal(ComCtx& c) {
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // PrevAction 14 blocks a repeat reversal; the motion check and the following checks can both
    // run in one frame.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 14 && c.oppScore(3) < 8) ExReversal14(c, 2);
    // An airborne opponent within 78400 gets a plain act 14 with no sp call and no EX.
    if (c.oppAirborne() && c.PrevAction != 14 && c.dist <= 78400)
        c.act(14);
    else if (c.op.FrameCounter > 0 && c.PrevAction != 14 && c.dist <= 32400 && c.oppScore(4) < 8)
        ExReversal14(c, 4);
}

// Actions during which CloseAnswer stays quiet.
bool Reeling(int32_t a) { return a == 5 || a == 23 || a == 6 || a == 24 || a == 43 || a == 57 || a == 3 || a == 22; }

void CloseAnswer(ComCtx& c) {
    // A zero ZoomDenominator is treated as 1 so the division cannot fault; StageScale 3 with
    // denominator 2 gives a radius of 15000.
    const int64_t zoom = ZoomDenominator != 0 ? ZoomDenominator : 1;
    const int64_t radius = static_cast<int64_t>(StageScale) * 10000 / zoom;
    if (!(c.op.FrameCounter > 2 && c.dist <= radius && !Reeling(c.Action))) return;
    // The opponent's actions 7, 8 and 11 get fixed answers; any other action can start a super for
    // Variant 13 with two units.
    switch (c.op.Action) {
    case 7: c.req(26); break;
    case 8: c.req(30); break;
    case 11: c.req(29); break;
    default:
        if (c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2)) c.superStart();
        break;
    }
    // Once a super has started and action 51 is past frame 1, 13 is requested with IA zeroed.
    if (c.SuperTimer != 0 && c.Action == 51 && c.FrameCounter > 1) {
        c.ia(0);
        c.req(13);
    }
}

void Ends(ComCtx& c) {
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 13);
    // Pays the unit on the first frame of a guard-cancelled 13, right after GuardCancelRule.
    if (c.FrameCounter == 1 && c.Action == 13 && c.GuardCancel) c.payUnit();
    Reversal(c);
    MotionAnswer(c);
    CloseAnswer(c);
}

// Supplies the Stun, Stunned, Neutral and Ends callbacks defined above to RunMember.
const ComMember k19A = {"19A", 100, {122500, true, false, true}, true, Stun, Stunned, Neutral, Ends};

}  // namespace

void ComAI19A(int side, int32_t comRandom) { RunMember(k19A, side, comRandom); }
