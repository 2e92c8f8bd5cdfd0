// The common frame of the computer opponents' decision routines (the "members").
//
// Every fighter has one member, called once per tick by the side step with (side, ComRandom).
// A member works on a ComCtx: a snapshot of both fighters taken at entry, the scaled squared
// distance ComDist, and working copies of ten own fields. Rules change the working copies (a later
// rule overwrites an earlier one); everything else - the stick, the gauge, the pressure kind,
// sounds - is written at once. At the end the working copies are stored back, changed or not.
//
// A member is not a routine of its own but data on this frame: its distance bands (a cascade
// from the widest to the narrowest band, each overwriting the request of the one before), its
// chains (if-else rows, the first that holds acts), its picks (alternatives chosen by
// ComRandom % k), and a few hooks for the rules only it has. `RunMember` is the one body that
// runs every member:
//
//   snapshot -> exhausted retreat -> (stun follow-ups | frame-2 stop, neutral block, frame-3
//   answer) -> end rules -> write-back -> after-hook
//
// Notation used in the member files: req n = own RequestedAction; SP n = own SpecialPower;
// IA = own InAction; side pick (x, y) = x when the opponent stands left of us, else y.
// A negative ComRandom (player 2 with FrameRandom 0) gives negative residues, which choose
// nothing: residues are C++'s truncating `%` on purpose.
//
// Duel thread only (inside the side step).
#pragma once
#include <cstdint>
#include <initializer_list>

struct FighterState;

// ---------------------------------------------------------------------------- snapshot

// Own fields copied at entry.
struct ComOwnSnap {
    int32_t ControlDigits, Scale, PrevAction, ComboCount, SpecialPower, Gauge, MaxLife, Life, Stamina;
    int32_t JumpFrameCounter, DownFrameCounter, FrameCounter, Facing, JumpCounters[9], EffectKind;
    int32_t SuperTimer, GroundY, Level, Variant, Action, RequestedAction, LastHitAttack, StunLength;
    int32_t CancelPhase, ThrowPhase, InAction, PosX, PosY, GuardCancel, AfterimageOn, OnGround;
    // Read by some members beyond the frame's own list.
    int32_t Opt1Phase, Opt2Phase, MotionFrameCounter, HitFrameCounter, Form, ThrowCode;
};
// Opponent fields copied at entry.
struct ComOppSnap {
    int32_t FrameCounter, HitFrameCounter, DownFrameCounter, MotionFrameCounter, SideBlowCounter;
    int32_t SlowTimer, FrameCount, StunLength, JumpCounters[6], ControlDigits, FinishedAction, Facing;
    int32_t MaxLife, Life, GroundY, Action, PosX, PosY, OnGround;
    // Read by some members beyond the frame's own list.
    int32_t FighterNo, PrevAction, AttackKind, JumpFrameCounter;
};

// ---------------------------------------------------------------------------- context

struct ComCtx {
    int side = 1;             // 1 = player 1, 2 = player 2
    int32_t rnd = 0;          // ComRandom
    int64_t dist = 0;         // ComDist (scaled squared distance, 64-bit)
    int64_t alt = 0;          // a member's second measure (ComMeasure::Alt), set by the member
    ComOwnSnap me{};
    ComOppSnap op{};

    // The ten working copies.
    int32_t SpecialPower = 0, EffectKind = 0, SuperTimer = 0, Action = 0, RequestedAction = 0;
    int32_t GuardCancel = 0, FrameCounter = 0, InAction = 0, AfterimageOn = 0, PrevAction = 0;
    // A further copy some members keep (13A): the opponent's Facing, stored back by the member.
    int32_t OppFacing = 0;
    // A further copy some members keep (14A and others): own Facing, which a far step can turn
    // toward the opponent; stored back by the member.
    int32_t OwnFacing = 0;
    // Own Stick and Button as working copies (8A in form 1): with `stickCopy` set every stick a
    // rule writes, the frame's own included, goes to the copy, stored after the ten copies.
    bool stickCopy = false;
    int32_t Stick = 0, Button = 0;
    // Set by a rule that ends the call at once (8A's burst while its content is locked): nothing
    // more is decided in this call. The working copies are still stored back, so a call that
    // ends early never leaves one half-applied.
    bool ended = false;

    FighterState& Own() const;
    FighterState& Opp() const;

    // --- notation ---
    void req(int32_t n) { RequestedAction = n; }
    void sp(int32_t n) { SpecialPower = n; }
    void ia(int32_t v) { InAction = v; }
    void act(int32_t n) { Action = n; }
    // IA 0 if own Action (working copy) is one of the listed codes.
    void iaZeroIf(int32_t a) { if (Action == a) InAction = 0; }
    void iaZeroIfAny(std::initializer_list<int32_t> codes);
    void stepCancel() { iaZeroIf(62); }
    // ComRandom % k (truncating: negative for a negative ComRandom).
    int32_t mod(int32_t k) const { return rnd % k; }
    int32_t sidePick(int32_t x, int32_t y) const { return op.PosX < me.PosX ? x : y; }
    void reqSide(int32_t x, int32_t y) { req(sidePick(x, y)); }
    // Own Stick, written at once.
    void stick(int32_t s);

    bool gate() const;
    bool gate70() const;
    // The gate with ComRandom % k in place of ComRandom % 100 (gate30 and the like).
    bool gateMod(int32_t k) const;

    // --- positions (on the snapshot) ---
    bool ownAirborne() const { return me.PosY < me.GroundY; }
    bool ownInAir() const { return ownAirborne() && !me.OnGround; }
    bool ownGrounded() const { return me.PosY == me.GroundY || me.OnGround; }
    bool ownOnGroundLine() const { return me.PosY == me.GroundY; }
    bool oppAirborne() const { return op.PosY < op.GroundY; }
    bool oppInAir() const { return oppAirborne() && !op.OnGround; }
    bool oppOnGroundLine() const { return op.PosY == op.GroundY; }
    bool oppLeft() const { return op.PosX < me.PosX; }
    // Raw horizontal square, unscaled.
    int64_t dx2() const {
        const int64_t d = static_cast<int64_t>(me.PosX) - op.PosX;
        return d * d;
    }
    bool jumpAbove(int32_t n) const;
    // Any of own JumpCounters [0..5] above n.
    bool jumpAbove6(int32_t n) const;
    // Long jump: any of [0..5] > 7 or any of [6..8] > `late` (5 for the frame, 4 for some members).
    bool longJump(int32_t late = 5) const;
    // Any of own JumpCounters [0..5] above a or any of [6..8] above b.
    bool jumpCount(int32_t a, int32_t b) const;
    // Not grounded: own PosY off the ground line and OnGround clear.
    bool offGround() const { return !ownGrounded(); }
    // Integer life quotients: own Life / MaxLife against the opponent's (0 for a MaxLife of 0).
    int32_t lifeQuot() const { return me.MaxLife != 0 ? me.Life / me.MaxLife : 0; }
    int32_t oppLifeQuot() const { return op.MaxLife != 0 ? op.Life / op.MaxLife : 0; }
    bool withUnit() const { return me.Gauge >= me.MaxLife; }
    bool withUnits(int32_t n) const { return static_cast<int64_t>(me.Gauge) >= static_cast<int64_t>(n) * me.MaxLife; }
    bool bothSlotsEmpty() const { return me.Opt1Phase == 0 && me.Opt2Phase == 0; }

    // --- the opponent's state ---
    bool oppStunned() const {
        return op.HitFrameCounter > 0 || op.DownFrameCounter > 0 || op.SideBlowCounter > 0 || me.ThrowPhase == 3;
    }
    // The wider stun test of some members: any of the opponent's hit, down, side-blow and swing
    // counters not 0 (either sign), or own throw at its HIT phase.
    bool oppStunnedAny() const;
    // The wake-up case's common part: knocked down, no own super mode, not slowed, on its line.
    bool wakeUpBase() const {
        return op.DownFrameCounter != 0 && SuperTimer == 0 && op.SlowTimer == 0 && oppOnGroundLine();
    }

    // --- payments, kinds and effects (written at once) ---
    void payUnit() const;
    void payHalf() const;
    void superStart();
    void exPayment() const;
    void kind(int32_t k) const;
    // Own kind-k score (k 1..4) is 1 or 2.
    bool failing(int32_t k) const;
    // The opponent's kind-k score.
    int32_t oppScore(int32_t k) const;
    void superHalfOff() const;
    void throwCode(int32_t code) const;
};

// ComDist = (dx^2 + dy^2) * F / own Scale, truncating; 64-bit (a Scale of 0 or less counts as 1).
int64_t ComDistance(int side, int32_t F);

// ---------------------------------------------------------------------------- picks and bands

using ComHook = void (*)(ComCtx&);
using ComTest = bool (*)(const ComCtx&);

// One alternative of a pick. Fields that are not set (-1 / null) do nothing. A choice with a
// `when` test does nothing when the test fails; `fn` runs last and may do anything.
struct ComChoice {
    int16_t sp = -1;      // SP n
    int16_t req = -1;     // req n (or, with alt, side pick (req, alt))
    int16_t alt = -1;
    int8_t kind = 0;      // pressure kind recorded with the request
    ComTest when = nullptr;
    ComHook fn = nullptr;
    bool stepCancel = false;  // IA 0 first when own Action is a step (62)
    ComTest reqWhen = nullptr;  // a condition on the request alone (SP and step cancel still happen)
};
constexpr ComChoice R(int n) { return {-1, static_cast<int16_t>(n)}; }
constexpr ComChoice SR(int s, int n) { return {static_cast<int16_t>(s), static_cast<int16_t>(n)}; }
constexpr ComChoice SIDE(int x, int y) { return {-1, static_cast<int16_t>(x), static_cast<int16_t>(y)}; }
constexpr ComChoice SSIDE(int s, int x, int y) {
    return {static_cast<int16_t>(s), static_cast<int16_t>(x), static_cast<int16_t>(y)};
}
constexpr ComChoice RK(int n, int k) { return {-1, static_cast<int16_t>(n), -1, static_cast<int8_t>(k)}; }
constexpr ComChoice SRK(int s, int n, int k) {
    return {static_cast<int16_t>(s), static_cast<int16_t>(n), -1, static_cast<int8_t>(k)};
}
constexpr ComChoice FN(ComHook f) { return {-1, -1, -1, 0, nullptr, f}; }
constexpr ComChoice IF(ComTest t, ComChoice c) {
    c.when = t;
    return c;
}
constexpr ComChoice NONE{};
// A request made only while a condition holds; the choice's SP and step cancel happen anyway.
constexpr ComChoice REQIF(ComTest t, ComChoice c) {
    c.reqWhen = t;
    return c;
}
// "step cancel, ..." : the choice lets its request replace a running step.
constexpr ComChoice SC(ComChoice c) {
    c.stepCancel = true;
    return c;
}

void ApplyChoice(ComCtx& c, const ComChoice& ch);

// %mod: residue r picks choices[r]; a residue without an entry (or negative) chooses nothing.
struct ComPick {
    int32_t mod = 1;
    ComChoice choices[8] = {};
};
void ApplyPick(ComCtx& c, const ComPick& p);

// A distance band of a cascade or of an if-else chain.
enum class ComCmp : uint8_t { Le, Lt, Gt, Ge };
// Alt: a member's second measure of the distance (ComCtx::alt), such as 17A's rescaled one.
enum class ComMeasure : uint8_t { Dist, Dx2, Alt };
struct ComBand {
    ComCmp cmp = ComCmp::Le;
    int64_t bound = 0;       // the exact square (e.g. 446^2)
    bool gated = false;
    ComPick pick;
    ComMeasure measure = ComMeasure::Dist;
    ComTest when = nullptr;    // further conditions of the band
    ComHook before = nullptr;  // done when the band fires, before its pick
};
constexpr ComBand LE(int64_t bound, ComPick pick, bool gated = false) { return {ComCmp::Le, bound, gated, pick}; }
constexpr ComBand GT(int64_t bound, ComPick pick, bool gated = false) { return {ComCmp::Gt, bound, gated, pick}; }
constexpr ComBand GE(int64_t bound, ComPick pick, bool gated = false) { return {ComCmp::Ge, bound, gated, pick}; }
constexpr ComBand ALT(ComBand b) {
    b.measure = ComMeasure::Alt;
    return b;
}
constexpr ComBand When(ComBand b, ComTest t) {
    b.when = t;
    return b;
}
constexpr ComBand Before(ComBand b, ComHook h) {
    b.before = h;
    return b;
}
bool BandHolds(const ComCtx& c, const ComBand& b);
// Cascade: every band whose bound (and gate) holds applies its pick, widest first.
void RunCascade(ComCtx& c, const ComBand* bands, int count);
// If-else chain of bands: the first band whose bound holds applies its pick; returns its index or -1.
int RunChain(ComCtx& c, const ComBand* bands, int count);
template <int N>
void RunCascade(ComCtx& c, const ComBand (&bands)[N]) { RunCascade(c, bands, N); }
template <int N>
int RunChain(ComCtx& c, const ComBand (&bands)[N]) { return RunChain(c, bands, N); }

// A row of a stun table or of another first-match chain.
struct ComRow {
    ComTest when;
    ComHook act;
};
// First row whose test holds acts; returns its index or -1.
int RunRows(ComCtx& c, const ComRow* rows, int count);
template <int N>
int RunRows(ComCtx& c, const ComRow (&rows)[N]) { return RunRows(c, rows, N); }

// The stun answer most members share: a plain stop unless the gate opens, else the member's
// stun rows (first match) and then its own super overrides.
template <int N>
void GatedStun(ComCtx& c, const ComRow (&rows)[N], void (*overrides)(ComCtx&)) {
    if (!c.gate()) {
        c.req(0);
        return;
    }
    RunRows(c, rows, N);
    overrides(c);
}

// ---------------------------------------------------------------------------- shared sections

// Exhausted retreat: own Stamina < 0, (own SuperTimer 0 when asked), the opponent on its line and
// idle or stepping, not hit nor side-blown. Within `radius2` (exclusive) a quick high jump (60 or
// 61 by the opponent's facing and own distance from the edge), otherwise req 0. With
// `needGroundLine` the jump also needs own fighter on its ground line. True when it applied.
struct ComRetreat {
    int64_t radius2 = 122500;
    bool needSuperTimer0 = true;
    bool needGroundLine = false;
    bool needSideBlow0 = true;   // the opponent's SideBlowCounter must be 0 too
};
bool ExhaustedRetreat(ComCtx& c, const ComRetreat& r);
// The quick high jump: 60 when (the opponent faces 1 and own PosX > EdgeMargin) or (it does not
// and own PosX >= LogicalWidth - EdgeMargin), else 61.
int32_t QuickHighJump(const ComCtx& c);

// Frame-2 stop: the opponent's FrameCounter 2 and both alive: own Stick := 0 (at once).
void Frame2Stop(ComCtx& c);
// Neutral block entry: ComRandom even, or either side down, or the gate fails.
bool NeutralEntered(const ComCtx& c);
// Frame-3 answer: the opponent's FrameCounter 3: stick 19 against 29/30, else side pick (1, 2).
void Frame3Answer(ComCtx& c);

// Wake-up pressure by the pressure-kind scores.
struct ComKindSplit {
    int32_t kindA = 0, kindB = 0;  // the two kinds whose scores decide
    ComPick neither;               // neither kind failing
    ComPick aFailing;              // only kind A failing
    ComPick bFailing;              // only kind B failing
    // both failing: own Stick := side pick (20, 21), at once
};
void ApplyKindSplit(ComCtx& c, const ComKindSplit& k);
struct ComWakeUp {
    int64_t far2 = 30276;          // step 1 bound (exclusive)
    int64_t near2 = 19600;         // step 2 / 4 bound
    bool stepWhenFar = false;      // step 1 requests a step (62) on the ground line instead of walking
    bool groundForWalk = false;    // step 2 also needs own fighter on its ground line
    ComKindSplit nearSplit;        // within near2
    ComKindSplit farSplit;         // beyond near2
};
void WakeUpPressure(ComCtx& c, const ComWakeUp& w);
// The squared distances of a wake-up step-in: beyond `step` a step (62), beyond `walk` every
// other tick a walk, within `near` the near split (200, 140 and 140 px unless a member says).
struct ComStepInReach {
    int32_t step = 40000;
    int32_t walk = 19600;
    int32_t near = 19600;
};
// The wake-up pressure that steps in (6A, 20A, 8A in both forms): beyond the step distance a step
// (62); beyond the walk distance every other tick a walk toward the opponent, a step given up
// first; then wait for the rise; then, the step given up, `nearSplit` within the near distance,
// else `farSplit`.
void WakeUpStepIn(ComCtx& c, const ComKindSplit& nearSplit, const ComKindSplit& farSplit, const ComStepInReach& reach = {});

// The wake-up pressure that comes in by an air jump (15A, 16A): beyond 300 px an air jump toward
// the opponent, beyond 270 px a walk, then wait for the rise; then, unless kinds 2 and 3 both fail,
// %5: cmp (kind 4), the throw unless it was the last hit (kind 3), cmk (kind 2), csp (kind 4),
// csk (kind 2); with both failing a crouch toward the opponent.
void WakeUpFromTheAir(ComCtx& c);
// Guard cancel: own Action 3 or 22, a unit, ComRandom % 6 = 1 and the gate: IA 0, GuardCancel 1,
// req n.
void GuardCancelRule(ComCtx& c, int32_t request);
// Edge jumps: the opponent within 2 x EdgeMargin of a side and ComDist <= 320^2: with `lead`
// a plain jump away from that side (35 / 36), else %3: back step, high jump, jump.
void EdgeJumps(ComCtx& c, bool lead);
// The far anti-air: a high jump toward the opponent while one of its jump counters [0..5] is at
// 3 or less, else req 34.
void FarAntiAir(ComCtx& c);
// The knock-down reversal of the members that start their specials without the EX payment:
// `special(c, n)` is the action the reversal starts where the cheap choice would be n (`cheap`
// gives n for step 1, the answer to the opponent's motion; step 2, to a jump; step 3, to an
// attack); a previous action for which `blocked(c, step)` holds keeps that step from starting
// (null: specialD, 16, or the step's own cheap special).
struct ComReversalCheap {
    int32_t motion = 14, air = 15, attack = 15;
};
void ReversalWithoutEx(ComCtx& c, int32_t (*special)(const ComCtx&, int32_t), bool (*blocked)(const ComCtx&, int),
                       const ComReversalCheap& cheap = {});
// Motion answer: the opponent's MotionFrameCounter running and gate70: req 59.
void MotionAnswer(ComCtx& c);

// ---------------------------------------------------------------------------- the member

struct ComMember {
    const char* name;
    int32_t F;                      // distance factor
    ComRetreat retreat;
    bool hasRetreat = true;
    // Stun follow-ups (gate test included in the member's hook). Null = none.
    ComHook stun = nullptr;
    // When set, replaces the frame's "the opponent is stunned" test for entering `stun`.
    ComTest stunEntry = nullptr;
    // The neutral block (edge escapes, cascades, near bands, anti-air, air attacks).
    ComHook neutral = nullptr;
    // End rules, after every path.
    ComHook ends = nullptr;
    // After the write-back (the 1A throw follow-up).
    ComHook after = nullptr;
    // False for a member whose neutral rules run on every free tick, without the frame-2 stop,
    // the neutral-block entry test and the frame-3 answer (11A).
    bool frameAnswers = true;
    // When set, the neutral block is also entered when this holds (14A: far away), so the
    // frame-3 answer acts only where it does not.
    ComTest neutralToo = nullptr;
    // Own Stick and Button are working copies (see ComCtx::stickCopy).
    bool stickCopy = false;
};

// Runs a member: snapshot, the sections in the frame's order, write-back.
void RunMember(const ComMember& m, int side, int32_t comRandom);
// The snapshot alone (tests build contexts with it).
ComCtx ComSnapshot(int side, int32_t comRandom, int32_t F);
// Stores the ten working copies back, in the frame's order.
void ComWriteBack(const ComCtx& c);
