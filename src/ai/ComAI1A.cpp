// Computer opponent of fighter 1A, and its throw follow-up against fighter 3A.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "state/GameFlags.h"
#include "shell/Screen.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "territory/Round.h"

namespace {

// Drives fighter 1A through RunMember with the k1A table. Stun chooses a follow-up from kStunRows
// by the last attack that hit, and Neutral answers distance through the kGrounded bands and then
// the air states. Ends layers the afterimage, guard-punish, guard-cancel and reversal rules, and
// on frame one it calls payUnit for 70, or for a 13 that came from a guard cancel. After routes to
// the side's throw follow-up. Against fighter 3 that follow-up either swaps in a finishing special
// and searches for an unseen lose drama, or rewrites throw code 1 to 194.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// These are the jump actions F10 and F11 request; F11 skips payHalf when the fighter is already in
// one of them.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
// 1A's long jump: [0..5] above 7 or [6..8] above 4.
bool LongJump(const ComCtx& c) { return c.longJump(4); }

// Throws: req 17 / 18, with the throw code when no throw runs.
void Throw17(ComCtx& c) {
    c.req(17);
    // ThrowPhase 0 means no throw is under way, so only then is the throw code set; a running
    // throw keeps its own code.
    if (c.me.ThrowPhase == 0) c.throwCode(1);
}
void Throw18(ComCtx& c) {
    c.req(18);
    // Code 92 is one of the two codes ThrowFollowUp accepts besides those below 29.
    if (c.me.ThrowPhase == 0) c.throwCode(92);
}
// specialI on the ground against a standing opponent, else specialA.
void Req72Or13(ComCtx& c) {
    c.req(c.ownGrounded() && (c.oppOnGroundLine() || c.op.OnGround) ? 72 : 13);
}

// ---- neutral block

const ComBand kGrounded[] = {
    GT(339889, {2, {SIDE(1, 2), R(62)}}, true),                                                    // G1
    LE(339889, {4, {SR(3, 13), FN([](ComCtx& c) {
                        c.sp(3);
                        // With Gauge above MaxLife, G2 adds a request for 70 after sp(3); at or
                        // below it, only sp(3) happens.
                        if (c.me.Gauge > c.me.MaxLife) c.req(70);
                    }),
                    SIDE(1, 2), R(62)}}, true),                                                    // G2
    LE(190969, {2, {SIDE(1, 2), SIDE(35, 36)}}, true),                                             // G3
    LE(184900, {2, {SR(3, 30), SIDE(35, 36)}}, true),                                              // G4
    LE(148996, {2, {R(14), SR(3, 55)}}, true),                                                     // G5
    LE(131044, {2, {R(15), SR(3, 13)}}, true),                                                     // G6
    LE(119716, {2, {R(13), SIDE(35, 36)}}, true),                                                  // G7
    LE(95481, {2, {R(11), R(13)}}),                                                                // G8
    LE(44521, {3, {R(29), R(13), SIDE(79, 80)}}),                                                  // G9
    LE(41209, {2, {R(55), SR(2, 30)}}),                                                            // G10
    LE(38809, {2, {R(26), R(29)}}),                                                                // G11
    LE(32400, {2, {R(27), R(29)}}),                                                                // G12
    LE(28900, {2, {R(8), R(29)}}),                                                                 // G13
    LE(28561, {2, {R(10), FN(Req72Or13)}}),                                                        // G14
    LE(23716, {3, {R(7), R(27), FN(Req72Or13)}}),                                                  // G15
    LE(15625, {4, {R(26), FN([](ComCtx& c) { if (LHA(c) != 17) Throw17(c); }),
                   FN([](ComCtx& c) { if (LHA(c) != 17) Throw18(c); }), R(7)}}),                  // G16
};

void Neutral(ComCtx& c) {
    // dist is compared against squares here, as 102400 is 320 squared. The opponent near the left
    // wall asks for 35, and the right-wall mirror asks for 36.
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);
    if (!c.AfterimageOn && c.ownGrounded()) {
        // Off-stage positions, past LogicalWidth or below 0, first pick between the matching 60 or
        // 61 and 62, and the band cascade still runs afterwards.
        if (c.me.PosX > LogicalWidth) ApplyPick(c, {2, {R(60), R(62)}});
        else if (c.me.PosX < 0) ApplyPick(c, {2, {R(61), R(62)}});
        RunCascade(c, kGrounded);
    }
    // An airborne opponent within 78400 (280 squared), with the gate open, gets sp(3) and then req
    // 14.
    if (c.oppInAir() && !c.AfterimageOn && c.gate() && c.dist <= 78400) {
        c.sp(3);
        c.req(14);
    }
    if (c.ownInAir() && !c.AfterimageOn) {
        if (c.oppInAir()) {
            // Against an airborne opponent, mod(2) splits between 41, which needs jumpAbove(1),
            // and a throw, which needs jumpAbove(3); against a grounded one, only LongJump gates
            // 41.
            switch (c.mod(2)) {
            case 0: if (c.jumpAbove(1)) c.req(41); break;
            case 1: if (c.jumpAbove(3)) Throw17(c); break;
            }
        } else if (LongJump(c)) {
            c.req(41);
        }
    }
}

// ---- stun follow-ups

const ComWakeUp kWake = {
    30276, 19600, false, false,
    {2, 3, {3, {RK(26, 2), RK(18, 3), RK(17, 3)}}, {1, {RK(18, 3)}}, {1, {RK(26, 2)}}},
    {2, 4, {3, {RK(29, 2), RK(30, 2), RK(72, 4)}}, {1, {RK(72, 4)}}, {1, {RK(29, 2)}}},
};

// F18's test is the negation of the wake-up test, and F19 has a null test, so frames that are not
// wake-ups get req(0) and the rest go to WakeUpPressure with kWake.
const ComRow kStunRows[] = {
    // F1
    {[](const ComCtx& c) { return LHA(c) == 7; },
     [](ComCtx& c) {
         ApplyPick(c, {2, {R(7), R(29)}});
         // A combo longer than four hits adds 55 after the pick: a ComboCount of 5 does, 4 does
         // not.
         if (c.me.ComboCount > 4) c.req(55);
     }},
    // F2
    {[](const ComCtx& c) { return LHA(c) == 10; },
     [](ComCtx& c) { ApplyPick(c, {2, {IF([](const ComCtx& x) { return x.withUnit(); }, R(16)), R(18)}}); }},
    // F3
    {[](const ComCtx& c) { return LHA(c) == 29; }, [](ComCtx& c) { c.req(55); }},
    // F4
    {[](const ComCtx& c) { return LHA(c) == 26; }, [](ComCtx& c) { ApplyPick(c, {2, {R(8), FN(Throw17)}}); }},
    // F5
    {[](const ComCtx& c) { return LHA(c) == 8; },
     [](ComCtx& c) {
         c.iaZeroIf(8);
         switch (c.mod(3)) {
         case 0: c.req(13); break;
         case 1: c.req(72); break;
         // Case 2 asks for 70 only when withUnit() holds and otherwise falls back to 13.
         case 2: c.sp(2); c.req(c.withUnit() ? 70 : 13); break;
         }
     }},
    // F6
    {[](const ComCtx& c) { return LHA(c) == 11; },
     [](ComCtx& c) {
         switch (c.mod(2)) {
         // Without a unit, case 0 does nothing this frame.
         case 0: if (c.withUnit()) { c.iaZeroIf(11); c.req(16); } break;
         case 1: c.sp(2); c.req(30); break;
         }
     }},
    // F7
    {[](const ComCtx& c) { return LHA(c) == 27; },
     [](ComCtx& c) {
         c.iaZeroIf(27);
         ApplyPick(c, {4, {R(13), R(14), R(15), R(55)}});
     }},
    // F8
    {[](const ComCtx& c) { return LHA(c) == 14 && (c.op.DownFrameCounter == 0 || c.op.SlowTimer != 0); },
     [](ComCtx& c) { c.req(8); }},
    // F9
    {[](const ComCtx& c) { return LHA(c) == 15; },
     [](ComCtx& c) {
         if (c.oppAirborne()) c.req(7);
         else ApplyPick(c, {2, {R(27), R(8)}});
     }},
    // F10
    {[](const ComCtx& c) { return LHA(c) == 55 && !c.AfterimageOn && c.Action == 55 && c.FrameCounter > 11; },
     [](ComCtx& c) {
         // F10 fires once action 55 runs past frame 11 with no afterimage. It pays half, then a
         // dx2 below 62500 (250 squared) takes 59 and anything farther takes 60 or 61 by side.
         c.ia(0);
         c.payHalf();
         if (c.dx2() < 62500) c.req(59);
         else c.reqSide(60, 61);
         // Variant 12 switches on AfterimageOn, which AfterimageAir needs and which turns off F10
         // through F15.
         if (c.me.Variant == 12) c.AfterimageOn = 1;
     }},
    // F11
    {[](const ComCtx& c) { return LHA(c) == 72 && !c.AfterimageOn && c.FrameCounter > 9; },
     [](ComCtx& c) {
         c.ia(0);
         // Half is paid only when not already in a 59 to 61 jump.
         if (!IsHighJump(c.Action)) c.payHalf();
         c.req(59);
         if (c.me.Variant == 12) c.AfterimageOn = 1;
     }},
    // F12
    {[](const ComCtx& c) { return LHA(c) == 72 && !c.AfterimageOn && c.ownAirborne(); }, [](ComCtx& c) { c.req(41); }},
    // F13
    {[](const ComCtx& c) { return LHA(c) == 55 && !c.AfterimageOn && c.ownAirborne(); }, [](ComCtx& c) { c.req(38); }},
    // F14
    {[](const ComCtx& c) { return LHA(c) == 38 && !c.AfterimageOn; },
     [](ComCtx& c) {
         // Landed on the ground line, F14 ends with 8 instead of the air branch.
         if (c.ownOnGroundLine()) {
             c.req(8);
             return;
         }
         c.iaZeroIf(38);
         // 15 fills two of the four cases, so it comes up half the time.
         switch (c.mod(4)) {
         case 0: c.req(c.withUnit() ? 70 : 13); break;
         case 1: c.req(15); break;
         case 2: c.req(55); break;
         case 3: c.req(15); break;
         }
     }},
    // F15
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         return (l == 37 || l == 40 || l == 41 || l == 58) && !c.AfterimageOn;
     },
     [](ComCtx& c) {
         // Grounded picks among 29, 27 and 8; in the air, 18 or 38.
         if (c.ownOnGroundLine()) ApplyPick(c, {3, {R(29), R(27), R(8)}});
         else ApplyPick(c, {2, {R(18), R(38)}});
     }},
    // F16
    {[](const ComCtx& c) { return LHA(c) == 51 || LHA(c) == 52; },
     [](ComCtx& c) {
         switch (c.mod(2)) {
         case 0: c.req(8); break;
         case 1: c.ia(0); c.sp(2); c.req(15); break;
         }
     }},
    // F17
    {[](const ComCtx& c) {
         // F17 applies only to Variant 13 on the opponent's first down frame after a 13, with two
         // units and no super running. mod(2) of 0 starts the super, and anything else does
         // nothing.
         return c.me.Variant == 13 && LHA(c) == 13 && c.SuperTimer == 0 && c.op.DownFrameCounter == 1 && c.withUnits(2);
     },
     [](ComCtx& c) {
         if (c.mod(2) == 0) c.superStart();
     }},
    // F18: not the wake-up case
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         const bool key = l == 13 || l == 14 || l == 16 || l == 17 || l == 18 || l == 30;
         // True unless wake-up conditions hold after one of the listed hits.
         return !(c.wakeUpBase() && key);
     },
     [](ComCtx& c) { c.req(0); }},
    // F19: the wake-up case
    {nullptr, [](ComCtx& c) { WakeUpPressure(c, kWake); }},
};

void Stun(ComCtx& c) {
    // With the gate closed, no row runs and req(0) is all.
    if (!c.gate()) {
        c.req(0);
        return;
    }
    RunRows(c, kStunRows);
    // This runs after the rows. While a super is on, 13 leads to 29, and 29 leads back to 13 until
    // ComboCount reaches 30, then to 55: a count of 29 gives 13, a count of 30 gives 55.
    if (c.SuperTimer != 0) {
        if (LHA(c) == 13) {
            c.req(29);
        } else if (LHA(c) == 29) {
            c.ia(0);
            c.sp(3);
            c.req(c.me.ComboCount < 30 ? 13 : 55);
        }
    }
}

// ---- end rules

void AfterimageAir(ComCtx& c) {
    // This acts only in the air with AfterimageOn set.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const int32_t l = LHA(c);
    // After 72 or 55, the opponent must be past its third hit or down frame before 40 is
    // requested.
    if ((l == 72 || l == 55) && (c.op.HitFrameCounter > 3 || c.op.DownFrameCounter > 3)) {
        c.req(40);
    } else if (l == 40 || l == 37) {
        c.req(38);
    } else if (l == 13) {
        c.req(40);
    } else if (l == 38) {
        // Below five hits, 13 comes only while still in action 38; from five hits on, mod(2)
        // splits between 13 and, when a unit is held, 70 with superHalfOff.
        if (c.me.ComboCount < 5) {
            if (c.Action == 38) { c.ia(0); c.sp(3); c.req(13); }
        } else {
            c.iaZeroIf(38);
            c.sp(3);
            if (c.mod(2) == 0) c.req(13);
            else if (c.mod(2) == 1) {
                if (!c.withUnit()) c.req(13);
                else { c.req(70); c.superHalfOff(); }
            }
        }
    } else if (c.op.HitFrameCounter != 0 || c.op.DownFrameCounter != 0) {
        // Any other air state with the opponent hit or down asks for 34.
        c.req(34);
    }
}

void GuardPunish(ComCtx& c) {
    // This needs the opponent to have just finished 3 or 22 with no afterimage; the next line also
    // needs the opponent not hit or down, the gate open and an odd CancelPhase.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        if (LongJump(c)) c.req(41);
    } else if (c.dist <= 40000) {
        ApplyPick(c, {4, {FN(Throw18), FN(Throw17), FN(Req72Or13), R(30)}});
    } else {
        c.reqSide(79, 80);
    }
}

void Reversal(ComCtx& c) {
    // This works only from actions 6 or 24 with an odd CancelPhase, once DownFrameCounter has
    // passed StunLength.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // The PrevAction tests skip an answer that was already chosen; both act calls can happen in
    // the same frame.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 15 && c.PrevAction != 16 && c.oppScore(3) < 8)
        c.act(c.withUnit() ? 16 : 15);
    if (c.oppAirborne() && c.PrevAction != 14 && c.dist <= 78400) {
        c.sp(3);
        c.act(14);
        // With a unit, the 14 takes sp(4), sets PrevAction and FrameCounter 2 directly, and calls
        // exPayment.
        if (c.withUnit()) {
            c.sp(4);
            c.PrevAction = 14;
            c.FrameCounter = 2;
            c.exPayment();
        }
    } else if (c.op.FrameCounter > 0 && c.PrevAction != 13 && c.PrevAction != 16 && c.dist <= 32400 &&
               c.oppScore(4) < 8) {
        c.act(c.withUnit() ? 16 : 13);
    }
}

void Ends(ComCtx& c) {
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 13);
    Reversal(c);
    // On frame one, a unit is charged for 70 or for a guard-cancel 13.
    if (c.FrameCounter == 1) {
        if (c.Action == 70) c.payUnit();
        else if (c.Action == 13 && c.GuardCancel) c.payUnit();
    }
}

void After(ComCtx& c) {
    // Side 2 goes to the S entry and any other side to F; the random value is not used by either.
    if (c.side == 2) SComThrowFollowUp(c.rnd);
    else FComThrowFollowUp(c.rnd);
}

// Where 20A passes Stunned, 1A passes nullptr.
const ComMember k1A = {"1A", 120, {122500, true, false}, true, Stun, nullptr, Neutral, Ends, After};

// The lose-drama candidates of the three finishing specials.
struct DramaCandidates {
    int32_t action;
    int32_t count;
    int32_t list[4];
};
// Each count matches its filled list entries: 3, 4 and 2.
constexpr DramaCandidates kFinishers[3] = {{56, 3, {3, 4, 5}}, {71, 4, {1, 2, 8, 9}}, {73, 2, {6, 7}}};

void ThrowFollowUp(int side) {
    FighterState& me = Fighter(side);
    const FighterState& op = OtherFighter(side);
    // Only the last two digits count, so 194 reads as 94.
    const int32_t code = me.ThrowCode % 100;
    // This needs ThrowPhase 3 with FrameCount minus MotionFrameCounter at most 2.
    if (me.ThrowPhase != 3 || me.FrameCount - me.MotionFrameCounter > 2) return;
    // Accepted codes are below 29, 92 or 94. An even CancelPhase, or an opponent that is not
    // fighter 3, ends it here.
    if (!(code < 29 || code == 92 || code == 94) || me.CancelPhase % 2 == 0 || op.FighterNo != 3) return;
    // A HumanSide above 1 reads side 2's save data; otherwise it reads side 1's.
    const FighterState& human = Fighter(HumanSide > 1 ? 2 : 1);
    if (human.SaveData.ItemBits & 0x800000) {
        // FrameRandom % 3 picks one finisher, and its action is set even when a drama is already
        // chosen.
        const DramaCandidates& d = kFinishers[FrameRandom % 3];
        me.Action = d.action;
        // A nonzero LoseDramaNo keeps the earlier choice.
        if (LoseDramaNo != 0) return;
        for (int i = 0; i < d.count; ++i) {
            LoseDramaNo = d.list[i];
            // Each candidate is stored before IsDramaSeen(2) is asked. The first unseen one is
            // kept times 100, so candidate 4 becomes 400.
            if (!IsDramaSeen(2)) {
                LoseDramaNo = d.list[i] * 100;
                return;
            }
        }
        // If all candidates were seen, LoseDramaNo goes back to 0.
        LoseDramaNo = 0;
        return;
    }
    if (me.ThrowCode % 100 == 1) {
        // 194 still passes the code test through its 94. MotionFrameCounter is reset unless the
        // opponent's previous or finished action is 57.
        me.ThrowCode = 194;
        if (op.PrevAction != 57 && op.FinishedAction != 57) me.MotionFrameCounter = 0;
    }
}

}  // namespace

// This is the per-side entry; comRandom goes to RunMember with the k1A table.
void ComAI1A(int side, int32_t comRandom) { RunMember(k1A, side, comRandom); }
void FComThrowFollowUp(int32_t) { ThrowFollowUp(1); }
void SComThrowFollowUp(int32_t) { ThrowFollowUp(2); }
