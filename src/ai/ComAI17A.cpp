// Computer opponent of fighter 17A: measures most of its grounded bands on a second scaling of the
// distance, keeps several bands behind a short level test, and finishes with its numbered special
// (a random variant) once the extra content is open, specialD before that.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "ai/ComTurn.h"
#include "fighter/Zoom.h"
#include "shell/Random.h"
#include "shell/Screen.h"
#include "state/ConfigValues.h"
#include "state/FighterState.h"

namespace {

int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
bool Gate30(const ComCtx& c) { return c.gateMod(30); }
// Only bit 0 of UnlockBits opens the numbered special.
bool Unlocked() { return (UnlockBits & 1) != 0; }
// Weak means a gauge below MaxLife, or a PosY off the ground line without OnGround set.
bool Weak(const ComCtx& c) { return c.me.Gauge < c.me.MaxLife || (c.me.PosY != c.me.GroundY && !c.me.OnGround); }
bool StandingOrSlowed(const ComCtx& c) { return c.op.DownFrameCounter == 0 || c.op.SlowTimer != 0; }
void StepCancel(ComCtx& c) { c.stepCancel(); }

// The numbered special with a variant drawn from the game's generator (not from ComRandom).
void Draw81(ComCtx& c) {
    // The request is made first, then Spnum is set on the own fighter state to MyRand() % 9; for a
    // nonnegative draw that gives 0 to 8.
    c.req(81);
    c.Own().Spnum = static_cast<uint16_t>(MyRand() % 9);
}
void Finisher(ComCtx& c) {
    // While locked the finisher falls back to 16.
    if (Unlocked()) Draw81(c);
    else c.req(16);
}

// ---- neutral block

const ComBand kCascade[] = {
    GT(1000000, {3, {R(62), SIDE(60, 61), SIDE(1, 2)}}),                                                   // G1
    When(LE(1000000, {3, {R(62), SIDE(60, 61), SC(SR(3, 13))}}), Gate30),                                 // G2
    When(LE(714025, {4, {R(62), SC(SIDE(35, 36)), SC(SR(2, 13)), SIDE(1, 2)}}), Gate30),                  // G3
    When(ALT(LE(168921, {3, {SC(R(15)), SC(R(13)), SC(SIDE(35, 36))}})), Gate30),                        // G4
    ALT(LE(139876, {4, {R(13), SR(3, 15), R(8)}})),                                                       // G5
    Before(ALT(LE(104329, {5, {SR(3, 15), SR(2, 13), FN([](ComCtx& c) {
                                   // Weak asks for 8; otherwise the finisher, which depends on the
                                   // unlock bit.
                                   c.sp(3);
                                   if (Weak(c)) c.req(8);
                                   else Finisher(c);
                               })}})),
           StepCancel),                                                                                    // G6
    Before(ALT(LE(86436, {5, {R(8), R(7), SR(2, 15), SR(2, 14), R(17)}})), StepCancel),                   // G7
    Before(When(ALT(LE(78400, {5, {R(8), R(7), FN([](ComCtx& c) {
                                       // Weak asks for 13; otherwise the finisher.
                                       if (Weak(c)) { c.sp(3); c.req(13); }
                                       else Finisher(c);
                                   }),
                                   SR(3, 14), R(17)}})),
                StandingOrSlowed),
           StepCancel),                                                                                    // G8
    Before(When(ALT(LE(67600, {4, {R(7), SR(2, 14), SR(2, 8), R(17)}})), StandingOrSlowed), StepCancel),  // G9
};

void Neutral(ComCtx& c) {
    // RescaledDist = ComDist x 200 / own Scale (64-bit; a Scale of 0 or less counts as 1).
    c.alt = c.dist * 200 / (c.me.Scale > 0 ? c.me.Scale : 1);
    // True when the opponent's life quotient is below own, that is, when this fighter leads.
    EdgeJumps(c, c.oppLifeQuot() < c.lifeQuot());
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        if (c.alt <= 122500)
            ApplyPick(c, {4, {FN([](ComCtx& x) {
                                  // A gauge below MaxLife asks for 14; a full gauge goes to the
                                  // finisher.
                                  if (x.me.Gauge < x.me.MaxLife) { x.sp(3); x.req(14); }
                                  else Finisher(x);
                              }),
                              R(8), R(15), R(7)}});
        else FarAntiAir(c);
    }
    // Unlike the anti-air above, the air attacks here also wait for the afterimage to be off.
    if (c.ownInAir() && !c.AfterimageOn) {
        if (c.oppInAir()) {
            if (c.mod(2) == 0) {
                if (c.jumpAbove(1)) c.req(37);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove(0)) c.req(37);
            }
        } else if (c.mod(2) == 0 || c.mod(2) == 1) {
            // Over a grounded opponent, either parity asks for 37 after jumpAbove(5).
            if (c.jumpAbove(5)) c.req(37);
        }
    }
}

// ---- stun follow-ups

bool Stunned(const ComCtx& c) { return c.oppStunnedAny(); }

void WakeUp(ComCtx& c) {
    // Over 90000 it asks for the side pair 79/80; over 72900, the pair 1/2.
    if (c.dist > 90000) {
        c.reqSide(79, 80);
    } else if (c.dist > 72900) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
    } else if (c.failing(2) && c.failing(3)) {
        // When failing(2) and failing(3) both hold, it holds a stick value of 20 or 21 chosen by
        // side instead of attacking.
        c.stick(c.sidePick(20, 21));
    } else {
        ApplyPick(c, {3, {RK(7, 4), RK(17, 3), RK(8, 4)}});
    }
}

// Pays half a unit unless already in a high jump. inclusive chooses <= over <, so T3 treats dx2
// exactly 11664 as close while T2 needs dx2 below 2500.
void PaidHighJump(ComCtx& c, int64_t closeDx2, bool inclusive) {
    if (!IsHighJump(c.Action)) c.payHalf();
    if (inclusive ? c.dx2() <= closeDx2 : c.dx2() < closeDx2) c.req(59);
    else c.reqSide(60, 61);
}

bool Hit15or7(const ComCtx& c) { return LHA(c) == 15 || LHA(c) == 7; }

const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 8 && c.op.DownFrameCounter == 0; }, [](ComCtx& c) { c.req(7); }},  // T1
    {[](const ComCtx& c) {
         // Variant 12 only, with two units, the afterimage off and the opponent down.
         return Hit15or7(c) && c.me.Variant == 12 && !c.AfterimageOn && c.withUnits(2) && c.op.DownFrameCounter != 0;
     },
     [](ComCtx& c) {
         // The test below repeats the row's own down test, so the high jump and afterimage always
         // follow here.
         c.ia(0);
         if (c.op.DownFrameCounter >= 1) {
             PaidHighJump(c, 2500, false);
             c.AfterimageOn = 1;
         }
     }},                                                                                                   // T2
    {[](const ComCtx& c) {
         return Hit15or7(c) && !c.AfterimageOn && c.oppAirborne() && c.ownOnGroundLine() && c.me.Variant != 12;
     },
     [](ComCtx& c) {
         // Other variants on the ground line take the high jump only with the opponent down.
         if (c.op.DownFrameCounter >= 1) {
             c.ia(0);
             PaidHighJump(c, 11664, true);
         }
         // Independent of the jump: above combo 9 this asks again. With a gauge below MaxLife it
         // picks; otherwise Variant 11 asks for 14 and the rest ask for 8.
         if (c.me.ComboCount > 9) {
             if (c.me.Gauge < c.me.MaxLife) ApplyPick(c, {4, {SR(3, 13), SR(3, 15), R(14), R(8)}});
             else c.req(c.me.Variant == 11 ? 14 : 8);
         }
     }},                                                                                                   // T3
    {[](const ComCtx& c) { return Hit15or7(c) && !c.AfterimageOn && c.me.JumpFrameCounter > 3; },
     [](ComCtx& c) { c.req(37); }},                                                                        // T4
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         return (l == 37 || l == 40 || l == 38 || l == 58) && !c.AfterimageOn;
     },
     [](ComCtx& c) {
         // Both fighters airborne: 37; otherwise a pick of 7 or 8.
         if (c.oppAirborne() && c.ownAirborne()) c.req(37);
         else ApplyPick(c, {2, {R(7), R(8)}});
     }},                                                                                                   // T5
    {[](const ComCtx& c) { return LHA(c) == 75 && c.me.Variant == 13 && c.SuperTimer == 0 && c.withUnits(2); },
     [](ComCtx& c) { if (c.mod(2) == 0) c.superStart(); }},                                               // T6
    {[](const ComCtx& c) { return LHA(c) == 75; },
     [](ComCtx& c) {
         // Grounded after 75: the side pair 35/36; mid-jump: 37.
         if (c.me.JumpFrameCounter == 0) c.reqSide(35, 36);
         else c.req(37);
     }},                                                                                                   // T7
    {[](const ComCtx& c) {
         // Only outside super mode and with no slow timer on the downed opponent.
         return LHA(c) == 15 && c.op.DownFrameCounter != 0 && c.SuperTimer == 0 && c.op.SlowTimer == 0;
     },
     WakeUp},                                                                                              // T8
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; }, [](ComCtx& c) { ApplyPick(c, {2, {R(7), R(8)}}); }},  // T9
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                                // T10
};

void Stun(ComCtx& c) {
    // Failing the gate asks for 0 and skips both the rows and the super overrides.
    if (!c.gate()) {
        c.req(0);
        return;
    }
    RunRows(c, kStunRows);
    // The super overrides come after RunRows, so any request they make follows the row's.
    if (c.SuperTimer == 0) return;
    const int32_t l = LHA(c);
    if (l == 75 || l == 8) { c.sp(2); c.req(15); }
    if (l == 15) c.req(8);
    // Both values are widened to 64 bits before doubling, so twice MaxLife cannot overflow. A
    // gauge up to that doubled limit ends in the finisher.
    if (static_cast<int64_t>(c.me.Gauge) <= 2 * static_cast<int64_t>(c.me.MaxLife)) {
        c.sp(3);
        Finisher(c);
    }
}

// ---- end rules

void AfterimageAir(ComCtx& c) {
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const FighterState& opp = c.Opp();
    const int32_t l = LHA(c);
    // Hits 15 or 7 after more than 4 jump frames ask for 37. 37 then repeats until combo 4 and
    // ends in 14.
    if ((l == 15 || l == 7) && c.me.JumpFrameCounter > 4) {
        c.req(37);
    } else if (l == 37) {
        if (c.me.ComboCount < 4) {
            c.req(37);
        } else {
            c.ia(0);
            c.sp(4);
            c.req(14);
        }
    } else if (l == 75) {
        // After 75 and while in 35 or 36: 37 below combo 10. From combo 10, a gauge below MaxLife
        // draws 81 only when unlocked and asks for nothing when locked; otherwise it asks for 16.
        // Both finishing paths call superHalfOff.
        if (c.Action == 35 || c.Action == 36) {
            if (c.me.ComboCount < 10) {
                c.req(37);
            } else if (c.me.Gauge < c.me.MaxLife) {
                if (Unlocked()) {
                    Draw81(c);
                    c.superHalfOff();
                }
            } else {
                c.req(16);
                c.superHalfOff();
            }
        } else {
            c.reqSide(35, 36);
        }
    } else if (opp.HitFrameCounter != 0 || opp.DownFrameCounter != 0) {
        // Any other hit, while the opponent is hit or down, asks for 34.
        c.req(34);
    }
}

void GuardPunish(ComCtx& c) {
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        // In the air, either parity asks for 37 after jumpAbove(5).
        if ((c.mod(2) == 0 || c.mod(2) == 1) && c.jumpAbove(5)) c.req(37);
    } else if (c.dist <= 40000) {
        // Within dist 40000 it picks among 8, 17, 34 and 7. Farther out, only on or below the
        // ground line, it picks one of two side pairs.
        ApplyPick(c, {4, {R(8), R(17), R(34), R(7)}});
    } else if (c.me.PosY >= c.me.GroundY) {
        ApplyPick(c, {2, {SIDE(35, 36), SIDE(79, 80)}});
    }
}

// The reversal's specials: the cheap one while weak, else specialD.
int32_t WeakOrD(const ComCtx& c, int32_t cheap) { return Weak(c) ? cheap : 16; }
// Cheap specials handed to the reversal; this file passes no blocking test.
constexpr ComReversalCheap kReversalCheap = {14, 15, 13};

void Ends(ComCtx& c) {
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 14);
    // WeakOrD gives 16 unless Weak holds, in which case it passes the cheap value through.
    ReversalWithoutEx(c, WeakOrD, nullptr, kReversalCheap);
    // A guard cancel into 14 pays one unit on its first frame.
    if (c.FrameCounter == 1 && c.Action == 14 && c.GuardCancel) c.payUnit();
}

// This record passes Stunned in the slot the other two members leave nullptr.
const ComMember k17A = {"17A", 100, {122500, true, false, false}, true, Stun, Stunned, Neutral, Ends};

}  // namespace

// Entry point: runs this record through RunMember with the side and the random value.
void ComAI17A(int side, int32_t comRandom) { RunMember(k17A, side, comRandom); }
