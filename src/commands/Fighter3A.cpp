// Fighter 3A's commands: specials A to H with their EX versions, a super, a guard cancel, an
// armour break, a special throw, a wiggle that escapes a grab, and the running moves of the
// cutting round: a double tap sideways, up or down starts a step or jump attack (a crouching
// attack while a line is being cut) that runs on while the stick holds its direction. Every
// scan after the first starts from pattern 0 again; the attack history drives a button chain.
#include <cstdio>
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "fighter/FighterAccess.h"
#include "shell/Sound.h"
#include "state/EnemySlots.h"
#include "state/TerritoryState.h"

namespace commands {
namespace {

// Player 2's table has two run patterns at 17 and 18 (no branch) that player 1's has not; the
// patterns after them move two places on.
const CommandPattern kTable1[] = {
    {8, {19, 2, 19, 2, 94}}, {8, {19, 1, 19, 1, 94}}, {6, {19, 2, 94}},  {10, {2, 19, 21, 94}},  //  0- 3
    {6, {19, 1, 94}},        {10, {1, 19, 20, 94}},   {10, {2, 21, 19, 94}}, {10, {1, 20, 19, 94}},  //  4- 7
    {10, {2, 1, 2, 1, 94}},  {10, {1, 2, 1, 2, 94}},  {5, {0, 20, 36, 94}}, {5, {0, 21, 35, 94}},   //  8-11
    {6, {1, 0, 1, 94}},      {6, {2, 0, 2, 94}},      {6, {0, 19, 34, 94}}, {7, {19, 1, 21, 94}},   // 12-15
    {7, {19, 2, 20, 94}},    {6, {34, 0, 34, 94}},    {5, {35, 0, 94}},     {5, {36, 0, 94}},       // 16-19
    {12, {2, 0, 8, 7, 2, 10, 94}}, {12, {1, 0, 8, 7, 1, 10, 94}},                                  // 20-21
    {5, {21, 1, 94}},        {5, {20, 2, 94}},        {5, {0, 19, 36, 94}}, {5, {0, 19, 35, 94}},   // 22-25
    {6, {19, 0, 19, 94}},    {5, {34, 0, 94}},                                                      // 26-27
    {},
};
const CommandPattern kTable2[] = {
    {8, {19, 2, 19, 2, 94}}, {8, {19, 1, 19, 1, 94}}, {6, {19, 2, 94}},  {10, {2, 19, 21, 94}},  //  0- 3
    {6, {19, 1, 94}},        {10, {1, 19, 20, 94}},   {10, {2, 21, 19, 94}}, {10, {1, 20, 19, 94}},  //  4- 7
    {10, {2, 1, 2, 1, 94}},  {10, {1, 2, 1, 2, 94}},  {5, {0, 20, 36, 94}}, {5, {0, 21, 35, 94}},   //  8-11
    {6, {1, 0, 1, 94}},      {6, {2, 0, 2, 94}},      {6, {0, 19, 34, 94}}, {7, {19, 1, 21, 94}},   // 12-15
    {7, {19, 2, 20, 94}},    {9, {1, 0, 1, 1, 94}},   {9, {2, 0, 2, 2, 94}},                        // 16-18
    {6, {34, 0, 34, 94}},    {5, {35, 0, 94}},        {5, {36, 0, 94}},                             // 19-21
    {12, {2, 0, 8, 7, 2, 10, 94}}, {12, {1, 0, 8, 7, 1, 10, 94}},                                  // 22-23
    {5, {21, 1, 94}},        {5, {20, 2, 94}},        {5, {0, 19, 36, 94}}, {5, {0, 19, 35, 94}},   // 24-27
    {6, {19, 0, 19, 94}},    {5, {34, 0, 94}},                                                      // 28-29
    {},
};

bool LineCut() { return CutLine_head != nullptr; }

// Special A on the ground (and its EX, made whether or not the skill opens the move), special G
// in the air. Player 1 needs to be airborne for G, player 2 only off the ground.
Outcome SpecialAOrG(CommandContext& c) {
    FighterState& m = c.Me;
    if (Grounded(m)) {
        if (HasSkill(c, 0x100)) m.Action = 13;
        ExRider(c, 13, FormExFull | FormExBonus5);
    } else if ((c.Side == 2 || Airborne(m)) && HasSkill(c, 0x4000)) {
        m.Action = 70;
    }
    m.InAction = 1;
    return Outcome::End;
}

// Player 1's special throw is refused out of special A and out of a running throw.
bool ThrowAllowed(CommandContext& c) {
    const int32_t a = c.Me.Action;
    return c.Side == 2 || (a != 13 && a != 17 && a != 18);
}
Outcome SpecialThrow(CommandContext& c) {
    StartThrow(c, 18, 92);
    return Outcome::End;
}

const Branch kPunch[] = {
    {kSide1, {{4, 1}, {2, -1}, {22, 1}, {23, -1}}, Kind::Own, NeedCancelable, 0, 13, 0, 0, nullptr, SpecialAOrG},
    {kSide2, {{4, 1}, {2, -1}, {24, 1}, {25, -1}}, Kind::Own, NeedCancelable, 0, 13, 0, 0, nullptr, SpecialAOrG},
    {kBothSides, {{7, 1}, {6, -1}}, Kind::Super},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 0, FormExFull},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::GuardCancel, 0, 0x2, 14},
    {kBothSides, {{2, 1}, {4, -1}}, Kind::Special, NeedCancelable, 0x400, 15, 0, FormExFull},
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Special, NeedBar | NeedCancelable, 0x800, 16, 0, FormExD231},
    {kBothSides, {{16, 1}, {15, -1}}, Kind::ArmourBreak, NeedCancelable | NeedForm0},
};

const Branch kKick[] = {
    {kSide1, {{4, 1}, {2, -1}, {22, 1}, {23, -1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x1000, 55, 0, FormExFull},
    {kSide2, {{4, 1}, {2, -1}, {24, 1}, {25, -1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x1000, 55, 0, FormExFull},
    {kBothSides, {{2, 1}, {4, -1}}, Kind::Special, NeedCancelable, 0x2000, 56, 0, FormExFull},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::Own, NeedCancelable | NeedThrowPhase0, 0x10000, 0, 0, 0, ThrowAllowed, SpecialThrow},
};

// Wiggling sideways while held by a grab frees the fighter: every enemy slot's action and the
// opponent's current action run out.
bool HeldByAGrab(CommandContext& c) { return c.Me.Action == kEndCode && c.Me.HeldByGrab; }
Outcome GrabEscape(CommandContext& c) {
    for (EnemySlot& e : EnemySlots) e.Tick = e.FrameCount.load();
    c.Opp.FrameCounter = c.Opp.FrameCount - 1;
    std::snprintf(c.Me.MoveSoundPath, sizeof c.Me.MoveSoundPath, "%s", kSuperSound);
    PlayMove(c, c.Me.MoveSoundPath);
    return Outcome::End;
}

// A double tap moves the fighter: a step while no line is cut, a crouching attack while one is.
void StartMove(CommandContext& c, bool towardOne) {
    const bool forward = towardOne == (c.Me.Facing == 1);
    if (forward)
        c.Me.Action = LineCut() ? 26 : 62;
    else
        c.Me.Action = LineCut() ? 30 : 63;
    if (c.Me.SpecialPower < 3) c.Me.SpecialPower = 3;
}
Outcome TapToward1(CommandContext& c) {
    StartMove(c, true);
    return Outcome::End;
}
Outcome TapToward2(CommandContext& c) {
    StartMove(c, false);
    return Outcome::End;
}

const Branch kSide[] = {
    {kBothSides, {{8, kEither}, {9, kEither}}, Kind::Own, 0, 0, 0, 0, 0, HeldByAGrab, GrabEscape},
    {kBothSides, {{12, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, TapToward1},
    {kBothSides, {{13, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, TapToward2},
};

// Player 1 taps with the stick itself, player 2 with the stick's request.
bool SideTrigger(CommandContext& c) {
    if (c.Side == 1) return c.Me.Stick == 1 || c.Me.Stick == 2;
    return c.Me.RequestedAction == 1 || c.Me.RequestedAction == 2;
}

// While a line is being cut an attack button turns a running move into its crouching attack.
void LineSubstitution(CommandContext& c) {
    FighterState& m = c.Me;
    if (!LineCut() || !(Pressed(c, 0) || Pressed(c, 1) || Pressed(c, 3) || Pressed(c, 4))) return;
    switch (m.Action) {
    case 62: m.Action = 26; break;
    case 63: m.Action = 30; break;
    case 40: m.Action = 29; break;
    case 38: m.Action = 27; break;
    default: break;
    }
}

// 6 5 BP SP 6 SK with three bars (first mode only) starts special H without paying; during the
// opponent's time stop it copies the gauge into its own.
Outcome SpecialHChain(CommandContext& c) {
    c.Me.Action = 71;
    if (c.Opp.Freeze != 0) c.Me.Freeze = c.Me.Gauge.load();
    c.Me.InAction = 0;
    return Outcome::End;
}
const Branch kChain[] = {
    {kSide1, {{21, 1}, {20, -1}}, Kind::Own, NeedThreeBars, 0x8000, 71, 0, 0, nullptr, SpecialHChain},
    {kSide2, {{23, 1}, {22, -1}}, Kind::Own, NeedThreeBars, 0x8000, 71, 0, 0, nullptr, SpecialHChain},
};
bool ChainTrigger(CommandContext& c) { return c.Me.Variant == 11 && Pressed(c, 3); }

Outcome DownDown(CommandContext& c) {
    c.Me.Action = LineCut() ? 29 : 40;
    return Outcome::End;
}
Outcome UpUp(CommandContext& c) {
    c.Me.Action = LineCut() ? 27 : 38;
    return Outcome::End;
}

const Branch kUpDown[] = {
    {kSide1, {{26, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DownDown},
    {kSide1, {{17, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, UpUp},
    {kSide1, {{10, kEither}, {24, kEither}}, Kind::HighJump, 0, 0, 61},
    {kSide1, {{11, kEither}, {25, kEither}}, Kind::HighJump, 0, 0, 60},
    {kSide1, {{14, kEither}}, Kind::HighJump, 0, 0, 59},
    {kSide1, {{27, kEither}}, Kind::AirJump, 0, 0, 78},
    {kSide1, {{18, kEither}}, Kind::AirJump, 0, 0, 79},
    {kSide1, {{19, kEither}}, Kind::AirJump, 0, 0, 80},
    {kSide2, {{28, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DownDown},
    {kSide2, {{19, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, UpUp},
    {kSide2, {{10, kEither}, {26, kEither}}, Kind::HighJump, 0, 0, 61},
    {kSide2, {{11, kEither}, {27, kEither}}, Kind::HighJump, 0, 0, 60},
    {kSide2, {{14, kEither}}, Kind::HighJump, 0, 0, 59},
    {kSide2, {{29, kEither}}, Kind::AirJump, 0, 0, 78},
    {kSide2, {{20, kEither}}, Kind::AirJump, 0, 0, 79},
    {kSide2, {{21, kEither}}, Kind::AirJump, 0, 0, 80},
};
bool UpDownTrigger(CommandContext& c) {
    const int32_t s = c.Me.Stick;
    return s == 34 || s == 35 || s == 36 || s == 19;
}

// The direction a running move holds. The step 62 and its attack 26 run forward, 63 and 30
// back, 38 and 27 up, 40 and 29 down. The sideways moves are read relative to facing: their
// taps are, and reading them as fixed codes would stop every move the tap starts while the
// fighter faces -1 (the round itself always faces +1, where both readings agree).
int32_t HeldCode(const CommandContext& c, int32_t action) {
    const int32_t fwd = c.Me.Facing == -1 ? 2 : 1;
    switch (action) {
    case 62: case 26: return fwd;
    case 63: case 30: return fwd == 1 ? 2 : 1;
    case 38: case 27: return 34;
    case 40: case 29: return 19;
    default: return -1;
    }
}

bool IsCutAttack(int32_t action) { return action == 29 || action == 27 || action == 30 || action == 26; }
// The codes that a two-fighter fight knows as plain attacks: the crouching punches and kicks
// (26, 27, 29, 30) and the big punch and small kick in the air (38, 40).
bool IsFightAttack(int32_t action) { return IsCutAttack(action) || action == 38 || action == 40; }

// The running moves loop while the stick holds their direction or rests, and stop when it
// points elsewhere; the crouching attacks also stop once no line is cut. Both rules belong to
// the cutting round. A two-fighter fight never has a line, and there the same codes are the
// fight's attacks: 26, 27, 29 and 30 its crouching attacks (a button with the stick down), 38
// and 40 its air attacks (a button in the air), whether the buttons, the computer or the double
// taps up and down ask for them. They are left alone to run to their last frame like every
// fighter's: the loop would hold an attack at its last frame while the stick rests (or, for 38,
// is held up), and the stop would cut it as soon as the stick points anywhere else. The steps
// keep their stop in the fight and loop on while the stick holds their direction, but run out
// at their last frame once it rests, so that a fighter who lets go of the stick stops stepping.
void MoveRules(CommandContext& c) {
    FighterState& m = c.Me;
    const int32_t a = m.Action;
    const bool fight = DuelSceneRuns();
    if (fight && IsFightAttack(a)) return;
    const int32_t s = m.Stick;
    const int32_t held = HeldCode(c, a);
    if (held >= 0 && (s == held || (s == 0 && !fight))) {
        const int32_t last = m.SlowTimer < 0 ? m.FrameCount - 2 : m.FrameCount - 1;
        if (m.FrameCounter >= last) m.FrameCounter = 0;
    }
    const bool step = a == 40 || a == 38 || a == 63 || a == 62;
    if (step && s != 0 && s != held) {
        m.InAction = 0;
        m.Action = 0;
    }
    if (IsCutAttack(a) && ((s != held && s != 0) || !LineCut())) {
        m.InAction = 0;
        m.Action = 0;
    }
}

// The landing of the special throw sounds on the opponent's channel: player 1's routine plays it
// on player 2's slot 3, player 2's on player 1's slot 2.
void ThrowLanding(CommandContext& c) {
    const FighterState& m = c.Me;
    if (m.ThrowPhase != 3 || m.ThrowCode != 92 || m.MotionFrameCounter != 17) return;
    if (c.Side == 1)
        PlaySecond("common\\ot\\ground.ot", 3);
    else
        PlayFirst("common\\ot\\ground.ot", 2);
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick, nullptr, kBothSides, true),
    ScanStep(ScanKind::Dash, kSide, SideTrigger, kBothSides, true),
    GroupStep(LineSubstitution),
    ScanStep(ScanKind::Chain, kChain, ChainTrigger, kBothSides, true),
    ScanStep(ScanKind::Up, kUpDown, UpDownTrigger, kBothSides, true),
    GroupStep(MoveRules),
    GroupStep(ThrowLanding),
    GroupStep(PaySpecialD),
};

}  // namespace

const CommandMember kMember3A = {"3A", kTable1, kTable2, true, false, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand3A() { commands::RunCommand(1, commands::kMember3A); }
void SCommand3A() { commands::RunCommand(2, commands::kMember3A); }
