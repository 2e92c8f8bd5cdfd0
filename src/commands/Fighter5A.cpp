// Fighter 5A's commands: shots from a magazine (specials A and E refuse an empty one), option
// calls on the punch specials, silent EX versions of specials B and C, a super, a guard cancel
// and a three-step chain of numbered specials 10, 11 and 12, a special throw, a throw that turns
// the fighter away from the stick, steps that run only in form 1, and win poses that step
// through 48, 49 and 50 by the life left.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {7, {19, 1, 19, 1, 94}},  //  0 2 6 2 6
    {7, {19, 2, 19, 2, 94}},  //  1 2 4 2 4
    {6, {19, 2, 94}},         //  2 2 4
    {10, {2, 19, 21, 94}},    //  3 4 2 1
    {6, {19, 1, 94}},         //  4 2 6
    {10, {1, 19, 20, 94}},    //  5 6 2 3
    {10, {2, 21, 19, 94}},    //  6 4 1 2
    {10, {1, 20, 19, 94}},    //  7 6 3 2
    {5, {0, 20, 36, 94}},     //  8 high jump 61
    {5, {0, 21, 35, 94}},     //  9 high jump 60
    {4, {1, 0, 1, 94}},       // 10 step toward code 1
    {4, {2, 0, 2, 94}},       // 11 step toward code 2
    {9, {19, 21, 2, 94}},     // 12 no branch
    {9, {19, 20, 1, 94}},     // 13 no branch
    {10, {1, 1, 1, 2, 94}},   // 14 no branch
    {10, {2, 2, 2, 1, 94}},   // 15 no branch
    {6, {0, 19, 34, 94}},     // 16 high jump 59
    {7, {19, 1, 21, 94}},     // 17 2 6 1
    {7, {19, 2, 20, 94}},     // 18 2 4 3
    {10, {1, 0, 1, 1, 94}},   // 19 run
    {10, {2, 0, 2, 2, 94}},   // 20 run
    {5, {34, 0, 94}},         // 21 air jump 78
    {5, {35, 0, 94}},         // 22 air jump 79
    {5, {36, 0, 94}},         // 23 air jump 80
    {5, {21, 1, 94}},         // 24 1 6
    {5, {20, 2, 94}},         // 25 3 4
    {5, {0, 19, 36, 94}},     // 26 high jump 61
    {5, {0, 19, 35, 94}},     // 27 high jump 60
    {},
};

bool Loaded(CommandContext& c) { return c.Me.FighterCounter % 100 != 0; }

// Player 1 remembers the action a special replaces (the frame steppers read it).
void RememberFinished(CommandContext& c) {
    if (c.Side == 1) c.Me.FinishedAction = c.Me.Action;
}

// A special of the row: the option call with the option button, else the action with its rider.
Outcome Finishing(CommandContext& c) {
    const Branch& b = *c.Row;
    if (b.Option != 0 && OptionButton(c)) {
        c.Me.OptionCallCode = b.Option;
        return Outcome::End;
    }
    RememberFinished(c);
    Fire(c, b.Action);
    if (b.Forms & FormExFull) ExRider(c, b.Action, b.Forms);
    return Outcome::End;
}

const Branch kPunch[] = {
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Own, NeedCancelable | NeedGrounded, 0x100, 13, 38, 0,
     Loaded, Finishing},
    {kBothSides, {{6, -1}, {7, 1}}, Kind::Super},
    {kSide1, {{3, -1}, {5, 1}}, Kind::Own, NeedVariant11 | NeedCancelable, 0x200, 14, 52, FormExFull | FormExSilent,
     nullptr, Finishing},
    {kSide2, {{3, -1}, {5, 1}}, Kind::Own, NeedVariant11 | NeedCancelable, 0x200, 14, 51, FormExFull | FormExSilent,
     nullptr, Finishing},
    {kBothSides, {{4, -1}, {2, 1}, {24, -1}, {25, 1}}, Kind::Own, NeedCancelable, 0x400, 15, 39,
     FormExFull | FormExSilent, nullptr, Finishing},
    // special D: paid at its first frame
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Own, NeedBar | NeedCancelable, 0x800, 16, 48, 0, nullptr, Finishing},
    {kBothSides, {{17, -1}, {18, 1}}, Kind::ArmourBreak, NeedCancelable | NeedForm0, 0, 0, 33},
};

bool Guarding(CommandContext& c) { return c.Me.Action == 3 || c.Me.Action == 22; }
// Out of guard into special 12: once the pose and the skill hold, the judging ends.
Outcome GuardCancel12(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action == 81 || !GaugeHalf(c)) return Outcome::End;
    m.InAction = 0;
    Pay(c, HalfBar(c));
    RememberFinished(c);
    m.Action = 81;
    m.Spnum = 12;
    m.FrameCounter = 0;
    m.GuardCancel = 1;
    return Outcome::End;
}
// Special 10 on the ground: not again while a numbered special runs.
Outcome Special10(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action != 81 && Cancelable(c)) {
        m.Action = 81;
        m.Spnum = 10;
        m.InAction = 1;
    }
    return Outcome::End;
}
Outcome SpecialThrow(CommandContext& c) {
    RememberFinished(c);
    StartThrow(c, 18, 92);
    return Outcome::End;
}

const Branch kKick[] = {
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Own, NeedCancelable, 0x1000, 55, 0, 0, Loaded, Finishing},
    // special I in the air; in form 0 it costs a bar at its first frame too
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Own, NeedCancelable | NeedAirborne | NeedBar, 0x8000, 72, 0, FormExFull,
     nullptr, Finishing},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Own, 0, 0x2, 81, 0, 0, Guarding, GuardCancel12},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Own, NeedGrounded, 0x10000, 81, 0, 0, nullptr, Special10},
    {kBothSides, {{4, -1}, {2, 1}, {24, -1}, {25, 1}}, Kind::Own, NeedCancelable, 0x2000, 56, 0, 0, nullptr, Finishing},
    {kBothSides, {{5, -1}, {3, 1}}, Kind::Own, NeedCancelable | NeedThrowPhase0, 0x4000, 18, 0, 0, nullptr, SpecialThrow},
};

// The throw: the stick picks the facing (1 faces -1, 2 faces +1), the opponent comes onto the
// fighter's x facing the other way.
void FacingThrow(CommandContext& c, int stick) {
    c.Me.Facing = stick == 1 ? -1 : 1;
    c.Opp.PosX = c.Me.PosX.load();
    c.Opp.Facing = -c.Me.Facing;
    StartThrow(c, 17, 1);
}
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = FacingThrow;
    ChordThrows(c, rule);
}

// Turning into numbered special n.
void TurnInto(FighterState& m, int32_t spnum) {
    m.Action = 81;
    m.FrameCounter = 0;
    m.Spnum = spnum;
    m.InAction = 0;
}
// Special 10 goes on into 11 (forward and a punch) or 12 (up and a punch) in its frames 4 to 8;
// special 11 into 12 (up and a punch) or the crouching big kick (down and a kick) in frames 4 to 6.
void NumberedChain(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action != 81) return;
    const bool punch = Pressed(c, 0) || Pressed(c, 1);
    const bool kick = Pressed(c, 3) || Pressed(c, 4);
    if (m.Spnum == 10 && m.FrameCounter >= 4 && m.FrameCounter <= 8) {
        if (punch && ForwardHeld(c))
            TurnInto(m, 11);
        else if (punch && m.Stick == 34)
            TurnInto(m, 12);
    } else if (m.Spnum == 11 && m.FrameCounter >= 4 && m.FrameCounter <= 6) {
        if (punch && m.Stick == 34) {
            TurnInto(m, 12);
        } else if (kick && m.Stick == 19) {
            m.Action = 30;
            m.FrameCounter = 0;
            m.InAction = 0;
        }
    }
}

// The G-mode combo; player 1 remembers the action it replaces.
void GMode(CommandContext& c) {
    const int32_t before = c.Me.Action;
    const int32_t timer = c.Me.SuperTimer;
    GModeCombo(c);
    if (c.Side == 1 && timer == 0 && c.Me.SuperTimer == 100) c.Me.FinishedAction = before;
}

// In form 0 a step runs its course; in the other forms letting go of forward ends it.
void StepHoldOutOfForm0(CommandContext& c) {
    if (c.Me.Form != 0) StepEnd(c, false);
}

const Branch kUp[] = {
    {kBothSides, {{8, kEither}, {26, kEither}}, Kind::HighJump, 0, 0, 61},
    {kBothSides, {{9, kEither}, {27, kEither}}, Kind::HighJump, 0, 0, 60},
    {kBothSides, {{16, kEither}}, Kind::HighJump, 0, 0, 59},
    {kBothSides, {{21, kEither}}, Kind::AirJump, 0, 0, 78},
    {kBothSides, {{22, kEither}}, Kind::AirJump, 0, 0, 79},
    {kBothSides, {{23, kEither}}, Kind::AirJump, 0, 0, 80},
};

// Win poses, with the extra content open: at two thirds of the life or more 48 turns into 49 at
// a pose frame (9, or 27 outside form 0); at full life 49 turns into 50 at a later one (45 or
// 136); from one third 48. Outside form 0 player 1 leaves a pose 50 alone.
void WinPoses(CommandContext& c) {
    FighterState& m = c.Me;
    if ((UnlockBits & 1) == 0) return;
    const bool form0 = m.Form == 0;
    const int32_t a = m.Action;
    const bool posing = a == 32 || a == 48 || a == 49 || (a == 50 && (form0 || c.Side == 2));
    if (!posing) return;
    const int32_t t1 = form0 ? 9 : 27;
    const int32_t t2 = form0 ? 45 : 136;
    const double r = LifeRatio(m);
    const bool full = m.Life >= m.MaxLife;
    if (full || r >= kTwoThirds) {
        if (m.PoseFrameCounter == 0) m.Action = 48;
        if (m.Action == 48 && m.PoseFrameCounter == t1) {
            m.Action = 49;
            m.PoseFrameCounter = 1;
        }
        if (full && m.Action == 49 && m.PoseFrameCounter == t2) {
            m.Action = 50;
            m.PoseFrameCounter = 1;
        }
    } else if (r >= kOneThird) {
        m.Action = 48;
    }
}

void EndRules(CommandContext& c) {
    WinPoses(c);
    PaySpecialD(c);
    if (c.Me.Action == 72 && c.Me.FrameCounter == 1 && c.Me.Form == 0) Pay(c, Bar(c));
}

// Player 1 runs the numbered chain before the G-mode combo, player 2 after it.
const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(NumberedChain, kSide1),
    GroupStep(GMode),
    GroupStep(NumberedChain, kSide2),
    ScanStep(ScanKind::Dash, kDashRows10RunAction62),
    GroupStep(StepHoldOutOfForm0),
    ScanStep(ScanKind::Up, kUp),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember5A = {"5A", kTable, nullptr, false, true, true, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand5A() { commands::RunCommand(1, commands::kMember5A); }
void SCommand5A() { commands::RunCommand(2, commands::kMember5A); }
