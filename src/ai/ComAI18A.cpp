// Computer opponent of fighter 18A: built around specialB, specialH, specialE and specialF; it has
// its own answers while the opponent attacks close by instead of the frame's stick answers, throws
// in its wake-up pressure, and reverses a knock-down into specialF or specialG at no cost. Own
// Stick is a working copy here.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "shell/Screen.h"
#include "state/FighterState.h"

namespace {

// Drives the computer-controlled 18A through a ComMember record that ComAI18A hands to RunMember.
// Neutral either runs a distance cascade with anti-air and air-to-air follow-ups, or gives direct
// answers when a live, attacking opponent is close. Stun goes through a table of rows keyed mostly
// on the fighter's last attack that hit, then applies overrides while a super runs. Ends runs the
// afterimage air string, guard punishes, a guard-cancel rule into 71, reversals and a close-range
// request for 73. Row F4 sets AfterimageOn, which turns off the cascade and most stun rows and
// lets AfterimageAir take over while airborne.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// Actions 59, 60 and 61 are exactly the ones HighJumpBy can request, so the check tells whether
// such a jump is already under way.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
// Used only as the When() condition of cascade bands C2 to C5.
bool Gate30(const ComCtx& c) { return c.gateMod(30); }
bool Grounded(const ComCtx& c) { return c.ownGrounded(); }
bool Down0(const ComCtx& c) { return c.op.DownFrameCounter == 0; }
void StepCancel(ComCtx& c) { c.stepCancel(); }
// Sets the button directly from the fourth configured button instead of requesting an action;
// callers do this only during action 55 at fixed frames.
void SmallKick(ComCtx& c) { c.Button = c.Own().ButtonConfig[3]; }
// specialE on a rising opponent, else specialA.
int32_t EOrA(const ComCtx& c) { return c.op.Action == 23 && c.oppOnGroundLine() ? 55 : 13; }
// Payment is skipped while already in 59 to 61, so a row that fires again during the jump does not
// pay a second time.
void HalfUnlessJumping(ComCtx& c) {
    if (!IsHighJump(c.Action)) c.payHalf();
}

// ---- neutral block

const ComBand kCascade[] = {
    GT(1000000, {3, {R(62), SIDE(60, 61), SIDE(1, 2)}}),                                                    // C1
    When(LE(1000000, {2, {R(62), SIDE(60, 61)}}), Gate30),                                                 // C2
    When(LE(416025, {3, {R(62), SIDE(1, 2), SC(SR(3, 14))}}), Gate30),                                     // C3
    Before(When(LE(168921, {4, {FN([](ComCtx& c) {
                                    // This pick requests nothing unless a unit is available and
                                    // the fighter is grounded; then it spends power 3 on action
                                    // 16.
                                    if (c.withUnit() && Grounded(c)) { c.sp(3); c.req(16); }
                                }),
                                SR(3, 14), SR(3, 71), SR(3, 55)}}),
                Gate30),
           StepCancel),                                                                                      // C4
    When(LE(139876, {4, {REQIF(Grounded, SR(3, 13)), SR(3, 71), REQIF(Grounded, SR(2, 55)), SC(SIDE(35, 36))}}),
         Gate30),                                                                                            // C5
    Before(LE(80656, {3, {R(8), SR(2, 55), FN([](ComCtx& c) {
                              c.sp(2);
                              // Power 2 is set either way; 16 needs both a unit and ground, and
                              // any other case falls back to 71.
                              c.req(!c.withUnit() || !Grounded(c) ? 71 : 16);
                          })}}),
           StepCancel),                                                                                      // C6
    Before(LE(68121, {5, {R(30), R(27), R(8), FN([](ComCtx& c) { c.req(c.me.Variant == 11 ? 70 : 27); }), SR(2, 13)}}),
           StepCancel),                                                                                      // C7
    Before(LE(65025, {5, {R(27), R(11), FN([](ComCtx& c) {
                              if (c.me.Variant == 11) c.req(70);
                              else if (Grounded(c)) { c.sp(3); c.req(15); }
                          }),
                          R(15), R(29)}}),
           StepCancel),                                                                                      // C8
    Before(LE(53361, {7, {R(26), R(7), R(15), R(29), SR(2, 56), R(10), SIDE(79, 80)}}), StepCancel),        // C9
    Before(LE(31684, {5, {R(10), R(7), IF(Grounded, R(17)), R(26), SR(2, 56)}}), StepCancel),              // C10
    Before(LE(2916, {4, {R(10), IF(Grounded, R(17)), R(7), SR(2, 56)}}), StepCancel),                      // C11
};

void NeutralBlock(ComCtx& c) {
    // The flag passed on is whether the opponent's life quotient is below this fighter's.
    EdgeJumps(c, c.oppLifeQuot() < c.lifeQuot());
    // The cascade runs only on the ground and never while the afterimage state is on.
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    // Same button press as stun row F12, but only at frame 5 here.
    if (c.Action == 55 && c.FrameCounter == 5) {
        c.sp(2);
        SmallKick(c);
    }
    // Anti-air: within 122500 one of four answers is picked, and beyond that FarAntiAir handles
    // it.
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        if (c.dist <= 122500) {
            ApplyPick(c, {4, {FN([](ComCtx& x) {
                                  if (x.me.Variant == 11 && x.withUnit()) x.req(70);
                                  else { x.sp(4); x.req(71); }
                              }),
                              R(30), FN([](ComCtx& x) { x.req(x.withUnit() ? 16 : 15); }), R(8)}});
        } else {
            FarAntiAir(c);
        }
    }
    // Air-to-air: c.mod(2) picks which jump-height check to use, and the height asked for differs
    // when the opponent is on the ground (5) or in the air (1 or 0).
    if (c.ownInAir()) {
        if (c.oppInAir()) {
            if (c.mod(2) == 0) {
                if (c.jumpAbove(1)) c.req(40);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove(0)) c.req(38);
            }
        } else if (c.mod(2) == 0) {
            if (c.jumpAbove(5)) c.req(38);
        } else if (c.mod(2) == 1) {
            if (c.jumpAbove(5)) c.req(41);
        }
    }
}

// Answers to an attack close by.
void AttackAnswers(ComCtx& c) {
    const int32_t a = c.op.Action;
    // Against 26 or 29 a grounded answer is a side pair; in the air only a jump clearly above gets
    // 40.
    if (a == 26 || a == 29) {
        if (c.ownOnGroundLine()) c.reqSide(79, 80);
        else if (c.jumpAbove(5)) c.req(40);
    } else if (a == 8 || a == 11) {
        ApplyPick(c, {3, {R(26), SR(2, 55), R(27)}});
    } else if (a == 16) {
        // Against action 16 the answer depends on the opponent's AttackKind: kind 3 or 4 gives the
        // side pair 36/35, kind 1 gives stick 2/1, and any other kind gives stick 21/20.
        const int32_t kind = c.Opp().AttackKind;
        if (kind == 3 || kind == 4) c.reqSide(36, 35);
        else if (kind == 1) c.stick(c.sidePick(2, 1));
        else c.stick(c.sidePick(21, 20));
    } else {
        ApplyPick(c, {2, {SR(2, 73), SR(2, 30)}});
    }
}

void Neutral(ComCtx& c) {
    // AttackAnswers is reached only when the opponent's FrameCounter is nonzero, both lives are at
    // least 1, dist is at most 62500 and the gate passes; anything else goes to NeutralBlock.
    if (c.op.FrameCounter == 0 || c.me.Life < 1 || c.op.Life < 1 || c.dist > 62500 || !c.gate())
        NeutralBlock(c);
    else
        AttackAnswers(c);
}

// ---- stun follow-ups

void WakeUp(ComCtx& c) {
    // Checks run in this order: gate, then distance (beyond 90000 gives side 79/80, beyond 72900
    // gives side 1/2), then waiting, then pressure.
    if (!c.gate()) {
        c.req(0);
    } else if (c.dist > 90000) {
        c.reqSide(79, 80);
    } else if (c.dist > 72900) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(19);
    } else if (!(c.failing(2) && c.failing(3))) {
        switch (c.mod(5)) {
        case 0: c.req(30); c.kind(4); break;
        // Case 1 does not repeat 17 when 17 was the last hit, and needs ground; otherwise it sets
        // only the kind.
        case 1: c.kind(3); if (LHA(c) != 17 && Grounded(c)) c.req(17); break;
        case 2: c.req(29); c.kind(2); break;
        case 3: c.req(26); c.kind(4); break;
        case 4: c.kind(2); c.req(55); break;
        default: break;
        }
    } else {
        c.stick(c.sidePick(20, 21));
    }
}

void HighJumpBy(ComCtx& c, int64_t bound, bool inclusive) {
    // The inclusive flag chooses <= or <: F5 uses 90000 inclusive after 70 and 62500 exclusive
    // after 13, and F4 uses 2500 exclusive.
    if (inclusive ? c.dx2() <= bound : c.dx2() < bound) c.req(59);
    else c.reqSide(60, 61);
}

// Rows F1 to F15 are keyed on LastHitAttack; F16 has no predicate and requests action 0.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 && Down0(c); },
     [](ComCtx& c) {
         // Only after 7 with the opponent not downed; cases 2 and 3 also zero IA first when the
         // last hit matches 7.
         switch (c.mod(4)) {
         case 0: c.req(26); break;
         case 1: c.req(8); break;
         case 2: c.iaZeroIf(7); c.sp(2); c.req(15); break;
         case 3: c.iaZeroIf(7); c.sp(3); c.req(c.me.Variant == 11 ? 70 : 71); break;
         default: break;
         }
     }},                                                                                                    // F1
    {[](const ComCtx& c) { return LHA(c) == 26 && Down0(c); },
     [](ComCtx& c) {
         if (c.mod(2) == 0) { c.iaZeroIf(26); c.sp(2); c.req(15); }
         else if (c.mod(2) == 1) c.req(27);
     }},                                                                                                    // F2
    {[](const ComCtx& c) { return LHA(c) == 27; }, [](ComCtx& c) { c.iaZeroIf(27); c.sp(2); c.req(13); }},  // F3
    {[](const ComCtx& c) { return LHA(c) == 13 && !c.AfterimageOn && c.withUnits(2) && c.me.Variant == 12; },
     [](ComCtx& c) {
         // Nothing happens until own FrameCounter passes 8; then the paid high jump is requested
         // and AfterimageOn is set, so the next airborne frames go to AfterimageAir.
         if (c.FrameCounter <= 8) return;
         c.iaZeroIf(13);
         HalfUnlessJumping(c);
         HighJumpBy(c, 2500, false);
         c.AfterimageOn = 1;
     }},                                                                                                    // F4
    {[](const ComCtx& c) {
         return !c.AfterimageOn && (LHA(c) == 70 || LHA(c) == 13) && c.oppAirborne() && c.ownOnGroundLine();
     },
     [](ComCtx& c) {
         // After 70 the jump waits for the opponent to be downed; after 13 it waits for frame 9.
         if (LHA(c) == 70 && c.op.DownFrameCounter != 0) {
             c.iaZeroIf(70);
             HalfUnlessJumping(c);
             HighJumpBy(c, 90000, true);
         } else if (LHA(c) == 13 && c.FrameCounter > 8) {
             HalfUnlessJumping(c);
             c.iaZeroIf(13);
             HighJumpBy(c, 62500, false);
         }
         // Past a combo count of 9 a follow-up is also requested; ground plus a unit gives 70 for
         // Variant 11 and 27 for the other variants.
         if (c.me.ComboCount > 9) {
             if (!c.withUnit() || !Grounded(c))
                 ApplyPick(c, {4, {FN([](ComCtx& x) { x.sp(3); x.req(EOrA(x)); }), SR(3, 56), R(14), R(27)}});
             else
                 c.req(c.me.Variant == 11 ? 70 : 27);
         }
     }},                                                                                                    // F5
    {[](const ComCtx& c) { return LHA(c) == 15; },
     [](ComCtx& c) {
         ApplyPick(c, {4, {FN([](ComCtx& x) { x.sp(2); x.req(EOrA(x)); }),
                           FN([](ComCtx& x) { x.sp(2); x.req(x.me.Variant == 11 ? 70 : 71); }), R(8), R(27)}});
     }},                                                                                                    // F6
    {[](const ComCtx& c) { return !c.AfterimageOn && (LHA(c) == 70 || LHA(c) == 13) && c.me.JumpFrameCounter > 0; },
     [](ComCtx& c) { c.req(38); }},                                                                         // F7
    {[](const ComCtx& c) { return !c.AfterimageOn && LHA(c) == 38; },
     [](ComCtx& c) {
         // Only when both fighters are airborne does the row continue the air string; otherwise it
         // drops to 7.
         if (c.oppAirborne() && c.ownAirborne()) {
             if (c.mod(2) == 0) { c.iaZeroIf(38); c.sp(3); c.req(14); }
             else if (c.mod(2) == 1) { c.iaZeroIf(38); c.sp(3); c.req(71); }
         } else {
             c.req(7);
         }
     }},                                                                                                    // F8
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         return !c.AfterimageOn && (l == 37 || l == 40 || l == 41 || l == 58);
     },
     [](ComCtx& c) {
         if (c.oppAirborne() && c.ownAirborne()) c.req(38);
         else ApplyPick(c, {4, {R(7), R(8), R(26), R(27)}});
     }},                                                                                                    // F9
    {[](const ComCtx& c) { return c.me.Variant == 13 && LHA(c) == 14 && c.SuperTimer == 0 && c.withUnits(2); },
     [](ComCtx& c) { if (c.mod(2) == 0) c.superStart(); }},                                                // F10
    {[](const ComCtx& c) { return LHA(c) == 75 || LHA(c) == 16; },
     [](ComCtx& c) {
         // Action 75 or 16 leads to side 35/36 on the ground, and in the air to 41 when the jump
         // is clearly above.
         if (Grounded(c)) c.reqSide(35, 36);
         else if (c.jumpAbove(5)) c.req(41);
     }},                                                                                                    // F11
    {[](const ComCtx& c) { return LHA(c) == 55; },
     [](ComCtx& c) {
         // Presses the button on frames 4 and 5 of action 55, one frame more than NeutralBlock.
         if (c.Action == 55 && (c.FrameCounter == 4 || c.FrameCounter == 5)) {
             c.sp(2);
             SmallKick(c);
         }
     }},                                                                                                    // F12
    {[](const ComCtx& c) { return LHA(c) == 14; },
     [](ComCtx& c) {
         if (Grounded(c)) {
             // The power depends on distance: at dist 80000 this gives sp(2) then 13, and at
             // 100000 it gives sp(3) then 13; at 52900 or below it gives 7.
             if (c.dist <= 52900) {
                 c.req(7);
             } else {
                 c.sp(c.dist <= 90000 ? 2 : 3);
                 c.req(13);
             }
         } else if (c.jumpAbove(5)) {
             c.req(41);
         }
     }},                                                                                                    // F13
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         // Only these five last hits on a downed opponent, with no super or slow timer running,
         // reach WakeUp.
         return (l == 30 || l == 56 || l == 17 || l == 10 || l == 71) && c.op.DownFrameCounter != 0 &&
                c.SuperTimer == 0 && c.op.SlowTimer == 0;
     },
     WakeUp},                                                                                               // F14
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; }, [](ComCtx& c) { ApplyPick(c, {2, {R(26), R(8)}}); }},  // F15
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                                 // F16
};

void Stun(ComCtx& c) {
    // A failed gate skips every row and the super overrides.
    if (!c.gate()) {
        c.req(0);
        return;
    }
    RunRows(c, kStunRows);
    // The overrides below run only while a super is active; they come after RunRows, so they
    // follow whatever the rows requested.
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    if (l == 15) { c.sp(2); c.req(EOrA(c)); }
    if (l == 13) { c.sp(3); c.req(71); }
    if (l == 71) { c.sp(3); c.req(15); }
    // Both sides are widened to 64 bits so that doubling MaxLife cannot overflow int32.
    if (static_cast<int64_t>(c.me.Gauge) <= 2 * static_cast<int64_t>(c.me.MaxLife)) {
        c.sp(3);
        c.req(16);
    }
}

// ---- end rules

// specialH without a unit or early in the combo, else specialD with the super half cleared.
void HOrD(ComCtx& c, int32_t cheap) {
    // A combo below 8 counts as early; the super half is cleared only on the 16 path.
    if (!c.withUnit() || c.me.ComboCount < 8) {
        c.req(cheap);
    } else {
        c.req(16);
        c.superHalfOff();
    }
}

void AfterimageAir(ComCtx& c) {
    // Runs only while airborne with AfterimageOn, which row F4 sets.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    if ((l == 13 || l == 70) && c.me.JumpFrameCounter > 0) {
        c.req(40);
    } else if (l == 38) {
        c.iaZeroIf(38);
        // An opponent more than twice EdgeMargin from both screen edges gets 71; near an edge the
        // choice matches HOrD with 14, except that power 3 is set only before 14.
        if (2 * EdgeMargin < c.op.PosX && c.op.PosX < LogicalWidth - 2 * EdgeMargin) {
            c.sp(3);
            c.req(71);
        } else if (!c.withUnit() || c.me.ComboCount < 8) {
            c.sp(3);
            c.req(14);
        } else {
            c.req(16);
            c.superHalfOff();
        }
    } else if (l == 40) {
        // 40 is repeated while own PosY is below the opponent's; otherwise 37.
        c.req(c.me.PosY < c.op.PosY ? 40 : 37);
    } else if (l == 37) {
        c.req(38);
    } else if (l == 41) {
        if (c.me.PosY < c.op.PosY) HOrD(c, 71);
        else { c.sp(2); c.req(14); }
    } else if (l == 14 || l == 16 || l == 71) {
        // The comparison allows three EdgeMargins of slack above the opponent's PosY.
        c.req(c.me.PosY < c.op.PosY + 3 * EdgeMargin ? 40 : 38);
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        c.reqSide(60, 61);
    }
}

void GuardPunish(ComCtx& c) {
    // Triggers only on the opponent's finished action 3 or 22.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22)) return;
    if (c.op.HitFrameCounter != 0 || c.op.DownFrameCounter != 0 || c.op.SideBlowCounter != 0) return;
    // An even CancelPhase blocks the punish, as it does in Reversal.
    if (!c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        if (c.longJump()) c.req(40);
    } else if (c.dist <= 40000) {
        // After opponent action 19 or a finished 22 the choice is 17 (ground only) or 78;
        // otherwise it is 26, 17 or 29.
        if (c.op.Action == 19 || c.op.FinishedAction == 22) ApplyPick(c, {2, {IF(Grounded, R(17)), R(78)}});
        else ApplyPick(c, {3, {R(26), IF(Grounded, R(17)), R(29)}});
    } else if (Grounded(c)) {
        c.reqSide(79, 80);
    }
}

// Returns 70 only with a unit, on the ground and as Variant 11; every other case gives 56.
int32_t ForG(const ComCtx& c) { return !c.withUnit() || !Grounded(c) || c.me.Variant != 11 ? 56 : 70; }

void Reversal(ComCtx& c) {
    // Reversals need action 6 or 24, an odd CancelPhase, a DownFrameCounter past StunLength and
    // the gate.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // Comparing with PrevAction keeps the same reversal from being repeated back to back; both the
    // motion check and the airborne check can act in the same frame.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 70 && c.PrevAction != 56 && c.oppScore(3) < 8) {
        c.sp(3);
        c.act(ForG(c));
    }
    if (c.oppAirborne() && c.PrevAction != 70 && c.PrevAction != 56 && c.dist <= 78400) {
        c.sp(3);
        c.act(ForG(c));
    } else if (c.op.FrameCounter > 0 && c.PrevAction != 73 && c.PrevAction != 56 && c.dist <= 40000 &&
               c.oppScore(4) < 8) {
        // Against a close attacker, c.mod(2) picks between 73 at power 2 and 56 at power 3.
        if (c.mod(2) == 0) { c.sp(2); c.act(73); }
        else if (c.mod(2) == 1) { c.sp(3); c.act(56); }
    }
}

void Ends(ComCtx& c) {
    // The helpers run in a fixed order, so a later request in this list follows an earlier one in
    // the same frame.
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 71);
    Reversal(c);
    // Requests 73 on one mod(4) value when both fighters are alive and on the ground line, the
    // opponent is mid-action within 62500 and the gate passes.
    if (c.mod(4) == 0 && c.me.Life > 0 && c.op.Life > 0 && c.op.FrameCounter != 0 && c.dist <= 62500 &&
        c.ownOnGroundLine() && c.oppOnGroundLine() && c.gate()) {
        c.req(73);
        c.sp(2);
    }
    // Pays a unit on the first frame of a guard-cancelled 71.
    if (c.FrameCounter == 1 && c.Action == 71 && c.GuardCancel) c.payUnit();
}

bool Stunned(const ComCtx& c) { return c.oppStunnedAny(); }

// Supplies the Stun, Stunned, Neutral and Ends callbacks defined above to RunMember.
const ComMember k18A = {"18A", 115, {122500, true, false, false}, true, Stun, Stunned, Neutral, Ends,
                        nullptr, false, nullptr, true};

}  // namespace

void ComAI18A(int side, int32_t comRandom) { RunMember(k18A, side, comRandom); }
