// The command interpreter engine: history, matching, scans, branch kinds and standard groups.
#include "commands/CommandEngine.h"

#include <cstdint>
#include <initializer_list>

#include <cstring>

#include "combat/Gauge.h"
#include "fighter/Chains.h"
#include "state/Zoom.h"
#include "shell/Sound.h"

namespace commands {

// Path passed to PlayMove by ExRider after an EX payment, unless the branch's forms include
// FormExSilent.
const char* const kExSound = "common\\ot\\Ex.ot";
// Path passed to PlayMove by SuperSound, which JudgeSuper calls once a super has fired and been
// paid for.
const char* const kSuperSound = "common\\ot\\エア.ot";

namespace {

constexpr int kMoveSlot = 3;          // voice slot of move effects
// NeedInRange passes only while Distance2 is below this value, which is 200 pixels in a straight
// line (200 * 200 = 40000).
constexpr int32_t kThrowRange = 40000; // squared pixels
// JudgeSuper and GModeCombo both require OptionCounter to be 0, so while this value is set neither
// can start again.
constexpr int32_t kSuperCall = -5050;  // OptionCounter while a super's call runs
constexpr int32_t kSuperSkill = 0x4000000;

// Only these nine codes are written into a history. For any other stick code, entry 0 keeps the
// copy the shift made from entry 1.
bool IsPlainStick(int32_t s) {
    switch (s) {
    case 0: case 1: case 2: case 19: case 20: case 21: case 34: case 35: case 36: return true;
    default: return false;
    }
}

// Runs before the plain-code test, so 53 is recorded as 1, 64 as 19, and so on. Every other code
// passes through unchanged.
int32_t FoldStick(int32_t s) {
    switch (s) {
    case 53: return 1;
    case 54: return 2;
    case 64: return 19;
    case 65: return 20;
    case 66: return 21;
    default: return s;
    }
}

// Shifts a history one place toward the old end (entry 49 is dropped, entry 0 kept).
void ShiftHistory(int32_t* h) {
    // Copies from the top down so that each entry is read before it is overwritten. Entry 0 keeps
    // its old value, which becomes the repeat when no new code is written.
    for (int i = kHistoryLength - 1; i > 0; --i) h[i] = h[i - 1];
}

// The sum is formed in 64 bits and clamped. For example, dx = 50000 gives 2.5e9, which is stored
// as INT32_MAX, so it fails every range test instead of wrapping to a negative value.
int32_t SquaredDistance(int64_t dx, int64_t dy) {
    const int64_t d = dx * dx + dy * dy;
    return d > INT32_MAX ? INT32_MAX : static_cast<int32_t>(d);
}

bool InList(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (x == v) return true;
    return false;
}

// A use with Facing 0 never selects a branch. Otherwise the use must name the pattern just matched
// (or kAnyPattern) and suit the fighter's facing or kEither.
bool UsesJudged(const CommandContext& c, const Branch& b) {
    const int32_t facing = c.Me.Facing;
    for (const PatternUse& u : b.Uses) {
        if (u.Facing == 0) continue;
        if ((u.Index == c.Judged || u.Index == kAnyPattern) && (u.Facing == kEither || u.Facing == facing))
            return true;
    }
    return false;
}

// Each set bit in Needs is one condition, and every one of them must hold. A Needs of 0 always
// passes.
bool NeedsHold(CommandContext& c, const Branch& b) {
    const uint32_t n = b.Needs;
    const FighterState& m = c.Me;
    if ((n & NeedCancelable) && !Cancelable(c)) return false;
    if ((n & NeedCancelOdd) && !CancelOdd(c)) return false;
    if ((n & NeedGrounded) && !Grounded(m)) return false;
    if ((n & NeedAirborne) && !Airborne(m)) return false;
    if ((n & NeedFree) && !Free(c)) return false;
    if ((n & NeedBar) && !GaugeAtLeast(c, 1)) return false;
    if ((n & NeedTwoBars) && !GaugeAtLeast(c, 2)) return false;
    if ((n & NeedThreeBars) && !GaugeAtLeast(c, 3)) return false;
    if ((n & NeedHalfBar) && !GaugeHalf(c)) return false;
    if ((n & NeedVariant11) && m.Variant != 11) return false;
    if ((n & NeedForm0) && m.Form != 0) return false;
    if ((n & NeedInRange) && c.Distance2 >= kThrowRange) return false;
    if ((n & NeedThrowPhase0) && m.ThrowPhase != 0) return false;
    if ((n & NeedOppGrounded) && !Grounded(c.Opp)) return false;
    return true;
}

// Checks run in this order: needs, skill, extra test. Only after they all pass can the option
// button divert the branch into an option call, which neither fires nor pays.
Outcome JudgeSpecial(CommandContext& c, const Branch& b) {
    if (!NeedsHold(c, b)) return Outcome::Pass;
    if (b.Skill != 0 && !HasSkill(c, b.Skill)) return Outcome::Pass;
    if (b.Extra && !b.Extra(c)) return Outcome::Pass;
    if (b.Option != 0 && OptionButton(c)) {
        c.Me.OptionCallCode = b.Option;
        return Outcome::End;
    }
    // Payment is taken only when the fighter is not already in this action, so judging the same
    // move again does not charge again.
    if ((b.Forms & FormPaid) && c.Me.Action != b.Action) Pay(c, Bar(c));
    if ((b.Forms & FormPaidForm0) && c.Me.Form == 0 && c.Me.Action != b.Action) Pay(c, Bar(c));
    Fire(c, b.Action);
    // The EX rider runs after Fire, so it sees the new Action, while PrevAction still holds the
    // earlier one.
    if (b.Forms & (FormExFull | FormExShort | FormExD231)) ExRider(c, b.Action, b.Forms);
    return Outcome::End;
}

Outcome JudgeGuardCancel(CommandContext& c, const Branch& b) {
    FighterState& m = c.Me;
    // A guard cancel can start only from action 3 or action 22.
    if (m.Action != 3 && m.Action != 22) return Outcome::Pass;
    if (b.Skill != 0 && !HasSkill(c, b.Skill)) return Outcome::Pass;
    // From here the pattern's judging ends, acted or not.
    const bool own = b.Extra ? b.Extra(c) : m.Action != b.Action;
    if (!own || !GaugeHalf(c)) return Outcome::End;
    // InAction is cleared rather than set, so the new action starts as a free action.
    m.InAction = 0;
    Pay(c, HalfBar(c));
    m.Action = b.Action;
    if (b.Forms & FormThrowA) {
        m.ThrowPhase = 1;
        m.ThrowCode = 1;
    }
    m.GuardCancel = 1;
    return Outcome::End;
}

Outcome JudgeSuper(CommandContext& c, const Branch& b) {
    FighterState& m = c.Me;
    // Side 2 always needs the ground for a super. Side 1 needs it only when the member sets
    // Side1SuperNeedsGround.
    const bool needGround = c.Side == 2 || c.Member.Side1SuperNeedsGround;
    if (!CancelOdd(c)) return Outcome::Pass;
    // FormKickChord selects the kick chord (combo index 1); otherwise the punch chord (index 0) is
    // used.
    if (!Chord(c, (b.Forms & FormKickChord) ? 1 : 0)) return Outcome::Pass;
    // The gauge must hold two bars, while the payment below takes one bar.
    if (!GaugeAtLeast(c, 2) || m.OptionCounter != 0 || !HasSkill(c, kSuperSkill)) return Outcome::Pass;
    if (needGround && !Grounded(m)) return Outcome::Pass;
    if (!NeedsHold(c, b) || (b.Extra && !b.Extra(c))) return Outcome::Pass;
    Fire(c, 4);
    Pay(c, Bar(c));
    m.OptionCounter = kSuperCall;
    SuperSound(c);
    return Outcome::End;
}

Outcome JudgeArmourBreak(CommandContext& c, const Branch& b) {
    if (!NeedsHold(c, b) || (b.Extra && !b.Extra(c))) return Outcome::Pass;
    if (b.Option != 0 && OptionButton(c)) {
        c.Me.OptionCallCode = b.Option;
        return Outcome::End;
    }
    // Armour is set before the side's break routine runs.
    c.Me.Armour = 50;
    if (c.Side == 2)
        SBreakArmour();
    else
        FBreakArmour();
    return Outcome::End;
}

Outcome JudgeHighJump(CommandContext& c, const Branch& b) {
    FighterState& m = c.Me;
    const bool free = Free(c);
    if (!HasSkill(c, 0x8)) return Outcome::Pass;
    // When the fighter is busy, the opponent must be reeling, and then either airborne or this
    // fighter's HitReaction must be 2.
    if (!free && !OppReeling(c)) return Outcome::Pass;
    if (!free && !(c.Opp.PosY < c.Opp.GroundY) && m.HitReaction != 2) return Outcome::Pass;
    if (!NeedsHold(c, b) || (b.Extra && !b.Extra(c))) return Outcome::Pass;
    HighJumpResult(c, b.Action);
    return Outcome::End;
}

Outcome JudgeAirJump(CommandContext& c, const Branch& b) {
    FighterState& m = c.Me;
    // AirJumpUsed is set on success and is not cleared in this function, so this allows one air
    // jump until other code clears it.
    if (m.AirJumpUsed || !Free(c) || !CancelOdd(c) || !HasSkill(c, 0x20)) return Outcome::Pass;
    if (!NeedsHold(c, b) || (b.Extra && !b.Extra(c))) return Outcome::Pass;
    // JumpCounters: [0..2] kinds 34-36, [3..5] 59-61, [6..8] 78-80.
    const int k = b.Action - 78;  // 0, 1, 2
    // Any action outside 78..80 passes without changing any state.
    if (k < 0 || k > 2) return Outcome::Pass;
    // For action 79 (k = 1), counters 1 and 4 are reset, and counter 7 is left as it is.
    m.JumpCounters[k] = 0;
    m.JumpCounters[3 + k] = 0;
    m.Action = b.Action;
    m.AirJumpUsed = 1;
    return Outcome::End;
}

Outcome Judge(CommandContext& c, const Branch& b) {
    switch (b.BranchKind) {
    case Kind::Special: return JudgeSpecial(c, b);
    case Kind::GuardCancel: return JudgeGuardCancel(c, b);
    case Kind::Super: return JudgeSuper(c, b);
    case Kind::ArmourBreak: return JudgeArmourBreak(c, b);
    case Kind::HighJump: return JudgeHighJump(c, b);
    case Kind::AirJump: return JudgeAirJump(c, b);
    // Own branches run the general checks here and then their own callback. A branch without a
    // callback passes.
    case Kind::Own:
        if (!NeedsHold(c, b) || (b.Skill != 0 && !HasSkill(c, b.Skill)) || (b.Extra && !b.Extra(c)))
            return Outcome::Pass;
        return b.Own ? b.Own(c) : Outcome::Pass;
    }
    return Outcome::Pass;
}

uint8_t SideBit(int side) { return side == 2 ? kSide2 : kSide1; }

}  // namespace

// ---------------------------------------------------------------------------------- matching

bool PatternMatches(const CommandPattern& p, const int32_t* history) {
    // The window is clamped so that the history is never read past its last entry.
    const int window = p.Window > kHistoryLength ? kHistoryLength : p.Window;
    int at = 0;  // the code looked for; the oldest entry of the window is compared first
    for (int j = 0; j < window && p.Codes[at] != kEndCode; ++j) {
        // Codes must appear in order inside the window, but other entries may sit between them.
        // For example, Codes {19, 20, 1, end} over history [2]=19, [1]=5, [0]=20 moves `at` to 2
        // and stops there, so no match. If the seventh code matches, the pattern is rejected, so
        // at most six codes can match.
        if (p.Codes[at] == history[window - 1 - j] && ++at == 7) return false;  // no end code
    }
    // The pattern matches only when the cursor reached the end code within the window.
    return p.Codes[at] == kEndCode;
}

// ---------------------------------------------------------------------------------- terms

bool Cancelable(const CommandContext& c) { return CancelOdd(c) || c.Me.SuperTimer != 0; }
bool CancelOdd(const CommandContext& c) { return c.Me.CancelPhase % 2 != 0; }
// Grounded and Airborne are not complements. A fighter with PosY above GroundY and OnGround 0
// counts as neither.
bool Grounded(const FighterState& f) { return f.PosY == f.GroundY || f.OnGround != 0; }
bool Airborne(const FighterState& f) { return f.PosY < f.GroundY && f.OnGround == 0; }
bool Free(const CommandContext& c) { return c.Me.InAction == 0; }
bool HasSkill(const CommandContext& c, int32_t bit) { return (c.Me.Skills & bit) != 0; }
// One bar of gauge equals the fighter's MaxLife.
int32_t Bar(const CommandContext& c) { return c.Me.MaxLife; }
int32_t HalfBar(const CommandContext& c) { return c.Me.MaxLife / 2; }
double LifeRatio(const FighterState& f) {
    // A MaxLife of 0 is treated as 1 to avoid dividing by zero.
    const int32_t maxLife = f.MaxLife == 0 ? 1 : static_cast<int32_t>(f.MaxLife);
    return static_cast<double>(f.Life) / maxLife;
}
bool GaugeAtLeast(const CommandContext& c, int32_t bars) {
    // The product is formed in 64 bits, so a large bar count times MaxLife cannot overflow.
    return static_cast<int64_t>(c.Me.Gauge) >= static_cast<int64_t>(bars) * c.Me.MaxLife;
}
bool GaugeHalf(const CommandContext& c) { return c.Me.Gauge >= HalfBar(c); }
bool OppReeling(const CommandContext& c) { return c.Opp.HitFrameCounter > 0 || c.Opp.DownFrameCounter > 0; }
// A fighter counts as player-driven when the last decimal digit of ControlDigits is 0.
bool PlayerDriven(const FighterState& f) { return f.ControlDigits % 10 == 0; }

// The button word must equal the configured code exactly, so a combination of buttons does not
// count as a press.
bool Pressed(const CommandContext& c, int configIndex) { return c.Me.Button == c.Me.ButtonConfig[configIndex]; }
bool Chord(const CommandContext& c, int comboIndex) { return c.Me.Button == c.Me.ComboCodes[comboIndex]; }
bool OptionButton(const CommandContext& c) { return Pressed(c, 5); }
bool FreshPress(const CommandContext& c) { return c.Me.SameButtonHeld == 0; }
bool PunchPress(const CommandContext& c) { return FreshPress(c) && (Pressed(c, 0) || Pressed(c, 1)); }
bool KickPress(const CommandContext& c) { return FreshPress(c) && (Pressed(c, 3) || Pressed(c, 4)); }
bool ForwardHeld(const CommandContext& c) {
    // Forward depends on facing: stick 1 while facing 1, or stick 2 while facing -1. BackHeld is
    // the mirror case.
    return (c.Me.Facing == 1 && c.Me.Stick == 1) || (c.Me.Facing == -1 && c.Me.Stick == 2);
}
bool BackHeld(const CommandContext& c) {
    return (c.Me.Facing == 1 && c.Me.Stick == 2) || (c.Me.Facing == -1 && c.Me.Stick == 1);
}

// ---------------------------------------------------------------------------------- results

void Pay(CommandContext& c, int32_t amount) {
    // Seam: the side's gauge routine of the hit subsystem (clamps to 0 .. 9 bars).
    if (c.Side == 2)
        SAddGauge(-amount);
    else
        FAddGauge(-amount);
}

void PlayMove(CommandContext& c, const char* path) {
    if (c.Side == 2)
        PlaySecond(path, kMoveSlot);
    else
        PlayFirst(path, kMoveSlot);
}

void SuperSound(CommandContext& c) { PlayMove(c, kSuperSound); }

void Fire(CommandContext& c, int32_t action) {
    c.Me.Action = action;
    c.Me.InAction = 1;
}

void ExRider(CommandContext& c, int32_t action, uint32_t forms) {
    FighterState& m = c.Me;
    // FormExPunchChord always uses the punch chord. Otherwise the kick chord is used during a kick
    // scan and the punch chord during any other scan.
    const int chord = (forms & FormExPunchChord) ? 0 : (c.Scan == ScanKind::Kick ? 1 : 0);
    // The rider is skipped when PrevAction already equals the action, so one move pays for EX only
    // once.
    if (!Chord(c, chord) || !GaugeAtLeast(c, 1) || m.PrevAction == action) return;
    Pay(c, (forms & FormExPaysTwo) ? 2 * Bar(c) : Bar(c));
    // D231 restarts the frame counter at 0. FormExFull restarts it at 2 and clears
    // AttackConnected. Either way MoveCode is replaced.
    if (forms & FormExD231) {
        m.PrevAction = action;
        m.FrameCounter = 0;
        m.MoveCode = 231;
    } else {
        if (forms & FormExFull) {
            m.PrevAction = action;
            m.FrameCounter = 2;
            m.AttackConnected = 0;
        }
        m.MoveCode = 131;
    }
    // The bonus is 5 with FormExBonus5, otherwise MaxLife / 200. For example, MaxLife 1000 gives 5
    // and MaxLife 150 gives 0.
    m.AttackBonus += (forms & FormExBonus5) ? 5 : m.MaxLife / 200;
    // The +1 is added only while WalkSpeed is not above its default, so repeated EX moves raise it
    // at most one past the default.
    if (!(forms & FormExNoWalk) && m.WalkSpeed <= m.DefaultWalkSpeed) m.WalkSpeed += 1;
    if (!(forms & FormExSilent)) PlayMove(c, kExSound);
}

// ---------------------------------------------------------------------------------- groups

void GroundDistance(CommandContext& c) {
    const FighterState& m = c.Me;
    const FighterState& o = c.Opp;
    // Distance2 is replaced by the horizontal distance squared only when both fighters are
    // grounded by flag, or both stand on their ground lines. Otherwise the full distance from
    // RunCommand stays.
    if ((m.OnGround && o.OnGround) || (m.PosY == m.GroundY && o.PosY == o.GroundY))
        c.Distance2 = SquaredDistance(static_cast<int64_t>(m.PosX) - o.PosX, 0);
}

void GModeCombo(CommandContext& c) {
    FighterState& m = c.Me;
    const bool spsk = Chord(c, 2);
    // Chord 2 or chord 3 starts this group, and chord 2 later selects EffectKind 3 instead of 4.
    if (!spsk && !Chord(c, 3)) return;
    if (m.SuperTimer != 0 || m.Freeze != 0 || !GaugeAtLeast(c, 2) || m.OptionCounter != 0) return;
    const bool gMode = HasSkill(c, 0x80) && m.Variant == 13 &&
                       !InList(m.Action, {3, 5, 6, 22, 23, 24, 32, 33, 43, 48, 49, 50, 57});
    // Second route: the opponent's Action equals kEndCode and any of this fighter's hit, down or
    // side-blow counters is running.
    const bool downed = c.Opp.Action == kEndCode &&
                        (m.DownFrameCounter != 0 || m.HitFrameCounter != 0 || m.SideBlowCounter != 0);
    if (!gMode && !downed) return;
    m.EffectKind = spsk ? 3 : 4;
    // The 150 defence ticks are added only on the second route's opponent condition, even when the
    // gMode route also holds.
    if (c.Opp.Action == kEndCode) m.DefenceBuffTimer += 150;
    m.SuperTimer = 100;
    Pay(c, Bar(c));
    Fire(c, 4);
}

void PaySpecialD(CommandContext& c) {
    // Frame 1 of action 16 is the single tick on which the bar is charged.
    if (c.Me.Action == 16 && c.Me.FrameCounter == 1) Pay(c, Bar(c));
}

void RestartChangedAction(CommandContext& c) {
    if (c.Me.Action != c.Me.PrevAction) c.Me.FrameCounter = 0;
}

void StepEnd(CommandContext& c, bool clearInAction) {
    FighterState& m = c.Me;
    // Only a player-driven fighter leaves action 62 when forward is released. Other fighters keep
    // stepping.
    if (m.Action != 62 || ForwardHeld(c) || !PlayerDriven(m)) return;
    m.Action = 0;
    if (clearInAction) m.InAction = 0;
}

void StepHold(CommandContext& c) { StepEnd(c, false); }

void HoldSteering(CommandContext& c) {
    FighterState& m = c.Me;
    const FighterState& o = c.Opp;
    if (!o.HeldByGrab) return;
    // Moves a quarter of PushStep per tick. For example, a PushStep of 10 gives 2, because integer
    // division drops the fraction.
    const int32_t step = PushStep / 4;
    auto held = [&](int32_t code) {
        return (PlayerDriven(m) && m.Stick == code) || (PlayerDriven(o) && o.Stick == code);
    };
    // Either fighter's stick steers the holder, if that fighter is player-driven. When several
    // codes are held, 34 wins over 19, then 1, then 2.
    if (held(34))
        m.PosY -= step;
    else if (held(19))
        m.PosY += step;
    else if (held(1))
        m.PosX -= step;
    else if (held(2))
        m.PosX += step;
}

namespace {
Outcome Dash(CommandContext& c, bool towardOne) {
    FighterState& m = c.Me;
    // Returns End even when the dash is refused, so the scan stops either way.
    if (!(Free(c) || m.Action == 51 || m.Action == 52 || m.SuperTimer != 0)) return Outcome::End;
    const bool forward = towardOne ? m.Facing == 1 : m.Facing == -1;
    // Action 62 when the dash direction matches the facing, otherwise 63. SpecialPower is raised
    // to at least 3.
    m.Action = forward ? 62 : 63;
    if (m.SpecialPower < 3) m.SpecialPower = 3;
    return Outcome::End;
}
}  // namespace

Outcome DashToward1(CommandContext& c) { return Dash(c, true); }
Outcome DashToward2(CommandContext& c) { return Dash(c, false); }

void TurnTo(CommandContext& c, int32_t facing) {
    if (c.Me.Facing == facing) return;
    c.Me.Facing = facing;
    // On a turn, the opponent is moved onto this fighter's x position. No change is made when the
    // facing already matches.
    c.Opp.PosX = c.Me.PosX.load();
}

void StartThrow(CommandContext& c, int32_t action, int32_t throwCode) {
    c.Me.Action = action;
    c.Me.ThrowPhase = 1;
    c.Me.ThrowCode = throwCode;
    c.Me.InAction = 1;
}

// Late means the last five motion frames. For example, FrameCount 20 gives late from 15 and end
// from 19.
bool MotionLate(const CommandContext& c) { return c.Me.MotionFrameCounter >= c.Me.FrameCount - 5; }
bool MotionEnd(const CommandContext& c) { return c.Me.MotionFrameCounter >= c.Me.FrameCount - 1; }

bool ChordThrows(CommandContext& c, const ChordThrowRule& rule) {
    FighterState& m = c.Me;
    // Stick 1 is tried before stick 2, but only the stick actually held can pass. The first rule
    // that passes both fires and returns true.
    for (int stick = 1; stick <= 2; ++stick) {
        if (m.Stick != stick || !Chord(c, rule.Chord)) continue;
        if (rule.NeedFreshPress && !FreshPress(c)) continue;
        if (m.ThrowPhase != 0 || !CancelOdd(c) || c.Distance2 >= rule.Range) continue;
        if (rule.NeedFrameCounter0 && m.FrameCounter != 0) continue;
        if (!Free(c)) continue;
        if (rule.Extra && !rule.Extra(c)) continue;
        if (rule.Result) {
            rule.Result(c, stick);
        } else {
            m.Action = 17;
            m.ThrowPhase = 1;
            m.ThrowCode = 1;
            m.InAction = 1;
        }
        return true;
    }
    return false;
}

void HighJumpResult(CommandContext& c, int32_t action) {
    FighterState& m = c.Me;
    // The half bar is charged only when the jump interrupts a running action.
    if (!Free(c)) Pay(c, HalfBar(c));
    m.InAction = 0;
    m.Action = action;
    if (m.Variant == 12 && HasSkill(c, 0x40)) m.AfterimageOn = 1;
}

// ---------------------------------------------------------------------------------- shared rules

void AirThrowDescent(CommandContext& c) {
    FighterState& m = c.Me;
    // Applies only to throw code 1 in phase 3 while airborne, and only from motion frame 5 on.
    if (m.ThrowPhase != 3 || m.ThrowCode != 1 || !(m.PosY < m.GroundY) || m.MotionFrameCounter < 5) return;
    m.MotionFrameCounter = 5;
    m.FrameNo = 5;
    // Holds the motion at frame 5 and drops the fighter by WalkSpeed * 7.5 per tick. For example,
    // WalkSpeed 4 gives 4 * 15 / 2 = 30.
    m.PosY += m.WalkSpeed * 15 / 2;
}

void ChainPresses(CommandContext& c) { ChainPress(c.Side); }

bool OpponentChainable(const CommandContext& c, const char* const* ids, size_t count) {
    const FighterState& o = c.Opp;
    for (size_t i = 0; i < count; ++i) {
        if (std::strcmp(o.FighterId, ids[i]) != 0) continue;
        const bool formBound = std::strcmp(ids[i], "8A") == 0 || std::strcmp(ids[i], "5A") == 0;
        // The first listed id that names the opponent decides. Listed ids allow the chain only for
        // "8A" or "5A" with a nonzero form, and an unlisted opponent always allows it.
        return formBound && o.Form != 0;
    }
    return true;
}

void StartChainMotion(CommandContext& c, int32_t code, bool flipOpponent) {
    FighterState& m = c.Me;
    FighterState& o = c.Opp;
    m.Action = 17;
    m.ThrowPhase = 3;
    m.ThrowCode = code;
    m.MotionFrameCounter = 0;
    // The form is saved only when the opponent is not already in action 67, so a repeated start
    // does not overwrite the saved form with the 0 set below.
    if (o.Action != 67) o.SavedForm = o.Form.load();
    o.Form = 0;
    m.Form = 0;
    if (flipOpponent) o.FlipY = 1;
    o.Action = 67;
    m.InAction = 1;
}

void DropOpponent(CommandContext& c) {
    FighterState& o = c.Opp;
    o.Rotation = 0;
    o.Action = 24;
    // Down time is half the opponent's frame count, rounded down.
    o.DownFrameCounter = o.FrameCount / 2;
}

Outcome RunFromFrame8(CommandContext& c) {
    // Loops action 62 by sending frame 8 back to frame 1.
    if (c.Me.Action == 62 && c.Me.FrameCounter == 8) c.Me.FrameCounter = 1;
    return Outcome::End;
}

bool ButtonStringRequested(CommandContext& c) {
    return c.Me.RequestedAction == 8 || c.Me.RequestedAction == 38;
}

namespace {
bool NearVanishing(const FighterState& m, int32_t phase, const Shared<int32_t>* pos) {
    const int64_t dx = static_cast<int64_t>(m.PosX) - pos[0];
    // Only the x gap is tested, within 200 pixels, and only in phase 4.
    return phase == 4 && dx * dx <= 40000;
}
}  // namespace

bool RecallCompanions(FighterState& m) {
    if (m.PrevAction != 13) return false;
    if (!(m.FrameCounter >= 5 || NearVanishing(m, m.Opt1Phase, m.Opt1Pos) || NearVanishing(m, m.Opt2Phase, m.Opt2Pos)))
        return false;
    // An early recall jumps the counter to 5 with RepeatCount 50. A late one leaves both as they
    // are. Both phases are cleared either way.
    if (m.FrameCounter < 5) {
        m.FrameCounter = 5;
        m.RepeatCount = 50;
    }
    m.Opt1Phase = 0;
    m.Opt2Phase = 0;
    return true;
}

bool MeGrounded(CommandContext& c) { return Grounded(c.Me); }

void ThrowTurningToStick(CommandContext& c, int stick) {
    FighterState& m = c.Me;
    // Turns toward the held stick and places the opponent 10 pixels from this fighter on the
    // matching side before the throw starts.
    if (stick == 1 && m.Facing == -1) {
        m.Facing = 1;
        c.Opp.PosX = m.PosX - 10;
    } else if (stick == 2 && m.Facing == 1) {
        m.Facing = -1;
        c.Opp.PosX = m.PosX + 10;
    }
    StartThrow(c, 17, 1);
}

Outcome RunFromFrame4(CommandContext& c) {
    if (c.Me.Action == 62 && c.Me.FrameCounter == 4) c.Me.FrameCounter = 1;
    return Outcome::End;
}

int FreeOptionSlot(const FighterState& m) {
    // Slot 1 is preferred. A result of 0 means both companions are out, and SendOutCompanion then
    // changes nothing.
    if (m.Opt1Phase == 0) return 1;
    if (m.Opt2Phase == 0) return 2;
    return 0;
}

int SendOutCompanion(CommandContext& c, int32_t letter, int32_t facing, bool placed, int32_t kx, int32_t ky) {
    FighterState& m = c.Me;
    const int slot = FreeOptionSlot(m);
    if (slot == 0) return 0;
    Shared<int32_t>* pos = slot == 1 ? m.Opt1Pos : m.Opt2Pos;
    (slot == 1 ? m.Opt1Letter : m.Opt2Letter) = letter;
    (slot == 1 ? m.Opt1Phase : m.Opt2Phase) = 1;
    (slot == 1 ? m.Opt1Facing : m.Opt2Facing) = facing;
    // When the companion is not placed, its position keeps whatever value it held before.
    if (placed) {
        // A zoom of 0 (never set by the camera) counts as 1.
        const int64_t zoom = ZoomDenominator == 0 ? 1 : static_cast<int32_t>(ZoomDenominator);
        const int64_t scale = m.Scale, f = m.Facing;
        const int64_t w = m.ImageInfo.Width, h = m.ImageInfo.Height;
        // Example: facing 1, width 100, scale 2, zoom 1, kx 10 gives PosX - 100 + 20 = PosX - 80.
        // A facing of -1 mirrors both terms.
        const int64_t x = m.PosX - (f * w * scale / zoom) / 2 + f * kx * scale / zoom;
        // Example: height 80, scale 2, zoom 1, ky 5 gives PosY - 40 + 10 = PosY - 30.
        const int64_t y = m.PosY - (h * scale / zoom) / 4 + scale * ky / zoom;
        pos[0] = static_cast<int32_t>(x);
        pos[1] = static_cast<int32_t>(y);
    }
    return slot;
}

// ---------------------------------------------------------------------------------- scans

bool ScanTriggered(CommandContext& c, ScanKind kind) {
    const FighterState& m = c.Me;
    switch (kind) {
    case ScanKind::Punch:
        // The option button triggers a punch scan only for members with OptionCalls set.
        return InList(m.RequestedAction, {7, 8, 9, 26, 27, 28, 37, 38, 39}) || Chord(c, 0) ||
               (c.Member.OptionCalls && OptionButton(c));
    case ScanKind::Kick:
        return InList(m.RequestedAction, {10, 11, 12, 29, 30, 31, 40, 41, 42}) || Chord(c, 1);
    case ScanKind::Dash:
        return (m.RequestedAction == 1 || m.RequestedAction == 2) && Grounded(m) && HasSkill(c, 0x1);
    case ScanKind::Chain:
        return false;  // every chain scan names its own trigger
    case ScanKind::Up:
        return m.Stick == 34 || m.Stick == 35 || m.Stick == 36;
    }
    return false;
}

void RunScan(CommandContext& c, ScanKind kind, const Branch* rows, size_t count, const int32_t* history) {
    c.Scan = kind;
    const uint8_t side = SideBit(c.Side);
    // The cursor advances from wherever it stands and stays on the matched entry, so a later scan
    // without ResetCursor tests that pattern first. Each scan judges only one pattern.
    for (;;) {
        const CommandPattern& p = c.Table[c.Cursor];
        if (p.Window == 0) return;  // the cursor stays on the ending entry
        if (PatternMatches(p, history)) break;
        ++c.Cursor;
    }
    c.Judged = c.Cursor;
    for (size_t i = 0; i < count; ++i) {
        const Branch& b = rows[i];
        // Rows are judged in table order. The first End, or a stop raised while judging, ends the
        // pass. Row points at the branch only while it is being judged.
        if (!(b.Sides & side) || !UsesJudged(c, b)) continue;
        c.Row = &b;
        const Outcome o = Judge(c, b);
        c.Row = nullptr;
        if (o == Outcome::End || c.Stopped) break;
    }
    c.Judged = -1;
}

void PowerFixUp(CommandContext& c, ScanKind kind) {
    FighterState& m = c.Me;
    // The fix-up runs only when the action changed, or when MoveCode is not a multiple of 10 on
    // frame 2.
    if (m.Action == m.PrevAction && !(m.MoveCode % 10 != 0 && m.FrameCounter == 2)) return;
    const int big = kind == ScanKind::Kick ? 4 : 1;
    const int small = kind == ScanKind::Kick ? 3 : 0;
    // For a kick scan, config 4 gives power 3 and config 3 gives 2; for other scans, configs 1 and
    // 0 do. Any other button gives 4.
    m.SpecialPower = Pressed(c, big) ? 3 : Pressed(c, small) ? 2 : 4;
}

// ---------------------------------------------------------------------------------- one call

void RunCommand(int side, const CommandMember& member) {
    FighterState& me = Fighter(side);
    // Side 2 uses TableSide2 when the member provides one. Any other side value is treated as side
    // 1.
    CommandContext c{side == 2 ? 2 : 1, me, OtherFighter(side), member,
                     (side == 2 && member.TableSide2) ? member.TableSide2 : member.Table};
    // The history: shift, fold the stick in place, record a plain direction (any other code
    // repeats the previous entry).
    c.Cursor = 0;
    // The order matters: shift first, then fold, then record, so a folded code such as 53 is
    // stored as 1.
    ShiftHistory(me.InputHistory);
    me.Stick = FoldStick(me.Stick);
    if (IsPlainStick(me.Stick)) me.InputHistory[0] = me.Stick;
    if (member.KeepsAttackHistory) {
        ShiftHistory(me.AttackHistory);
        // A tick can push two entries: the stick code, then a button code. Config 2 is never
        // tested, so its code 0 is never written.
        if (IsPlainStick(me.Stick)) me.AttackHistory[0] = me.Stick;
        const int32_t codes[5] = {7, 8, 0, 10, 11};
        for (int i : {0, 1, 3, 4}) {
            if (me.Button == me.ButtonConfig[i]) {
                ShiftHistory(me.AttackHistory);
                me.AttackHistory[0] = codes[i];
                break;
            }
        }
    }
    // This is the full two-dimensional distance. A GroundDistance step can later replace it with
    // the horizontal distance.
    c.Distance2 = SquaredDistance(static_cast<int64_t>(me.PosX) - c.Opp.PosX,
                                  static_cast<int64_t>(me.PosY) - c.Opp.PosY);

    const uint8_t sideBit = SideBit(c.Side);
    // Steps run in member order. A stop raised by a group or a scan ends the whole call.
    for (size_t i = 0; i < member.StepCount; ++i) {
        const Step& s = member.Steps[i];
        if (!(s.Sides & sideBit)) continue;
        if (!s.IsScan) {
            if (s.Group) s.Group(c);
            if (c.Stopped) return;
            continue;
        }
        if (s.ResetCursor) c.Cursor = 0;
        const bool triggered = s.Trigger ? s.Trigger(c) : ScanTriggered(c, s.Scan);
        if (!triggered) continue;
        // Chain scans match against the attack history. Every other scan matches against the input
        // history.
        const int32_t* history = s.Scan == ScanKind::Chain ? me.AttackHistory : me.InputHistory;
        RunScan(c, s.Scan, s.Rows, s.RowCount, history);
        if (c.Stopped) return;
        if (s.Scan == ScanKind::Punch || s.Scan == ScanKind::Kick) PowerFixUp(c, s.Scan);
    }
}

}  // namespace commands
