// The command interpreter engine: one routine for every fighter on both sides that turns a
// human side's stick history and buttons into special moves, EX moves, supers, guard cancels,
// throws, steps and jumps.
//
// Who calls it. The side's command step (CommandStep.h) runs the interpreter of the side's
// fighter once per round tick, on the round thread, between the commit step and the action-name
// step. Everything here works on one side's FighterState ("me") and reads or writes a few fields
// of the other side ("opp"). Gauge payments go through the side's gauge routine (FAddGauge /
// SAddGauge), sounds through the side's channel (PlayFirst / PlaySecond). Nothing here allocates.
//
// The one rule a caller must keep: a member's table ends with a pattern whose Window is 0; the
// scans rely on it to stop.
//
// ---------------------------------------------------------------------------------------------
// How a fighter is written (one file per fighter, "FighterNNA.cpp"):
//
//   1. Its pattern table: `const CommandPattern k21A[] = {{8, {19, 2, 19, 2, 94}}, ..., {}};`
//      Window, then the codes oldest first ended by 94; the empty entry {} (Window 0) ends it.
//      A side whose table differs (a window or a code) gets its own table in the member.
//
//   2. Its branch rows, one array per scan, in the order they are judged:
//        {Sides, {{pattern, facing}, ...}, Kind, Need bits, Skill, Action, Option, Form, Extra, Own}
//      - Sides: kBothSides, or kSide1 / kSide2 for a row that only one side has.
//      - patterns: up to six {index, facing}; facing +1 or -1, or kEither for any facing;
//        index kAnyPattern fits whichever pattern the scan judges.
//      - Kind: Special (fires Action, or stores the option code when the option button was
//        pressed), GuardCancel, Super, ArmourBreak, HighJump, AirJump, or Own (once Need, Skill
//        and Extra hold, the member's hook `Own` does the rest and says whether the scan ends).
//      - Need: the condition words (NeedCancelable, NeedGrounded, NeedBar, ...); Skill: one
//        `Skills` bit or 0; Extra: a further test of the member (nullptr: none). For a guard
//        cancel, Extra replaces the default "Action is not the target" test.
//      - Form: how a fired special is paid and ridden: FormExFull / FormExShort (the EX rider
//        with the scan's chord), FormPaid (a bar unless already running), and the rider's
//        variations (FormExBonus5, FormExNoWalk, FormExPaysTwo, FormExPunchChord, FormExD231,
//        FormExSilent);
//        for a guard cancel FormThrowA gives a throw A (ThrowPhase 1, ThrowCode 1).
//
//      An Own hook reads its own row through `c.Row` (Action, Option, Forms), so one hook can
//      serve several rows; setting `c.Stopped` ends the whole call there.
//
//   3. Its order of one call, as an array of Steps: scans (ScanStep(kind, rows, trigger)) and
//      groups (GroupStep(hook)), each with the sides it runs on. The frame's start (history,
//      fold, attack history, Distance2) runs before the first step; the power fix-up runs after
//      every punch and kick scan whose trigger held. Standard groups are here (ChordThrows,
//      GModeCombo, StepEnd, PaySpecialD, ...); the member's own rules are its named hooks.
//
//   4. A CommandMember {id, table, side-2 table or nullptr, keeps AttackHistory, has option
//      calls, player 1's super needs the ground, steps}, declared in CommandMembers.h and
//      listed in kMembers of CommandStep.cpp (the dispatch finds it by its exact code), and its
//      thin entry points FCommandNNA / SCommandNNA calling RunCommand(side, member).
//      Fighter2A.cpp is a plain example; Fighter1A.cpp and Fighter10A.cpp show own rules.
//
// Player-2 differences that a member's player-2 description lists are rows or steps marked for
// one side, a side table, or a hook that asks `c.Side`; never a copied routine.
// ---------------------------------------------------------------------------------------------
#pragma once
#include <cstddef>
#include <cstdint>

#include "state/FighterState.h"

namespace commands {

constexpr int32_t kEndCode = 94;     // ends a pattern's codes; also "no action"
constexpr int kHistoryLength = 50;

// One input pattern: how many of the newest history entries are searched, and up to six codes
// in time order ended by 94.
struct CommandPattern {
    uint8_t Window = 0;
    int32_t Codes[7] = {};
};

// True when the codes of the pattern occur in time order among the newest Window entries of the
// history (newest at index 0), each entry used at most once.
bool PatternMatches(const CommandPattern& p, const int32_t* history);

enum class ScanKind : uint8_t { Punch, Kick, Dash, Chain, Up };

// Sides a row or step runs on.
constexpr uint8_t kSide1 = 1, kSide2 = 2, kBothSides = 3;
constexpr int8_t kEither = 2;      // a pattern use valid with either facing
constexpr int8_t kAnyPattern = -1; // a pattern use that fits whichever pattern is judged

struct PatternUse {
    int8_t Index = 0;
    int8_t Facing = 0;  // +1, -1, kEither; 0 marks an unused entry
};

enum class Kind : uint8_t { Special, GuardCancel, Super, ArmourBreak, HighJump, AirJump, Own };

// What a judged row does to its scan.
enum class Outcome : uint8_t { Pass, End };

// Condition words of a row.
enum Need : uint32_t {
    NeedCancelable = 1u << 0,   // CancelPhase odd, or SuperTimer running
    NeedCancelOdd = 1u << 1,    // CancelPhase odd
    NeedGrounded = 1u << 2,     // PosY == GroundY or OnGround
    NeedAirborne = 1u << 3,     // PosY < GroundY and OnGround clear
    NeedFree = 1u << 4,         // InAction clear
    NeedBar = 1u << 5,          // Gauge >= MaxLife
    NeedTwoBars = 1u << 6,
    NeedThreeBars = 1u << 7,
    NeedHalfBar = 1u << 8,
    NeedVariant11 = 1u << 9,
    NeedForm0 = 1u << 10,
    NeedInRange = 1u << 11,     // Distance2 < 40000
    NeedThrowPhase0 = 1u << 12,
    NeedOppGrounded = 1u << 13, // the opponent's PosY == its GroundY or its OnGround
};

// Result details of a row.
enum Form : uint32_t {
    FormExFull = 1u << 0,       // EX rider: pay, PrevAction, FrameCounter 2, AttackConnected 0, ...
    FormExShort = 1u << 1,      // EX rider without the PrevAction / FrameCounter / AttackConnected writes
    FormExBonus5 = 1u << 2,     // the rider adds 5 to AttackBonus instead of MaxLife / 200
    FormExNoWalk = 1u << 3,     // the rider leaves WalkSpeed alone
    FormExPaysTwo = 1u << 4,    // the rider pays two bars (its test is still one)
    FormExPunchChord = 1u << 5, // the rider tests SP+BP whatever the scan
    FormExD231 = 1u << 6,       // the rider sets FrameCounter 0 and MoveCode 231, leaves AttackConnected
    FormPaid = 1u << 7,         // a bar before starting, unless the action already runs
    FormThrowA = 1u << 8,       // guard cancel into a throw A (ThrowPhase 1, ThrowCode 1)
    FormKickChord = 1u << 9,    // super on SK+BK instead of SP+BP
    FormPaidForm0 = 1u << 10,   // as FormPaid, only in Form 0
    FormExSilent = 1u << 11,    // the rider plays no sound
};

struct CommandContext;
using Test = bool (*)(CommandContext&);
using Hook = void (*)(CommandContext&);
using OwnBranch = Outcome (*)(CommandContext&);

struct Branch {
    uint8_t Sides = kBothSides;
    PatternUse Uses[6] = {};
    Kind BranchKind = Kind::Special;
    uint32_t Needs = 0;
    int32_t Skill = 0;
    int32_t Action = 0;
    int32_t Option = 0;  // option code stored when the option button was pressed (0: none)
    uint32_t Forms = 0;
    Test Extra = nullptr;
    OwnBranch Own = nullptr;
};

struct Step {
    uint8_t Sides = kBothSides;
    bool IsScan = false;
    ScanKind Scan = ScanKind::Punch;
    const Branch* Rows = nullptr;
    size_t RowCount = 0;
    Test Trigger = nullptr;      // scans: nullptr = the standard trigger of the scan
    bool ResetCursor = false;    // scans: cursor back to 0 first
    Hook Group = nullptr;        // groups
};

template <size_t N>
constexpr Step ScanStep(ScanKind kind, const Branch (&rows)[N], Test trigger = nullptr,
                        uint8_t sides = kBothSides, bool resetCursor = false) {
    Step s;
    s.Sides = sides;
    s.IsScan = true;
    s.Scan = kind;
    s.Rows = rows;
    s.RowCount = N;
    s.Trigger = trigger;
    s.ResetCursor = resetCursor;
    return s;
}
constexpr Step GroupStep(Hook group, uint8_t sides = kBothSides) {
    Step s;
    s.Sides = sides;
    s.Group = group;
    return s;
}

struct CommandMember {
    const char* Id = "";
    const CommandPattern* Table = nullptr;
    const CommandPattern* TableSide2 = nullptr;  // nullptr: the same table on both sides
    bool KeepsAttackHistory = false;
    bool OptionCalls = false;                    // the option button starts the punch scan
    bool Side1SuperNeedsGround = false;          // player 2's super always does
    const Step* Steps = nullptr;
    size_t StepCount = 0;
};

// The state of one interpreter call.
struct CommandContext {
    int Side;                 // 1 or 2
    FighterState& Me;
    FighterState& Opp;
    const CommandMember& Member;
    const CommandPattern* Table;
    int Cursor = 0;           // scan cursor, carried from scan to scan
    int32_t Distance2 = 0;    // squared distance of the fighters
    int Judged = -1;          // the pattern the running scan judges
    const Branch* Row = nullptr;  // the row being judged (an Own hook reads its fields)
    ScanKind Scan = ScanKind::Punch;
    int32_t MemberFlags = 0;  // free for a member's own rules within one call
    bool Stopped = false;     // a member's rule ended the call: no later step, no power fix-up
};

// Runs one interpreter call of a member on a side (1 or 2).
void RunCommand(int side, const CommandMember& member);

// --- Terms ------------------------------------------------------------------------------------
bool Cancelable(const CommandContext& c);
bool CancelOdd(const CommandContext& c);
bool Grounded(const FighterState& f);
bool Airborne(const FighterState& f);
bool Free(const CommandContext& c);
bool HasSkill(const CommandContext& c, int32_t bit);
bool GaugeAtLeast(const CommandContext& c, int32_t bars);   // bars of MaxLife
bool GaugeHalf(const CommandContext& c);
bool OppReeling(const CommandContext& c);                    // its hit or down counter > 0
bool PlayerDriven(const FighterState& f);                    // ControlDigits % 10 == 0
int32_t Bar(const CommandContext& c);
// Life / MaxLife as a real number (a MaxLife of 0 reads as 1), for the win poses; the thirds
// they compare with are single-precision constants just above two thirds and one third, so
// exactly two thirds (or one third) of the life counts as below.
double LifeRatio(const FighterState& f);
constexpr double kTwoThirds = static_cast<double>(0.6666667f);
constexpr double kOneThird = static_cast<double>(0.33333334f);
int32_t HalfBar(const CommandContext& c);
// Buttons: index into ButtonConfig (0 SP, 1 BP, 3 SK, 4 BK, 5 option) / ComboCodes (0 SP+BP,
// 1 SK+BK, 2 SP+SK, 3 BP+BK).
bool Pressed(const CommandContext& c, int configIndex);
bool Chord(const CommandContext& c, int comboIndex);
bool OptionButton(const CommandContext& c);
bool FreshPress(const CommandContext& c);                   // SameButtonHeld clear
bool PunchPress(const CommandContext& c);                   // fresh SP or BP
bool KickPress(const CommandContext& c);                    // fresh SK or BK
bool ForwardHeld(const CommandContext& c);
bool BackHeld(const CommandContext& c);

// --- Results -----------------------------------------------------------------------------------
void Pay(CommandContext& c, int32_t amount);   // the side's gauge routine with -amount
void PlayMove(CommandContext& c, const char* path);  // the side's voice slot 3
void Fire(CommandContext& c, int32_t action);  // Action := n, InAction := 1
// The EX rider of a special that just fired (Forms as in Branch).
void ExRider(CommandContext& c, int32_t action, uint32_t forms);
void SuperSound(CommandContext& c);

extern const char* const kExSound;
extern const char* const kSuperSound;

// --- Standard groups ---------------------------------------------------------------------------
// Distance2 becomes the horizontal square alone when both fighters have OnGround set or both
// stand on their own ground line.
void GroundDistance(CommandContext& c);
// The G-mode combo of the frame (two bars needed, one paid, fires 4).
void GModeCombo(CommandContext& c);
// Special D's price: a bar on each call that finds Action 16 at FrameCounter 1.
void PaySpecialD(CommandContext& c);
// FrameCounter := 0 when Action differs from PrevAction.
void RestartChangedAction(CommandContext& c);
// The step hold / step end: a player-driven side in Action 62 without forward held stands
// (Action 0); clearInAction also clears InAction.
void StepEnd(CommandContext& c, bool clearInAction);
// The step hold as a group of its own: StepEnd leaving InAction alone.
void StepHold(CommandContext& c);
// Carrying a held opponent: while the opponent is HeldByGrab, the first of up, down, 1, 2 held
// by a player-driven side (this side's stick first, then the opponent's) moves this side by
// PushStep / 4.
void HoldSteering(CommandContext& c);

// The dash form: from a free state, a block pose or super mode, [1 0 1] starts the step 62 with
// Facing +1 and the back step 63 with -1, [2 0 2] the reverse; SpecialPower is raised to 3.
// InAction is not touched. Both end the scan.
Outcome DashToward1(CommandContext& c);
Outcome DashToward2(CommandContext& c);
// Turns the side to `facing` when it faces the other way, moving the opponent onto its x.
void TurnTo(CommandContext& c, int32_t facing);
// A throw: Action, ThrowPhase 1, ThrowCode, InAction 1.
void StartThrow(CommandContext& c, int32_t action, int32_t throwCode);
// A chain motion step: the side's Button is SP or BP / SK or BK on a fresh press.
// Late: MotionFrameCounter >= FrameCount - 5; end: >= FrameCount - 1.
bool MotionLate(const CommandContext& c);
bool MotionEnd(const CommandContext& c);

// The chord throws of the frame: tested with Stick 1, then (if the first did not act) Stick 2.
struct ChordThrowRule {
    int Chord = 0;                 // ComboCodes index
    int32_t Range = 40000;         // Distance2 must lie below it
    bool NeedFreshPress = true;
    bool NeedFrameCounter0 = true;
    Test Extra = nullptr;
    // The result for the stick (1 or 2); nullptr fires a throw A.
    void (*Result)(CommandContext&, int stick) = nullptr;
};
// A chord throw's Extra: the side stands on the ground.
bool MeGrounded(CommandContext& c);
// A chord throw's Result: facing away from the stick's side, the fighter turns toward it and
// puts the opponent 10 pixels behind its new facing; then a throw A.
void ThrowTurningToStick(CommandContext& c, int stick);
// True when one of the two throws acted.
bool ChordThrows(CommandContext& c, const ChordThrowRule& rule);

// The result of a high jump without its conditions: half a bar when not free, InAction 0,
// Action, and the afterimage in fight mode 12 with skill 0x40.
void HighJumpResult(CommandContext& c, int32_t action);

// --- Rules several fighters share ---------------------------------------------------------------
// A throw A made in the air holds its fifth frame while the fighter falls (ThrowPhase 3,
// ThrowCode 1, above the ground line, from MotionFrameCounter 5 on).
void AirThrowDescent(CommandContext& c);
// The chain presses of the side (chain motions 301 / 401 and carrying a held opponent).
void ChainPresses(CommandContext& c);
// A throw-to-chain refuses an opponent whose code is in the list; "8A" and "5A" in the list
// refuse only while that opponent is in its first form.
bool OpponentChainable(const CommandContext& c, const char* const* ids, size_t count);
template <size_t N>
bool OpponentChainable(const CommandContext& c, const char* const (&ids)[N]) {
    return OpponentChainable(c, ids, N);
}
// Hands a thrown opponent over to a chain motion (401 driven by kick presses, 301 by punch
// presses): the side's Action 17 in ThrowPhase 3, both fighters in their first form (the
// opponent's form kept in its SavedForm unless it is already held in action 67), the opponent
// in action 67; flipOpponent also sets the opponent's FlipY to 1.
void StartChainMotion(CommandContext& c, int32_t code, bool flipOpponent);
// A spinning opponent lands: Rotation 0, Action 24, DownFrameCounter half its FrameCount.
void DropOpponent(CommandContext& c);
// The run: a step (62) at its frame 8 goes on from frame 1. Ends the scan.
Outcome RunFromFrame8(CommandContext& c);
// The shorter run: a step (62) at its frame 4 goes on from frame 1. Ends the scan.
Outcome RunFromFrame4(CommandContext& c);
// The trigger of a button-string chain scan: the side asked for action 8 or 38.
bool ButtonStringRequested(CommandContext& c);
// Special A (PrevAction 13) taking the companions back: from its frame 5, or at once when a
// vanishing companion (phase 4) is within 200 pixels across, which jumps the special to frame 5
// (RepeatCount 50). Both companions' phases become 0. True when the recall happened.
bool RecallCompanions(FighterState& m);
// The first free companion slot of a fighter (1, else 2), or 0.
int FreeOptionSlot(const FighterState& m);
// Sends a companion out of the first free slot: letter, phase 1 (appearing), facing, and when
// placed its position: kx, ky pixels (scaled by Scale / ZoomDenominator) from a point half the
// frame's width behind and a quarter of its height above the fighter's position. Returns the
// slot taken (0: both busy, nothing is sent).
int SendOutCompanion(CommandContext& c, int32_t letter, int32_t facing, bool placed, int32_t kx, int32_t ky);

// Scans and the power fix-up (for members' own groups).
bool ScanTriggered(CommandContext& c, ScanKind kind);
void RunScan(CommandContext& c, ScanKind kind, const Branch* rows, size_t count, const int32_t* history);
void PowerFixUp(CommandContext& c, ScanKind kind);

}  // namespace commands
