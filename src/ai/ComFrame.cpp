// The common frame of the computer opponents: snapshot, distance, picks, bands, shared sections.
#include "ai/ComFrame.h"

#include "ai/ComTurn.h"
#include "combat/Gauge.h"
#include "fighter/FighterAccess.h"
#include "state/FighterState.h"
#include "fighter/StatusTimers.h"
#include "state/Zoom.h"
#include "shell/Screen.h"
#include "fighter/Zoom.h"

namespace {

constexpr int32_t kExMoveCode = 131;
constexpr const char* kExSound = "common\\ot\\Ex.ot";
constexpr int kMoveEffectSlot = 3;

}  // namespace

// Own and Opp look up the live FighterState on every call, so anything written through them takes
// effect at once, unlike the working copies, which wait for ComWriteBack.
FighterState& ComCtx::Own() const { return Fighter(side); }
FighterState& ComCtx::Opp() const { return OtherFighter(side); }

// Clears InAction when the working Action equals any listed code; an empty list changes nothing,
// and a repeated code is harmless.
void ComCtx::iaZeroIfAny(std::initializer_list<int32_t> codes) {
    for (int32_t a : codes)
        if (Action == a) InAction = 0;
}

// With stickCopy set, the stick goes to the context's copy, which RunMember stores after the
// write-back; otherwise it lands on the live fighter at once. In both cases a later rule's stick
// overwrites an earlier one.
void ComCtx::stick(int32_t s) {
    if (stickCopy)
        Stick = s;
    else
        Own().Stick = s;
}

// The residue uses truncating %, so a negative rnd passes ComGate a value in -99..0 (or -69..0 for
// gate70).
bool ComCtx::gate() const { return ComGate(side, rnd % 100); }
bool ComCtx::gate70() const { return ComGate(side, rnd % 70); }

// Unlike oppStunned, this mixes snapshot counters with the opponent's live SwingFrameCounter and
// tests != 0, so a negative counter also counts.
bool ComCtx::oppStunnedAny() const {
    return op.HitFrameCounter != 0 || op.DownFrameCounter != 0 || op.SideBlowCounter != 0 ||
           Opp().SwingFrameCounter != 0 || me.ThrowPhase == 3;
}

bool ComCtx::gateMod(int32_t k) const { return ComGate(side, rnd % k); }

// Slots 0..5 are tested against a and slots 6..8 against b; jumpCount(7, 5) gives the same answer
// as longJump(5).
bool ComCtx::jumpCount(int32_t a, int32_t b) const {
    for (int i = 0; i < 6; ++i)
        if (me.JumpCounters[i] > a) return true;
    for (int i = 6; i < 9; ++i)
        if (me.JumpCounters[i] > b) return true;
    return false;
}

// Covers all nine own slots, where jumpAbove6 stops after slot 5.
bool ComCtx::jumpAbove(int32_t n) const {
    for (int32_t v : me.JumpCounters)
        if (v > n) return true;
    return false;
}

bool ComCtx::jumpAbove6(int32_t n) const {
    for (int i = 0; i < 6; ++i)
        if (me.JumpCounters[i] > n) return true;
    return false;
}

bool ComCtx::longJump(int32_t late) const {
    for (int i = 0; i < 6; ++i)
        if (me.JumpCounters[i] > 7) return true;
    for (int i = 6; i < 9; ++i)
        if (me.JumpCounters[i] > late) return true;
    return false;
}

// The gauge is charged at once with a negative amount; payHalf uses integer division, so a MaxLife
// of 1001 costs 500.
void ComCtx::payUnit() const { AddGauge(side, -me.MaxLife); }
void ComCtx::payHalf() const { AddGauge(side, -(me.MaxLife / 2)); }

// EffectKind, SuperTimer, Action and InAction are working copies and reach the fighter only at
// write-back, but the unit is paid immediately.
void ComCtx::superStart() {
    EffectKind = 4;
    SuperTimer = 100;
    payUnit();
    Action = 4;
    InAction = 1;
}

// Everything here writes the live fighter at once. AttackBonus grows by MaxLife / 200 (1000 gives
// +5). WalkSpeed gains 1 only while it is at or below its default, so it stops rising once it is
// one above the default.
void ComCtx::exPayment() const {
    payUnit();
    FighterState& f = Own();
    f.MoveCode = kExMoveCode;
    f.AttackBonus += me.MaxLife / 200;
    if (f.WalkSpeed <= f.DefaultWalkSpeed) f.WalkSpeed += 1;
    PlayOnOwnChannel(side, kExSound, kMoveEffectSlot);
}

// Records the pressure kind immediately, through SetControlDigit at place 10 of own side.
void ComCtx::kind(int32_t k) const { SetControlDigit(side, 10, k); }

// Place value of kind k's score digit, 10 * 10^k: k 1 gives 100, k 4 gives 100000, and k 0 or less
// gives 10.
static int32_t KindPlace(int32_t k) {
    int32_t p = 10;
    for (int i = 0; i < k; ++i) p *= 10;
    return p;
}

// Reads the live own ControlDigits, not the snapshot, so a kind recorded earlier in this call is
// already visible.
bool ComCtx::failing(int32_t k) const {
    const int32_t s = ControlDigitAt(Own().ControlDigits, KindPlace(k));
    return s == 1 || s == 2;
}

// Unlike failing, this reads the opponent's snapshot digits and returns the raw score.
int32_t ComCtx::oppScore(int32_t k) const { return ControlDigitAt(op.ControlDigits, KindPlace(k)); }

void ComCtx::superHalfOff() const { Own().SuperHalf = 0; }
void ComCtx::throwCode(int32_t code) const { Own().ThrowCode = code; }

// Player1 and Player2 positions are used directly, so the square is the same for either side; only
// Scale, taken from the given side, and F differ. For example, dx 300, dy 0, F 1 and Scale 1 give
// 90000.
int64_t ComDistance(int side, int32_t F) {
    const int64_t dx = static_cast<int64_t>(Player1.PosX) - Player2.PosX;
    const int64_t dy = static_cast<int64_t>(Player1.PosY) - Player2.PosY;
    int64_t scale = Fighter(side).Scale;
    if (scale <= 0) scale = 1;  // a broken size never divides by zero
    return (dx * dx + dy * dy) * F / scale;
}

// Any side other than 2 is treated as 1. The working copies are seeded from the own snapshot, so a
// copy no rule touches is stored back unchanged. Stick and Button come from the live fighter.
ComCtx ComSnapshot(int side, int32_t comRandom, int32_t F) {
    ComCtx c;
    c.side = side == 2 ? 2 : 1;
    c.rnd = comRandom;
    const FighterState& o = Fighter(c.side);
    const FighterState& e = OtherFighter(c.side);
    ComOwnSnap& m = c.me;
    m.ControlDigits = o.ControlDigits;
    m.Scale = o.Scale;
    m.PrevAction = o.PrevAction;
    m.ComboCount = o.ComboCount;
    m.SpecialPower = o.SpecialPower;
    m.Gauge = o.Gauge;
    m.MaxLife = o.MaxLife;
    m.Life = o.Life;
    m.Stamina = o.Stamina;
    m.JumpFrameCounter = o.JumpFrameCounter;
    m.DownFrameCounter = o.DownFrameCounter;
    m.FrameCounter = o.FrameCounter;
    m.Facing = o.Facing;
    for (int i = 0; i < 9; ++i) m.JumpCounters[i] = o.JumpCounters[i];
    m.EffectKind = o.EffectKind;
    m.SuperTimer = o.SuperTimer;
    m.GroundY = o.GroundY;
    m.Level = o.Level;
    m.Variant = o.Variant;
    m.Action = o.Action;
    m.RequestedAction = o.RequestedAction;
    m.LastHitAttack = o.LastHitAttack;
    m.StunLength = o.StunLength;
    m.CancelPhase = o.CancelPhase;
    m.ThrowPhase = o.ThrowPhase;
    m.InAction = o.InAction;
    m.PosX = o.PosX;
    m.PosY = o.PosY;
    m.GuardCancel = o.GuardCancel;
    m.AfterimageOn = o.AfterimageOn;
    m.OnGround = o.OnGround;
    m.Opt1Phase = o.Opt1Phase;
    m.Opt2Phase = o.Opt2Phase;
    m.MotionFrameCounter = o.MotionFrameCounter;
    m.HitFrameCounter = o.HitFrameCounter;
    m.Form = o.Form;
    m.ThrowCode = o.ThrowCode;

    ComOppSnap& p = c.op;
    p.FrameCounter = e.FrameCounter;
    p.HitFrameCounter = e.HitFrameCounter;
    p.DownFrameCounter = e.DownFrameCounter;
    p.MotionFrameCounter = e.MotionFrameCounter;
    p.SideBlowCounter = e.SideBlowCounter;
    p.SlowTimer = e.SlowTimer;
    p.FrameCount = e.FrameCount;
    p.StunLength = e.StunLength;
    for (int i = 0; i < 6; ++i) p.JumpCounters[i] = e.JumpCounters[i];
    p.ControlDigits = e.ControlDigits;
    p.FinishedAction = e.FinishedAction;
    p.Facing = e.Facing;
    p.MaxLife = e.MaxLife;
    p.Life = e.Life;
    p.GroundY = e.GroundY;
    p.Action = e.Action;
    p.PosX = e.PosX;
    p.PosY = e.PosY;
    p.OnGround = e.OnGround;
    p.FighterNo = e.FighterNo;
    p.PrevAction = e.PrevAction;
    p.AttackKind = e.AttackKind;
    p.JumpFrameCounter = e.JumpFrameCounter;

    c.SpecialPower = m.SpecialPower;
    c.EffectKind = m.EffectKind;
    c.SuperTimer = m.SuperTimer;
    c.Action = m.Action;
    c.RequestedAction = m.RequestedAction;
    c.GuardCancel = m.GuardCancel;
    c.FrameCounter = m.FrameCounter;
    c.InAction = m.InAction;
    c.AfterimageOn = m.AfterimageOn;
    c.PrevAction = m.PrevAction;
    // OppFacing and OwnFacing are seeded here, but ComWriteBack does not store them; a member that
    // changes them must write them itself.
    c.OppFacing = p.Facing;
    c.OwnFacing = m.Facing;
    c.Stick = o.Stick;
    c.Button = o.Button;

    // The distance is computed last, with the normalised side, so Scale comes from the fighter the
    // snapshot describes.
    c.dist = ComDistance(c.side, F);
    return c;
}

// All ten copies are stored whether changed or not. GuardCancel, InAction and AfterimageOn are
// narrowed to uint8_t, so only their low 8 bits survive.
void ComWriteBack(const ComCtx& c) {
    FighterState& f = c.Own();
    f.SpecialPower = c.SpecialPower;
    f.EffectKind = c.EffectKind;
    f.SuperTimer = c.SuperTimer;
    f.Action = c.Action;
    f.RequestedAction = c.RequestedAction;
    f.GuardCancel = static_cast<uint8_t>(c.GuardCancel);
    f.FrameCounter = c.FrameCounter;
    f.InAction = static_cast<uint8_t>(c.InAction);
    f.AfterimageOn = static_cast<uint8_t>(c.AfterimageOn);
    f.PrevAction = c.PrevAction;
}

// ---------------------------------------------------------------------------- picks and bands

void ApplyChoice(ComCtx& c, const ComChoice& ch) {
    // A failing `when` stops the whole choice. A failing `reqWhen` still leaves the step cancel
    // and SP done. Kind is recorded only when above 0, and fn runs last, so it can override the
    // request.
    if (ch.when && !ch.when(c)) return;
    if (ch.stepCancel) c.stepCancel();
    if (ch.sp >= 0) c.sp(ch.sp);
    if (ch.reqWhen && !ch.reqWhen(c)) return;
    if (ch.req >= 0) c.req(ch.alt >= 0 ? c.sidePick(ch.req, ch.alt) : ch.req);
    if (ch.kind > 0) c.kind(ch.kind);
    if (ch.fn) ch.fn(c);
}

// A mod of 0 or less chooses nothing. With rnd 13 and mod 3, r is 1 and choices[1] applies; rnd
// -13 gives r -1 and nothing happens; a mod above 8 leaves residues 8 and up without an entry.
void ApplyPick(ComCtx& c, const ComPick& p) {
    if (p.mod <= 0) return;
    const int32_t r = c.rnd % p.mod;
    if (r < 0 || r >= 8) return;
    ApplyChoice(c, p.choices[r]);
}

// An enum value outside the four cases falls through to false, so the band never holds.
bool BandHolds(const ComCtx& c, const ComBand& b) {
    const int64_t v = b.measure == ComMeasure::Dx2 ? c.dx2() : b.measure == ComMeasure::Alt ? c.alt : c.dist;
    switch (b.cmp) {
    case ComCmp::Le: return v <= b.bound;
    case ComCmp::Lt: return v < b.bound;
    case ComCmp::Gt: return v > b.bound;
    case ComCmp::Ge: return v >= b.bound;
    }
    return false;
}

// Tests run in this order: bound, when, gate, before hook, pick. Each band that passes applies its
// pick, so a later band's request overwrites an earlier one's.
void RunCascade(ComCtx& c, const ComBand* bands, int count) {
    for (int i = 0; i < count; ++i) {
        if (!BandHolds(c, bands[i])) continue;
        if (bands[i].when && !bands[i].when(c)) continue;
        if (bands[i].gated && !c.gate()) continue;
        if (bands[i].before) bands[i].before(c);
        ApplyPick(c, bands[i].pick);
    }
}

// A band counts as fired, and its index is returned, even when its pick's residue chose nothing.
int RunChain(ComCtx& c, const ComBand* bands, int count) {
    for (int i = 0; i < count; ++i) {
        if (!BandHolds(c, bands[i])) continue;
        if (bands[i].when && !bands[i].when(c)) continue;
        if (bands[i].gated && !c.gate()) continue;
        if (bands[i].before) bands[i].before(c);
        ApplyPick(c, bands[i].pick);
        return i;
    }
    return -1;
}

// A row with no test always matches, and a matching row with no act still ends the search.
int RunRows(ComCtx& c, const ComRow* rows, int count) {
    for (int i = 0; i < count; ++i) {
        if (rows[i].when && !rows[i].when(c)) continue;
        if (rows[i].act) rows[i].act(c);
        return i;
    }
    return -1;
}

// ---------------------------------------------------------------------------- shared sections

int32_t QuickHighJump(const ComCtx& c) {
    if ((c.op.Facing == 1 && c.me.PosX > EdgeMargin) || (c.op.Facing != 1 && c.me.PosX >= LogicalWidth - EdgeMargin))
        return 60;
    return 61;
}

// Each early false leaves the context untouched. Once all tests pass, a request is made (a jump or
// 0) and true is returned, which makes RunMember skip both the stun and neutral paths. With the
// default radius2 of 122500, a dist of 100000 gets the jump.
bool ExhaustedRetreat(ComCtx& c, const ComRetreat& r) {
    if (c.me.Stamina >= 0) return false;
    if (r.needSuperTimer0 && c.SuperTimer != 0) return false;
    if (!c.oppOnGroundLine()) return false;
    if (!(c.op.FrameCounter == 0 || c.op.Action == 62)) return false;
    if (c.op.HitFrameCounter != 0 || (r.needSideBlow0 && c.op.SideBlowCounter != 0)) return false;
    if (c.dist < r.radius2 && (!r.needGroundLine || c.ownOnGroundLine()))
        c.req(QuickHighJump(c));
    else
        c.req(0);
    return true;
}

// Both fighters must still have life left; the stick write follows stickCopy.
void Frame2Stop(ComCtx& c) {
    if (c.op.FrameCounter == 2 && c.me.Life > 0 && c.op.Life > 0) c.stick(0);
}

// An even rnd enters without the gate. An odd one, including a negative one such as -3 % 2 = -1,
// enters only if someone is down or the gate fails.
bool NeutralEntered(const ComCtx& c) {
    return c.rnd % 2 == 0 || c.me.Life < 1 || c.op.Life < 1 || !c.gate();
}

// Actions 29 and 30 get stick 19 whichever side the opponent stands.
void Frame3Answer(ComCtx& c) {
    if (c.op.FrameCounter != 3) return;
    c.stick(c.op.Action == 29 || c.op.Action == 30 ? 19 : c.sidePick(1, 2));
}

// When both kinds fail, no pick runs; only the stick is written.
void ApplyKindSplit(ComCtx& c, const ComKindSplit& k) {
    const bool a = c.failing(k.kindA);
    const bool b = c.failing(k.kindB);
    if (!a && !b)
        ApplyPick(c, k.neither);
    else if (a && !b)
        ApplyPick(c, k.aFailing);
    else if (!a && b)
        ApplyPick(c, k.bFailing);
    else
        c.stick(c.sidePick(20, 21));
}

// With stepWhenFar, the step needs own fighter on its ground line; otherwise control falls through
// to the later steps even when far. The wait compares DownFrameCounter with FrameCount - 3 +
// StunLength: FrameCount 30 and StunLength 10 keep req 0 until the counter reaches 37.
void WakeUpPressure(ComCtx& c, const ComWakeUp& w) {
    if (w.stepWhenFar) {
        if (c.dist > w.far2 && c.ownOnGroundLine()) {
            c.req(62);
            return;
        }
    } else if (c.dist > w.far2) {
        c.reqSide(1, 2);
        return;
    }
    if (c.dist > w.near2 && c.rnd % 2 != 0 && (!w.groundForWalk || c.ownOnGroundLine())) {
        c.reqSide(1, 2);
        return;
    }
    if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
        return;
    }
    ApplyKindSplit(c, c.dist <= w.near2 ? w.nearSplit : w.farSplit);
}

void WakeUpStepIn(ComCtx& c, const ComKindSplit& nearSplit, const ComKindSplit& farSplit, const ComStepInReach& reach) {
    if (c.dist > reach.step) {
        c.req(62);
        return;
    }
    // mod(2) != 0 also holds for a negative odd rnd, so the walk happens on those ticks too.
    if (c.dist > reach.walk && c.mod(2) != 0) {
        c.stepCancel();
        c.reqSide(1, 2);
        return;
    }
    if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
        return;
    }
    c.stepCancel();
    ApplyKindSplit(c, c.dist <= reach.near ? nearSplit : farSplit);
}

// A negative rnd makes mod(5) negative, so the default case requests nothing. Case 1 records kind
// 3 even when it skips the throw request.
void WakeUpFromTheAir(ComCtx& c) {
    if (c.dist > 90000) {
        c.reqSide(79, 80);
    } else if (c.dist > 72900) {
        c.reqSide(1, 2);
    } else if (c.op.DownFrameCounter < c.op.FrameCount - 3 + c.op.StunLength) {
        c.req(0);
    } else if (!(c.failing(2) && c.failing(3))) {
        switch (c.mod(5)) {
        case 0: c.req(27); c.kind(4); break;
        case 1: c.kind(3); if (c.me.LastHitAttack != 17) c.req(17); break;
        case 2: c.req(30); c.kind(2); break;
        case 3: c.req(26); c.kind(4); break;
        case 4: c.kind(2); c.req(29); break;
        default: break;
        }
    } else {
        c.stick(c.sidePick(20, 21));
    }
}

void GuardCancelRule(ComCtx& c, int32_t request) {
    // The test reads the working Action, so an act by an earlier rule counts. A unit is required,
    // but nothing is paid here.
    if ((c.Action == 3 || c.Action == 22) && c.withUnit() && c.rnd % 6 == 1 && c.gate()) {
        c.ia(0);
        c.GuardCancel = 1;
        c.req(request);
    }
}

// The two edge tests are independent: if the opponent is within range of both edges, both run and
// the second request wins. With lead false, a negative rnd picks nothing.
void EdgeJumps(ComCtx& c, bool lead) {
    if (c.op.PosX <= 2 * EdgeMargin && c.dist <= 102400) {
        if (lead) c.req(35);
        else ApplyPick(c, {3, {R(63), R(61), R(36)}});
    }
    if (c.op.PosX >= LogicalWidth - 2 * EdgeMargin && c.dist <= 102400) {
        if (lead) c.req(36);
        else ApplyPick(c, {3, {R(63), R(60), R(35)}});
    }
}

void FarAntiAir(ComCtx& c) {
    // A counter that is 3 or below, negative included, triggers the high jump; only when all six
    // are above 3 is 34 requested.
    for (int32_t j : c.op.JumpCounters)
        if (j <= 3) {
            c.reqSide(60, 61);
            return;
        }
    c.req(34);
}

void ReversalWithoutEx(ComCtx& c, int32_t (*special)(const ComCtx&, int32_t), bool (*blocked)(const ComCtx&, int),
                       const ComReversalCheap& cheap) {
    // A negative odd CancelPhase (-1 % 2 = -1) passes this test.
    if (!(c.Action == 6 || c.Action == 24) || c.me.CancelPhase % 2 == 0) return;
    if (!(c.me.StunLength < c.me.DownFrameCounter) || !c.gate()) return;
    const auto stopped = [&](int step, int32_t own) {
        return blocked ? blocked(c, step) : (c.PrevAction == 16 || c.PrevAction == own);
    };
    // Step 1 does not exclude the later steps: a step-2 or step-3 action overwrites its Action,
    // but its SP 3 remains. Step 2 sets no SP.
    if (c.op.MotionFrameCounter > 0 && !stopped(1, cheap.motion) && c.oppScore(3) < 8) {
        c.sp(3);
        c.act(special(c, cheap.motion));
    }
    if (c.oppAirborne() && !stopped(2, cheap.air) && c.dist <= 78400) {
        c.act(special(c, cheap.air));
    } else if (c.op.FrameCounter > 0 && !stopped(3, cheap.attack) && c.dist <= 32400 && c.oppScore(4) < 8) {
        c.sp(3);
        c.act(special(c, cheap.attack));
    }
}

void MotionAnswer(ComCtx& c) {
    if (c.op.MotionFrameCounter != 0 && c.gate70()) c.req(59);
}

// ---------------------------------------------------------------------------- the member

void RunMember(const ComMember& m, int side, int32_t comRandom) {
    // The retreat, when it applies, replaces both the stun and neutral paths. A stunned opponent
    // with no stun hook enters the frame-answer path when frameAnswers is set, but gets nothing
    // otherwise. The ends hook is skipped once a rule sets ended, yet the write-back still
    // happens.
    ComCtx c = ComSnapshot(side, comRandom, m.F);
    c.stickCopy = m.stickCopy;
    bool retreated = m.hasRetreat && ExhaustedRetreat(c, m.retreat);
    if (!retreated) {
        const bool stunned = m.stunEntry ? m.stunEntry(c) : c.oppStunned();
        if (stunned && m.stun) {
            m.stun(c);
        } else if (!m.frameAnswers) {
            if (!stunned && m.neutral) m.neutral(c);
        } else {
            Frame2Stop(c);
            if (NeutralEntered(c) || (m.neutralToo && m.neutralToo(c))) {
                if (m.neutral) m.neutral(c);
            } else {
                Frame3Answer(c);
            }
        }
    }
    if (m.ends && !c.ended) m.ends(c);
    ComWriteBack(c);
    // The stick copy is stored after the ten working copies, and Button is stored with it even if
    // no rule changed it.
    if (c.stickCopy) {
        FighterState& f = c.Own();
        f.Stick = c.Stick;
        f.Button = c.Button;
    }
    // The after hook runs on the written-back live state, and only when no rule set ended.
    if (m.after && !c.ended) m.after(c);
}
