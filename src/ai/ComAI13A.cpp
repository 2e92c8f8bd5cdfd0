// Computer opponent of fighter 13A: manages space (backs off, jumps out of corners judged by the
// camera), answers option slots from afar and turns the opponent round during its own throws.
#include "ai/ComFrame.h"
#include "ai/ComMembers.h"
#include "state/FighterState.h"
#include "state/Zoom.h"
#include "state/Camera.h"
#include "shell/Screen.h"
#include "fighter/Zoom.h"

namespace {

// Every follow-up rule below keys on this value, the attack that last hit for this fighter.
int32_t LHA(const ComCtx& c) { return c.me.LastHitAttack; }
// Actions 59 to 61 are the high-jump requests made by BackOff, Neutral and F11/F12; F12 uses this
// test to skip payHalf when one is already the current action.
bool IsHighJump(int32_t a) { return a == 59 || a == 60 || a == 61; }
// Both tests must hold: PosY must differ from GroundY and the OnGround flag must be clear.
bool OffGround(const ComCtx& c) { return c.me.PosY != c.me.GroundY && !c.me.OnGround; }
// True without a unit or when off the ground; it picks the cheaper request in DChoice, B8, F4, F10
// and F12.
bool Cheap(const ComCtx& c) { return !c.withUnit() || OffGround(c); }
// D-choice: specialA without a unit or off the ground; else specialD for Variant 11, else specialG.
int32_t DChoice(const ComCtx& c) { return Cheap(c) ? 13 : (c.me.Variant == 11 ? 16 : 70); }
// Any one counter past its limit is enough: the first six counters must exceed 6, the last three
// must exceed 5. JumpCounters is read at indices 0 to 8, so it needs at least nine entries.
bool MidJump(const ComCtx& c) {
    for (int i = 0; i < 6; ++i)
        if (c.me.JumpCounters[i] > 6) return true;
    for (int i = 6; i < 9; ++i)
        if (c.me.JumpCounters[i] > 5) return true;
    return false;
}
bool Down0(const ComCtx& c) { return c.op.DownFrameCounter == 0; }
int32_t OwnMoveCode(const ComCtx& c) { return c.Own().MoveCode; }
int32_t OwnFinished(const ComCtx& c) { return c.Own().FinishedAction; }

// F1 and F2 call this only when the current Action equals the hit attack, the own move code is 0
// and a unit is held. PrevAction and FrameCounter are set directly, in the same way as B2's
// act(56).
void ExSpecialA(ComCtx& c) {
    c.req(13);
    c.sp(4);
    c.PrevAction = 13;
    c.FrameCounter = 2;
    c.exPayment();
}

// Wrapped as a free function so that Before can run it ahead of a band.
void StepCancel(ComCtx& c) { c.stepCancel(); }
// Uses the same threshold as WakeUp, FrameCount - 3 + StunLength. For example, with FrameCount 20
// and StunLength 5 the opponent counts as getting up once DownFrameCounter reaches 22. A nonzero
// SlowTimer passes at any count.
bool NotLying(const ComCtx& c) {
    return c.op.DownFrameCounter == 0 || c.op.DownFrameCounter >= c.op.FrameCount - 3 + c.op.StunLength ||
           c.op.SlowTimer != 0;
}

// The bands run from the farthest threshold to the nearest: B1 above 354025, then ever smaller LE
// limits down to 64516. The leading number of each list equals the number of entries that follow
// it. B6 to B9 run StepCancel first, and B8/B9 also require NotLying.
const ComBand kCascade[] = {
    GT(354025, {3, {R(62), SIDE(60, 61), SR(3, 13)}}, true),                                            // B1
    LE(354025, {3, {R(62), SR(3, 13), FN([](ComCtx& c) {
                        // EX specialF, started at once.
                        if (c.withUnit() && OwnMoveCode(c) == 0 && !c.InAction) {
                            // Fires only from idle: a unit must be held, the own move code must be
                            // 0 and the fighter must not be in an action. Otherwise this entry
                            // does nothing.
                            c.act(56);
                            c.PrevAction = 56;
                            c.FrameCounter = 2;
                            c.sp(4);
                            c.ia(1);
                            c.exPayment();
                        }
                    })}}, true),                                                                         // B2
    LE(160000, {4, {SR(3, 11), SC(SIDE(35, 36)), SR(3, 13), SR(3, 56)}}, true),                          // B3
    LE(129600, {4, {SR(2, 13), SR(2, 11), R(26), SR(3, 56)}}),                                           // B4
    LE(114244, {3, {R(26), R(29), R(30)}}),                                                              // B5
    Before(LE(106929, {5, {SR(2, 13), R(29), R(7), R(26), SR(2, 56)}}), StepCancel),                    // B6
    Before(LE(94249, {3, {R(7), R(11), R(26)}}), StepCancel),                                            // B7
    Before(When(LE(81796, {7, {R(27), R(26),
                               FN([](ComCtx& c) {
                                   // Without a unit or off the ground this requests 14. Otherwise
                                   // it sets sp(2) and makes the same Variant 11 choice as
                                   // DChoice.
                                   if (Cheap(c)) c.req(14);
                                   else { c.sp(2); c.req(c.me.Variant == 11 ? 16 : 70); }
                               }),
                               IF([](const ComCtx& c) { return c.ownOnGroundLine(); }, R(18)), R(8), SIDE(79, 80),
                               R(27)}}),
                NotLying),
           StepCancel),                                                                                  // B8
    Before(When(LE(64516, {4, {R(27), R(27),
                               IF([](const ComCtx& c) { return c.ownOnGroundLine() && Down0(c); }, R(18)), R(29)}}),
                NotLying),
           StepCancel),                                                                                  // B9
};

void BackOff(ComCtx& c) {
    // Every condition must pass: idle, dist below 160000, opponent FrameCounter 0, own move code a
    // multiple of 10, no super, on the ground line, and mod(10) equal to 0.
    if (c.InAction || c.dist >= 160000 || c.op.FrameCounter != 0 || OwnMoveCode(c) % 10 != 0 || c.SuperTimer != 0 ||
        !c.ownOnGroundLine() || c.mod(10) != 0)
        return;
    // A zero StageScale is replaced by 1 so the division below cannot divide by zero.
    const int32_t scale = StageScale;
    // For example, ZoomDenominator 256 with StageScale 512 gives z = 0.5.
    const double z = static_cast<double>(ZoomDenominator) / (scale != 0 ? scale : 1);
    const double camera = CameraX;
    if (c.oppLeft()) {
        // Opponent on the left and own PosX at the right screen edge: this requests 60 only when
        // CameraX is past (1 - 3z/4)·StageWidth, which is 0.625·StageWidth for z = 0.5. Otherwise
        // it requests 2.
        if (c.me.PosX >= LogicalWidth - EdgeMargin && camera > (1.0 - 3.0 * z / 4.0) * StageWidth) c.req(60);
        else c.req(2);
    } else {
        // The mirror case at the left edge: this requests 61 only when CameraX is below (1 -
        // z/4)·StageWidth, which is 0.875·StageWidth for z = 0.5. Otherwise it requests 1.
        if (c.me.PosX <= EdgeMargin && camera < (1.0 - z / 4.0) * StageWidth) c.req(61);
        else c.req(1);
    }
}

void Neutral(ComCtx& c) {
    // An opponent within 2·EdgeMargin of the left side and within 102400 draws 35; the next line
    // does the same for the right side with 36.
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) c.req(35);
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) c.req(36);
    // The distance cascade runs only on the ground and only while the afterimage is off.
    if (!c.AfterimageOn && c.ownGrounded()) RunCascade(c, kCascade);
    BackOff(c);
    if (c.oppAirborne() && !c.AfterimageOn && c.gate()) {
        if (c.dist <= 122500) {
            ApplyPick(c, {4, {R(26), R(30), R(7), R(8)}});
        } else {
            // If any of the opponent's jump counters is below 4, this jumps toward the opponent's
            // side: 61 when own PosX ≤ opponent PosX, else 60. Otherwise it requests 34.
            bool low = false;
            for (int32_t j : c.op.JumpCounters)
                if (j < 4) low = true;
            if (low) c.req(c.me.PosX <= c.op.PosX ? 61 : 60);
            else c.req(34);
        }
    }
    if (c.ownInAir() && !c.AfterimageOn) {
        if (c.oppInAir()) {
            // Inside the air branch, mod(2) alternates between an air-to-air request and a lower
            // one.
            if (c.mod(2) == 0) {
                if (c.jumpAbove(1)) c.req(37);
            } else if (c.mod(2) == 1) {
                if (c.jumpAbove(0)) c.req(40);
            }
        } else if (c.mod(2) == 0) {
            if (c.longJump()) c.req(41);
        } else if (c.mod(2) == 1) {
            // Requests 71 only when it was not the last finished own action, so it is not asked
            // for twice in a row.
            if (OwnFinished(c) != 71) c.req(71);
        }
    }
}

// ---- stun follow-ups

bool WakeUpCase(const ComCtx& c) {
    const int32_t l = LHA(c);
    // Wake-up play applies only after hit attacks 8, 15, 16, 18, 30 or 55, and only when
    // wakeUpBase also holds.
    return c.wakeUpBase() && (l == 8 || l == 15 || l == 16 || l == 18 || l == 30 || l == 55);
}

void WakeUp(ComCtx& c) {
    // The distance tiers are: past 90000 sides 79/80, past 72900 sides 1/2. Closer than that, it
    // waits with 0 until the opponent's down counter reaches FrameCount - 3 + StunLength.
    if (c.dist > 90000) {
        c.reqSide(79, 80);
    } else if (c.dist > 72900) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
    } else if (!c.failing(2) || !c.failing(3)) {
        if (c.ownAirborne()) {
            if (c.mod(2) == 0) {
                if (MidJump(c)) c.req(41);
            } else if (c.mod(2) == 1) {
                if (OwnFinished(c) != 71) c.req(71);
            }
        } else {
            switch (c.mod(4)) {
            case 0: c.req(8); c.kind(3); break;
            case 1: c.req(29); c.kind(2); break;
            case 2: c.req(27); c.kind(4); break;
            // After hit 18 this requests 14 instead of 18, so the same move is not repeated.
            case 3: c.kind(3); c.req(LHA(c) == 18 ? 14 : 18); break;
            }
        }
    } else {
        c.stick(c.sidePick(20, 21));
    }
}

// Each row pairs a predicate with an action, and the last row has no predicate and requests 0.
// Narrower rows come before wider ones on the same hit: F5 before F6 for 14, F11 to F13 for 27,
// and F15 before F17 for 37.
const ComRow kStunRows[] = {
    {[](const ComCtx& c) { return LHA(c) == 7 && Down0(c); },
     [](ComCtx& c) {
         c.ia(0);
         // Within 90000 this picks between SR(3, 13) and 14. Farther away it uses the EX start
         // only if the current action is still 7.
         if (c.dist < 90000) ApplyPick(c, {2, {SR(3, 13), R(14)}});
         else if (c.Action == 7 && OwnMoveCode(c) == 0 && c.withUnit()) ExSpecialA(c);
     }},                                                                                                  // F1
    {[](const ComCtx& c) { return LHA(c) == 10 && Down0(c); },
     [](ComCtx& c) {
         c.ia(0);
         if (c.mod(2) == 0) {
             // The EX start needs Action 10, move code 0 and a unit held. On odd mod(2) it
             // requests 14 instead.
             if (c.Action == 10 && OwnMoveCode(c) == 0 && c.withUnit()) ExSpecialA(c);
         } else if (c.mod(2) == 1) {
             c.req(14);
         }
     }},                                                                                                  // F2
    {[](const ComCtx& c) { return LHA(c) == 26 && Down0(c); },
     [](ComCtx& c) {
         // Every case clears ia first. The sp level differs: none for 14, 3 for 13 and 2 for 56.
         switch (c.mod(3)) {
         case 0: c.ia(0); c.req(14); break;
         case 1: c.sp(3); c.ia(0); c.req(13); break;
         case 2: c.sp(2); c.ia(0); c.req(56); break;
         }
     }},                                                                                                  // F3
    {[](const ComCtx& c) { return LHA(c) == 13 && Down0(c) && c.dist <= 90000; },
     [](ComCtx& c) {
         switch (c.mod(3)) {
         case 0: c.req(30); break;
         case 1: c.req(14); break;
         // Same Variant choice as DChoice, except that the cheap case requests 11 instead of 13.
         case 2: c.req(Cheap(c) ? 11 : (c.me.Variant == 11 ? 16 : 70)); break;
         }
     }},                                                                                                  // F4
    {[](const ComCtx& c) {
         // The super starts only for Variant 13 on odd mod(2), with more than 3 combo hits, no
         // super running and two units held.
         return c.me.Variant == 13 && LHA(c) == 14 && c.mod(2) != 0 && c.me.ComboCount > 3 && c.SuperTimer == 0 &&
                c.withUnits(2);
     },
     [](ComCtx& c) { c.superStart(); }},                                                                 // F5
    {[](const ComCtx& c) { return LHA(c) == 14; },
     [](ComCtx& c) {
         switch (c.mod(5)) {
         case 0:
             // This links into 15 only while the opponent is in hitstun and own FrameCounter is
             // within the last three frames of the action. For example, FrameCount 30 allows
             // frames 27 and up.
             if (c.op.HitFrameCounter != 0 && c.FrameCounter >= c.Own().FrameCount - 3) {
                 c.FrameCounter = 0;
                 c.act(15);
             }
             break;
         // Variant 12 requests 27 here instead of 14.
         case 1: c.req(c.me.Variant == 12 ? 27 : 14); break;
         case 2: c.req(30); break;
         case 3: c.req(26); break;
         case 4: c.req(27); break;
         }
     }},                                                                                                  // F6
    {[](const ComCtx& c) { return LHA(c) == 15 && c.FrameCounter >= c.Own().FrameCount - 3; },
     [](ComCtx& c) {
         // Uses the same end-of-action window as the F7 predicate, but only on even mod(2) with
         // the opponent in hitstun. It restarts FrameCounter and acts 55 directly.
         if (c.mod(2) == 0 && c.op.HitFrameCounter != 0) {
             c.FrameCounter = 0;
             c.act(55);
         }
     }},                                                                                                  // F7
    {[](const ComCtx& c) { return LHA(c) == 56; },
     [](ComCtx& c) {
         // Own airborne wins first, then opponent airborne; otherwise it picks among the three
         // ground requests.
         if (c.ownAirborne()) c.req(41);
         else if (c.oppAirborne()) c.req(7);
         else ApplyPick(c, {3, {R(10), R(30), R(26)}});
     }},                                                                                                  // F8
    {[](const ComCtx& c) { return LHA(c) == 76; },
     [](ComCtx& c) {
         if (c.ownInAir()) c.req(37);
         else ApplyPick(c, {3, {R(26), R(11), R(27)}});
     }},                                                                                                  // F9
    {[](const ComCtx& c) { return LHA(c) == 11 && Down0(c); },
     [](ComCtx& c) {
         // Close hits alternate between 10 and the Cheap/Variant choice; farther away it requests
         // side 35/36.
         if (c.dist < 90000) {
             if (c.mod(2) == 0) c.req(10);
             else if (c.mod(2) == 1) c.req(Cheap(c) ? 14 : (c.me.Variant == 11 ? 16 : 70));
         } else {
             c.reqSide(35, 36);
         }
     }},                                                                                                  // F10
    {[](const ComCtx& c) {
         // This row is exclusive to Variant 12 and needs two units. F12 covers the other Variants.
         return c.me.Variant == 12 && LHA(c) == 27 && c.op.DownFrameCounter > 1 && !c.AfterimageOn && c.withUnits(2);
     },
     [](ComCtx& c) {
         c.iaZeroIf(27);
         // Below 22500 this requests the straight high jump 59. Otherwise it requests the side
         // jump 60/61.
         if (c.dx2() < 22500) c.req(59);
         else c.reqSide(60, 61);
         // Setting the afterimage makes F11, F12 and F13 stop matching, since each requires
         // AfterimageOn to be 0.
         c.AfterimageOn = 1;
     }},                                                                                                  // F11
    {[](const ComCtx& c) {
         return LHA(c) == 27 && !c.AfterimageOn && c.op.DownFrameCounter > 1 && c.oppAirborne() &&
                c.ownOnGroundLine() && c.me.Variant != 12;
     },
     [](ComCtx& c) {
         c.iaZeroIf(27);
         // The half payment is skipped when a high jump is already the current action, so it is
         // not charged twice.
         if (!IsHighJump(c.Action)) c.payHalf();
         // This limit is inclusive (≤ 40000), while F11's is strict (< 22500).
         if (c.dx2() <= 40000) c.req(59);
         else c.reqSide(60, 61);
         // Past 9 combo hits a finisher is added: 8 when cheap, else 16 for Variant 11, else 70.
         if (c.me.ComboCount > 9) c.req(Cheap(c) ? 8 : (c.me.Variant == 11 ? 16 : 70));
     }},                                                                                                  // F12
    {[](const ComCtx& c) { return LHA(c) == 27 && !c.AfterimageOn && c.op.DownFrameCounter > 0; },
     [](ComCtx& c) { c.req(c.op.FighterNo == 6 || c.op.FighterNo == 15 ? 41 : 37); }},                   // F13
    {[](const ComCtx& c) { return LHA(c) == 40 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) { c.iaZeroIf(40); c.sp(3); c.req(71); }},                                             // F14
    {[](const ComCtx& c) { return LHA(c) == 37 && !c.AfterimageOn && c.oppAirborne(); },
     [](ComCtx& c) { c.iaZeroIf(37); c.sp(2); c.req(71); }},                                             // F15
    {[](const ComCtx& c) { return LHA(c) == 41 || LHA(c) == 38 || LHA(c) == 58; },
     [](ComCtx& c) {
         if (c.oppAirborne()) {
             // Requests 56 only when the opponent has been in hitstun for more than 3 frames;
             // otherwise an airborne opponent gets no request here.
             if (c.op.HitFrameCounter > 3) { c.iaZeroIf(41); c.sp(3); c.req(56); }
         } else {
             ApplyPick(c, {6, {R(27), R(7), R(10), R(26), R(8), R(11)}});
         }
     }},                                                                                                  // F16
    {[](const ComCtx& c) { return LHA(c) == 37; },
     [](ComCtx& c) {
         // The air chain continues only when both fighters are airborne.
         if (c.ownAirborne() && c.oppAirborne()) c.req(37);
         else ApplyPick(c, {3, {R(10), R(26), R(30)}});
     }},                                                                                                  // F17
    {[](const ComCtx& c) {
         const int32_t l = LHA(c);
         // Variant 13 can start the super after hits 8, 75 or 13 on a downed opponent when two
         // units are held; F18 then does so only on even mod(2).
         return c.me.Variant == 13 && (l == 8 || l == 75 || l == 13) && c.SuperTimer == 0 &&
                c.op.DownFrameCounter > 0 && c.withUnits(2);
     },
     [](ComCtx& c) {
         if (c.mod(2) == 0) c.superStart();
     }},                                                                                                  // F18
    {[](const ComCtx& c) { return !WakeUpCase(c) && (LHA(c) == 51 || LHA(c) == 52); },
     [](ComCtx& c) { ApplyPick(c, {2, {R(30), R(10)}}); }},                                              // F19
    {WakeUpCase, WakeUp},                                                                                 // F20
    {nullptr, [](ComCtx& c) { c.req(0); }},                                                               // F21
};

void SuperOverrides(ComCtx& c) {
    // These overrides apply only while a super runs, and they replace the row action for the
    // listed hits.
    if (c.SuperTimer == 0) return;
    switch (LHA(c)) {
    case 8:
    case 76: c.req(30); break;
    case 30:
        // Hit 30 chains into 56 only while the fighter is still in action 30.
        if (c.Action == 30) { c.ia(0); c.sp(2); c.req(56); }
        break;
    case 14: c.sp(2); c.req(71); break;
    case 56:
        if (c.ownOnGroundLine()) c.req(30);
        else { c.sp(2); c.req(14); }
        break;
    default: break;
    }
}

// GatedStun decides when the rows run; SuperOverrides is passed in as its super hook.
void Stun(ComCtx& c) { GatedStun(c, kStunRows, SuperOverrides); }

// ---- end rules

void OptionAnswer(ComCtx& c) {
    const FighterState& opp = c.Opp();
    const int32_t p1 = opp.Opt1Phase, p2 = opp.Opt2Phase;
    // Either option slot in phase 1 or 2 counts. The answer 72 is made only from 90000 or farther,
    // and only when gate passes.
    if ((p1 == 1 || p1 == 2 || p2 == 1 || p2 == 2) && c.dist >= 90000 && c.gate()) c.req(72);
}

// "%3: 0 -> 56; 1 -> 71; 2 -> 13 without a unit, else 70 with the super half cleared".
void AirFinisher(ComCtx& c) {
    // AfterimageAir calls this once the combo limit after hit 40 or 41 is reached.
    switch (c.mod(3)) {
    case 0: c.req(56); break;
    case 1: c.req(71); break;
    case 2:
        if (!c.withUnit()) c.req(13);
        else { c.req(70); c.superHalfOff(); }
        break;
    }
}

void AfterimageAir(ComCtx& c) {
    // Every branch here needs both the own air state and an active afterimage.
    if (!(c.ownInAir() && c.AfterimageOn)) return;
    const int32_t l = LHA(c);
    if (l == 27 && c.me.JumpFrameCounter > 1) {
        c.req(40);
    } else if (l == 40) {
        // Combo counts 0 to 2 repeat 40, counts 3 to 6 switch to 37, and 7 or more finish. For
        // example, ComboCount 5 requests 37.
        if (c.me.ComboCount < 7) {
            c.req(c.me.ComboCount < 3 ? 40 : 37);
        } else {
            c.iaZeroIf(40);
            c.sp(2);
            AirFinisher(c);
        }
    } else if (l == 37) {
        // Below 8 hits the fighter finishes with 56/71 when no unit is held, or with 70 and the
        // super half cleared. After that it either waits for a finished 13 or requests 13.
        if (c.me.ComboCount < 8) {
            c.iaZeroIf(37);
            c.sp(2);
            if (!c.withUnit()) ApplyPick(c, {2, {R(56), R(71)}});
            else { c.req(70); c.superHalfOff(); }
        } else if (OwnFinished(c) == 13) {
            // Requests side 35/36 only while CameraY is above CameraHomeY in value terms, that is,
            // CameraY < CameraHomeY.
            if (CameraY < CameraHomeY) c.reqSide(35, 36);
        } else {
            c.iaZeroIf(37);
            c.sp(2);
            c.req(13);
        }
    } else if (l == 75 || l == 76) {
        c.req(40);
    } else if (l == 41) {
        // Below 5 hits it requests 37; from 5 on it finishes through AirFinisher.
        if (c.me.ComboCount < 5) {
            c.req(37);
        } else {
            c.iaZeroIf(41);
            c.sp(2);
            AirFinisher(c);
        }
    } else if (l == 56 || l == 71 || l == 70) {
        c.req(40);
    }
}

void GuardPunish(ComCtx& c) {
    // This punishes only an opponent whose finished action is 3 or 22, and only while the
    // afterimage is off.
    if (!(c.op.FinishedAction == 3 || c.op.FinishedAction == 22) || c.AfterimageOn) return;
    // The opponent must be neither down nor in hitstun, gate must pass, and CancelPhase must be
    // odd.
    if (c.op.DownFrameCounter != 0 || c.op.HitFrameCounter != 0 || !c.gate() || c.me.CancelPhase % 2 == 0) return;
    if (c.ownInAir()) {
        if (c.mod(2) == 0) {
            if (c.longJump()) c.req(41);
        } else if (c.mod(2) == 1) {
            if (OwnFinished(c) != 71) c.req(71);
        }
    } else if (c.dist <= 40000) {
        // The IF entry requests 18 only on the ground line.
        ApplyPick(c, {4, {SR(2, 14), IF([](const ComCtx& x) { return x.ownOnGroundLine(); }, R(18)), R(34), R(8)}});
    } else if (c.me.PosY >= c.me.GroundY) {
        ApplyPick(c, {2, {SIDE(35, 36), SIDE(79, 80)}});
    }
}

void Reversal(ComCtx& c) {
    // Applies only in actions 6 or 24 during an odd CancelPhase.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    // Needs own DownFrameCounter above StunLength and a passing gate.
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    // This block and the one after it are independent, so both can call act in one pass.
    if (c.op.MotionFrameCounter > 0 && c.PrevAction != 16 && c.oppScore(3) < 8) {
        c.sp(3);
        c.act(DChoice(c));
    }
    // An airborne opponent within 78400 draws DChoice without sp. The branch after it needs the
    // opponent mid-move within 32400 and oppScore(4) below 8.
    if (c.oppAirborne() && c.PrevAction != 16 && c.PrevAction != 13 && c.dist <= 78400) {
        c.act(DChoice(c));
    } else if (c.op.FrameCounter > 0 && c.PrevAction != 16 && c.PrevAction != 13 && c.dist <= 32400 &&
               c.oppScore(4) < 8) {
        c.sp(3);
        c.act(DChoice(c));
    }
}

// The end rules run in a fixed order each call, and Reversal comes after the guard-cancel rule.
void Ends(ComCtx& c) {
    OptionAnswer(c);
    AfterimageAir(c);
    GuardPunish(c);
    GuardCancelRule(c, 13);
    Reversal(c);
    const int32_t l = LHA(c);
    // During throw phase 3 of action 18, or while 15 or 16 is both the action and the last hit,
    // the opponent is turned to face opposite to this fighter. StoreOppFacing writes the value
    // back.
    if ((c.Action == 18 && c.Own().ThrowPhase == 3) || (c.Action == 15 && l == 15) || (c.Action == 16 && l == 16))
        c.OppFacing = -c.me.Facing;
    // A guard-cancelled 13 pays its unit on frame 1 only, so it is charged once.
    if (c.FrameCounter == 1 && c.Action == 13 && c.GuardCancel) c.payUnit();
}

// The opponent's Facing copy goes back with the other copies.
void StoreOppFacing(ComCtx& c) { c.Opp().Facing = c.OppFacing; }

// Bundles the hooks that RunMember drives: Stun, an empty slot, Neutral, Ends and StoreOppFacing.
const ComMember k13A = {"13A", 125, {122500, true, false, false}, true, Stun, nullptr, Neutral, Ends, StoreOppFacing};

}  // namespace

// Forwards side and comRandom unchanged to RunMember.
void ComAI13A(int side, int32_t comRandom) { RunMember(k13A, side, comRandom); }
