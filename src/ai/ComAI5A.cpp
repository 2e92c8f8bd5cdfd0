// Computer opponent of fighter 5A: plays around its meter (FighterCounter), its bullets (item 34)
// and its numbered special 81, which it starts at Spnum 10 and chains on to 11 and 12.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "objects/ItemCounts.h"
#include "state/FighterState.h"
#include "shell/Screen.h"

namespace {

// Item id passed to GetItemCount for this side; while the count is nonzero, ItemPick requests 56
// instead of starting 81.
constexpr int32_t kBullets = 34;

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
int32_t Spnum(const ComCtx& c) { return c.Own().Spnum; }
// Narrows to uint16_t; this file only ever writes 10, 11 or 12.
void SetSpnum(const ComCtx& c, int32_t n) { c.Own().Spnum = static_cast<uint16_t>(n); }
int32_t Meter(const ComCtx& c) { return c.Own().FighterCounter; }
// Running means FighterCounter is not a multiple of 100: 150 counts as running, while 0, 100 and
// 200 do not. FullOr81 tests the level separately with Meter > 99.
bool MeterRunning(const ComCtx& c) { return Meter(c) % 100 != 0; }

// Start 81: only when it is not already running.
void Start81(ComCtx& c) {
    // The early return keeps a running 81 at its current stage instead of dropping Spnum back to
    // 10.
    if (c.Action == 81) return;
    c.req(81);
    SetSpnum(c, 10);
}
// Force 81: asked for anyway, restarted at 10 only when not running.
void Force81(ComCtx& c) {
    c.req(81);
    // The request is always made, but the stage resets only for a fresh start, so an 81 already at
    // 11 or 12 keeps its stage.
    if (c.Action != 81) SetSpnum(c, 10);
}
// Uses the meter move n while the meter runs; otherwise opens the 81 chain.
void MeterPick(ComCtx& c, int32_t n) {
    if (MeterRunning(c)) c.req(n);
    else Start81(c);
}
// Three-way fallback: the meter move n while the meter runs, else 56 while bullets remain, else a
// fresh 81. Ends later cancels a 56 that follows another 56 or coincides with a running meter.
void ItemPick(ComCtx& c, int32_t n) {
    if (MeterRunning(c)) c.req(n);
    else if (GetItemCount(kBullets, c.side) != 0) c.req(56);
    else Start81(c);
}
bool JumpTest(const ComCtx& c) { return c.jumpCount(5, 3); }
// True as soon as any of JumpCounters[0..2] exceeds n; AirAttacks uses thresholds 5 and 1.
bool First3Above(const ComCtx& c, int32_t n) {
    for (int i = 0; i < 3; ++i)
        if (c.me.JumpCounters[i] > n) return true;
    return false;
}
// "req n if the meter is full (above 99), otherwise (when own Action is not 81) SP 3 and start 81".
void FullOr81(ComCtx& c, int32_t n, bool needVariant11) {
    // With needVariant11 set, Variant must also be 11. A meter of 100 takes n and 99 does not. If
    // Action is already 81, neither branch runs and nothing is requested.
    if ((!needVariant11 || c.me.Variant == 11) && Meter(c) > 99) {
        c.req(n);
    } else if (c.Action != 81) {
        c.sp(3);
        Start81(c);
    }
}
void SpForce81(ComCtx& c) {
    c.sp(3);
    Force81(c);
}

// ---- neutral block

const ComBand kMovement[] = {
    When(GT(244036, {3, {SIDE(1, 2), SR(3, 62), SIDE(60, 61)}}), [](const ComCtx& c) { return c.gate(); }),
    When(GT(166464, {2, {SIDE(1, 2), SIDE(35, 36)}}), [](const ComCtx& c) { return c.gate(); }),
    GT(15625, {3, {SIDE(2, 1), FN([](ComCtx& c) { c.req(c.Own().FinishedAction != 62 ? 62 : 26); }), SIDE(35, 36)}}),
};

// Bands run from the widest threshold down. The leading number of each pick is its count of
// options, and only G1 and G2 carry the extra true flag.
const ComBand kCascade[] = {
    LE(240100, {2, {FN([](ComCtx& c) { ItemPick(c, 55); }), R(0)}}, true),                               // G1
    LE(183184, {2, {FN([](ComCtx& c) { ItemPick(c, 13); }), R(0)}}, true),                               // G2
    LE(78961, {2, {FN([](ComCtx& c) { FullOr81(c, 14, true); }), FN(SpForce81)}}),                      // G3
    LE(58081, {4, {FN([](ComCtx& c) { FullOr81(c, 15, false); }), FN(SpForce81),
                   FN([](ComCtx& c) { if (LHA(c) != 18) c.req(18); }), SR(3, 62)}}),                     // G4
    LE(44100, {4, {R(11), FN(Force81), R(8), SIDE(79, 80)}}),                                            // G5
    LE(24025, {2, {R(8), FN(Force81)}}),                                                                 // G6
    LE(19600, {2, {R(29), R(26)}}),                                                                      // G7
    LE(19044, {4, {R(8), FN([](ComCtx& c) { if (LHA(c) != 17) c.req(17); }), R(30), R(7)}}),             // G8
    LE(13689, {5, {R(8), R(7), R(10), R(26), R(29)}}),                                                   // G9
    LE(6400, {5, {R(27), R(7), R(10), R(26), R(29)}}),                                                   // G10
};

// Steps run in a fixed order. Because a later req replaces an earlier one, the edge and anti-air
// requests win over the movement chain and the cascade when both fire.
void Neutral(ComCtx& c) {
    RunChain(c, kMovement);
    // Opponent pinned within twice EdgeMargin of the left edge and within reach: request 35. The
    // next line mirrors this for the right edge with 36.
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);
    // The cascade only runs with no afterimage and with own fighter grounded.
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    // Anti-air: opponent airborne, no afterimage, gate open and dist at most 78400, so the request
    // is 27 after sp(3).
    if (c.oppAirborne() && !c.AfterimageOn && c.gate() && c.dist <= 78400) {
        c.sp(3);
        c.req(27);
    }
}

// ---- stun follow-ups

const ComWakeUp kWakeUp = {
    30276, 19600, false, false,
    {3, 4, {2, {RK(8, 4), RK(17, 3)}}, {1, {RK(8, 4)}}, {1, {RK(17, 2)}}},
    {2, 4, {3, {RK(29, 2), RK(30, 2), RK(15, 4)}}, {1, {RK(15, 4)}}, {1, {RK(30, 2)}}},
};

// Chain window is FrameCounter 4 through 8 inclusive. Each chain step resets FrameCounter to 0, so
// the next stage has to wait four frames again.
bool Chain81(const ComCtx& c) { return c.FrameCounter >= 4 && c.FrameCounter <= 8; }

// Each row pairs a test on LastHitAttack or state with a response. The final row has no test and
// requests 0.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 || LHA(c) == 10; },
     [](ComCtx& c) { ApplyPick(c, {4, {R(8), R(29), R(11), R(30)}}); }},                                // T1
    {[](const ComCtx& c) { return LHA(c) == 26; },
     [](ComCtx& c) {
         // Both item options clear with ia(0) before falling through ItemPick's meter, bullet and
         // 81 order.
         ApplyPick(c, {3, {FN([](ComCtx& x) { x.ia(0); ItemPick(x, 13); }), R(30),
                           FN([](ComCtx& x) { x.ia(0); ItemPick(x, 55); })}});
     }},                                                                                                 // T2
    {[](const ComCtx& c) { return LHA(c) == 8; },
     [](ComCtx& c) {
         // Checking Action here also skips the ia(0) when 81 is already running, not only the
         // restart that Start81 would skip anyway.
         if (c.Action != 81) {
             c.ia(0);
             Start81(c);
         }
     }},                                                                                                 // T3
    {[](const ComCtx& c) { return LHA(c) == 72 && !c.AfterimageOn; },
     [](ComCtx& c) {
         if (c.ownGrounded()) ApplyPick(c, {4, {R(8), R(29), R(11), R(30)}});
         else c.req(41);
     }},                                                                                                 // T4
    {[](const ComCtx& c) { return LHA(c) == 11; },
     [](ComCtx& c) {
         // A super starts only for Variant 13 with SuperTimer at 0; otherwise the response is a
         // side step 60/61.
         if (c.me.Variant == 13 && c.SuperTimer == 0) c.superStart();
         else c.reqSide(60, 61);
     }},                                                                                                 // T5
    {[](const ComCtx& c) { return c.wakeUpBase() && LHA(c) == 30; },
     [](ComCtx& c) { WakeUpPressure(c, kWakeUp); }},                                                     // T6
    {[](const ComCtx& c) { return LHA(c) == 17; },
     [](ComCtx& c) {
         // When mod(4) is 0 and no super is possible, mod(2) is also 0, so MeterPick(13) follows.
         if (c.me.Variant == 13 && c.mod(4) == 0 && c.SuperTimer == 0) c.superStart();
         else if (c.mod(2) == 0) MeterPick(c, 13);
         else if (c.mod(2) == 1) MeterPick(c, 55);
     }},                                                                                                 // T7
    {[](const ComCtx& c) { return LHA(c) == 13; }, [](ComCtx& c) { if (c.dist <= 28900) c.req(8); }},   // T8
    {[](const ComCtx& c) { return LHA(c) == 27; },
     [](ComCtx& c) {
         // Even rolls always request 34. Odd rolls clear first, then use 34 below full gauge or 16
         // with sp(3) at full gauge.
         if (c.mod(2) == 0) {
             c.req(34);
         } else if (c.mod(2) == 1) {
             c.ia(0);
             if (c.me.Gauge < c.me.MaxLife) c.req(34);
             else { c.sp(3); c.req(16); }
         }
     }},                                                                                                 // T9
    {[](const ComCtx& c) { return LHA(c) == 55; },
     [](ComCtx& c) {
         // Close in (dist 28900 or less) the row requests 8; farther out it requests 55 if the
         // meter runs, otherwise 81.
         if (c.dist <= 28900) c.req(8);
         else MeterPick(c, 55);
     }},                                                                                                 // T10
    {[](const ComCtx& c) { return LHA(c) == 81 && (Spnum(c) == 10 || Spnum(c) == 11); },
     [](ComCtx& c) {
         // Outside frames 4 to 8 the row does nothing. Inside, it acts 81 at once, resets the
         // frame count and steps 10 to 11 or 11 to 12. Stage 12 never matches this row again,
         // which ends the chain.
         if (!Chain81(c)) return;
         c.ia(1);
         c.act(81);
         c.FrameCounter = 0;
         SetSpnum(c, Spnum(c) == 10 ? 11 : 12);
     }},                                                                                                 // T11
    {[](const ComCtx& c) { return LHA(c) == 75 && c.me.Variant == 12 && !c.AfterimageOn; },
     [](ComCtx& c) {
         // Half is paid unless Action is 59, 60 or 61. Setting AfterimageOn then blocks every row
         // that requires it off, this one included.
         if (!IsHighJump(c.Action)) c.payHalf();
         c.ia(0);
         c.reqSide(60, 61);
         c.AfterimageOn = 1;
     }},                                                                                                 // T12
    {[](const ComCtx& c) { const int32_t l = LHA(c); return (l == 81 || l == 29 || l == 75) && !c.AfterimageOn; },
     [](ComCtx& c) {
         // On the ground line the row steps 35/36; otherwise it requests 41.
         if (c.ownOnGroundLine()) c.reqSide(35, 36);
         else c.req(41);
     }},                                                                                                 // T13
    {[](const ComCtx& c) { const int32_t l = LHA(c); return (l == 38 || l == 41 || l == 37) && !c.AfterimageOn; },
     [](ComCtx& c) {
         // Opponent airborne: clear via iaZeroIf(41) and take 72 with sp(2); grounded opponent: a
         // pick between 8 and 29.
         if (c.oppAirborne()) {
             c.iaZeroIf(41);
             c.sp(2);
             c.req(72);
         } else {
             ApplyPick(c, {2, {R(8), R(29)}});
         }
     }},                                                                                                 // T14
    {[](const ComCtx& c) { return LHA(c) == 40 && !c.AfterimageOn; },
     [](ComCtx& c) { c.req(c.dx2() < 25600 ? 29 : 62); }},                                              // T15
    {[](const ComCtx& c) { return LHA(c) == 29; },
     [](ComCtx& c) {
         // The middle option uses 8 below full gauge and 16 with sp(3) at full gauge, so 8 appears
         // twice among the three options.
         ApplyPick(c, {3, {R(11), FN([](ComCtx& x) {
                               if (x.me.Gauge < x.me.MaxLife) x.req(8);
                               else { x.sp(3); x.req(16); }
                           }),
                           R(8)}});
     }},                                                                                                 // T16
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; },
     [](ComCtx& c) {
         // The middle option always clears, but it only requests 16 when withUnit holds; otherwise
         // it leaves no request.
         ApplyPick(c, {3, {R(30), FN([](ComCtx& x) {
                               x.ia(0);
                               if (x.withUnit()) { x.sp(3); x.req(16); }
                           }),
                           R(8)}});
     }},                                                                                                 // T17
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                              // T18
};

// In order, each reading Spnum as the one before left it.
void SuperOverrides(ComCtx& c) {
    // Runs only while a super is active. The blocks are not exclusive, so one call can pass
    // through several of them.
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    if (l == 11 || l == 17) {
        c.iaZeroIf(51);
        c.sp(3);
        c.req(81);
        SetSpnum(c, 10);
    }
    // Trace: LHA 81, Spnum 10, FrameCounter 6. This block sets Spnum 11 and FrameCounter 0. The
    // next block then sees stage 11: it requests 8 if ComboCount is below 25, and otherwise does
    // nothing, because the window is now closed.
    if (l == 81 && Spnum(c) == 10 && Chain81(c)) {
        c.ia(0);
        c.req(81);
        c.FrameCounter = 0;
        SetSpnum(c, 11);
    }
    if (l == 81 && Spnum(c) == 11) {
        // Below 25 hits it keeps comboing with 8 instead of advancing to stage 12.
        if (c.me.ComboCount < 25) {
            c.req(8);
        } else if (Chain81(c)) {
            c.ia(0);
            c.req(81);
            c.FrameCounter = 0;
            SetSpnum(c, 12);
        }
    }
    // A hit by 8 during a super restarts the chain at stage 10.
    if (l == 8) {
        c.sp(3);
        c.req(81);
        SetSpnum(c, 10);
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void AirAttacks(ComCtx& c) {
    // Only airborne and without afterimage. Against an airborne opponent the even and odd rolls
    // use different JumpCounters thresholds; against a grounded one JumpTest decides on 40.
    if (!c.ownInAir() || c.AfterimageOn) return;
    if (c.oppInAir()) {
        if (c.mod(2) == 0) {
            if (First3Above(c, 5)) c.req(41);
        } else if (c.mod(2) == 1) {
            if (First3Above(c, 1)) c.req(38);
        }
    } else if (JumpTest(c)) {
        c.req(40);
    }
}

// Only airborne with afterimage on. The else-if chain means only the first matching LastHitAttack
// case answers.
void AfterimageAir(ComCtx& c) {
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    if ((l == 29 || l == 27 || l == 75 || l == 81) && opp.DownFrameCounter > 2) {
        c.req(41);
    } else if (l == 72) {
        // Early in the opponent's hit (HitFrameCounter below 4) it moves 35/36; later it requests
        // 41.
        if (opp.HitFrameCounter < 4) c.reqSide(35, 36);
        else c.req(41);
    } else if (l == 38) {
        c.sp(2);
        c.req(72);
    } else if (l == 76) {
        c.req(38);
    } else if (l == 40 && (opp.HitFrameCounter > 0 || opp.DownFrameCounter > 0)) {
        c.req(38);
    } else if (l == 37) {
        c.sp(2);
        c.req(15);
    } else if (l == 41) {
        switch (c.mod(3)) {
        case 0: c.req(55); break;
        case 1:
            // At full gauge it takes 16 and calls superHalfOff; below full it takes 15.
            if (c.me.Gauge < c.me.MaxLife) c.req(15);
            else { c.req(16); c.superHalfOff(); }
            break;
        case 2: c.req(38); break;
        default: break;
        }
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        // Fallback for any other attack while the opponent is still hit or down.
        c.reqSide(60, 61);
    }
}

void GuardPunish(ComCtx& c) {
    // Only after the opponent finished action 3 or 22, with afterimage off.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate()) return;
    if (c.ownInAir()) {
        if (JumpTest(c)) c.req(40);
    } else if (c.dist < 48400) {
        // Acts only on odd CancelPhase. The airborne check afterwards replaces whichever ground
        // request was just made with 41.
        if (c.me.CancelPhase % 2 != 0) {
            if (c.mod(2) == 0) c.req(17);
            else if (c.mod(2) == 1) c.req(c.op.Action == 3 ? 30 : 78);
            if (c.ownAirborne()) c.req(41);
        }
    } else {
        // Beyond dist 48400 it closes in sideways with 79/80.
        c.reqSide(79, 80);
    }
}

// Only from own Action 6 or 24 with a nonzero CancelPhase, and only while StunLength is below
// DownFrameCounter.
void Reversal(ComCtx& c) {
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // The first check can act 55; the next if/else can then act again in the same call.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 55 && c.oppScore(3) < 8) c.act(55);
    if (c.oppAirborne() && c.PrevAction != 16 && c.dist <= 78400)
        c.act(c.me.Gauge < c.me.MaxLife ? 15 : 16);
    else if (c.op.FrameCounter > 0 && c.PrevAction != 55 && c.dist <= 32400 && c.oppScore(4) < 8)
        c.act(13);
}

// Order matters: the 56 cancel sees the air rules' requests, and MotionAnswer comes last among the
// answers.
void Ends(ComCtx& c) {
    AirAttacks(c);
    AfterimageAir(c);
    // specialF never follows itself, nor runs beside the meter.
    if (c.RequestedAction == 56 && (MeterRunning(c) || c.PrevAction == 56)) c.req(0);
    GuardPunish(c);
    // Guard cancel from Action 3 or 22 on a mod(6) roll of 1: it sets GuardCancel and enters 81
    // directly at stage 12, skipping 10 and 11.
    if ((c.Action == 3 || c.Action == 22) && c.withUnit() && c.mod(6) == 1 && c.gate()) {
        c.ia(0);
        c.GuardCancel = 1;
        c.req(81);
        SetSpnum(c, 12);
    }
    Reversal(c);
    MotionAnswer(c);
    // The unit is paid on frame 1 of a guard-cancelled stage-12 81, not on the frame the request
    // is made.
    if (c.Action == 81 && Spnum(c) == 12 && c.GuardCancel && c.FrameCounter == 1) c.payUnit();
}

// The slot after Stun is null here, while 6A passes its Stunned test in that slot.
const ComMember k5A = {"5A", 130, {122500, true, false, true}, true, Stun, nullptr, Neutral, Ends};

}  // namespace

void ComAI5A(int side, int32_t comRandom) { RunMember(k5A, side, comRandom); }
