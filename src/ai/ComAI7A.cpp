// Computer opponent of fighter 7A: long special chains (specialD -> specialH -> specialC, the
// numbered special 12 -> 13 -> specialE) on the common frame.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "shell/Screen.h"
#include "fighter/Zoom.h"

namespace {

// LHA reads the last attack that hit (me.LastHitAttack); every stun row and end rule in this file
// keys on it.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// Actions 59, 60 and 61 count as high jumps; F13 and F14 call payHalf only when the current Action
// is not already one of them.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
bool LateJump(const ComCtx& c) { return c.longJump(4); }
int32_t Spnum(const ComCtx& c) { return c.Own().Spnum; }

// S81: the numbered special 12.
void S81(ComCtx& c) {
    // S81 must set Spnum to 12 after the request, because row F10 only continues the chain when
    // LHA is 81 and Spnum is 12.
    c.req(81);
    c.Own().Spnum = 12;
}
void StepCancel(ComCtx& c) { c.stepCancel(); }
void Sp3(ComCtx& c) { c.sp(3); }
// Runs sp(3) and then stepCancel, in that order, before band B5.
void Sp3StepCancel(ComCtx& c) {
    c.sp(3);
    c.stepCancel();
}

// ---- neutral block

const ComBand kCascade[] = {
    GT(490000, {3, {R(62), SIDE(1, 2), SC(SIDE(60, 61))}}, true),                                    // B1
    LE(490000, {3, {SC(SR(3, 14)), R(62), SC(SIDE(1, 2))}}, true),                                   // B2
    LE(125316, {4, {SC(FN([](ComCtx& c) {
                        c.sp(3);
                        // With Variant 11 and a unit available this requests 55, otherwise 15. F8
                        // case 3, F21 case 2 and F22 repeat the same Variant 11 test.
                        c.req(c.me.Variant == 11 && c.withUnit() ? 55 : 15);
                    })),
                    R(62), SC(SIDE(1, 2)), SC(SIDE(35, 36))}}),                                       // B3
    Before(LE(81796, {3, {SC(R(13)), R(62), FN(S81)}}, true), Sp3),                                   // B4
    Before(LE(58081, {4, {R(15), R(13), FN(S81), SIDE(79, 80)}}, true), Sp3StepCancel),               // B5
    LE(44100, {5, {SC(R(11)), SC(SR(2, 13)), R(62), FN(S81), NONE}}, true),                           // B6
    Before(LE(33124, {6, {R(26), SR(3, 56), R(78), R(30), SR(2, 13), FN(S81)}}), StepCancel),         // B7
    Before(LE(23716, {5, {R(26), R(30), R(29), R(10), SR(2, 56)}}), StepCancel),                      // B8
    Before(LE(17956, {4, {SR(3, 71), R(29), R(26), R(17)}}), StepCancel),                             // B9
    Before(LE(16641, {4, {R(17), SR(3, 71), R(26), R(29)}}), StepCancel),                             // B10
    Before(LE(11025, {4, {R(8), R(17), SR(3, 71), R(26)}}), StepCancel),                              // B11
    Before(LE(4096, {4, {R(7), R(27), R(17), SR(3, 71)}}), StepCancel),                               // B12
};

void Neutral(ComCtx& c) {
    // Near the left edge (PosX at most 2 * EdgeMargin) with the opponent within 102400 this
    // requests 35. The mirror test on the next line requests 36 near the right edge. Both tests
    // can pass in one call only if the two edge zones overlap.
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);
    // The cascade is consulted only while no afterimage is active and this fighter is grounded.
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    const bool oppFree = c.op.HitFrameCounter == 0 && c.op.DownFrameCounter == 0;
    // Anti-air needs an airborne opponent that is neither in hitstun nor down (oppFree), with no
    // afterimage and gate() passing.
    if (c.oppAirborne() && !c.AfterimageOn && oppFree && c.gate()) {
        if (c.dist <= 210681) {
            c.sp(3);
            c.req(14);
        } else {
            bool low = false;
            // low becomes true if any entry of the opponent's JumpCounters is below 4. Then 61 is
            // requested when this fighter is left of or level with the opponent, else 60. With no
            // low counter it falls back to 34.
            for (int32_t j : c.op.JumpCounters)
                if (j < 4) low = true;
            if (low) c.req(c.me.PosX <= c.op.PosX ? 61 : 60);
            else c.req(34);
        }
    }
    // In the air, an airborne free opponent gets 40 or 37, chosen by mod(2) and gated by
    // jumpAbove6. Otherwise a late jump (longJump(4)) picks between 38 and 41.
    if (c.ownInAir()) {
        if (c.oppInAir() && oppFree) {
            if (c.mod(2) == 0) {
                if (c.jumpAbove6(1)) c.req(40);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove6(3)) c.req(37);
            }
        } else if (oppFree && LateJump(c)) {
            ApplyPick(c, {2, {R(38), R(41)}});
        }
    }
}

// ---- stun follow-ups

bool WakeUpCase(const ComCtx& c) {
    const int32_t l = LHA(c);
    // A wake-up follow-up applies only when wakeUpBase holds and the last hit was 14, 17, 30, 55
    // or 70.
    return c.wakeUpBase() && (l == 14 || l == 17 || l == 30 || l == 55 || l == 70);
}

void WakeUp(ComCtx& c) {
    // Far means dist above 30276, or above 19600 when mod(2) is odd. Example: dist 25000 with
    // mod(2) = 0 skips this branch. If the down-frame test also fails, it reaches the final pick,
    // because 25000 > 19600.
    if (c.dist > 30276 || (c.dist > 19600 && c.mod(2) != 0)) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
    } else if (c.dist <= 19600) {
        // Either pick of the untried kinds records kind 4.
        static const ComKindSplit kNear = {3, 4, {2, {RK(8, 4), RK(17, 4)}}, {1, {RK(8, 4)}}, {1, {RK(17, 3)}}};
        ApplyKindSplit(c, kNear);
    } else {
        ApplyPick(c, {3, {RK(29, 2), RK(30, 2), RK(56, 1)}});
    }
}

const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7; }, [](ComCtx& c) { ApplyPick(c, {4, {R(7), R(29), R(17), R(71)}}); }},  // F1
    {[](const ComCtx& c) { return LHA(c) == 10; },
     [](ComCtx& c) {
         // F2 splits on mod(2). The odd branch calls ia(0) before requesting 13.
         if (c.mod(2) == 0) c.req(26);
         else if (c.mod(2) == 1) { c.ia(0); c.req(13); }
     }},                                                                                                            // F2
    {[](const ComCtx& c) { return LHA(c) == 29; }, [](ComCtx& c) { c.req(71); }},                                   // F3
    {[](const ComCtx& c) { return LHA(c) == 26; },
     [](ComCtx& c) { c.ia(0); ApplyPick(c, {4, {R(13), R(14), R(15), R(56)}}); }},                                  // F4
    {[](const ComCtx& c) { return LHA(c) == 8; },
     [](ComCtx& c) {
         // F5 has four outcomes. Case 2 depends on units: without one it takes 71 after sp(2),
         // with one it takes 16 after sp(4), which F9 can later cut into 71.
         switch (c.mod(4)) {
         case 0: c.ia(0); c.req(13); break;
         case 1: c.ia(0); c.req(15); break;
         case 2:
             c.ia(0);
             if (!c.withUnit()) { c.sp(2); c.req(71); }
             else { c.sp(4); c.req(16); }
             break;
         case 3: S81(c); break;
         }
     }},                                                                                                            // F5
    {[](const ComCtx& c) { return LHA(c) == 11; },
     [](ComCtx& c) {
         switch (c.mod(4)) {
         // F6 always calls sp before its request. Only case 0 looks at units, taking 16 with one
         // and 14 without.
         case 0: c.sp(4); c.req(c.withUnit() ? 16 : 14); break;
         case 1: c.sp(3); c.req(15); break;
         case 2: c.sp(4); c.req(15); break;
         case 3: c.sp(4); c.req(13); break;
         }
     }},                                                                                                            // F6
    {[](const ComCtx& c) { return LHA(c) == 13; },
     [](ComCtx& c) {
         // F7 spreads over five outcomes of mod(5). Case 3 starts the numbered-special chain
         // through S81.
         switch (c.mod(5)) {
         case 0: c.req(8); break;
         case 1: c.req(11); break;
         case 2: c.req(c.withUnit() ? 16 : 26); break;
         case 3: S81(c); break;
         case 4: c.req(56); break;
         }
     }},                                                                                                            // F7
    {[](const ComCtx& c) { return LHA(c) == 71; },
     [](ComCtx& c) {
         // FinishedAction 16 is set only by F9, so this branch runs only for a 71 that was entered
         // from the action 16 cut. Outside frames 10 and 11 it returns without any random pick.
         if (c.Own().FinishedAction == 16 && c.Action == 71) {
             // The specialH cut turns the fighter round into specialC from its frame 3.
             if (c.Action != 15 && (c.FrameCounter == 10 || c.FrameCounter == 11)) {
                 // Facing is negated before act(15). FrameCounter is then forced to 3, so the new
                 // action starts partway in rather than from frame 0.
                 c.Own().Facing = -c.Own().Facing;
                 c.PrevAction = 15;
                 c.act(15);
                 c.FrameCounter = 3;
                 c.sp(5);
                 c.ia(1);
             }
             return;
         }
         // When 71 came from any other path, mod(6) picks among six follow-ups.
         switch (c.mod(6)) {
         case 0: c.req(13); break;
         case 1: c.req(14); break;
         case 2: c.req(15); break;
         case 3: c.req(c.me.Variant == 11 && c.withUnit() ? 55 : 15); break;
         case 4: c.req(56); break;
         case 5: c.req(70); break;
         }
     }},                                                                                                            // F8
    {[](const ComCtx& c) {
         // The action 16 cut window is frames 4 and 5 of action 16, and only with dist under
         // 40000.
         return LHA(c) == 16 && c.Action == 16 && (c.FrameCounter == 4 || c.FrameCounter == 5) && c.dist < 40000;
     },
     [](ComCtx& c) {
         // Recording 16 here is what steers F8 into its turn-round branch once action 71 is
         // running.
         c.Own().FinishedAction = 16;
         c.PrevAction = 71;
         c.FrameCounter = 0;
         c.act(71);
         c.ia(1);
         c.sp(2);
     }},                                                                                                            // F9
    {[](const ComCtx& c) { return LHA(c) == 81 && Spnum(c) == 12 && (c.FrameCounter == 3 || c.FrameCounter == 4); },
     [](ComCtx& c) {
         // Re-entering 81 with Spnum 13 and FrameCounter 0 is what lets F11 recognise the second
         // stage at its frames 5 and 6.
         c.act(81);
         c.Own().Spnum = 13;
         c.FrameCounter = 0;
         c.ia(1);
         c.sp(2);
     }},                                                                                                            // F10
    {[](const ComCtx& c) { return LHA(c) == 81 && Spnum(c) == 13 && (c.FrameCounter == 5 || c.FrameCounter == 6); },
     [](ComCtx& c) {
         // The third stage (55) runs only with a unit. payUnit comes before act(55); without a
         // unit the chain stops at 81.
         if (c.Action != 55 && c.withUnit()) {
             c.payUnit();
             c.PrevAction = 55;
             c.FrameCounter = 0;
             c.act(55);
             c.ia(1);
         }
     }},                                                                                                            // F11
    {[](const ComCtx& c) { return LHA(c) == 56; }, [](ComCtx& c) { c.req(27); }},                                   // F12
    {[](const ComCtx& c) {
         // F13 needs Variant 12, last hit 27, no afterimage, two units and mod(4) other than 1.
         return c.me.Variant == 12 && LHA(c) == 27 && !c.AfterimageOn && c.withUnits(2) && c.mod(4) != 1;
     },
     [](ComCtx& c) {
         c.ia(0);
         if (!IsHighJump(c.Action)) c.payHalf();
         // A dx2 under 10000 takes the straight jump 59; anything wider takes the side jump 60/61.
         if (c.dx2() < 10000) c.req(59);
         else c.reqSide(60, 61);
         // Setting AfterimageOn turns on AfterimageAir and shuts out every later row that requires
         // !AfterimageOn.
         c.AfterimageOn = 1;
     }},                                                                                                            // F13
    {[](const ComCtx& c) { return LHA(c) == 27 && !c.AfterimageOn; },
     [](ComCtx& c) {
         // Only in the first two jump frames (JumpFrameCounter 0 or 1) does it restart a high
         // jump; later it requests 41.
         if (c.me.JumpFrameCounter < 2) {
             c.ia(0);
             if (!IsHighJump(c.Action)) c.payHalf();
             c.req(59);
         } else {
             c.req(41);
         }
     }},                                                                                                            // F14
    {[](const ComCtx& c) { return LHA(c) == 41 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) { c.iaZeroIf(41); c.sp(3); ApplyPick(c, {3, {R(70), R(14), R(13)}}); }},                         // F15
    {[](const ComCtx& c) { return (LHA(c) == 38 || LHA(c) == 58) && !c.AfterimageOn; },
     [](ComCtx& c) {
         // F16 splits on mod(2). The even branch chains into 70 after ia(0) and sp(2).
         if (c.mod(2) == 0) { c.ia(0); c.sp(2); c.req(70); }
         else if (c.mod(2) == 1) c.req(11);
     }},                                                                                                            // F16
    {[](const ComCtx& c) { return LHA(c) == 37 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) { c.iaZeroIf(37); c.sp(2); c.req(70); }},                                                       // F17
    {[](const ComCtx& c) { return (LHA(c) == 37 || LHA(c) == 40 || LHA(c) == 41) && !c.AfterimageOn; },
     [](ComCtx& c) {
         switch (c.mod(4)) {
         case 0: c.req(26); break;
         case 1: c.req(11); break;
         case 2: c.req(8); break;
         case 3: c.sp(4); c.req(c.withUnit() ? 16 : 15); break;
         }
     }},                                                                                                            // F18
    {[](const ComCtx& c) { return !WakeUpCase(c) && (LHA(c) == 51 || LHA(c) == 52); },
     [](ComCtx& c) {
         // F19 through F23 all require !WakeUpCase(c), so a wake-up hit matches none of them and
         // is left to the final row.
         switch (c.mod(3)) {
         case 0: c.req(8); break;
         case 1: c.ia(0); c.sp(2); c.req(14); break;
         case 2: S81(c); break;
         }
     }},                                                                                                            // F19
    {[](const ComCtx& c) {
         // F20 needs Variant 13, no super running, SideBlowCounter above 4 and two units.
         return !WakeUpCase(c) && c.me.Variant == 13 && LHA(c) == 15 && c.SuperTimer == 0 &&
                c.op.SideBlowCounter > 4 && c.withUnits(2);
     },
     [](ComCtx& c) {
         // The super starts only when mod(2) is 0; otherwise the row matches but requests nothing.
         if (c.mod(2) == 0) c.superStart();
     }},                                                                                                            // F20
    {[](const ComCtx& c) { return !WakeUpCase(c) && LHA(c) == 15 && c.dist <= 44100; },
     [](ComCtx& c) {
         // F21 covers a last hit of 15 within dist 44100. Case 2 prefers 55 for Variant 11 with a
         // unit, then 16 with a unit, else 70.
         c.ia(0);
         switch (c.mod(3)) {
         case 0: c.req(11); break;
         case 1: c.req(14); break;
         case 2:
             if (c.me.Variant == 11 && c.withUnit()) c.req(55);
             else c.req(c.withUnit() ? 16 : 70);
             break;
         }
     }},                                                                                                            // F21
    {[](const ComCtx& c) { return !WakeUpCase(c) && LHA(c) == 15; },
     [](ComCtx& c) { c.req(c.me.Variant == 11 && c.withUnit() ? 55 : 62); }},                                      // F22
    {[](const ComCtx& c) { return !WakeUpCase(c); }, [](ComCtx& c) { c.req(0); }},                                  // F23
    {nullptr, WakeUp},                                                                                              // F24
};

void SuperOverrides(ComCtx& c) {
    // Overrides apply only while SuperTimer is nonzero.
    if (c.SuperTimer == 0) return;
    switch (LHA(c)) {
    // During a super the hits loop 15 → 14 → 10 → 13 → 8 → 15. The loop ends in 56 once ComboCount
    // reaches 31 at the 15 step, or 30 at the 8 step. Example: ComboCount 30 at last hit 8 gives
    // 56.
    case 15:
        if (c.me.ComboCount < 31) { c.sp(3); c.req(14); }
        else c.req(56);
        break;
    case 14: c.req(10); break;
    case 10: c.sp(3); c.req(13); break;
    case 13: c.req(8); break;
    case 8:
        // The 8 step acts only while Action is still 8.
        if (c.Action == 8) {
            c.ia(0);
            c.sp(2);
            c.req(c.me.ComboCount < 30 ? 15 : 56);
        }
        break;
    case 17: c.ia(0); c.sp(2); c.req(14); break;
    default: break;
    }
}

// GatedStun runs kStunRows and passes SuperOverrides along.
void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // Air rules run only while airborne with an afterimage active.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const int32_t l = LHA(c);
    // A last hit of 56 or 27 leads to 41 only once the opponent has been down for more than 4
    // frames.
    if ((l == 56 || l == 27) && c.op.DownFrameCounter > 4) {
        c.req(41);
    } else if (l == 38) {
        // Last hit 38 repeats 38 while ComboCount is below 7. From 7 to 9 it goes to 14 with
        // sp(3); from 10 on it goes to 70 with sp(2). Example: ComboCount 8 gives 14.
        if (c.me.ComboCount < 7) {
            c.req(38);
        } else {
            c.iaZeroIf(38);
            if (c.me.ComboCount < 10) { c.sp(3); c.req(14); }
            else { c.sp(2); c.req(70); }
        }
    } else if (l == 41) {
        c.req(38);
    } else if (l == 14 || l == 70) {
        // Requests 41 when PosY is smaller than the opponent's, else 38.
        c.req(c.me.PosY < c.op.PosY ? 41 : 38);
    } else if (c.op.HitFrameCounter != 0 || c.op.DownFrameCounter != 0) {
        // Otherwise 59 follows only if the opponent is in hitstun or down.
        c.req(59);
    }
}

void GuardPunish(ComCtx& c) {
    // GuardPunish acts only after the opponent finished action 3 or 22, and only when no
    // afterimage is active.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    // It also needs a free opponent, gate() and an odd CancelPhase.
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        if (LateJump(c)) ApplyPick(c, {2, {R(38), R(41)}});
    } else if (c.dist <= 40000) {
        ApplyPick(c, {3, {SR(3, 71), R(17), SR(2, 56)}});
    } else {
        c.reqSide(79, 80);
    }
}

void Reversal(ComCtx& c) {
    // A reversal is tried only from Action 6 or 24 with an odd CancelPhase. StunLength must also
    // be below DownFrameCounter.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // The 56 block and the following 14/70/16 block are not exclusive, so both may run in one
    // call. With a unit, PrevAction and FrameCounter = 2 are set before exPayment.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 56 && c.oppScore(3) < 8) {
        c.sp(4);
        c.act(56);
        if (c.withUnit()) {
            c.PrevAction = 56;
            c.FrameCounter = 2;
            c.exPayment();
        }
    }
    // An airborne opponent within 78400 gets 70 without a unit, 55 for Variant 11 with a unit,
    // else 16. The PrevAction checks stop it from repeating 16 or 70.
    if (c.oppAirborne() && c.PrevAction != 16 && c.PrevAction != 70 && c.dist <= 78400) {
        if (!c.withUnit()) {
            c.act(70);
        } else if (c.me.Variant == 11) {
            c.sp(2);
            c.act(55);
        } else {
            c.act(16);
        }
    } else if (c.op.FrameCounter > 0 && c.PrevAction != 14 && c.dist <= 32400 && c.oppScore(4) < 8) {
        c.sp(4);
        c.act(14);
        if (c.withUnit()) {
            c.PrevAction = 14;
            c.FrameCounter = 2;
            c.exPayment();
        }
    }
}

void Ends(ComCtx& c) {
    // End rules run in a fixed order: air follow-ups, guard punish, guard-cancel rule for 56,
    // reversal, then the guard-cancel payment below.
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 56);
    Reversal(c);
    // A guard-cancel into 56 pays its unit on frame 1 of that action.
    if (c.FrameCounter == 1 && c.Action == 56 && c.GuardCancel) c.payUnit();
}

const ComMember k7A = {"7A", 115, {122500, true, false}, true, Stun, nullptr, Neutral, Ends, nullptr};

}  // namespace

// Entry point: passes k7A with side and comRandom to RunMember.
void ComAI7A(int side, int32_t comRandom) { RunMember(k7A, side, comRandom); }
