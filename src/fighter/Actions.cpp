// Action codes, action names and attack records (see Actions.h).
#include "fighter/Actions.h"

#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "fighter/Commit.h"
#include "fighter/FighterAccess.h"
#include "state/ConfigValues.h"
#include "state/ModeFlags.h"
#include "state/DramaState.h"
#include "state/GameFlags.h"
#include "state/TerritoryState.h"
#include "fighter/Zoom.h"
#include "shell/FileCache.h"

// Turns each fighter's action code into the file stem in ActionName once per tick, then refreshes
// the frame count, move effect and attack record from that stem's attack file. NameAction runs the
// live steps in a fixed order: release from a hold, pre-jump end and landing (skipped by the Round
// variant), the name table or its fall-back default, dropping a walker that left the ground, and
// FinishNaming. NameActionOld has the same shape, with LandRule thresholds that deal no fall
// damage and OldNameTable's smaller tables, which pass some codes on to NameTable. The F and S
// entry points bind player 1 or 2 to a variant, and all state lives in the two FighterState
// records reached through Fighter and Opponent.
const char* const LandingSoundHeavy = "common\\ot\\打撃大.ot";
const char* const LandingSoundMedium = "common\\ot\\打撃中.ot";

namespace {

// Fixed names, by code (nullptr = state-dependent or default).
const char* const kFixedNames[ActionCodeCount] = {
    /*0*/ nullptr, nullptr, nullptr, "gard", "block", "mdamage", "ldamage", "sp", "mp", "lp",
    /*10*/ "sk", "mk", "lk", "specialA", "specialB", "specialC", "specialD", nullptr, nullptr, nullptr,
    /*20*/ nullptr, nullptr, "cgard", "cdamage", "lcdamage", "burst", "csp", "cmp", "clp", "csk",
    /*30*/ "cmk", "clk", "win", nullptr, nullptr, nullptr, nullptr, "jsp", "jmp", "jlp",
    /*40*/ "jsk", "jmk", "jlk", "adamage", "sldamage", "swinged", "rolled", "intro", "win2", "win3",
    /*50*/ "win4", "block", "lblock", nullptr, nullptr, "specialE", "specialF", "throwed", nullptr, nullptr,
    /*60*/ nullptr, nullptr, "step", "bstep", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    /*70*/ "specialG", "specialH", "specialI", "specialJ", "specialK", nullptr, nullptr, nullptr, nullptr, nullptr,
    /*80*/ nullptr, nullptr, "lcdamage", "adamage", nullptr, "switch", "pjump", "fall", "stop", "hang",
    /*90*/ "qswitch", "qstop", "drink", "push", nullptr,
};

// Round skips the pre-jump and landing steps and RoundLanding runs them. Full also names jumps
// from JumpKind while airborne, turns a diagonal crouch into a crouch walk and drops a walker that
// left the ground. Only the non-Full variants can show "intro".
enum class Variant { Round, RoundLanding, Full };

// snprintf with "%s" truncates a long stem to the buffer and terminates it, so callers may pass a
// stem of any length.
void SetName(FighterState& me, const char* name) {
    std::snprintf(me.ActionName, sizeof me.ActionName, "%s", name);
}

// PosY grows downward, so a fighter is in the air only above its ground line and not standing on
// something. PosY equal to GroundY counts as grounded.
bool Airborne(const FighterState& me) { return me.PosY < me.GroundY && !me.OnGround; }

// Fall-back name for codes the table leaves open. When Full and airborne, the name comes from
// JumpKind. Otherwise exhausted stamina wins over the intro pose, which wins over "stand". A
// CancelPhase of 2 is kept and any other value becomes 1.
void DefaultName(FighterState& me, Variant v) {
    if (v == Variant::Full && Airborne(me)) {
        const int32_t k = me.JumpKind;
        if (k == 35 || k == 36) SetName(me, "jump");
        else if (k == 59) SetName(me, "hvjump");
        else if (k == 60 || k == 61) SetName(me, "hjump");
        else if (k == 34) SetName(me, "vjump");
        else {
            // Both the action and the name change, so the next tick's dispatch runs the fall
            // stepper.
            me.Action = ActionFall;
            SetName(me, "fall");
        }
    } else if (me.Stamina <= 0) {
        SetName(me, "stamina");
    } else if (v != Variant::Full && me.IntroPose != 0) {
        SetName(me, "intro");
    } else {
        SetName(me, "stand");
    }
    if (me.CancelPhase != 2) me.CancelPhase = 1;
}

// One threshold per JumpCounters slot. The slots follow the jump kinds 34, 35, 36, 59, 60, 61, 78,
// 79, 80, the same order StepAirborne reads them in.
const int32_t kLandThreshold[9] = {14, 17, 17, 27, 34, 34, 14, 17, 17};
// Lower per-slot thresholds, used by the old landing rules.
const int32_t kOldLandThreshold[9] = {11, 11, 11, 13, 13, 13, 9, 9, 9};

// How a landing is decided: the live rule, or the older routines' (other thresholds, no fall
// damage, and for two of them the exclusions tested on the current action).
struct LandRule {
    // Nine per-slot counts, laid out like kLandThreshold.
    const int32_t* Thresholds;
    // When true, the no-landing list is tested on Action instead of PrevAction, except for 82 and
    // 83.
    bool ExclusionsOnCurrentAction;
    // When true, a long jump costs life and may knock the fighter down, and a damage reaction is
    // not replaced by the land pose.
    bool FallDamage;
};
const LandRule kLiveLanding{kLandThreshold, false, true};

// Linear search. With n of 0 it returns false.
bool InList(int32_t v, const int32_t* list, int n) {
    for (int i = 0; i < n; ++i)
        if (list[i] == v) return true;
    return false;
}

// Step 3 of the full naming step: lands a fighter that has been in the air long enough.
// Returns true when it landed (the name table is then skipped for this tick).
bool Land(int side, FighterState& me, FighterState& other, const LandRule& rule = kLiveLanding) {
    // A single slot reaching its threshold is enough. For example, JumpCounters[1] at 17 lands
    // under the live table even when every other slot is 0.
    bool longEnough = false;
    for (int i = 0; i < 9; ++i)
        if (me.JumpCounters[i] >= rule.Thresholds[i]) longEnough = true;
    if (!longEnough) return false;
    static const int32_t kNoLandAfter[] = {5,  6,  13, 14, 15, 16, 23, 24, 25, 32, 33, 43,
                                           44, 55, 56, 57, 70, 71, 72, 73, 81, 82, 83};
    if (me.ThrowPhase == 3) return false;
    // Landing happens only within EdgeMargin above the ground line or past it.
    if (!(me.PosY > me.GroundY - EdgeMargin)) return false;
    constexpr int kNoLandCount = sizeof kNoLandAfter / sizeof kNoLandAfter[0];
    if (rule.ExclusionsOnCurrentAction) {
        // 82 and 83 are still tested on the previous action.
        const int32_t a = me.Action;
        if (a != 82 && a != 83 && InList(a, kNoLandAfter, kNoLandCount)) return false;
        if (me.PrevAction == 82 || me.PrevAction == 83) return false;
    } else if (InList(me.PrevAction, kNoLandAfter, kNoLandCount)) {
        return false;
    }
    // No landing while the opponent's last stepped action was the thrown reaction.
    if (other.PrevAction == ActionThrown) return false;
    if (me.Action == ActionFall) return false;
    if (me.HitFrameCounter != 0 || me.DownFrameCounter != 0) return false;
    // When only the opponent has Freeze set, the landing waits. StepAirborne uses the same test to
    // hold its frame.
    if (other.Freeze != 0 && me.Freeze == 0) return false;

    // Fall damage after a long jump.
    if (rule.FallDamage && me.Action != ActionLand) {
        int32_t sum = 0;
        for (int i = 0; i < 9; ++i) sum += me.JumpCounters[i];
        const int32_t kind = me.JumpKind;
        bool hurt = false;
        int64_t loss = 0;
        // Worked example with MaxLife 1000: kind 60 with a counter sum of 32 loses 100*(32-28)=400
        // life and gets StunLength 12. That is below 13, so it becomes a crouch hit with the
        // medium sound. Kind 35 with a sum of 25 loses 600 and gets StunLength 15, which means a
        // knock-down with the heavy sound.
        if ((kind == 60 || kind == 61) && sum >= 30) {
            loss = int64_t(me.MaxLife / 10) * (sum - 28);
            me.StunLength = sum - 20;
            hurt = true;
        } else if ((kind == 35 || kind == 36) && sum >= 20) {
            loss = int64_t(me.MaxLife / 10) * (sum - 19);
            me.StunLength = sum - 10;
            hurt = true;
        }
        if (hurt) {
            // The subtraction is done in 64 bits and ClampToInt32 brings it back to 32 bits.
            me.Life = ClampToInt32(int64_t(me.Life) - loss);
            const char* sound = StartHardLanding(me, 13);
            PlayOnOwnChannel(side, sound, 2);
            // The spark point is stored on the opponent's record, at this fighter's position.
            other.SparkPoint[0] = static_cast<int32_t>(me.PosX);
            other.SparkPoint[1] = static_cast<int32_t>(me.PosY);
        }
    }

    // Landing pose.
    if (StickIsDown(me.Stick)) {
        // With the stick held down the fighter lands crouching, whatever damage reaction was set
        // above.
        me.Action = ActionCrouch;
        SetName(me, "crouch");
    } else if (!rule.FallDamage || (me.Action != ActionCrouchHit && me.Action != ActionCrouchKnockDown)) {
        // (The live step keeps a damage reaction; the older routines, which deal no fall
        // damage, always land.)
        me.Action = ActionLand;
        // Under the live rule, a crouch hit or knock-down set by the fall damage is left in place.
        // No name is set in this step then, yet the landing still returns true.
        SetName(me, "land");
    }
    // The jump animation restarts, and a fighter found below the ground line is snapped onto it.
    me.JumpFrameCounter = 0;
    if (me.PosY >= me.GroundY) me.PosY = static_cast<int32_t>(me.GroundY);
    return true;
}

// Step 4: the name table. `dflt` replaces the variant's default name (the older routines have
// their own); null = the variant's.
using DefaultNameFn = void (*)(FighterState&);
// A code with a fixed name returns right after naming, with extra handling for burst and hang.
// Other codes go through the switch, and any code not listed there gets the default.
void NameTable(FighterState& me, FighterState& other, Variant v, DefaultNameFn dflt = nullptr) {
    const int32_t a = me.Action;
    const bool full = v == Variant::Full;
    // Uses the caller's default when one is given, so the old routines can reuse this table with
    // their own fall-back.
    auto Default = [v, dflt](FighterState& f) {
        if (dflt != nullptr) dflt(f);
        else DefaultName(f, v);
    };
    if (a >= 0 && a < ActionCodeCount && kFixedNames[a] != nullptr) {
        SetName(me, kFixedNames[a]);
        // Only the first tick of a burst does this, while PrevAction is not yet burst. Every
        // stepper counter and option phase goes to zero, so no animation resumes mid-cycle after
        // the burst.
        if (a == ActionBurst && me.PrevAction != ActionBurst) {
            me.StandFrameCounter = 0;
            me.GuardFrameCounter = 0;
            me.WalkFrameCounter = 0;
            me.CrouchFrameCounter = 0;
            me.JumpFrameCounter = 0;
            me.HitFrameCounter = 0;
            me.DownFrameCounter = 0;
            me.Opt1FrameCounter = 0;
            me.Opt2FrameCounter = 0;
            me.Opt1Phase = 0;
            me.Opt1Angle = 0;
            me.Opt2Phase = 0;
            me.Opt2Angle = 0;
        }
        if (a == ActionHang) {
            const int32_t fc = me.FrameCounter;
            const int32_t stick = me.Stick;
            // Holding the stick up during frames 2 to 9 of the hang sets RepeatCount to 100.
            if (fc >= 2 && fc <= 9 && StickIsUp(stick)) me.RepeatCount = 100;
            const bool earlyDown = fc <= 9 && StickIsDown(stick);
            // Off the ground, the hang becomes a fall at frame 17 when facing 1 or at frame 18
            // when facing -1. A down stick up to frame 9 also makes it a fall.
            if (((fc == 17 && me.Facing == 1) || (fc == 18 && me.Facing == -1) || earlyDown) && !me.OnGround) {
                me.Action = ActionFall;
                SetName(me, "fall");
            }
            // A down stick up to frame 9 drops the fighter even when OnGround is set.
            if (earlyDown) {
                me.Action = ActionFall;
                SetName(me, "fall");
            }
        }
        return;
    }
    switch (a) {
    case 1:
        // Code 1 is a forward walk when facing 1. Code 2 is a forward walk when facing -1. The
        // other pairings walk backward.
        SetName(me, me.Facing == 1 ? "fwalk" : "bwalk");
        me.CancelPhase = 1;
        break;
    case 2:
        SetName(me, me.Facing == -1 ? "fwalk" : "bwalk");
        me.CancelPhase = 1;
        break;
    case ActionThrowA:
        // Throw phases 1 to 4 pick one of the four stems. ThrowCode 193 or 194 overrides the phase
        // name, and 194 also places the opponent at this fighter's position, offset by the
        // opponent's Facing.
        if (me.ThrowPhase != 0) {
            static const char* const kNames[4] = {"throwAAPPEAR", "throwAWAIT", "throwAHIT", "throwAVANISH"};
            const int32_t ph = me.ThrowPhase;
            if (ph >= 1 && ph <= 4) SetName(me, kNames[ph - 1]);
            if (me.ThrowCode == 193) {
                SetName(me, "throwSHIT");
            } else if (me.ThrowCode == 194) {
                SetName(me, "throwTHIT");
                other.PosX = me.PosX + other.Facing;
                other.PosY = static_cast<int32_t>(me.PosY);
            }
        } else {
            Default(me);
        }
        break;
    case ActionThrowL:
        if (me.ThrowPhase != 0) {
            static const char* const kNames[4] = {"throwLAPPEAR", "throwLWAIT", "throwLHIT", "throwLVANISH"};
            const int32_t ph = me.ThrowPhase;
            // Only throw codes whose last two digits are 92 get a phase name. Otherwise the
            // previous ActionName stays.
            if (me.ThrowCode % 100 == 92 && ph >= 1 && ph <= 4) SetName(me, kNames[ph - 1]);
        } else {
            Default(me);
        }
        break;
    case ActionCrouch:
        // Only the Full variant does this. Pressing down-right while facing -1, or down-left while
        // facing 1, turns the crouch into a crouch walk.
        if (full && ((me.Facing == -1 && me.Stick == StickDownRight) || (me.Facing == 1 && me.Stick == StickDownLeft))) {
            SetName(me, "qwalk");
            me.Action = ActionCrouchWalk;
        } else {
            SetName(me, "crouch");
        }
        me.CancelPhase = 1;
        break;
    case ActionLose:
        // "lose1" while life remains, "lose" at 0 or below.
        SetName(me, me.Life > 0 ? "lose1" : "lose");
        break;
    case ActionJump:
        if (full) Default(me);
        else SetName(me, "jump");
        break;
    case ActionPairedThrow:
        // Needs bit 0 of the unlock bits. For example, an opponent ThrowCode of 315 gives
        // "throw3HIT15".
        if ((UnlockBitsValue() & 1) != 0 && other.ThrowCode >= 100) {
            const int32_t code = other.ThrowCode;
            std::snprintf(me.ActionName, sizeof me.ActionName, "throw%dHIT%d", static_cast<int>(code / 100),
                          static_cast<int>(code % 100));
        } else {
            Default(me);
        }
        break;
    case ActionSpecialN:
        // Prints the low 16 bits of Spnum as unsigned. Spnum 7 gives "special7" and -1 gives
        // "special65535".
        std::snprintf(me.ActionName, sizeof me.ActionName, "special%u", static_cast<unsigned>(static_cast<uint16_t>(me.Spnum)));
        break;
    case ActionCrouchWalk:
        SetName(me, "qwalk");
        me.CancelPhase = 1;
        break;
    default:
        Default(me);
        break;
    }
}

// How the attack record is taken at the first frame.
enum class RecordRule {
    Live,         // as described for the live routines
    Oldest,       // also needs DownFrameCounter 0; value 5 goes to CancelPhase unconditionally
};

// Steps 6 to 9 of the naming step: action change, frame count, move effect and buff end
// (when `effectStep`), attack record at the first frame.
void FinishNaming(FighterState& me, FighterState& other, bool effectStep, RecordRule rule) {
    // 6. Action change.
    if (std::strcmp(me.ActionName, me.LastActionName) != 0) {
        // On a name change, RepeatCount resets and the frame count and frame counter at the moment
        // of the change are remembered.
        me.RepeatCount = 0;
        std::snprintf(me.LastActionName, sizeof me.LastActionName, "%s", me.ActionName);
        me.NameFrameCount = static_cast<int32_t>(me.FrameCount);
        me.NameFrame = static_cast<int32_t>(me.FrameCounter);
    }

    // 7. Frame count from the ninth value of the attack file.
    char path[160];
    // The path uses the name just set, so both reads below see the new action's attack file.
    BuildAttackPath(path, sizeof path, me.FighterId, me.Form, me.ActionName);
    int32_t values[9] = {};
    const int n = ReadCachedInts(path, values, 9);
    // If the file is not cached, FrameCount becomes 1. If it is cached but holds fewer than nine
    // values, FrameCount keeps the previous action's value.
    if (n < 0) me.FrameCount = 1;
    else if (n >= 9) me.FrameCount = FrameCountFromFile(values[8]);

    // 8. Move effect, or the end of the buffs.
    if (effectStep) {
        // A move code whose last digit is nonzero sets the effect kind, unless a super effect is
        // running on either side. For example, MoveCode 43 gives EffectKind 3.
        if (me.MoveCode % 10 != 0 && me.SuperTimer == 0 && other.SuperEffectTimer == 0) {
            me.EffectKind = me.MoveCode % 10;
        } else if (me.AttackBuffTimer == 0) {
            me.AttackBonus = 0;
            if (me.SlowTimer == 0 && me.SpeedBuffTimer == 0 && me.SizeChange == 0)
                me.WalkSpeed = static_cast<int32_t>(me.DefaultWalkSpeed);
        }
    }

    // 9. Attack record at the first frame.
    const bool firstFrame = me.FrameCounter == 1 || me.MotionFrameCounter == 1 || me.StandFrameCounter == 1 ||
                            me.WalkFrameCounter == 1 || me.GuardFrameCounter == 1;
    // Runs only on the first frame of some stepper counter, so the record is taken once per action
    // start. The Oldest rule also needs no down reaction in progress.
    if (firstFrame && (rule != RecordRule::Oldest || me.DownFrameCounter == 0)) {
        int32_t rec[8] = {};
        // Reads the same file again, this time only its first eight values.
        const int m = ReadCachedInts(path, rec, 8);
        int32_t v1 = 0, v4 = 0, v7 = 0;
        if (m >= 0) {
            // Missing values leave their fields as they were; the temporaries stay 0.
            if (m >= 1) v1 = rec[0];
            if (m >= 2) me.AttackKind = rec[1];
            if (m >= 3) me.HitReaction = rec[2];
            if (m >= 4) v4 = rec[3];
            const int32_t v5 = m >= 5 ? rec[4] : 0;
            if (m >= 6) me.HoldFlag = rec[5];
            if (m >= 7) v7 = rec[6];
            if (m >= 8) me.CounterFlag = rec[7];
            // HoldFlag and CounterFlag are forced to 0 or 1.
            if (me.HoldFlag != 1) me.HoldFlag = 0;
            if (me.SuperTimer == 0 && other.SuperEffectTimer == 0 && me.MoveCode % 10 == 0)
                me.EffectKind = v7 >= 1 ? v7 : 0;
            // Under the live rule, a CancelPhase of 2 or more is kept. For example, 2 stays 2 even
            // when the file says 0.
            if (me.CancelPhase < 2 || rule == RecordRule::Oldest) me.CancelPhase = v5;
            // A guard cancel forces effect kind 5 unless the opponent's super effect is running.
            // It comes after the file value, so it overrides it.
            if (me.GuardCancel && other.SuperEffectTimer == 0) me.EffectKind = 5;
            if (me.CounterFlag != 1) me.CounterFlag = 0;
        }
        // CurrentAttack is rebuilt even when the file is missing. It then takes the unchanged
        // fields plus zeros for the three temporaries.
        me.CurrentAttack[0] = v1;
        me.CurrentAttack[1] = static_cast<int32_t>(me.AttackKind);
        me.CurrentAttack[2] = static_cast<int32_t>(me.HitReaction);
        me.CurrentAttack[3] = v4;
        me.CurrentAttack[4] = static_cast<int32_t>(me.CancelPhase);
        me.CurrentAttack[5] = static_cast<int32_t>(me.HoldFlag);
        me.CurrentAttack[6] = v7;
        me.CurrentAttack[7] = static_cast<int32_t>(me.CounterFlag);
    }
}

void NameAction(int side, Variant v) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    const bool full = v == Variant::Full;
    const bool jumpSteps = v != Variant::Round;

    // 1. Release from a hold.
    if ((me.PrevAction == ActionPairedThrow || me.FinishedAction == ActionPairedThrow || me.HeldByGrab) &&
        me.Action != ActionPairedThrow && me.Action != ActionNone) {
        // Leaving a paired throw or a grab for any action other than paired throw or none clears
        // the hold and restores the form saved before it.
        me.HeldByGrab = 0;
        me.Form = static_cast<int32_t>(me.SavedForm);
    }

    bool landed = false;
    if (jumpSteps) {
        // 2. End of the pre-jump.
        if (me.Action == ActionPreJump && me.FrameCounter >= me.FrameCount - 1) {
            static const int32_t kKinds[] = {34, 35, 36, 59, 60, 61, 78, 79, 80};
            if (InList(me.JumpKind, kKinds, 9)) me.Action = static_cast<int32_t>(me.JumpKind);
        }
        // 3. Landing.
        landed = Land(side, me, other);
    }

    // 4. Name table.
    if (!landed) NameTable(me, other, v);

    // 5. Walking off a ledge.
    if (full && Airborne(me)) {
        static const int32_t kWalks[] = {1, 2, 62, 63, 84, 88, 91};
        if (InList(me.Action, kWalks, 7)) {
            me.Action = ActionFall;
            SetName(me, "fall");
        }
    }

    // The live naming step always runs the effect step and the live record rule.
    FinishNaming(me, other, true, RecordRule::Live);
}

// ------------------------------------------------------------------ older naming routines
// Three routines of earlier builds that nothing calls any more. They land with other
// thresholds and without fall damage, and name from smaller tables.
enum class Old { A, B, C };

// Routine B uses the old thresholds and tests the no-landing list on PrevAction.
const LandRule kOldLandingB{kOldLandThreshold, false, false};
// Routines A and C use the old thresholds and test the no-landing list on the current action.
const LandRule kOldLandingAC{kOldLandThreshold, true, false};

bool InSet(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (x == v) return true;
    return false;
}

// Inclusive at both ends.
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

// Has no jump-kind names: any airborne fighter is named "jump", and Action is left unchanged.
void OldDefaultName(FighterState& me) {
    if (Airborne(me)) SetName(me, "jump");
    else if (me.Stamina <= 0) SetName(me, "stamina");
    else SetName(me, "stand");
    if (me.CancelPhase != 2) me.CancelPhase = 1;
}

// Fighter 3 shows its back step for the jumps away from the side it faces.
bool BackStepJump(const FighterState& me, int32_t kind) {
    if (me.FighterNo != 3) return false;
    const int32_t f = me.Facing;
    // For example, fighter 3 with kind 36 while facing 1 shows "bstep".
    return ((kind == 35 || kind == 79) && f == -1) || ((kind == 36 || kind == 80) && f == 1) ||
           (kind == 60 && f == -1) || (kind == 61 && f == 1);
}

// Default name of routine B: by the action or the jump kind "jump" or "hjump" (fighter 3 shows
// its back step for the jumps away from the side it faces), on the ground too; else the older
// default.
void OldDefaultNameB(FighterState& me) {
    const int32_t a = me.Action;
    const int32_t k = me.JumpKind;
    // Because the action or JumpKind alone decides, a grounded fighter whose JumpKind is still 35
    // is also named "jump".
    if (InRange(a, 34, 36) || InRange(a, 78, 80) || InRange(k, 34, 36) || InRange(k, 78, 80)) {
        SetName(me, BackStepJump(me, k) ? "bstep" : "jump");
        if (me.CancelPhase != 2) me.CancelPhase = 1;
    } else if (InRange(a, 59, 61) || InRange(k, 59, 61)) {
        SetName(me, BackStepJump(me, k) ? "bstep" : "hjump");
        if (me.CancelPhase != 2) me.CancelPhase = 1;
    } else {
        OldDefaultName(me);
    }
}

// Win pose of the routine C: chosen by fighter and the share of life left.
void OldWinName(FighterState& me) {
    // The comparisons use 64 bits so life*3 cannot overflow. With MaxLife 900 and the bit set,
    // "2A" at Life 600 gives win3 and at Life 300 gives win2. "5A" at full life gives win4. "6A"
    // needs no bit, only more than half its life.
    const int64_t life = me.Life;
    const int64_t max = me.MaxLife;
    const bool open = (UnlockBitsValue() & 1) != 0;
    const char* id = me.FighterId;
    const char* name = "win";
    if (std::strcmp(id, "2A") == 0 || std::strcmp(id, "3A") == 0 || std::strcmp(id, "4A") == 0) {
        if (open && life * 3 >= max * 2) name = "win3";
        else if (open && life * 3 >= max) name = "win2";
    } else if (std::strcmp(id, "5A") == 0) {
        if (open && life * 3 >= max * 2 && life < max) name = "win3";
        else if (open && life >= max) name = "win4";
        else if (open && life * 3 >= max) name = "win2";
    } else if (std::strcmp(id, "6A") == 0 || std::strcmp(id, "8A") == 0 || std::strcmp(id, "10A") == 0) {
        if (life * 2 > max) name = "win2";
    }
    SetName(me, name);
}

// The name tables of the older routines: the full variant's table with their differences.
void OldNameTable(int side, FighterState& me, FighterState& other, Old kind) {
    const int32_t a = me.Action;
    // Routine B names codes 84 to 92 itself. Codes 88, 89 and 91 also reset the action to stand.
    if (kind == Old::B) {
        if (a == 84) { SetName(me, "fwalk"); return; }
        if (a == 85 || a == 90) { SetName(me, "bstep"); return; }
        if (a == 87) { SetName(me, "jump"); return; }
        if (a == 88 || a == 89 || a == 91) {
            me.Action = 0;
            SetName(me, "stand");
            return;
        }
        if (a == 92) { SetName(me, "stand"); return; }
        // Everything else as the full table, but a code that gets no name of its own (also a
        // throw without a phase, a paired throw that is not named) takes routine B's default.
        NameTable(me, other, Variant::Full, OldDefaultNameB);
        return;
    }

    // Routines C and A.
    const bool air = Airborne(me);
    if (kind == Old::A) {
        // Routine A shows its damage codes as "cdamage" in the air and as "mdamage" on the ground.
        if (air && InSet(a, {5, 23, 45, 57, 83})) { SetName(me, "cdamage"); return; }
        if (a == 8 || a == 11 || a == 27 || a == 30) { SetName(me, "sp"); return; }
        if (a == 22) { SetName(me, "gard"); return; }
        if (InSet(a, {23, 45, 57, 83})) { SetName(me, "mdamage"); return; }
        if (a == 24 || a == 43 || a == 82) { SetName(me, "ldamage"); return; }
        if (a == 52) { SetName(me, "block"); return; }
    }
    // These codes, and 84 to 93, take the default in routines A and C. In A, code 11 has already
    // been named "sp" above, while in C it reaches "mp" below.
    if (InSet(a, {9, 12, 28, 31, 39, 42, 19, 48, 49, 50, 74}) || InRange(a, 84, 93)) {
        OldDefaultName(me);
        return;
    }
    if (a == 10 || a == 26 || a == 29) { SetName(me, "sp"); return; }
    if (a == 11 || a == 27 || a == 30) { SetName(me, "mp"); return; }
    if (a == 38 || a == 40 || a == 41) { SetName(me, "jsp"); return; }
    if (InRange(a, 34, 36) || InRange(a, 59, 61) || InRange(a, 78, 80)) { SetName(me, "jump"); return; }
    if (a == 32 && kind == Old::C) { OldWinName(me); return; }
    if (a == ActionPairedThrow) {
        // Routine C on side 2 accepts throw codes whose last two digits are up to 22, and every
        // other case up to 15. So ThrowCode 318 becomes "throw3HIT18" only for routine C's player
        // 2.
        const int32_t limit = (kind == Old::C && side == 2) ? 22 : 15;
        if ((UnlockBitsValue() & 1) != 0 && other.ThrowCode >= 100 && other.ThrowCode % 100 <= limit) {
            const int32_t code = other.ThrowCode;
            std::snprintf(me.ActionName, sizeof me.ActionName, "throw%dHIT%d", static_cast<int>(code / 100),
                          static_cast<int>(code % 100));
        } else {
            OldDefaultName(me);
        }
        return;
    }
    // Fixed names are checked only after the special cases above, so those cases take priority.
    if (a >= 0 && a < ActionCodeCount && kFixedNames[a] != nullptr) {
        SetName(me, kFixedNames[a]);
        return;
    }
    // These codes go to the full table for walk, throw, lose and special names.
    if (InSet(a, {1, 2, 17, 18, 33, 81})) {
        // The full table's rules, with these routines' default (airborne "jump", no fall).
        NameTable(me, other, Variant::Full, OldDefaultName);
        return;
    }
    OldDefaultName(me);
}

void NameActionOld(int side, Old kind) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    if ((me.PrevAction == ActionPairedThrow || me.FinishedAction == ActionPairedThrow || me.HeldByGrab) &&
        me.Action != ActionPairedThrow && me.Action != ActionNone) {
        me.HeldByGrab = 0;
        me.Form = static_cast<int32_t>(me.SavedForm);
    }
    const bool landed = Land(side, me, other, kind == Old::B ? kOldLandingB : kOldLandingAC);
    if (!landed) OldNameTable(side, me, other, kind);
    // Routine B turns a walk off a ledge into a jump, not a fall. Its first counter starts at 5,
    // below the old threshold of 11.
    if (kind == Old::B && Airborne(me)) {
        static const int32_t kWalks[] = {1, 2, 62, 63, 84, 88, 91};
        if (InList(me.Action, kWalks, 7)) {
            me.Action = ActionJump;
            me.JumpCounters[0] = 5;
            SetName(me, "jump");
        }
    }
    // Only routine B runs the effect step, and only routine A uses the Oldest record rule.
    FinishNaming(me, other, kind == Old::B,
                 kind == Old::A ? RecordRule::Oldest : RecordRule::Live);
}

} // namespace

const char* FixedActionName(int32_t action) {
    // Codes outside 0 to 94 get nullptr, like codes without a fixed name.
    if (action < 0 || action >= ActionCodeCount) return nullptr;
    return kFixedNames[action];
}

void BuildAttackPath(char* buf, int bufSize, const char* fighterId, int32_t form, const char* actionName) {
    // For example, id "2A", form 1 and name "sp" give "2A1\sp_attack.txt". snprintf truncates at
    // bufSize.
    std::snprintf(buf, static_cast<size_t>(bufSize), "%s%d\\%s_attack.txt", fighterId, static_cast<int>(form), actionName);
}

const char* StartHardLanding(FighterState& me, int32_t knockDownAt) {
    me.InAction = 1;
    // For example, StunLength 15 with knockDownAt 13 gives the crouch knock-down and the heavy
    // sound. StunLength 12 gives the crouch hit.
    if (me.StunLength >= knockDownAt) {
        me.Action = ActionCrouchKnockDown;
        return LandingSoundHeavy;
    }
    me.Action = ActionCrouchHit;
    return LandingSoundMedium;
}

int ReadCachedInts(const char* path, int32_t* values, int maxCount) {
    // The shared_ptr keeps the block alive while ScanInts reads it.
    std::shared_ptr<const FileBlock> block = FindCachedBlock(path);
    if (!block) return -1;
    return ScanInts(block->Data, block->Header, values, maxCount);
}

// Player 1 gets the plain Round variant and player 2 the RoundLanding one.
void FRoundActionName() { NameAction(1, Variant::Round); }
void SRoundActionName() { NameAction(2, Variant::RoundLanding); }
void FSetActionName() { NameAction(1, Variant::Full); }
void SSetActionName() { NameAction(2, Variant::Full); }

void FSetActionNameOldA() { NameActionOld(1, Old::A); }
void SSetActionNameOldA() { NameActionOld(2, Old::A); }
void FSetActionNameOldB() { NameActionOld(1, Old::B); }
void SSetActionNameOldB() { NameActionOld(2, Old::B); }
void FSetActionNameOldC() { NameActionOld(1, Old::C); }
void SSetActionNameOldC() { NameActionOld(2, Old::C); }
