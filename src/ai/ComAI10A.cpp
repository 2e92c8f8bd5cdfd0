// Computer opponent of fighter 10A: works with its two companion slots and presses buttons for
// its command interpreter besides writing requests.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "shell/Screen.h"
#include "fighter/Zoom.h"

namespace {

// The attack that last landed, read from the fighter's record. Every stun row except the final one
// keys off this value.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// Actions 59, 60 and 61 count as the high jump. PaidHighJump uses this test to decide whether to
// charge for the jump.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
// True when at least one of the two companion slots has phase 0. The REQIF guards of the grounded
// bands and CompanionHandling use it before asking for another companion.
bool SlotFree(const ComCtx& c) { return c.me.Opt1Phase == 0 || c.me.Opt2Phase == 0; }
// The opponent's companion counts as out only when a slot's phase is 1 or 2. A phase of 0 or any
// higher value in both slots gives false.
bool OppCompanionOut(const ComCtx& c) {
    const FighterState& o = c.Opp();
    const int32_t a = o.Opt1Phase, b = o.Opt2Phase;
    return a == 1 || a == 2 || b == 1 || b == 2;
}
// Reads Player1 and Player2 directly rather than the context, so both sides get the same answer.
// It is true whenever their facings differ.
bool FacingEachOther() { return Player1.Facing != Player2.Facing; }
// True when the opponent is not down at all, when its slow timer runs, or when its down counter
// has reached FrameCount - 3 + StunLength. For example, FrameCount 20 and StunLength 5 give a
// threshold of 22, so a counter of 21 gives false and 22 gives true.
bool OppRising(const ComCtx& c) {
    return c.op.DownFrameCounter == 0 || c.op.DownFrameCounter >= c.op.FrameCount - 3 + c.op.StunLength ||
           c.op.SlowTimer != 0;
}
bool OppDown0(const ComCtx& c) { return c.op.DownFrameCounter == 0; }
// Presses button entry b (0 small punch, 1 big punch, 3 small kick, 4 big kick) for this tick.
void Press(const ComCtx& c, int b) {
    // Writes the configured code of entry b into Button, replacing whatever was there. If Press is
    // called twice in a tick, only the last entry is left.
    FighterState& f = c.Own();
    f.Button = f.ButtonConfig[b];
}

// The ladders by distance.
void Ladder(ComCtx& c, int32_t a, int32_t b, int32_t d, int32_t e) {
    // The bounds are the squares of 105, 130, 140 and 150, tested from smallest to largest. A dist
    // of 18000 passes the first two tests and requests d. Anything past 22500 takes the fallback
    // of sp 2 and action 14.
    if (c.dist <= 11025) c.req(a);
    else if (c.dist <= 16900) c.req(b);
    else if (c.dist <= 19600) c.req(d);
    else if (c.dist <= 22500) c.req(e);
    else { c.sp(2); c.req(14); }
}
// The two ladders share their first and third choices and differ only in the second (10 or 26) and
// fourth (30 or 8).
void PlainLadder(ComCtx& c) { Ladder(c, 11, 10, 27, 30); }
void PressureLadder(ComCtx& c) { Ladder(c, 11, 26, 27, 8); }

// specialF, or the companion's button while specialF runs (both slots empty).
void CompanionF(ComCtx& c) {
    // Asks for specialF only while both slots are empty and it is not already running. Once action
    // 56 runs with both slots still empty, it presses small punch instead. If either slot is
    // occupied, nothing happens.
    if (c.Action != 56 && c.bothSlotsEmpty()) {
        c.ia(0);
        c.req(56);
    } else if (c.Action == 56 && c.bothSlotsEmpty()) {
        Press(c, 0);
    }
}

// ---- stun follow-ups

void PaidHighJump(ComCtx& c) {
    c.ia(0);
    // Pays half only when the current action is not already one of the high jumps, so a jump
    // already under way is not charged again.
    if (!IsHighJump(c.Action)) c.payHalf();
    // 62500 is the square of 250. A closer opponent gets 59, and a farther one gets the side pick
    // between 60 and 61.
    if (c.dx2() < 62500) c.req(59);
    else c.reqSide(60, 61);
}

void WakeUp(ComCtx& c) {
    // The choices are tested by falling distance. Past 90000 with both slots empty, it asks for 13
    // at sp 2 with kind 2. Past 40000, it asks for the side pick of 1 and 2. Inside that, while
    // the opponent's down counter is still below the rising threshold, it asks for 0. Only
    // otherwise does it use the kind split.
    if (c.dist > 90000 && c.bothSlotsEmpty()) {
        c.sp(2);
        c.req(13);
        c.kind(2);
    } else if (c.dist > 40000) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
    } else {
        // With kind 2 failing the throw is recorded as kind 3 whatever the pick.
        static const ComKindSplit kSplit = {2, 3, {3, {RK(30, 2), RK(17, 3), RK(18, 3)}},
                                            {1, {FN([](ComCtx& x) {
                                                ApplyPick(x, {3, {R(17), R(18), R(18)}});
                                                x.kind(3);
                                            })}},
                                            {1, {RK(30, 2)}}};
        ApplyKindSplit(c, kSplit);
    }
}

// Each row pairs a condition on the context with an action. Many rows also require the opponent
// not to be down. The final row has no condition and asks for action 0.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 && OppDown0(c); },
     [](ComCtx& c) {
         // With no unit, this picks between 55 and 17. With a unit, variant 11 asks for 16 and
         // every other variant asks for 73.
         if (!c.withUnit()) {
             ApplyPick(c, {2, {R(55), R(17)}});
         } else {
             c.iaZeroIf(7);
             c.req(c.me.Variant == 11 ? 16 : 73);
         }
     }},                                                                                                  // T1
    {[](const ComCtx& c) { return LHA(c) == 10 && OppDown0(c); },
     [](ComCtx& c) {
         c.iaZeroIf(10);
         // Case 2 asks for 16 only when a unit is held and the variant is 11. Every other
         // combination falls back to 55.
         switch (c.mod(3)) {
         case 0: c.req(55); break;
         case 1: c.req(c.withUnit() ? 73 : 26); break;
         case 2: c.req(c.withUnit() && c.me.Variant == 11 ? 16 : 55); break;
         }
     }},                                                                                                  // T2
    {[](const ComCtx& c) { return LHA(c) == 55 && OppDown0(c); }, [](ComCtx& c) { c.req(26); }},        // T3
    {[](const ComCtx& c) { return (LHA(c) == 26 || LHA(c) == 29) && OppDown0(c); },
     [](ComCtx& c) {
         switch (c.mod(4)) {
         case 0: c.req(26); break;
         case 1: c.req(14); break;
         case 2: c.reqSide(79, 80); break;
         case 3: c.iaZeroIfAny({26, 29}); c.req(c.withUnit() ? 73 : 55); break;
         }
     }},                                                                                                  // T4
    {[](const ComCtx& c) { return LHA(c) == 8 && OppDown0(c); },
     [](ComCtx& c) { ApplyPick(c, {3, {R(30), R(8), R(27)}}); }},                                        // T5
    {[](const ComCtx& c) { return LHA(c) == 27 && OppDown0(c); },
     [](ComCtx& c) {
         switch (c.mod(3)) {
         case 0: c.req(30); break;
         case 1:
             c.iaZeroIf(27);
             if (!c.withUnit()) {
                 if (c.dist <= 22500) c.req(55);
                 else { c.sp(2); c.req(14); }
             } else {
                 c.req(c.me.Variant == 11 ? 16 : 73);
             }
             break;
         case 2: c.req(8); break;
         }
     }},                                                                                                  // T6
    {[](const ComCtx& c) { return LHA(c) == 75 && OppDown0(c); }, PlainLadder},                          // T7
    {[](const ComCtx& c) {
         // Unlike T11, this row demands variant 12, no running afterimage, and a mod(4) value
         // other than 1. After paying, it turns the afterimage on.
         return LHA(c) == 73 && c.me.Variant == 12 && c.oppAirborne() && c.op.DownFrameCounter > 1 &&
                !c.AfterimageOn && c.withUnits(2) && c.mod(4) != 1;
     },
     [](ComCtx& c) {
         PaidHighJump(c);
         c.AfterimageOn = 1;
     }},                                                                                                  // T8
    {[](const ComCtx& c) {
         return LHA(c) == 11 && c.op.DownFrameCounter != 0 && !c.AfterimageOn && c.ownOnGroundLine();
     },
     [](ComCtx& c) {
         // 52900 is the square of 230. A near opponent gets 34, and a farther one gets the side
         // pick between 35 and 36.
         if (c.dx2() < 52900) c.req(34);
         else c.reqSide(35, 36);
     }},                                                                                                  // T9
    {[](const ComCtx& c) {
         // Fires while the fighter's PosY is less than its GroundY and the opponent has been down
         // for more than three frames.
         return LHA(c) == 11 && !c.AfterimageOn && c.me.PosY < c.me.GroundY && c.op.DownFrameCounter > 3;
     },
     [](ComCtx& c) { c.req(40); }},                                                                       // T10
    {[](const ComCtx& c) {
         return LHA(c) == 73 && c.oppAirborne() && c.ownOnGroundLine() && c.op.DownFrameCounter > 1 && c.withUnits(2);
     },
     PaidHighJump},                                                                                       // T11
    {[](const ComCtx& c) {
         return LHA(c) == 73 && !c.AfterimageOn && c.me.PosY < c.me.GroundY && c.me.JumpFrameCounter > 2;
     },
     [](ComCtx& c) { c.req(40); }},                                                                       // T12
    {[](const ComCtx& c) { return LHA(c) == 40 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) { c.req(38); }},                                                                       // T13
    {[](const ComCtx& c) { return LHA(c) == 38 && !c.AfterimageOn && c.oppAirborne(); }, CompanionF},   // T14
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         return l == 38 || l == 41 || l == 37 || l == 40;
     },
     [](ComCtx& c) {
         if (c.ownOnGroundLine()) PressureLadder(c);
         else c.req(40);
     }},                                                                                                  // T15
    {[](const ComCtx& c) {
         // Only for variant 13 with two units and no super running, once the opponent's down
         // counter is within 6 of its FrameCount. The super starts on an even mod(2) value only.
         return (LHA(c) == 18 || LHA(c) == 17) && c.me.Variant == 13 &&
                c.op.DownFrameCounter >= c.op.FrameCount - 6 && c.SuperTimer == 0 && c.withUnits(2);
     },
     [](ComCtx& c) {
         if (c.mod(2) == 0) c.superStart();
     }},                                                                                                  // T16
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         return c.wakeUpBase() && (l == 17 || l == 30 || l == 77);
     },
     WakeUp},                                                                                             // T17
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; },
     [](ComCtx& c) {
         if (!c.withUnit()) {
             PressureLadder(c);
             return;
         }
         c.ia(0);
         if (c.me.Variant == 11) c.req(16);
         else CompanionF(c);
     }},                                                                                                  // T18
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                               // T19
};

void Stun(ComCtx& c) {
    // When the gate fails, the stun rows are skipped entirely and the request is 0.
    if (!c.gate()) {
        c.req(0);
        return;
    }
    RunRows(c, kStunRows);
    // Runs after the rows whatever they asked for, whenever a super is running. Within 22500 it
    // asks for 41 when PosY is below GroundY and 8 otherwise. Farther away it asks for 14 at sp 2.
    if (c.SuperTimer != 0) {
        if (c.dist < 22500) {
            c.iaZeroIf(14);
            c.req(c.me.PosY < c.me.GroundY ? 41 : 8);
        } else {
            c.sp(2);
            c.req(14);
        }
    }
}

// ---- neutral block

bool Facing(const ComCtx&) { return FacingEachOther(); }
void StepCancel(ComCtx& c) { c.stepCancel(); }
void Sp3(ComCtx& c) { c.sp(3); }
void Sp3StepCancel(ComCtx& c) {
    c.sp(3);
    c.stepCancel();
}
// "without a unit req n, with a unit SP 3, req 73".
template <int N>
void OrJ(ComCtx& c) {
    if (!c.withUnit()) c.req(N);
    else { c.sp(3); c.req(73); }
}
// The conditional jab / kick of G7.
bool OppNotLying(const ComCtx& c) {
    // True when the opponent is not down, or is down for less than 4 frames while its slow timer
    // runs. A counter of 2 with the slow timer set gives true; a counter of 5 gives false.
    return c.op.DownFrameCounter == 0 || (c.op.SlowTimer != 0 && c.op.DownFrameCounter < 4);
}

// The bounds run from 490000 (the square of 700) down to 4096 (the square of 64). In every pick,
// the leading count equals the number of entries listed, so keep the two matched when adding or
// removing an entry.
const ComBand kGrounded[] = {
    GT(490000, {3, {IF(Facing, R(62)), SC(SIDE(1, 2)), SC(SIDE(60, 61))}}, true),                        // G1
    LE(490000, {4, {IF(Facing, R(62)), SC(SIDE(1, 2)), SC(SR(3, 14)), SC(REQIF(SlotFree, SR(3, 13)))}},
       true),                                                                                             // G2
    LE(102400, {5, {SC(SR(3, 14)), IF(Facing, R(62)), SC(SIDE(1, 2)), SC(SIDE(35, 36)),
                    SC(REQIF(SlotFree, SR(3, 13)))}},
       true),                                                                                             // G3
    Before(LE(81796, {3, {SC(REQIF(SlotFree, R(13))), IF(Facing, R(62)), SC(SR(2, 56))}}), Sp3),        // G4
    Before(LE(58081, {2, {SIDE(79, 80), REQIF(SlotFree, R(13))}}), Sp3StepCancel),                      // G5
    LE(44100, {4, {SC(REQIF(SlotFree, R(13))), SC(SIDE(35, 36)), SC(SR(2, 14)), IF(Facing, R(62))}}),   // G6
    Before(LE(33124, {5, {REQIF(OppNotLying, R(8)), REQIF(SlotFree, SR(2, 13)), SIDE(79, 80),
                          REQIF(OppNotLying, R(30)), SR(3, 56)}}),
           StepCancel),                                                                                   // G7
    Before(When(LE(23716, {5, {R(26), R(30), R(29), R(8), R(27)}}), OppRising), StepCancel),             // G8
    Before(When(LE(17956, {6, {R(55), R(29), R(26), IF(OppDown0, R(17)), R(10), IF(OppDown0, R(18))}}), OppRising),
           StepCancel),                                                                                   // G9
    Before(When(LE(16641, {6, {IF(OppDown0, R(17)), FN(OrJ<18>), R(26), R(29), R(10), IF(OppDown0, R(18))}}),
                OppRising),
           StepCancel),                                                                                   // G10
    Before(When(LE(11025, {6, {R(11), IF(OppDown0, R(17)), FN(OrJ<27>), R(26), R(10), IF(OppDown0, R(18))}}),
                OppRising),
           StepCancel),                                                                                   // G11
    Before(When(LE(4096, {6, {R(7), R(27), IF(OppDown0, R(17)), FN(OrJ<18>), R(10), IF(OppDown0, R(18))}}),
                OppRising),
           StepCancel),                                                                                   // G12
};

void CompanionHandling(ComCtx& c) {
    // Acts only while the own action is 56, 70, 71 or 72. Every other action leaves the stick and
    // buttons alone.
    if (!(c.Action == 56 || c.Action == 70 || c.Action == 71 || c.Action == 72)) return;
    // 122500 is the square of 350. Against an airborne opponent in range, it holds stick 34. With
    // both slots empty it sets sp 2, and it presses small punch only when a unit is also held.
    if (c.oppAirborne() && c.dist <= 122500) {
        c.stick(34);
        if (c.bothSlotsEmpty()) {
            c.sp(2);
            if (c.withUnit()) Press(c, 0);
        }
        return;
    }
    c.stick(c.sidePick(1, 2));
    // Presses big kick to answer an opponent's companion when a slot is free. Otherwise mod(2)
    // chooses a punch when both slots are empty and a unit is held, or a kick if not: small punch
    // or small kick on 0, big punch or big kick on 1.
    if (OppCompanionOut(c) && SlotFree(c)) {
        Press(c, 4);
    } else if (c.mod(2) == 0) {
        Press(c, c.bothSlotsEmpty() && c.withUnit() ? 0 : 3);
    } else if (c.mod(2) == 1) {
        Press(c, c.bothSlotsEmpty() && c.withUnit() ? 1 : 4);
    }
}

void Neutral(ComCtx& c) {
    // An opponent within twice EdgeMargin of the left edge draws 35, and one near the right edge
    // draws 36. Both tests apply only within 102400, the square of 320.
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kGrounded);
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        // Beyond 160000 (the square of 400), any jump counter of 3 or less selects the side pick
        // of 60 and 61. Otherwise the request is 34.
        if (c.dist > 160000) {
            bool low = false;
            for (int32_t j : c.op.JumpCounters)
                if (j <= 3) low = true;
            if (low) c.reqSide(60, 61);
            else c.req(34);
        } else {
            ApplyPick(c, {2, {R(8), R(70)}});
        }
    }
    CompanionHandling(c);
    if (c.ownInAir() && !c.AfterimageOn) {
        if (c.oppInAir()) {
            if (c.mod(2) == 0) {
                if (c.jumpAbove(1)) c.req(38);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove(3)) c.req(37);
            }
        } else if (c.longJump()) {
            ApplyPick(c, {2, {R(38), R(41)}});
        }
    }
}

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // The action 14 close-range switch to 41 happens even without an afterimage. Every later
    // branch needs one.
    if (!c.ownInAir()) return;
    if (c.Action == 14 && c.dx2() < 40000) {
        c.ia(0);
        c.req(41);
    }
    if (!c.AfterimageOn) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    if ((l == 11 || l == 73) && c.me.JumpFrameCounter > 3) {
        c.req(38);
    } else if (l == 38) {
        // Action 38 repeats until the combo count reaches 3. After that it goes to 37 if the own
        // record finished action 73. Otherwise it goes to 71 when both slots are empty, or presses
        // small punch while 71 already runs.
        if (c.me.ComboCount < 3) {
            c.req(38);
        } else if (c.Own().FinishedAction == 73) {
            c.req(37);
        } else if (c.Action != 71 && c.bothSlotsEmpty()) {
            c.iaZeroIf(38);
            c.req(71);
        } else if (c.bothSlotsEmpty()) {
            Press(c, 0);
        }
    } else if (l == 41) {
        // The opponent's HitFrameCounter decides between the side dash and the next air attack.
        // Below 5 after 41, or below 2 after 37 and 40, the request is the side pick of 35 and 36.
        if (opp.HitFrameCounter < 5) c.reqSide(35, 36);
        else c.req(38);
    } else if (l == 37) {
        if (opp.HitFrameCounter < 2) c.reqSide(35, 36);
        else c.req(40);
    } else if (l == 40) {
        if (opp.HitFrameCounter < 2) c.reqSide(35, 36);
        else c.req(38);
    } else if (l == 18) {
        if (c.Action != 71 && c.bothSlotsEmpty()) c.req(71);
        else if (c.bothSlotsEmpty()) Press(c, 0);
    } else if (l == 77) {
        c.req(41);
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        c.req(34);
    }
}

void GuardPunish(ComCtx& c) {
    // Punishes only right after the opponent finishes action 3 or 22. It also needs no afterimage,
    // an opponent neither down nor in hit stun, a passing gate, and an odd CancelPhase.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        if (c.longJump()) ApplyPick(c, {2, {R(38), R(41)}});
    } else if (c.dist <= 40000) {
        // Case 0 spends a unit on 73 when one is held. Without one, it falls back to 14 at sp 2.
        switch (c.mod(3)) {
        case 0:
            if (c.withUnit()) c.req(73);
            else { c.sp(2); c.req(14); }
            break;
        case 1: c.req(17); break;
        case 2: c.req(18); break;
        }
    } else {
        c.reqSide(79, 80);
    }
}

void ExAt(ComCtx& c, int32_t action) {
    // Sets sp 4 and records the action at frame 2 before calling exPayment, so the payment sees
    // the EX start already written.
    c.sp(4);
    c.PrevAction = action;
    c.FrameCounter = 2;
    c.exPayment();
}

void Reversal(ComCtx& c) {
    // Only in action 6 or 24 with an odd CancelPhase. The own down counter must already exceed
    // StunLength, and the gate must pass.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    const bool v11 = c.me.Variant == 11;
    // The two tests below are independent. A single tick can act in both, and the second act call
    // comes later.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 16 && c.PrevAction != 14 && c.oppScore(3) < 8) {
        if (v11) {
            c.sp(3);
            // Variant 11 with exactly one unit acts 16 without an EX start. The EX start is paid
            // only with two units.
            c.act(c.withUnit() ? 16 : 14);
            if (c.withUnits(2)) ExAt(c, 16);
        } else {
            c.act(14);
            if (c.withUnit()) ExAt(c, 14);
        }
    }
    // 78400 is the square of 280. Without variant 11 and a unit, this acts 70 with stick 34 and
    // small punch, but only when both slots are empty.
    if (c.oppAirborne() && c.PrevAction != 56 && c.PrevAction != 16 && c.dist <= 78400) {
        if (c.withUnit() && v11) {
            c.act(16);
        } else if (c.bothSlotsEmpty()) {
            c.stick(34);
            c.act(70);
            Press(c, 0);
        }
    } else if (c.op.FrameCounter > 0 && c.PrevAction != 16 && c.PrevAction != 56 && c.dist <= 32400 &&
               c.oppScore(4) < 8) {
        c.sp(3);
        if (c.withUnit() && v11) {
            c.act(16);
        } else if (c.bothSlotsEmpty()) {
            c.stick(c.sidePick(1, 2));
            c.act(71);
            Press(c, 0);
        }
        if (c.withUnits(2) && v11) ExAt(c, 16);
    }
}

void Ends(ComCtx& c) {
    // 90000 is the square of 300. A far opponent with a companion out draws 15 before the other
    // end rules run in their fixed order.
    if (OppCompanionOut(c) && c.dist >= 90000 && c.gate()) c.req(15);
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 17);
    Reversal(c);
    // Half-way mark of a specialB held past frame 6 (from the record, not the copies).
    const FighterState& f = c.Own();
    if (f.PrevAction == 14 && f.FrameCounter > 6 && !f.SameButtonHeld) c.Own().SuperHalf = 1;
    // Pays a unit only on frame 1 of action 17 when GuardCancel is set. This is the guard-cancel
    // cost that GuardCancelRule, called above, does not charge.
    if (c.FrameCounter == 1 && c.Action == 17 && c.GuardCancel) c.payUnit();
}

// Binds the id "10A" to Stun, Neutral and Ends. The remaining numbers, flags and null hooks pass
// to RunMember as they stand.
const ComMember k10A = {"10A", 110, {122500, true, false, false}, true, Stun, nullptr, Neutral, Ends, nullptr};

}  // namespace

// Entry point for either side. It hands the side and the random value to RunMember with this
// member's record.
void ComAI10A(int side, int32_t comRandom) { RunMember(k10A, side, comRandom); }
