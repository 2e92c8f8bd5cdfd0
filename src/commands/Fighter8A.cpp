// Fighter 8A's commands: two forms switched by command (a paid burst into form 1 that raises
// attack and defence, and a burst back to form 0 that lowers them), specials that exist in one
// form only, option calls on the punch specials, a super, a guard cancel, a paid special throw,
// a throw that turns the fighter away from the stick, kick follow-ups in form 1, a button string
// (BP SP back SK BK) for special D, runs, jumps and win poses.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {7, {2, 19, 1, 94}},         //  0 4 2 6
    {7, {1, 19, 2, 94}},         //  1 6 2 4
    {6, {19, 2, 94}},            //  2 2 4
    {10, {2, 19, 21, 94}},       //  3 4 2 1
    {6, {19, 1, 94}},            //  4 2 6
    {10, {1, 19, 20, 94}},       //  5 6 2 3
    {10, {2, 21, 19, 94}},       //  6 no branch
    {10, {1, 20, 19, 94}},       //  7 no branch
    {9, {19, 21, 2, 94}},        //  8 no branch
    {9, {19, 20, 1, 94}},        //  9 no branch
    {5, {0, 20, 36, 94}},        // 10 high jump 61
    {5, {0, 21, 35, 94}},        // 11 high jump 60
    {4, {1, 0, 1, 94}},          // 12 step toward code 1
    {4, {2, 0, 2, 94}},          // 13 step toward code 2
    {6, {0, 19, 34, 94}},        // 14 high jump 59
    {9, {1, 0, 1, 1, 94}},       // 15 run
    {9, {2, 0, 2, 2, 94}},       // 16 run
    {5, {34, 0, 94}},            // 17 air jump 78
    {5, {35, 0, 94}},            // 18 air jump 79
    {5, {36, 0, 94}},            // 19 air jump 80
    {12, {8, 7, 1, 10, 11, 94}}, // 20 BP SP 4 SK BK (facing -1, attack history)
    {12, {8, 7, 2, 10, 11, 94}}, // 21 BP SP 4 SK BK (facing +1)
    {7, {19, 1, 21, 94}},        // 22 2 6 1
    {7, {19, 2, 20, 94}},        // 23 2 4 3
    {5, {21, 1, 94}},            // 24 1 6
    {5, {20, 2, 94}},            // 25 3 4
    {5, {0, 19, 36, 94}},        // 26 high jump 61
    {5, {0, 19, 35, 94}},        // 27 high jump 60
    {},
};

bool GroundedOrFormed(CommandContext& c) { return Grounded(c.Me) || c.Me.Form != 0; }

// The special throw: once fight mode 11, cancelable, form 0 and the skill hold, the judging ends;
// it starts with no throw running and a bar (not paid again while it runs).
Outcome SpecialThrow(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.ThrowPhase != 0 || !GaugeAtLeast(c, 1)) return Outcome::End;
    if (m.Action != 18) Pay(c, Bar(c));
    StartThrow(c, 18, 92);
    return Outcome::End;
}

// The burst into or out of form 1. Inside a running burst neither price nor points change.
void Burst(FighterState& m, int32_t form) {
    m.FinishedAction = m.Action.load();
    m.Form = form;
    m.SavedForm = 0;
    m.Action = 25;
    m.InAction = 1;
    m.DefaultWalkSpeed = 12;
    m.WalkSpeed = 12;
}
// Power-up: without the armour skill the whole call ends here; else two bars and a point of
// attack and defence each (held at 99).
Outcome PowerUp(CommandContext& c) {
    FighterState& m = c.Me;
    if (OptionButton(c)) {
        m.OptionCallCode = 41;
        return Outcome::End;
    }
    if (!HasSkill(c, 0x1000000)) {
        c.Stopped = true;
        return Outcome::End;
    }
    if (m.Action != 25) {
        Pay(c, 2 * Bar(c));
        m.Attack = m.Attack <= 98 ? m.Attack + 1 : 99;
        m.Defence = m.Defence <= 98 ? m.Defence + 1 : 99;
    }
    Burst(m, 1);
    return Outcome::End;
}
// Power-down: a point of attack and defence back. The points never fall below 1 here, so
// repeated returns cannot drive them to nothing or below.
Outcome PowerDown(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action != 25) {
        if (m.Attack > 1) m.Attack = m.Attack - 1;
        if (m.Defence > 1) m.Defence = m.Defence - 1;
    }
    Burst(m, 0);
    return Outcome::End;
}

const Branch kPunch[] = {
    {kBothSides, {{4, -1}, {2, 1}}, Kind::Super},
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedGrounded | NeedCancelable, 0x100, 13, 50,
     FormExFull},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable, 0x200, 14, 38, FormExFull},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::GuardCancel, 0, 0x2, 14},
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Special, NeedCancelable, 0x400, 15, 44, FormExFull, GroundedOrFormed},
    {kBothSides, {{1, -1}, {0, 1}}, Kind::Own, NeedVariant11 | NeedCancelable | NeedForm0, 0x4000, 18, 0, 0, nullptr,
     SpecialThrow},
    {kBothSides, {{22, -1}, {23, 1}}, Kind::Own, NeedCancelable | NeedForm0 | NeedTwoBars, 0x8000, 25, 41, 0, nullptr,
     PowerUp},
};

bool Formed(CommandContext& c) { return c.Me.Form != 0; }

const Branch kKick[] = {
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedCancelable | NeedForm0, 0x2000, 56, 0,
     FormExFull},
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Special, NeedGrounded | NeedCancelable, 0x1000, 55, 0, FormExFull},
    // special G in the air in form 1: paid at its first frame too
    {kBothSides, {{4, -1}, {2, 1}}, Kind::Special, NeedAirborne | NeedCancelable, 0x4000, 70, 0, FormExFull, Formed},
    {kBothSides, {{22, -1}, {23, 1}}, Kind::Own, NeedCancelable, 0, 25, 0, 0, Formed, PowerDown},
};

// The throw turns the fighter so the stick points back and faces the opponent the other way.
void TurnAwayThrow(CommandContext& c, int stick) {
    TurnTo(c, stick == 1 ? -1 : 1);
    c.Opp.Facing = -c.Me.Facing;
    StartThrow(c, 17, 1);
}
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = TurnAwayThrow;
    ChordThrows(c, rule);
}

// In form 1, down with a kick turns a special E that hit into special F (with a bar there; it is
// paid at F's first frame) and a special G that hit into special H.
void FollowUps(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Stick != 19 || !(Pressed(c, 3) || Pressed(c, 4)) || m.Form == 0 || c.Opp.HitFrameCounter == 0) return;
    if (m.Action == 55 && m.FrameCounter <= 5 && HasSkill(c, 0x2000) && GaugeAtLeast(c, 1)) {
        m.Action = 56;
        m.InAction = 0;
    }
    if (m.Action == 70 && m.FrameCounter <= 8 && HasSkill(c, 0x8000)) {
        m.Action = 71;
        m.InAction = 0;
    }
}

// BP SP back SK BK on the attack history: special D, paid at its first frame; no cancel test.
const Branch kChain[] = {
    {kBothSides, {{20, -1}, {21, 1}}, Kind::Special, NeedBar, 0x800, 16},
};
bool ChainTrigger(CommandContext& c) {
    const int32_t r = c.Me.RequestedAction;
    return r == 10 || r == 11 || r == 40 || r == 41;
}

// Win: above half the life 48, at full life in form 1 49. Then the prices at first frames:
// special F in form 1, special G, special D.
void EndRules(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action == 32) {
        const double r = LifeRatio(m);
        if (r > 0.5) m.Action = (r >= 1.0 && m.Form != 0) ? 49 : 48;
    }
    if (m.Action == 56 && m.FrameCounter == 1 && m.Form != 0) Pay(c, Bar(c));
    if (m.Action == 70 && m.FrameCounter == 1) Pay(c, Bar(c));
    PaySpecialD(c);
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    GroupStep(FollowUps),
    ScanStep(ScanKind::Dash, kDashRows12RunAction62),
    GroupStep(StepHold),
    ScanStep(ScanKind::Chain, kChain, ChainTrigger, kBothSides, true),
    ScanStep(ScanKind::Up, kJumpRows10And26),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember8A = {"8A", kTable, nullptr, true, true, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand8A() { commands::RunCommand(1, commands::kMember8A); }
void SCommand8A() { commands::RunCommand(2, commands::kMember8A); }
