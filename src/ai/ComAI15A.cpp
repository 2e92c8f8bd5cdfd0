// Computer opponent of fighter 15A: closes in from very far with steps and specialA, keeps its
// widest bands behind a short level test, and carries its throws on into the air.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "state/FighterState.h"
#include "shell/Screen.h"

namespace {

// The attack that last hit, read from the own fighter's state. Every stun row, the super overrides
// and AfterimageAir choose their follow-up by this value.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// True only while the opponent's down counter is zero. Rows T1 to T3 need it, so a hit that left
// the opponent down falls through to later rows.
bool Down0(const ComCtx& c) { return c.op.DownFrameCounter == 0; }
// Also true while the opponent is down, as long as its SlowTimer is running. This lets the close
// bands G9 to G12 still act on a downed but slowed opponent.
bool StandingOrSlowed(const ComCtx& c) { return c.op.DownFrameCounter == 0 || c.op.SlowTimer != 0; }
// Added test for the far bands G2 to G5, so a distance band alone is not enough to pick them.
bool Gate30(const ComCtx& c) { return c.gateMod(30); }
void StepCancel(ComCtx& c) { c.stepCancel(); }
// specialA without a unit or for any Variant but 11, else specialF.
void CheapOrF(ComCtx& c) {
    // Only Variant 11 holding a unit reaches the specialF branch. Variant 11 without a unit falls
    // back to specialA like every other variant.
    if (!c.withUnit() || c.me.Variant != 11) c.req(13);
    else { c.sp(3); c.req(56); }
}
// Unless own Action is one of the high jumps, half a unit for the afterimage jump.
void PayUnlessJumping(ComCtx& c, bool with59) {
    // With with59 set, action 59 counts as a high jump too. T8 passes true, while T6 and T7 pass
    // false and pay even when already in 59.
    if (!(c.Action == 60 || c.Action == 61 || (with59 && c.Action == 59))) c.payHalf();
}

// ---- neutral block

const ComBand kCascade[] = {
    GT(1000000, {2, {R(62), SIDE(1, 2)}}),                                                               // G1
    When(LE(1000000, {3, {R(62), SIDE(60, 61), SC(SR(3, 13))}}), Gate30),                                // G2
    When(LE(714025, {3, {R(62), SC(SR(2, 13)), SIDE(1, 2)}}), Gate30),                                    // G3
    When(LE(250000, {3, {R(62), SIDE(1, 2), SC(SIDE(35, 36))}}), Gate30),                                 // G4
    When(LE(168921, {2, {FN([](ComCtx& c) {
                             // The step cancel runs before the unit test. Without a unit this
                             // choice only cancels and adds no request of its own.
                             c.stepCancel();
                             if (c.withUnit()) { c.sp(3); c.req(16); }
                         }),
                         FN([](ComCtx& c) { c.stepCancel(); CheapOrF(c); })}}),
         Gate30),                                                                                          // G5
    LE(139876, {4, {FN(CheapOrF), SR(2, 55), R(27), SC(SIDE(79, 80))}}),                                  // G6
    Before(LE(104329, {5, {SR(3, 15), SR(2, 55), FN([](ComCtx& c) {
                               // Without a unit this asks for action 15; with one, action 16.
                               if (!c.withUnit()) { c.sp(2); c.req(15); }
                               else { c.sp(3); c.req(16); }
                           })}}),
           StepCancel),                                                                                    // G7
    Before(LE(86436, {6, {R(11), R(27), R(29), SR(2, 15), SR(2, 55), SIDE(79, 80)}}), StepCancel),         // G8
    Before(When(LE(78400, {5, {R(30), R(11), FN([](ComCtx& c) {
                                   // Being off the ground also leads to action 15. Action 16 is
                                   // asked for only when holding a unit and on the ground.
                                   if (!c.withUnit() || c.offGround()) { c.sp(3); c.req(15); }
                                   else c.req(16);
                               }),
                               R(7), R(29)}}),
                StandingOrSlowed),
           StepCancel),                                                                                    // G9
    Before(When(LE(67600, {6, {R(26), SR(2, 14), SR(2, 15), R(29), R(7), R(30)}}), StandingOrSlowed), StepCancel),  // G10
    Before(When(LE(60516, {6, {R(10), SR(2, 15), SR(3, 14), R(7), R(26), R(8)}}), StandingOrSlowed), StepCancel),   // G11
    Before(When(LE(36100, {4, {R(10), R(8), R(17), R(26)}}), StandingOrSlowed), StepCancel),                        // G12
};

// In the air over a grounded opponent.
void AirOverGround(ComCtx& c) {
    // Even parity tries action 41 when jumpCount(6, 4) holds; odd parity tries action 37 when
    // jumpCount(6, 5) holds. If jumpCount fails, no request is made here. GuardPunish shares this
    // routine.
    if (c.mod(2) == 0) {
        if (c.jumpCount(6, 4)) c.req(41);
    } else if (c.mod(2) == 1) {
        if (c.jumpCount(6, 5)) c.req(37);
    }
}

void Neutral(ComCtx& c) {
    // True when this fighter's life quotient is above the opponent's. The edge jump is set before
    // the cascade, so a cascade request made in the same frame can follow it.
    EdgeJumps(c, c.lifeQuot() > c.oppLifeQuot());
    // The distance cascade runs only with the afterimage off and the fighter grounded. While the
    // afterimage is on, AfterimageAir in Ends steers instead.
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        // Anti-air against an airborne opponent: within a ComDist of 122500 it picks one of four
        // choices, the third being 16 with a unit or 15 without; farther out it calls FarAntiAir.
        if (c.dist <= 122500)
            ApplyPick(c, {4, {R(14), R(11), FN([](ComCtx& x) { x.req(x.withUnit() ? 16 : 15); }), R(7)}});
        else FarAntiAir(c);
    }
    // The air attacks run whether or not the afterimage is on.
    if (c.ownInAir()) {
        if (c.oppInAir()) {
            // Both fighters are in the air. Even parity asks for 38 after jumpAbove(1); odd parity
            // asks for 37 after jumpAbove(0).
            if (c.mod(2) == 0) {
                if (c.jumpAbove(1)) c.req(38);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove(0)) c.req(37);
            }
        } else {
            AirOverGround(c);
        }
    }
}

// ---- stun follow-ups

bool WakeUpCase(const ComCtx& c) { return c.wakeUpBase() && (LHA(c) == 30 || LHA(c) == 14); }

// Ordered rows, each a test paired with an action. The last row has a null test and asks for
// action 0.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 && Down0(c); },
     [](ComCtx& c) {
         // T1, after attack 7 with the opponent not down: mod(3) chooses between 15, 14 and a
         // height-based case.
         switch (c.mod(3)) {
         case 0: c.iaZeroIf(7); c.sp(2); c.req(15); break;
         case 1: c.iaZeroIf(7); c.req(14); break;
         case 2:
             // An opponent more than 100 above its own ground line gets 15; a lower one gets 26.
             // Example: GroundY 400 and PosY 290 gives 290 < 300, so 15.
             if (c.op.PosY < c.op.GroundY - 100) { c.sp(3); c.req(15); }
             else c.req(26);
             break;
         }
     }},                                                                                                   // T1
    {[](const ComCtx& c) { return (LHA(c) == 29 || LHA(c) == 26) && Down0(c); },
     [](ComCtx& c) {
         c.iaZeroIfAny({26, 29});
         // The second choice gives 16 with a unit and 15 without.
         ApplyPick(c, {2, {SR(2, 15), FN([](ComCtx& x) { x.req(x.withUnit() ? 16 : 15); })}});
     }},                                                                                                   // T2
    {[](const ComCtx& c) { return LHA(c) == 27 && Down0(c); },
     [](ComCtx& c) { c.iaZeroIf(27); ApplyPick(c, {2, {SR(2, 55)}}); }},                                  // T3
    {[](const ComCtx& c) { return LHA(c) == 15; }, [](ComCtx& c) { ApplyPick(c, {3, {R(7), R(26), R(27)}}); }},  // T4
    {[](const ComCtx& c) { return LHA(c) == 55 && !c.AfterimageOn; },
     [](ComCtx& c) {
         // T5, after 55: far (dist over 160000) and grounded gives a side pair 35/36. At 7 or more
         // jump frames it asks for 41. Near and grounded it makes a five-way pick. Jump frames 1
         // to 6 ask for nothing.
         if (c.dist > 160000 && c.me.JumpFrameCounter == 0) {
             c.reqSide(35, 36);
         } else if (c.me.JumpFrameCounter >= 7) {
             c.req(41);
         } else if (c.me.JumpFrameCounter == 0) {
             ApplyPick(c, {5, {SR(3, 55), SR(3, 15), R(27), R(8), FN([](ComCtx& x) {
                                   // Without a unit this asks for 15; with one, 56 for Variant 11
                                   // and 16 for any other variant.
                                   x.req(!x.withUnit() ? 15 : (x.me.Variant == 11 ? 56 : 16));
                               })}});
         }
     }},                                                                                                   // T5
    {[](const ComCtx& c) { return LHA(c) == 17 && c.me.JumpFrameCounter == 0; },
     [](ComCtx& c) {
         if (c.mod(2) == 0) {
             // Even parity waits for more than 3 motion frames, then asks for 70 and resets
             // FrameCounter to 0.
             if (c.me.MotionFrameCounter > 3) {
                 c.req(70);
                 c.FrameCounter = 0;
                 c.iaZeroIf(17);
             }
         } else if (c.mod(2) == 1) {
             // Odd parity needs the afterimage off, two units and the opponent down for more than
             // one frame. Variant 12 then turns the afterimage on, which shuts the rows that test
             // for it being off and lets AfterimageAir take over.
             if (!c.AfterimageOn && c.withUnits(2) && c.op.DownFrameCounter > 1) {
                 PayUnlessJumping(c, false);
                 c.iaZeroIf(17);
                 c.reqSide(60, 61);
                 if (c.me.Variant == 12) c.AfterimageOn = 1;
             }
         }
     }},                                                                                                   // T6
    {[](const ComCtx& c) { return LHA(c) == 70 && c.me.JumpFrameCounter == 0; },
     [](ComCtx& c) {
         if (c.mod(2) == 0) {
             c.req(71);
             c.sp(3);
         } else if (c.mod(2) == 1) {
             // Besides two units, this also needs a combo count above 3 and the opponent down.
             if (!c.AfterimageOn && c.withUnits(2) && c.op.DownFrameCounter > 0 && c.me.ComboCount > 3) {
                 PayUnlessJumping(c, false);
                 c.iaZeroIf(70);
                 // Close in x (dx2 at most 62500), or any variant but 12, asks for 59. Variant 12
                 // farther out asks for the side pair 60/61. Example: dx2 90000 with Variant 11
                 // still gives 59.
                 if (c.dx2() <= 62500 || c.me.Variant != 12) c.req(59);
                 else c.reqSide(60, 61);
                 if (c.me.Variant == 12) c.AfterimageOn = 1;
             }
         }
     }},                                                                                                   // T7
    {[](const ComCtx& c) { return LHA(c) == 16 && c.oppAirborne() && c.me.JumpFrameCounter == 0; },
     [](ComCtx& c) {
         // This row has no unit test of its own; it only needs the afterimage off and the opponent
         // down for more than 2 frames.
         if (!c.AfterimageOn && c.op.DownFrameCounter > 2) {
             PayUnlessJumping(c, true);
             c.iaZeroIf(16);
             // The closeness limit here is much tighter than in T7: only dx2 at most 14400 gives
             // 59.
             if (c.dx2() <= 14400) c.req(59);
             else c.reqSide(60, 61);
             if (c.me.Variant == 12) c.AfterimageOn = 1;
         }
     }},                                                                                                   // T8
    {[](const ComCtx& c) { return LHA(c) == 8; }, [](ComCtx& c) { c.req(7); }},                          // T9
    {[](const ComCtx& c) { return (LHA(c) == 17 || LHA(c) == 16) && !c.AfterimageOn && c.op.DownFrameCounter > 0; },
     [](ComCtx& c) { c.req(40); }},                                                                        // T10
    {[](const ComCtx& c) { return LHA(c) == 70 && !c.AfterimageOn && c.op.DownFrameCounter > 0; },
     [](ComCtx& c) { c.req(38); }},                                                                        // T11
    {[](const ComCtx& c) { return LHA(c) == 40 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) { c.iaZeroIf(40); c.sp(3); c.req(14); }},                                              // T12
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         // Any of the air attacks 38, 37, 41 or 58 leads here, but only with the afterimage off.
         return (l == 38 || l == 37 || l == 41 || l == 58) && !c.AfterimageOn;
     },
     [](ComCtx& c) {
         // Opponent airborne and own fighter above its ground line: an air follow-up. Otherwise a
         // ground pick in which action 8 is listed twice among the four choices.
         if (c.oppAirborne() && c.me.PosY < c.me.GroundY) {
             c.iaZeroIfAny({40, 38, 37});
             ApplyPick(c, {3, {R(55), FN([](ComCtx& x) {
                                   // Without a unit this asks for 14; with one, 56 for Variant 11
                                   // and 16 for any other variant.
                                   x.req(!x.withUnit() ? 14 : (x.me.Variant == 11 ? 56 : 16));
                               })}});
         } else {
             ApplyPick(c, {4, {R(8), R(7), R(26), R(8)}});
         }
     }},                                                                                                   // T13
    {[](const ComCtx& c) {
         // Only Variant 13 with two units and no super running. Only even parity starts the super.
         return (LHA(c) == 14 || LHA(c) == 17) && c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2);
     },
     [](ComCtx& c) { if (c.mod(2) == 0) c.superStart(); }},                                               // T14
    {[](const ComCtx& c) { return LHA(c) == 14 && c.oppInAir(); },
     [](ComCtx& c) { ApplyPick(c, {3, {R(8), R(7), R(11)}}); }},                                          // T15
    {WakeUpCase, WakeUpFromTheAir},                                                                                  // T16
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; }, [](ComCtx& c) { ApplyPick(c, {2, {R(7), R(27)}}); }},  // T17
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                                // T18
};

void SuperOverrides(ComCtx& c) {
    // Nothing happens outside super mode.
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    // Super chain: 14 or 17 leads to 11; 11, 26 or 41 lead to 55; 55 then moves on by distance.
    if (l == 14 || l == 17) {
        c.req(11);
    } else if (l == 11 || l == 26 || l == 41) {
        c.iaZeroIfAny({11, 26});
        c.sp(3);
        c.req(55);
    } else if (l == 55 && (c.Action != 55 || c.FrameCounter > 9)) {
        // Near (dx2 at most 122500): 11 when grounded, 41 after more than 4 jump frames, and
        // nothing for jump frames 1 to 4. Farther out: the side pair 79/80.
        if (c.dx2() <= 122500) {
            if (c.me.JumpFrameCounter == 0) c.req(11);
            else if (c.me.JumpFrameCounter > 4) c.req(41);
        } else {
            c.reqSide(79, 80);
        }
    }
}

void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // Acts only in the air with the afterimage on, the state that T6 to T8 can set.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    // Hits 8, 17, 70 or 16 lead to 41 once a jump has started. After that, 41 leads to 37 or 38
    // and 37 leads to 38.
    if ((l == 8 || l == 17 || l == 70 || l == 16) && c.me.JumpFrameCounter > 0) {
        c.req(41);
    } else if (l == 41) {
        // dx2 below 32400 gives 37; anything else gives 38.
        c.req(c.dx2() < 32400 ? 37 : 38);
    } else if (l == 37) {
        c.req(38);
    } else if (l == 38) {
        c.iaZeroIf(38);
        // Below combo 11 the chain goes on with a pick. From 11 up it ends with 55 without a unit,
        // or with 16 and superHalfOff with one.
        if (c.me.ComboCount < 11) {
            ApplyPick(c, {2, {R(55), SR(2, 14)}});
        } else if (!c.withUnit()) {
            c.req(55);
        } else {
            c.req(16);
            c.superHalfOff();
        }
    } else if ((l == 14 || l == 55) && c.me.PosY < c.me.GroundY) {
        // Above own ground line after 14 or 55: 41 when the opponent's PosY is greater than own
        // PosY minus twice EdgeMargin, else 38.
        c.req(c.op.PosY > c.me.PosY - 2 * EdgeMargin ? 41 : 38);
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        // Any other hit, while the opponent is being hit or is down, asks for the high-jump pair
        // 60/61.
        c.reqSide(60, 61);
    }
}

void GuardPunish(ComCtx& c) {
    // Acts only just after the opponent finished action 3 or 22, and only with the afterimage off.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    // Also needs the opponent neither down nor hit, the gate to pass, and an odd CancelPhase.
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) AirOverGround(c);
    else if (c.dist <= 67600) ApplyPick(c, {3, {R(30), R(17), R(29)}});
    else if (c.me.PosY >= c.me.GroundY) {
        if (c.dist <= 148225) c.req(78);
        else c.reqSide(79, 80);
    }
}

// Gives the cheap special passed in when there is no unit or when off the ground; otherwise 16.
int32_t CheapOrD(const ComCtx& c, int32_t cheap) { return !c.withUnit() || c.offGround() ? cheap : 16; }
// A previous 16 blocks the reversal at any step; a previous 15 blocks it only at step 3.
bool ReversalBlocked(const ComCtx& c, int step) { return c.PrevAction == 16 || (step == 3 && c.PrevAction == 15); }

void Ends(ComCtx& c) {
    // The end rules run in this fixed order each frame.
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 14);
    ReversalWithoutEx(c, CheapOrD, ReversalBlocked);
    // A guard cancel into 14 pays one unit, and only on its first frame.
    if (c.FrameCounter == 1 && c.Action == 14 && c.GuardCancel) c.payUnit();
}

// Second slot 130 with the 122500 settings; the stun test slot is nullptr.
const ComMember k15A = {"15A", 130, {122500, true, false, false}, true, Stun, nullptr, Neutral, Ends};

}  // namespace

// Entry point: hands the side and the random value to RunMember along with this record.
void ComAI15A(int side, int32_t comRandom) { RunMember(k15A, side, comRandom); }
