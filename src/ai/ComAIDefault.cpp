// The default computer opponent: fighter 2A and every fighter without a member of its own.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/Camera.h"
#include "render/Hud.h"
#include "shell/Screen.h"
#include "state/RoundState.h"
#include "fighter/Zoom.h"
#include "territory/Round.h"

namespace {

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }

// ---- stun follow-ups

const ComWakeUp kWake = {
    30276, 19600, false, false,
    {3, 4, {2, {RK(8, 4), RK(17, 3)}}, {1, {RK(8, 4)}}, {1, {RK(17, 3)}}},
    {1, 2, {3, {RK(29, 2), RK(30, 2), RK(78, 1)}}, {1, {RK(29, 2)}}, {1, {RK(78, 1)}}},
};

// The special pick of rows T9 and T10.
void SpecialPick(ComCtx& c) {
    // A three-way pick around 55. Case 1 uses 16 only with a unit. Case 2 asks 70 only with a unit
    // and Variant 11. Every other path asks 55 with sp(3).
    switch (c.mod(3)) {
    case 0: c.sp(3); c.req(55); break;
    case 1:
        if (!c.withUnit()) { c.sp(3); c.req(55); }
        else c.req(16);
        break;
    case 2:
        c.sp(3);
        c.req(c.withUnit() && c.me.Variant == 11 ? 70 : 55);
        break;
    }
}

// Rows are keyed on the last hit. T16 has no condition and requests 0.
const ComRow kStunRows[] = {
    // T1
    {[](const ComCtx& c) { return LHA(c) == 7 || LHA(c) == 10; },
     [](ComCtx& c) { ApplyPick(c, {2, {R(8), SR(2, 29)}}); }},
    // T2
    {[](const ComCtx& c) { return LHA(c) == 29; },
     [](ComCtx& c) {
         switch (c.mod(4)) {
         case 0: c.sp(2); c.req(30); break;
         case 1: c.ia(0); c.sp(2); c.req(15); break;
         case 2: c.ia(0); c.req(55); break;
         case 3: c.req(11); break;
         }
     }},
    // T3
    {[](const ComCtx& c) { return LHA(c) == 26; }, [](ComCtx& c) { ApplyPick(c, {3, {R(29), SR(2, 30), R(27)}}); }},
    // T4
    {[](const ComCtx& c) { return LHA(c) == 8 || (LHA(c) == 11 && c.me.Form == 0); },
     [](ComCtx& c) {
         // ia and sp are set before the pick, so case 2 keeps them even when it requests nothing
         // (no unit, or a variant other than 11).
         c.ia(0);
         c.sp(2);
         switch (c.mod(3)) {
         case 0: c.req(15); break;
         case 1: c.req(56); break;
         case 2: if (c.withUnit() && c.me.Variant == 11) c.req(70); break;
         }
     }},
    // T5
    {[](const ComCtx& c) { return (LHA(c) == 56 && c.me.Form != 0) || LHA(c) == 17; },
     [](ComCtx& c) { ApplyPick(c, {3, {R(8), R(29), R(10)}}); }},
    // T6
    {[](const ComCtx& c) { return LHA(c) == 27; },
     [](ComCtx& c) {
         // Case 1 sets sp(3) with a unit but asks 70 only for Variant 11. Case 2 starts a Variant
         // 13 super when allowed, otherwise 55.
         switch (c.mod(3)) {
         case 0: c.req(11); break;
         case 1:
             if (c.withUnit()) {
                 c.sp(3);
                 if (c.me.Variant == 11) c.req(70);
             }
             break;
         case 2:
             if (c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2)) {
                 c.superStart();
             } else {
                 c.iaZeroIf(27);
                 c.req(55);
             }
             break;
         }
     }},
    // T7
    {[](const ComCtx& c) {
         return LHA(c) == 15 && !c.AfterimageOn && c.ownOnGroundLine() && c.me.Variant == 12;
     },
     [](ComCtx& c) {
         // Needs the opponent down more than 2 frames. It asks 59 within 150 units by dx2 (22500),
         // else 60 or 61. The afterimage then turns on, so T7 stops matching.
         if (c.op.DownFrameCounter <= 2) return;
         if (!IsHighJump(c.Action)) c.payHalf();
         c.ia(0);
         if (c.dx2() <= 22500) c.req(59);
         else c.reqSide(60, 61);
         c.AfterimageOn = 1;
     }},
    // T8
    {[](const ComCtx& c) {
         return LHA(c) == 15 && !c.AfterimageOn && c.ownOnGroundLine() && c.me.Variant != 12;
     },
     [](ComCtx& c) {
         // Variants other than 12 jump straight with 59, paying unless 59 is already the Action,
         // and leave the afterimage off.
         if (c.op.DownFrameCounter <= 2) return;
         if (c.Action != 59) c.payHalf();
         c.ia(0);
         c.req(59);
     }},
    // T9 (own fighter off its ground line)
    {[](const ComCtx& c) { return LHA(c) == 15 && !c.AfterimageOn && c.me.Variant != 12; },
     [](ComCtx& c) {
         // Under three hits, it asks 41 only once the opponent is down past 2 frames. With both
         // slots empty during 15, it acts 13 directly.
         if (c.me.ComboCount < 3) {
             if (c.op.DownFrameCounter > 2) c.req(41);
         } else if (c.bothSlotsEmpty() && c.Action == 15) {
             c.sp(2);
             c.act(13);
         } else {
             SpecialPick(c);
         }
     }},
    // T10
    {[](const ComCtx& c) {
         // After 13 or 75 within 300 units, with SuperTimer at zero.
         return (LHA(c) == 13 || LHA(c) == 75) && c.SuperTimer == 0 && !c.AfterimageOn && c.dist <= 90000;
     },
     SpecialPick},
    // T11
    {[](const ComCtx& c) { return LHA(c) == 41 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) {
         // 41 on an airborne opponent goes into a Variant 13 super when allowed, else 15.
         c.iaZeroIf(41);
         if (c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2)) c.superStart();
         else { c.sp(2); c.req(15); }
     }},
    // T12
    {[](const ComCtx& c) { return LHA(c) == 11 && c.me.Variant == 12 && !c.AfterimageOn && c.me.Form != 0; },
     [](ComCtx& c) {
         // Variant 12 in a form other than 0. Bound of 250 units (62500), and the opponent must be
         // down past 3 frames.
         if (c.op.DownFrameCounter <= 3) return;
         if (!IsHighJump(c.Action)) c.payHalf();
         c.ia(0);
         if (c.dx2() < 62500) c.req(59);
         else c.reqSide(60, 61);
         c.AfterimageOn = 1;
     }},
    // T13
    {[](const ComCtx& c) { return LHA(c) == 38 || LHA(c) == 40 || LHA(c) == 41; },
     [](ComCtx& c) {
         // Both airborne: 18 after ia(0). Grounded: within 138 units (19044), 8 or 11; farther, 15
         // or 11.
         if (c.ownInAir() && c.oppInAir() && !c.AfterimageOn) {
             c.ia(0);
             c.req(18);
         } else if (c.dist <= 19044) {
             ApplyPick(c, {2, {R(8), R(11)}});
         } else {
             ApplyPick(c, {2, {R(15), R(11)}});
         }
     }},
    // T14: wake-up pressure
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         return c.wakeUpBase() && (l == 30 || l == 55 || l == 70 || ((l == 16 || l == 56) && c.me.Form == 0));
     },
     [](ComCtx& c) { WakeUpPressure(c, kWake); }},
    // T15
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; },
     [](ComCtx& c) {
         switch (c.mod(3)) {
         case 0: c.ia(0); c.sp(2); c.req(15); break;
         case 1: c.ia(0); c.sp(3); c.req(55); break;
         case 2: c.ia(0); c.sp(2); c.req(56); break;
         }
     }},
    // T16
    {nullptr, [](ComCtx& c) { c.req(0); }},
};

void SuperOverrides(ComCtx& c) {
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    // A running Action 4 comes first. It asks 56 with sp(2) within 200 units (40000), and with
    // sp(3) beyond.
    if (c.Action == 4 && c.FrameCounter > 0) {
        c.ia(0);
        c.sp(c.dist <= 40000 ? 2 : 3);
        c.req(56);
    } else if (l == 55 || l == 76 || l == 41 || l == 56) {
        // 41 while own PosY is below GroundY, else 30.
        c.req(c.me.PosY < c.me.GroundY ? 41 : 30);
    } else if (l == 30) {
        // After 30: 13 when not already in 13 and Opt1Phase is 0, and 30 again while Opt1Phase is
        // nonzero. Action 13 with phase 0 requests nothing.
        if (c.Action != 13 && c.me.Opt1Phase == 0) { c.sp(2); c.req(13); }
        else if (c.me.Opt1Phase != 0) c.req(30);
    } else if (l == 75 || l == 15 || l == 13) {
        c.ia(0);
        c.sp(3);
        c.req(55);
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- neutral block

const ComBand kGrounded[] = {
    {ComCmp::Le, 223729, true, {2, {R(15), R(13)}}},                 // G1
    {ComCmp::Le, 83521, false, {3, {R(11), SIDE(79, 80), R(30)}}},   // G2
    {ComCmp::Le, 78961, false, {2, {R(55), R(30)}}},                 // G3
    {ComCmp::Le, 58081, false, {2, {R(56), R(13)}}},                 // G4
    {ComCmp::Le, 44100, false, {2, {R(14), R(78)}}},                 // G5
    {ComCmp::Le, 24025, false, {2, {R(10), R(13)}}},                 // G6
    {ComCmp::Le, 19600, false, {2, {R(29), R(26)}}},                 // G7
    {ComCmp::Le, 19044, false,
     {4, {R(10), IF([](const ComCtx& c) { return LHA(c) != 17; }, R(17)),
          IF([](const ComCtx& c) { return LHA(c) != 18 && c.me.PosY < c.me.GroundY && c.withUnit(); }, R(18)),
          R(7)}}},                                                   // G8
    {ComCmp::Le, 13689, false, {5, {R(8), R(7), R(10), R(26), R(29)}}},  // G9
    {ComCmp::Le, 6400, false, {5, {R(27), R(7), R(10), R(26), R(29)}}},  // G10
};

void Neutral(ComCtx& c) {
    if (c.ownGrounded()) {
        // Approach, or run out the clock while ahead.
        const int64_t ownRatio = c.me.MaxLife != 0 ? c.me.Life / c.me.MaxLife : 0;
        // Integer quotients, so 80 of 100 gives 0. A zero MaxLife counts as 0.
        const int64_t oppRatio = c.op.MaxLife != 0 ? c.op.Life / c.op.MaxLife : 0;
        // Strictly ahead with under 25 clock seconds left: QuickHighJump chooses the action, and
        // no approach pick is made.
        if (ownRatio > oppRatio && TimeLimit - ClockSeconds < 25) {
            c.req(QuickHighJump(c));
        } else {
            // span squared is compared with c.dist, a squared distance. 64 bits keep the square
            // from overflowing.
            const int64_t span = LogicalWidth - 3 * static_cast<int64_t>(EdgeMargin);
            const bool far = c.dist > span * span;
            switch (c.mod(3)) {
            // Far: jump 60 or 61; near: 35 or 36. Case 2 steps 62 when far, else 79 or 80.
            case 0: c.reqSide(far ? 60 : 35, far ? 61 : 36); break;
            case 1: c.reqSide(1, 2); break;
            case 2: if (far) c.req(62); else c.reqSide(79, 80); break;
            }
        }
        // Jump out over an opponent in a corner.
        if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
        if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);
    }
    // The cascade runs only when grounded and without the afterimage.
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kGrounded);
    // An airborne opponent within 280 units (78400) gets 14 with sp(3).
    if (c.ownGrounded() && c.oppAirborne() && !c.AfterimageOn && c.gate() && c.dist <= 78400) {
        c.sp(3);
        c.req(14);
    }
    if (c.ownInAir()) {
        if (c.oppAirborne() && !c.AfterimageOn) {
            switch (c.mod(3)) {
            case 0:
                // Case 0 takes 18 only with jumpAbove(2) and a unit, else 41.
                if (!c.jumpAbove(2) || !c.withUnit()) c.req(41);
                else { c.sp(2); c.ia(0); c.req(18); }
                break;
            case 1: if (c.jumpAbove(1)) c.req(38); break;
            case 2: if (c.jumpAbove(2)) { c.sp(2); c.req(55); } break;
            }
        } else if (c.longJump()) {
            c.req(41);
        }
    }
}

// ---- end rules

void AfterimageAirForm0(ComCtx& c) {
    const FighterState& opp = c.Opp();  // read from the record at this moment
    switch (LHA(c)) {
    case 15:
        // Under three hits: 34 while the opponent is not down, 40 once down. Past that, with a
        // slot filled: 38 within 180 units by dx2, else 41. With both slots empty, the chain ends
        // in 13.
        if (c.me.ComboCount < 3) c.req(opp.DownFrameCounter < 1 ? 34 : 40);
        else if (!c.bothSlotsEmpty()) c.req(c.dx2() < 32400 ? 38 : 41);
        else { c.iaZeroIf(15); c.sp(2); c.req(13); }
        break;
    case 40:
        if (c.me.ComboCount < 5) { c.iaZeroIf(40); c.sp(2); c.req(15); }
        else c.req(41);
        break;
    case 13:
    case 75: c.req(c.dx2() < 32400 ? 38 : 41); break;
    case 37: c.req(40); break;
    case 18: c.req(38); break;
    case 55:
    case 16:
    case 56: c.req(41); break;
    case 38:
    case 41: {
        const int32_t l = LHA(c);
        // The light follow-up is 55 after 38 and 13 after 41. With a unit, the even pick asks 16
        // instead and calls superHalfOff.
        const int32_t light = l == 38 ? 55 : 13;
        c.iaZeroIf(l);
        switch (c.mod(2)) {
        case 0:
            if (!c.withUnit()) { c.sp(2); c.req(light); }
            else { c.req(16); c.superHalfOff(); }
            break;
        case 1: c.sp(2); c.req(light); break;
        }
        break;
    }
    default:
        // Any other last hit asks 59 while the opponent is hit or down.
        if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) c.req(59);
        break;
    }
}

void AfterimageAirOtherForm(ComCtx& c) {
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    // 15 counts only when InAction is off. After 11 or that 15, it needs four hits or a downed
    // opponent for 40.
    if ((l == 15 && !c.InAction) || l == 11) {
        if (c.me.ComboCount >= 4 || opp.DownFrameCounter > 0) c.req(40);
    } else if (l == 40) {
        c.req(38);
    } else if (l == 38) {
        c.req(41);
    } else if (l == 41 && c.FrameCounter > 1 && c.Action == 41) {
        c.ia(0);
        if (c.me.ComboCount < 4) { c.sp(3); c.req(56); }
        else if (!c.withUnit()) { c.sp(2); c.req(55); }
        else { c.sp(3); c.req(18); c.superHalfOff(); }
    } else if (l == 55) {
        c.req(41);
    } else if (l == 56) {
        const int32_t* j = c.me.JumpCounters;
        // While the first three jump counters are all below 2: within 250 units (62500), 34 on a
        // hit or downed opponent; farther, 35 or 36 while CameraY is below CameraHomeY. Later in
        // the jump: 41.
        if (j[0] < 2 && j[1] < 2 && j[2] < 2) {
            if (c.dist < 62500) {
                if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) c.req(34);
            } else if (CameraY < CameraHomeY) {
                c.reqSide(35, 36);
            }
        } else {
            c.req(41);
        }
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        c.req(34);
    }
}

void GuardPunish(ComCtx& c) {
    // Only within 138 units (19044), after the opponent finishes action 3 or 22.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.dist > 19044) return;
    if (c.AfterimageOn || c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate()) return;
    if (c.ownInAir()) {
        // In the air it attacks only on a long jump, and no ground pick follows.
        if (c.longJump()) c.req(41);
        return;
    }
    // The even pick asks 17. The odd pick answers action 3 with 29 and action 22 with 78.
    switch (c.mod(2)) {
    case 0: c.req(17); break;
    case 1: c.req(c.op.FinishedAction == 3 ? 29 : 78); break;
    }
}

void Reversal(ComCtx& c) {
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // A moving opponent gets 13 unless 13 was the previous action or oppScore(3) is 8 or more.
    // With a unit, it is paid with sp(2), and PrevAction 13 blocks this branch afterwards.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 13 && c.oppScore(3) < 8) {
        c.sp(3);
        c.act(13);
        if (c.withUnit()) {
            c.sp(2);
            c.PrevAction = 13;
            c.FrameCounter = 2;
            c.exPayment();
        }
    }
    // Tested after the 13 block. An airborne opponent within 280 units gets 70 with a unit or 55
    // without, unless 70 was previous. Otherwise, a nearby opponent within 180 units with a
    // running FrameCounter gets 16 or 13.
    if (c.oppAirborne() && c.PrevAction != 70 && c.dist <= 78400) {
        c.act(c.withUnit() ? 70 : 55);
    } else if (c.op.FrameCounter > 0 && c.PrevAction != 16 && c.dist <= 32400 && c.oppScore(4) < 8) {
        c.act(c.withUnit() ? 16 : 13);
    }
}

void Payments(ComCtx& c) {
    const int32_t motion = c.me.MotionFrameCounter;
    // Each payment is tied to one frame or phase: 70 and Form-0 14 on FrameCounter 1, 18 at
    // ThrowPhase 3 in other forms, and a guard-cancel 17 at ThrowPhase 1, both of the last two on
    // motion frame 1.
    if (c.Action == 70 && c.FrameCounter == 1) c.payUnit();
    if (c.Action == 14 && c.me.Form == 0 && c.FrameCounter == 1) c.payUnit();
    if (c.Action == 18 && c.me.ThrowPhase == 3 && motion == 1 && c.me.Form != 0) c.payUnit();
    if (c.Action == 17 && c.GuardCancel && motion == 1 && c.me.ThrowPhase == 1) c.payUnit();
}

void Ends(ComCtx& c) {
    // The afterimage chain depends on Form: Form 0 has its own, and every other form shares the
    // second.
    if (c.ownInAir() && c.AfterimageOn) {
        if (c.me.Form == 0) AfterimageAirForm0(c);
        else AfterimageAirOtherForm(c);
    }
    GuardPunish(c);
    // Order: guard punish, guard cancel with 17, reversal, motion answer, and payments last.
    GuardCancelRule(c, 17);
    Reversal(c);
    MotionAnswer(c);
    Payments(c);
}

const ComMember kDefault = {
    "default", 88, {122500, true, true}, true, Stun, nullptr, Neutral, Ends, nullptr,
};

}  // namespace

void ComAIDefault(int side, int32_t comRandom) { RunMember(kDefault, side, comRandom); }
