// Computer opponent of fighter 9A: watches the opponent's knock-down throughout its neutral
// block, weighs both fighters' life before stepping in, reverses with specialJ (73).
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "shell/Screen.h"
#include "fighter/Zoom.h"

namespace {

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
bool LateJump(const ComCtx& c) { return c.longJump(4); }

// Own life ratio at most the opponent's (integer quotients).
bool LifeTest(const ComCtx& c) {
    // Integer quotients: Life 80 of MaxLife 100 gives 0, and 100 of 100 gives 1. A zero MaxLife
    // counts as 0, and equal ratios pass.
    const int32_t own = c.me.MaxLife != 0 ? c.me.Life / c.me.MaxLife : 0;
    const int32_t opp = c.op.MaxLife != 0 ? c.op.Life / c.op.MaxLife : 0;
    return own <= opp;
}
// Opponent-down conditions of single picks.
bool Nd(const ComCtx& c) { return c.op.DownFrameCounter == 0 || (c.op.SlowTimer != 0 && c.op.DownFrameCounter < 4); }
// The same test as Nd with the slowed window one frame shorter: down fewer than 3 frames instead
// of 4.
bool Nd3(const ComCtx& c) { return c.op.DownFrameCounter == 0 || (c.op.SlowTimer != 0 && c.op.DownFrameCounter < 3); }
// Also passes in the last frames of a down. With FrameCount 20, a DownFrameCounter of 18 or more
// passes.
bool Nf(const ComCtx& c) { return c.op.DownFrameCounter == 0 || c.op.DownFrameCounter > c.op.FrameCount - 3; }
bool D0(const ComCtx& c) { return c.op.DownFrameCounter == 0; }
// Bands B8..B12 act only while the opponent is up, getting up or slowed.
bool NotLying(const ComCtx& c) {
    return c.op.DownFrameCounter == 0 || c.op.DownFrameCounter > c.op.FrameCount - 3 || c.op.SlowTimer != 0;
}

void StepIfLifeTest(ComCtx& c) {
    // Step 62 only when own life ratio is not above the opponent's.
    if (LifeTest(c)) c.req(62);
}
void WalkByLife(ComCtx& c) {
    // The step is cancelled first. Walk 1 is used only when the opponent is left and LifeTest
    // holds; otherwise 2.
    c.stepCancel();
    c.req(c.oppLeft() && LifeTest(c) ? 1 : 2);
}
void StepCancel(ComCtx& c) { c.stepCancel(); }
void Sp3(ComCtx& c) { c.sp(3); }
void Sp3StepCancel(ComCtx& c) {
    c.sp(3);
    c.stepCancel();
}

// Bounds are squared distances from 359 units (128881) down to 64 units (4096). B1 and B2 split at
// the same bound, with B1 strictly farther.
const ComBand kCascade[] = {
    GT(128881, {3, {FN(StepIfLifeTest), FN(WalkByLife), SC(SIDE(35, 36))}}, true),                     // B1
    LE(128881, {4, {SC(REQIF(Nd, SR(3, 14))), FN(StepIfLifeTest), FN(WalkByLife), SC(SIDE(35, 36))}},
       true),                                                                                          // B2
    LE(125316, {4, {SC(FN([](ComCtx& c) {
                        // sp(3) is set even when Nd fails and nothing is requested. Variant 11
                        // with a unit asks for 55; otherwise specialJ 73.
                        c.sp(3);
                        if (!Nd(c)) return;
                        c.req(c.me.Variant == 11 && c.withUnit() ? 55 : 73);
                    })),
                    R(62), SC(SIDE(1, 2)), SC(SIDE(35, 36))}}),                                        // B3
    Before(LE(81796, {2, {SC(REQIF(Nd, R(13))), R(62)}}), Sp3),                                        // B4
    Before(LE(58081, {2, {REQIF(Nd, R(15)), REQIF(Nd, R(13))}}), Sp3StepCancel),                       // B5
    LE(44100, {4, {SC(REQIF(Nd, R(56))), SC(SIDE(79, 80)), SC(REQIF(Nd, SR(2, 13))), R(62)}}),         // B6
    Before(LE(33124, {4, {REQIF(Nd, R(26)), REQIF(Nd, SR(2, 73)), REQIF(Nd, R(30)), REQIF(Nd, SR(2, 13))}}),
           StepCancel),                                                                                // B7
    Before(When(LE(23716, {5, {R(26), R(30), R(29), R(10), SR(2, 56)}}), NotLying), StepCancel),      // B8
    Before(When(LE(17956, {4, {REQIF(Nf, SR(3, 71)), R(29), R(26), REQIF(D0, R(17))}}), NotLying),
           StepCancel),                                                                                // B9
    Before(When(LE(16641, {4, {REQIF(D0, R(17)), REQIF(Nd3, SR(3, 71)), R(26), R(29)}}), NotLying),
           StepCancel),                                                                                // B10
    Before(When(LE(11025, {4, {R(11), REQIF(D0, R(17)), SR(3, 71), R(26)}}), NotLying), StepCancel),  // B11
    Before(When(LE(4096, {4, {R(7), R(27), REQIF(D0, R(17)), SR(3, 71)}}), NotLying), StepCancel),    // B12
};

void Neutral(ComCtx& c) {
    // An opponent within 2*EdgeMargin of either edge and within 320 units (102400) gets a jump
    // out: 35 near PosX 0, 36 near LogicalWidth.
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);
    // The cascade runs only when grounded and without the afterimage.
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        // Within 350 units (122500), an airborne opponent is met with 15. Farther, it is 61 or 60
        // by relative PosX when any of the opponent's jump counters is below 4, else 34.
        if (c.dist <= 122500) {
            c.sp(3);
            c.req(15);
        } else {
            bool low = false;
            for (int32_t j : c.op.JumpCounters)
                if (j < 4) low = true;
            if (low) c.req(c.me.PosX <= c.op.PosX ? 61 : 60);
            else c.req(34);
        }
    }
    if (c.ownInAir() && !c.AfterimageOn) {
        if (c.oppInAir()) {
            // Both airborne: the even pick needs jumpAbove(1) for 40, the odd pick jumpAbove(3)
            // for 37.
            if (c.mod(2) == 0) {
                if (c.jumpAbove(1)) c.req(40);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove(3)) c.req(37);
            }
        } else if (LateJump(c)) {
            ApplyPick(c, {2, {R(38), R(41)}});
        }
    }
}

// ---- stun follow-ups

bool Down0(const ComCtx& c) { return c.op.DownFrameCounter == 0; }
bool KnockedDown(const ComCtx& c) { return c.op.DownFrameCounter > 0; }
bool WakeUpCase(const ComCtx& c) {
    const int32_t l = LHA(c);
    // These five last hits reach WakeUp through the final row, because F17 to F19 exclude them.
    return c.wakeUpBase() && (l == 14 || l == 16 || l == 17 || l == 30 || l == 55);
}
bool Is7570(const ComCtx& c) { return LHA(c) == 75 || LHA(c) == 70; }

// The paid high jump; req 59 when dx^2 meets the bound.
void HighJump(ComCtx& c, bool near) {
    // ia is cleared first, and payHalf is skipped when Action is already 59 to 61. Near gives 59;
    // otherwise 60 or 61 by side.
    c.ia(0);
    if (!IsHighJump(c.Action)) c.payHalf();
    if (near) c.req(59);
    else c.reqSide(60, 61);
}

void WakeUp(ComCtx& c) {
    // Beyond 140 units (19600) it walks in. Closer, it waits with 0 until the down counter reaches
    // FrameCount - 3 + StunLength, then splits. Example: FrameCount 20 and StunLength 10 give 27.
    if (c.dist > 19600) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
    } else {
        static const ComKindSplit kSplit = {3, 4, {2, {RK(11, 4), RK(29, 2)}}, {1, {RK(11, 4)}}, {1, {RK(17, 3)}}};
        ApplyKindSplit(c, kSplit);
    }
}

// Rows F1 to F8 each need the opponent not down. F20 has no condition and is reached only through
// the wake-up cases that F17 to F19 exclude.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 && Down0(c); },
     [](ComCtx& c) { ApplyPick(c, {4, {R(7), R(29), R(17), R(71)}}); }},                                // F1
    {[](const ComCtx& c) { return LHA(c) == 10 && Down0(c); },
     [](ComCtx& c) {
         if (c.mod(2) == 0) c.req(26);
         else if (c.mod(2) == 1) { c.ia(0); c.req(13); }
     }},                                                                                                // F2
    {[](const ComCtx& c) { return LHA(c) == 29 && Down0(c); }, [](ComCtx& c) { c.req(71); }},          // F3
    {[](const ComCtx& c) { return LHA(c) == 26 && Down0(c); },
     [](ComCtx& c) {
         c.iaZeroIf(11);  // the game tests mk here, not csp
         ApplyPick(c, {4, {R(13), R(14), R(15), R(56)}});
     }},                                                                                                // F4
    {[](const ComCtx& c) { return LHA(c) == 11 && Down0(c); },
     [](ComCtx& c) {
         c.iaZeroIf(11);
         // Six-way pick. Case 2 spends on 16 with sp(4) when a unit is there; otherwise it asks 71
         // with sp(2).
         switch (c.mod(6)) {
         case 0: c.req(13); break;
         case 1: c.req(15); break;
         case 2:
             if (!c.withUnit()) { c.sp(2); c.req(71); }
             else { c.sp(4); c.req(16); }
             break;
         case 3: c.req(56); break;
         case 4: c.req(73); break;
         case 5: c.sp(2); c.req(70); break;
         }
     }},                                                                                                // F5
    {[](const ComCtx& c) { return LHA(c) == 8 && Down0(c); },
     [](ComCtx& c) {
         // Picks only when FrameCount is 3 or less; otherwise this row requests nothing.
         if (c.op.FrameCount - 3 < 1) ApplyPick(c, {3, {R(34), R(29), R(17)}});
     }},                                                                                                // F6
    {[](const ComCtx& c) { return LHA(c) == 13 && Down0(c); },
     [](ComCtx& c) {
         switch (c.mod(3)) {
         case 0: c.req(26); break;
         case 1: c.req(11); break;
         case 2: c.req(c.withUnit() ? 16 : 26); break;
         }
     }},                                                                                                // F7
    {[](const ComCtx& c) { return LHA(c) == 71 && Down0(c); },
     [](ComCtx& c) {
         switch (c.mod(6)) {
         case 0: c.req(13); break;
         case 1: c.req(14); break;
         case 2: c.req(15); break;
         case 3: c.req(c.me.Variant == 11 && c.withUnit() ? 55 : 15); break;
         case 4: c.req(56); break;
         case 5: c.req(70); break;
         }
     }},                                                                                                // F8
    {[](const ComCtx& c) { return LHA(c) == 16 && (c.op.HitFrameCounter > 0 || c.op.SideBlowCounter > 0); },
     [](ComCtx& c) {
         // Standing: 34 within 208 units (dx2 43264), else 35 or 36 by side. From jump frame 7 on:
         // 38. Jump frames 1 to 6 request nothing.
         if (c.me.JumpFrameCounter == 0) {
             if (c.dx2() <= 43264) c.req(34);
             else c.reqSide(35, 36);
         } else if (c.me.JumpFrameCounter > 6) {
             c.req(38);
         }
     }},                                                                                                // F9
    {[](const ComCtx& c) { return LHA(c) == 73; }, [](ComCtx& c) { c.sp(2); c.req(70); }},              // F10
    {[](const ComCtx& c) {
         // Listed before F12, which has the same core test. This row takes Variant 12 when mod(4)
         // is not 1, turns on the afterimage, and uses the tighter 150-unit bound (22500).
         return c.me.Variant == 12 && Is7570(c) && KnockedDown(c) && c.me.JumpFrameCounter == 0 && c.oppAirborne() &&
                !c.AfterimageOn && c.withUnits(2) && c.mod(4) != 1;
     },
     [](ComCtx& c) {
         HighJump(c, c.dx2() < 22500);
         c.AfterimageOn = 1;
     }},                                                                                                // F11
    {[](const ComCtx& c) {
         return Is7570(c) && KnockedDown(c) && c.oppAirborne() && c.me.JumpFrameCounter == 0 && !c.AfterimageOn;
     },
     [](ComCtx& c) {
         // Bound of 208 units (43264). At ten or more hits, a request for 55 or 15 follows the
         // jump request.
         HighJump(c, c.dx2() <= 43264);
         if (c.me.ComboCount > 9) c.req(c.me.Variant == 11 && c.withUnit() ? 55 : 15);
     }},                                                                                                // F12
    {[](const ComCtx& c) { return Is7570(c) && c.me.JumpFrameCounter > 1 && !c.AfterimageOn; },
     [](ComCtx& c) {
         // A super needs four hits, last hit 70, Variant 13, SuperTimer at zero and two units. The
         // even pick starts it and the odd pick requests nothing. When those conditions fail, the
         // request is 41.
         if (c.me.ComboCount >= 4 && LHA(c) == 70 && c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2)) {
             if (c.mod(2) == 0) c.superStart();
         } else {
             c.req(41);
         }
     }},                                                                                                // F13
    {[](const ComCtx& c) {
         return LHA(c) == 37 && !c.AfterimageOn && c.oppAirborne() && c.op.HitFrameCounter > 2;
     },
     [](ComCtx& c) { c.req(38); }},                                                                     // F14
    {[](const ComCtx& c) { return LHA(c) == 38 || LHA(c) == 41; },
     [](ComCtx& c) {
         // On the ground line, cases 1 and 2 both give 11, and case 3 spends on 16 when a unit is
         // there. In the air it links into 14.
         if (c.ownOnGroundLine()) {
             switch (c.mod(4)) {
             case 0: c.req(26); break;
             case 1:
             case 2: c.req(11); break;
             case 3: c.sp(4); c.req(c.withUnit() ? 16 : 15); break;
             }
         } else {
             c.iaZeroIfAny({38, 41});
             c.req(14);
         }
     }},                                                                                                // F15
    {[](const ComCtx& c) { return LHA(c) == 15 && c.me.Variant != 13; },
     [](ComCtx& c) {
         // Airborne opponent hit for 1 to 7 frames: a three-way pick, where case 2 uses 14 without
         // a unit. Otherwise, within 300 units it picks only once DownFrameCounter is at least
         // FrameCount - 1. Farther, it walks.
         if (c.oppAirborne() && c.op.HitFrameCounter != 0 && c.op.HitFrameCounter < 8) {
             switch (c.mod(3)) {
             case 0: c.req(73); break;
             case 1: c.req(70); break;
             case 2:
                 if (!c.withUnit()) c.req(14);
                 else c.req(c.me.Variant == 11 ? 55 : 16);
                 break;
             }
         } else if (c.dist <= 90000) {
             if (c.op.DownFrameCounter >= c.op.FrameCount - 1) ApplyPick(c, {2, {R(11), R(29)}});
         } else {
             c.reqSide(1, 2);
         }
     }},                                                                                                // F16
    {[](const ComCtx& c) { return !WakeUpCase(c) && (LHA(c) == 51 || LHA(c) == 52); },
     [](ComCtx& c) {
         if (c.mod(2) == 0) c.req(11);
         else if (c.mod(2) == 1) { c.ia(0); c.sp(2); c.req(14); }
     }},                                                                                                // F17
    {[](const ComCtx& c) {
         // A Variant 13 super after 15 against a downed opponent; the odd pick requests nothing.
         // For other variants, F16 matches 15 first.
         return !WakeUpCase(c) && c.me.Variant == 13 && LHA(c) == 15 && c.SuperTimer == 0 && KnockedDown(c) &&
                c.withUnits(2);
     },
     [](ComCtx& c) {
         if (c.mod(2) == 0) c.superStart();
     }},                                                                                                // F18
    {[](const ComCtx& c) { return !WakeUpCase(c); }, [](ComCtx& c) { c.req(0); }},                      // F19
    {nullptr, WakeUp},                                                                                  // F20
};

// During a super the last hit chains: 15, 70 or 17 to 10; 10 to 14; 14 to 15 under 16 hits, else
// 26; 26 to 13; 13 to 11; 11 back to 15. Example: at 16 hits, 14 leads to 26 and then 13.
void SuperOverrides(ComCtx& c) {
    if (c.SuperTimer == 0) return;
    switch (LHA(c)) {
    case 15:
    case 70:
    case 17: c.req(10); break;
    case 10: c.req(14); break;
    case 14:
        if (c.me.ComboCount < 16) { c.sp(3); c.req(15); }
        else c.req(26);
        break;
    case 26: c.ia(0); c.sp(3); c.req(13); break;
    case 13: c.req(11); break;
    case 11: c.sp(3); c.req(15); break;
    default: break;
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // Afterimage air chain: 41 goes to 14 under ten hits, else 70; 38 to 40; 40 to 14; 70 to 41;
    // 14 to 38. Attacks 73, 75 or 70 against a down longer than one frame go to 38 first.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const int32_t l = LHA(c);
    if ((l == 73 || l == 75 || l == 70) && c.op.DownFrameCounter > 1) {
        c.req(38);
    } else if (l == 41) {
        c.iaZeroIf(41);
        c.req(c.me.ComboCount < 10 ? 14 : 70);
        c.sp(3);
    } else if (l == 38) {
        c.req(40);
    } else if (l == 40) {
        c.iaZeroIf(40);
        c.sp(3);
        c.req(14);
    } else if (l == 70) {
        c.req(41);
    } else if (l == 14) {
        c.req(38);
    } else if (c.op.HitFrameCounter != 0 || c.op.DownFrameCounter != 0) {
        c.req(34);
    }
}

void GuardPunish(ComCtx& c) {
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    // Also needs an odd CancelPhase.
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        // High means any of the first six jump counters is past 6, or any of entries 6 to 8 is
        // past 4. Only then does the air answer pick 38 or 41.
        bool high = false;
        for (int i = 0; i < 6; ++i)
            if (c.me.JumpCounters[i] > 6) high = true;
        for (int i = 6; i < 9; ++i)
            if (c.me.JumpCounters[i] > 4) high = true;
        if (high) ApplyPick(c, {2, {R(38), R(41)}});
    } else if (c.dist <= 40000) {
        ApplyPick(c, {3, {SR(3, 71), R(17), R(78)}});
    } else {
        c.reqSide(79, 80);
    }
}

void Reversal(ComCtx& c) {
    // Only during Action 6 or 24 with an odd CancelPhase, once the own down counter exceeds
    // StunLength, and with gate.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // A moving opponent gets specialJ 73, unless 73 was the previous action or oppScore(3) is 8 or
    // more. With a unit, PrevAction becomes 73, which blocks this branch afterwards, and
    // FrameCounter starts at 2.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 73 && c.oppScore(3) < 8) {
        c.sp(3);
        c.act(73);
        if (c.withUnit()) {
            c.sp(4);
            c.PrevAction = 73;
            c.FrameCounter = 2;
            c.exPayment();
        }
    }
    // Tested even after the 73 block. An airborne opponent within 280 units (78400) gets 15
    // without a unit, 55 for Variant 11, else 16, unless 15 or 55 was the previous action.
    if (c.oppAirborne() && c.PrevAction != 15 && c.PrevAction != 55 && c.dist <= 78400) {
        if (!c.withUnit()) {
            c.act(15);
        } else if (c.me.Variant == 11) {
            c.sp(2);
            c.act(55);
        } else {
            c.act(16);
        }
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

void Ends(ComCtx& c) {
    // Order: afterimage air, guard punish, guard cancel with 56, reversal. Last, a unit is paid on
    // frame 1 of a guard-cancel 56.
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 56);
    Reversal(c);
    if (c.FrameCounter == 1 && c.Action == 56 && c.GuardCancel) c.payUnit();
}

const ComMember k9A = {"9A", 100, {122500, true, false, false}, true, Stun, nullptr, Neutral, Ends, nullptr};

}  // namespace

void ComAI9A(int side, int32_t comRandom) { RunMember(k9A, side, comRandom); }
