// Computer opponent of fighter 8A in its second form (form 1, entered by its burst): faster and
// more airborne; some answers are command inputs (down with small kick) for its command
// interpreter, so own Stick and Button are working copies here. A burst takes it back to form 0.
#include "ai/Com8A.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "render/Hud.h"
#include "state/Camera.h"
#include "state/FighterState.h"
#include "state/RoundState.h"
#include "shell/Screen.h"

namespace {

// Reads the attack recorded as own last hit; every stun row and every afterimage rule below keys
// on this value.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// The paid jump rules call payHalf only when the current Action is not one of 59, 60 or 61.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
// Down with small kick, for the command interpreter.
void CommandAnswer(ComCtx& c) {
    // The stick and the button are set as a pair. The button comes from entry 3 of the own
    // ButtonConfig, so the interpreter reads this fighter's configured button.
    c.stick(19);
    c.Button = c.Own().ButtonConfig[3];
}
bool DeepJump(const ComCtx& c) { return c.jumpCount(6, 4); }
// True only when every entry of own JumpCounters is below n. An entry equal to n already fails:
// with n = 3, a counter at 3 gives false.
bool AllJumpCountersBelow(const ComCtx& c, int32_t n) {
    for (int32_t v : c.me.JumpCounters)
        if (v >= n) return false;
    return true;
}

// ---- neutral block

// Ahead on life with the clock running out: keep away. With the camera near a side of the stage
// there is no room behind, so jump over toward the open side; otherwise back off with a step.
void TimeOutRetreat(ComCtx& c) {
    // Near a side means the outer quarters: cam below LogicalWidth/4 or above 3*LogicalWidth/4.
    // The middle half, bounds included, takes step 63.
    const int32_t cam = CameraX;
    if (cam < LogicalWidth / 4 || cam > 3 * LogicalWidth / 4) c.reqSide(60, 61);
    else c.req(63);
}

void Movement(ComCtx& c) {
    // This is tested before the random choice and returns early. While ahead on lifeQuot with
    // fewer than 25 clock seconds left, no approach move is requested.
    if (c.oppLifeQuot() < c.lifeQuot() && TimeLimit - ClockSeconds < 25) {
        TimeOutRetreat(c);
        return;
    }
    switch (c.mod(3)) {
    case 0: {
        // Computed in 64 bits because it is squared on the next line, and c.dist holds a squared
        // distance. With a span of 400 the bound is 160000.
        const int64_t far = static_cast<int64_t>(LogicalWidth) - 3 * static_cast<int64_t>(EdgeMargin);
        if (c.dist > far * far) c.reqSide(60, 61);
        else c.reqSide(35, 36);
        break;
    }
    case 1: c.reqSide(1, 2); break;
    case 2: c.req(62); break;
    default: break;
    }
}

// The far band: 250000 is 500 squared, so it applies from 500 units outward. Neutral runs it on
// its own, and only while Stamina is not negative.
const ComBand kFar = GE(250000, {5, {SR(3, 13), R(62), SR(3, 62), SR(3, 62), SIDE(60, 61)}}, true);  // G1
// Bounds shrink from 300 squared (90000) to 57 squared (3249), so a closer opponent meets more
// bands. At distance 100 (10000), bands G2 to G8 meet their bound and G9 does not.
const ComBand kCascade[] = {
    LE(90000, {2, {SR(3, 13), SIDE(35, 36)}}, true),                                            // G2
    LE(60516, {3, {FN([](ComCtx& c) {
                       // Requests 16 only when 16 was not the last hit and withUnit holds, so 16
                       // is not chained into itself. Otherwise this entry requests nothing.
                       if (LHA(c) != 16 && c.withUnit()) { c.sp(3); c.req(16); }
                   }),
                   R(11), SIDE(79, 80)}},
       true),                                                                                    // G3
    LE(47524, {2, {SR(3, 13), R(10)}}),                                                          // G4
    LE(34596, {2, {R(10), R(30)}}),                                                              // G5
    LE(24964, {3, {SR(2, 13), R(26), R(78)}}),                                                   // G6
    LE(14400, {2, {R(7), R(8)}}),                                                                // G7
    LE(10000, {2, {R(8), R(29)}}),                                                               // G8
    LE(9409, {4, {R(10), R(8), R(11), SR(2, 13)}}),                                              // G9
    LE(8100, {3, {R(27), R(8), R(14)}}),                                                         // G10
    LE(7225, {4, {R(13), R(27), R(10), R(26)}}),                                                 // G11
    LE(5329, {5, {R(15), R(27), R(29), R(7), R(30)}}),                                           // G12
    LE(3249, {5, {R(13), FN([](ComCtx& c) { if (LHA(c) != 17) c.req(17); }), R(29), R(7), R(15)}}),  // G13
};

// In the air over a grounded opponent (also the guard punish's air answer).
void AirOverGround(ComCtx& c) {
    // Both branches need DeepJump. The even pick requests 41; the odd pick requests 70 after sp(3)
    // and ia(0).
    if (c.mod(2) == 0) {
        if (DeepJump(c)) c.req(41);
    } else if (c.mod(2) == 1) {
        if (DeepJump(c)) {
            c.sp(3);
            c.ia(0);
            c.req(70);
        }
    }
}

void Neutral(ComCtx& c) {
    // Movement and edge jumps come first; the cascades, the airborne-opponent test and the air
    // answers follow in this order.
    Movement(c);
    EdgeJumps(c, true);
    if (!c.AfterimageOn && c.ownGrounded()) {
        // Negative Stamina replaces the far band with action 0, but the close cascade on the next
        // line still runs.
        if (c.me.Stamina < 0) c.req(0);
        else RunCascade(c, &kFar, 1);
        RunCascade(c, kCascade);
    }
    // Runs whenever the opponent is on the ground, whatever the steps above requested.
    if (c.op.OnGround) c.reqSide(35, 36);
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        // Within 300 units (90000) of an airborne opponent, one of two answers is picked; farther
        // out the request is 13.
        if (c.dist <= 90000) ApplyPick(c, {2, {R(14), SR(3, 55)}});
        else c.req(13);
    }
    if (c.ownInAir()) {
        // Both fighters in the air. Case 0 uses 38 only while every jump counter is below 3, and
        // otherwise the 70 with sp(3). Cases 1 and 2 need jumpAbove(1) or jumpAbove(2).
        if (c.oppAirborne() && !c.AfterimageOn) {
            switch (c.mod(3)) {
            case 0:
                if (AllJumpCountersBelow(c, 3)) c.req(38);
                else { c.sp(3); c.ia(0); c.req(70); }
                break;
            case 1: if (c.jumpAbove(1)) c.req(41); break;
            case 2: if (c.jumpAbove(2)) { c.sp(2); c.req(15); } break;
            default: break;
            }
        } else {
            // Applies when the opponent is grounded, or when the afterimage is on; the fighter is
            // handled like the guard punish's air answer.
            AirOverGround(c);
        }
    }
}

// ---- stun follow-ups

bool WakeUpCase(const ComCtx& c) {
    const int32_t l = LHA(c);
    // Wake-up pressure applies only after attacks 30, 17, 55 or 71, and only when wakeUpBase
    // holds.
    return c.wakeUpBase() && (l == 30 || l == 17 || l == 55 || l == 71);
}

void WakeUp(ComCtx& c) {
    static const ComKindSplit kNear = {3, 4, {3, {RK(8, 4), RK(17, 3), RK(17, 3)}}, {1, {RK(8, 4)}}, {1, {RK(17, 3)}}};
    static const ComKindSplit kFar = {1, 2, {3, {RK(29, 2), RK(30, 2), RK(17, 3)}}, {1, {RK(30, 2)}}, {1, {RK(11, 1)}}};
    // The bounds passed here are squares of 350, 180 and 170 units.
    WakeUpStepIn(c, kNear, kFar, {122500, 32400, 28900});
}

// A super needs Variant 13, a SuperTimer at zero and two units.
bool CanSuper(const ComCtx& c) { return c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2); }

// Rows are keyed on the last hit attack. T4 comes before T5, which tests the same attack 8 without
// the 180-unit bound. T19 has no condition and requests 0.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7; }, [](ComCtx& c) { ApplyPick(c, {3, {R(26), R(10), R(27)}}); }},  // T1
    {[](const ComCtx& c) { return LHA(c) == 10 || LHA(c) == 26; },
     [](ComCtx& c) {
         // Either branch clears ia when the last hit was 10 or 26, then links into 15 (even pick)
         // or 55 (odd pick).
         if (c.mod(2) == 0) { c.iaZeroIfAny({10, 26}); c.req(15); }
         else if (c.mod(2) == 1) { c.iaZeroIfAny({10, 26}); c.req(55); }
     }},                                                                                                // T2
    {[](const ComCtx& c) { return LHA(c) == 29; }, [](ComCtx& c) { ApplyPick(c, {3, {R(17), R(78), R(30)}}); }},  // T3
    {[](const ComCtx& c) { return LHA(c) == 8 && c.dist < 32400; },
     [](ComCtx& c) { ApplyPick(c, {3, {R(27), R(10), R(26)}}); }},                                     // T4
    {[](const ComCtx& c) { return LHA(c) == 8; },
     [](ComCtx& c) {
         c.iaZeroIf(8);
         switch (c.mod(3)) {
         // Falls back to 13 when Gauge is below MaxLife or Action is already 16. So 16 is asked
         // only with Gauge at least MaxLife and while 16 is not running.
         case 0: c.sp(2); c.req(c.me.Gauge < c.me.MaxLife || c.Action == 16 ? 13 : 16); break;
         case 1: c.sp(3); c.req(55); break;
         case 2: c.req(15); break;
         default: break;
         }
     }},                                                                                                // T5
    {[](const ComCtx& c) { return LHA(c) == 15; },
     [](ComCtx& c) {
         if (CanSuper(c)) c.superStart();
         else ApplyPick(c, {3, {R(10), R(26), R(55)}});
     }},                                                                                                // T6
    {[](const ComCtx& c) { return LHA(c) == 75; },
     [](ComCtx& c) {
         // A super is tried on one mod(4) value. Otherwise distance decides: below 180 units 27,
         // below 250 units 14, up to 450 units or without a unit 13, beyond that 16. Example: dist
         // 50000 (about 224 units) gives 14.
         if (CanSuper(c) && c.mod(4) == 0) c.superStart();
         else if (c.dist < 32400) c.req(27);
         else if (c.dist < 62500) c.req(14);
         else if (c.dist <= 202500 || !c.withUnit()) c.req(13);
         else c.req(16);
     }},                                                                                                // T7
    {[](const ComCtx& c) { return LHA(c) == 27 && !c.AfterimageOn && c.me.Variant == 12; },
     [](ComCtx& c) {
         // Waits until the opponent has been down more than 2 frames. Setting AfterimageOn makes
         // rows T8 to T12 stop matching on later frames.
         if (c.op.DownFrameCounter > 2) {
             if (!IsHighJump(c.Action)) c.payHalf();
             c.AfterimageOn = 1;
             c.ia(0);
             c.req(59);
         }
     }},                                                                                                // T8
    {[](const ComCtx& c) { return LHA(c) == 27 && !c.AfterimageOn && c.ownOnGroundLine(); },
     [](ComCtx& c) {
         // Handles the same jump for a fighter that is not Variant 12 (T8 already took Variant
         // 12). The afterimage stays off, and payHalf is skipped when Action is already 59.
         if (c.op.DownFrameCounter > 0) {
             if (c.Action != 59) c.payHalf();
             c.ia(0);
             c.req(59);
         }
     }},                                                                                                // T9
    {[](const ComCtx& c) { return LHA(c) == 27 && !c.AfterimageOn; },
     [](ComCtx& c) { if (c.op.DownFrameCounter > 3) c.req(37); }},                                    // T10
    {[](const ComCtx& c) { return LHA(c) == 37 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) {
         // Links an airborne hit of 37 into 70 or 14; sp(3) is set before the pick.
         c.iaZeroIf(37);
         c.sp(3);
         ApplyPick(c, {2, {R(70), R(14)}});
     }},                                                                                                // T11
    {[](const ComCtx& c) { return LHA(c) == 70 && !c.AfterimageOn; },
     [](ComCtx& c) {
         // On one pick in five, while 70 runs against an airborne opponent, the command input is
         // sent only once FrameCounter passes 6. Before that the row requests nothing.
         if (c.mod(5) == 0 && c.Action == 70 && c.oppAirborne()) {
             if (c.FrameCounter > 6) CommandAnswer(c);
         } else if (c.ownAirborne()) {
             c.req(41);
         } else {
             ApplyPick(c, {2, {R(8), R(27)}});
         }
     }},                                                                                                // T12
    {[](const ComCtx& c) { const int32_t l = LHA(c); return l == 38 || l == 41 || l == 40 || l == 58; },
     [](ComCtx& c) {
         // Both airborne: chain into 70. Grounded within 180 units: 8 inside 150 units, 10 between
         // 150 and 180, or 27 on the odd pick. Farther: 26 or 10.
         if (c.ownInAir() && c.oppInAir() && !c.AfterimageOn) {
             c.iaZeroIfAny({38, 41, 40});
             c.req(70);
         } else if (c.dist <= 32400) {
             if (c.mod(2) == 0) c.req(c.dist <= 22500 ? 8 : 10);
             else if (c.mod(2) == 1) c.req(27);
         } else {
             ApplyPick(c, {2, {R(26), R(10)}});
         }
     }},                                                                                                // T13
    {[](const ComCtx& c) {
         // The command follow-up of 55 is sent only while FrameCounter is below 6 during 55, on
         // one pick in five, and with a unit.
         return LHA(c) == 55 && c.FrameCounter < 6 && c.Action == 55 && c.mod(5) == 0 && c.withUnit();
     },
     CommandAnswer},                                                                                    // T14
    {[](const ComCtx& c) { return LHA(c) == 56 && c.mod(5) == 0; },
     [](ComCtx& c) { c.req(c.ownInAir() ? 41 : 8); }},                                                 // T15
    {[](const ComCtx& c) { return LHA(c) == 77 && c.mod(2) != 0 && c.op.DownFrameCounter != 0; },
     [](ComCtx& c) { Burst8A(c, 0); }},                                                                // T16
    {WakeUpCase, WakeUp},                                                                               // T17
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; },
     [](ComCtx& c) { ApplyPick(c, {3, {SR(2, 13), SR(3, 55), SR(2, 14)}}); }},                         // T18
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                             // T19
};

void Stun(ComCtx& c) {
    // Without gate the fighter gets action 0, and none of the rows run.
    if (!c.gate()) {
        c.req(0);
        return;
    }
    RunRows(c, kStunRows);
    // The overrides below need a running super and a row that did not set c.ended. They chain 75
    // or 15 into 55, 38, 41 or 40 into 70, and 14 into 13.
    if (c.ended || c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    if (l == 75 || l == 15) { c.sp(2); c.req(55); }
    else if (l == 38 || l == 41 || l == 40) c.req(70);
    else if (l == 14) { c.sp(2); c.req(13); }
}

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // Only for an own jump with the afterimage on. The chain runs 27 into 38, 38 into 70 below ten
    // hits, and 41 or 40 back into 38.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    if (l == 27 && c.me.JumpFrameCounter > 3) {
        c.req(38);
    } else if (l == 11 || l == 37) {
        c.req(41);
    } else if (l == 38) {
        // At ten hits or more the chain ends in 15, and only while 38 is still the current Action.
        if (c.me.ComboCount < 10) {
            c.iaZeroIf(38);
            c.sp(2);
            c.req(70);
        } else if (c.Action == 38) {
            c.ia(0);
            c.sp(2);
            c.req(15);
        }
    } else if (l == 41 || l == 40) {
        c.req(38);
    } else if (l == 70 && c.mod(5) == 0 && c.FrameCounter > 6 && c.Action == 70) {
        CommandAnswer(c);
    } else if (l == 70 || l == 16 || l == 14) {
        c.req(40);
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        c.req(34);
    }
}

void GuardPunish(ComCtx& c) {
    // Acts only after the opponent finishes action 3 or 22, with the afterimage off, the opponent
    // neither down nor hit, and gate open.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate()) return;
    if (c.ownInAir()) AirOverGround(c);
    else if (c.dist >= 48400) c.reqSide(79, 80);
    else ApplyPick(c, {3, {R(17), FN([](ComCtx& x) { x.req(x.op.FinishedAction == 3 ? 29 : 11); }), R(78)}});
}

void Ends(ComCtx& c) {
    // Afterimage air answers run first, then the guard punish, then the rules shared by fighter
    // 8A.
    AfterimageAir(c);
    GuardPunish(c);
    Ends8A(c);
}

// Ties this file's Stun, Neutral and Ends into the member record that RunMember drives.
const ComMember k8AForm1 = {"8A form 1", 125, {122500, true, false, true}, true, Stun, nullptr, Neutral, Ends,
                            nullptr, true, nullptr, true};

}  // namespace

// Forwards side and comRandom to RunMember with this form's record.
void ComAI8AForm1(int side, int32_t comRandom) { RunMember(k8AForm1, side, comRandom); }
