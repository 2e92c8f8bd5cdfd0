// Fighter 10A's commands: specials A to F and J with their EX versions and option calls, a super
// on the kick chord, throws on both chords, a throw out of guard, and four stances (specials F, G,
// H, I) between which the stick switches and from which the buttons send the companions B and D
// out of the fighter's two option slots or end the stance in special D.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {7, {1, 2, 0, 2, 94}},      //  0 6 4 5 4
    {7, {2, 1, 0, 1, 94}},      //  1 4 6 5 6
    {8, {19, 2, 19, 2, 94}},    //  2 2 4 2 4
    {8, {19, 1, 19, 1, 94}},    //  3 2 6 2 6
    {6, {20, 0, 20, 94}},       //  4
    {7, {19, 21, 2, 94}},       //  5 2 1 4
    {6, {21, 0, 21, 94}},       //  6
    {7, {19, 20, 1, 94}},       //  7 2 3 6
    {10, {2, 19, 21, 94}},      //  8 4 2 1
    {10, {1, 19, 20, 94}},      //  9 6 2 3
    {5, {0, 20, 36, 94}},       // 10 high jump 61
    {5, {0, 21, 35, 94}},       // 11 high jump 60
    {5, {1, 0, 1, 94}},         // 12 6 5 6
    {5, {2, 0, 2, 94}},         // 13 4 5 4
    {7, {19, 1, 2, 94}},        // 14
    {7, {19, 2, 1, 94}},        // 15
    {4, {19, 1, 94}},           // 16
    {4, {19, 2, 94}},           // 17
    {6, {0, 19, 34, 94}},       // 18 high jump 59
    {5, {0, 19, 36, 94}},       // 19 high jump 61
    {5, {0, 19, 35, 94}},       // 20 high jump 60
    {9, {1, 0, 1, 1, 94}},      // 21
    {9, {2, 0, 2, 2, 94}},      // 22
    {5, {34, 0, 94}},           // 23 air jump 78
    {5, {35, 0, 94}},           // 24 air jump 79
    {5, {36, 0, 94}},           // 25 air jump 80
    {9, {19, 1, 21, 94}},       // 26
    {9, {19, 2, 20, 94}},       // 27
    {5, {21, 1, 94}},           // 28 1 6
    {5, {20, 2, 94}},           // 29 3 4
    {},
};

// Player 1's guard throw needs the guard-cancel skill, player 2's does not.
bool NoThrowRunning(CommandContext& c) { return c.Me.ThrowPhase == 0; }

const Branch kPunch[] = {
    {kBothSides, {{9, 1}, {8, -1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x100, 13, 38, FormExFull},
    {kSide1, {{9, 1}, {8, -1}}, Kind::GuardCancel, 0, 0x2, 17, 0, FormThrowA, NoThrowRunning},
    {kSide2, {{9, 1}, {8, -1}}, Kind::GuardCancel, 0, 0, 17, 0, FormThrowA, NoThrowRunning},
    {kBothSides, {{5, 1}, {7, -1}}, Kind::Special, NeedGrounded | NeedCancelable, 0x400, 15, 44,
     FormExFull | FormExNoWalk},
    {kBothSides, {{3, 1}, {2, -1}}, Kind::Special, NeedBar | NeedVariant11 | NeedGrounded | NeedCancelable, 0x800, 16,
     48, FormExFull | FormExPaysTwo},
};

// Special E; with the kick chord and two bars the super overrides it (player 2 on the ground).
Outcome SpecialEOrSuper(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action != 55) Fire(c, 55);
    if (Chord(c, 1) && GaugeAtLeast(c, 2) && m.OptionCounter == 0 && HasSkill(c, 0x4000000) &&
        (c.Side == 1 || Grounded(m))) {
        Fire(c, 4);
        Pay(c, Bar(c));
        m.OptionCounter = -5050;
        SuperSound(c);
    }
    return Outcome::End;
}

// Special B restarts from frame 0, turning to face the tapped direction. Player 1 refuses it
// while it already runs; player 2 while the opponent is in special B, and turns only when it
// does not already run.
bool SpecialBReady(CommandContext& c) { return c.Side == 1 ? c.Me.Action != 14 : c.Opp.Action != 14; }
Outcome SpecialB(CommandContext& c, int32_t facing) {
    FighterState& m = c.Me;
    if (c.Side == 1 || m.Action != 14) m.Facing = facing;
    m.Action = 14;
    m.FrameCounter = 0;
    m.InAction = 1;
    ExRider(c, 14, FormExFull | FormExNoWalk);
    return Outcome::End;
}
Outcome SpecialBOn13(CommandContext& c) { return SpecialB(c, -1); }
// The last row of the scan; it does not end it.
Outcome SpecialBOn12(CommandContext& c) {
    SpecialB(c, 1);
    return Outcome::Pass;
}

const Branch kKick[] = {
    {kBothSides, {{5, 1}, {7, -1}}, Kind::Own, NeedCancelable, 0x1000, 55, 0, 0, nullptr, SpecialEOrSuper},
    {kBothSides, {{13, kEither}}, Kind::Own, NeedCancelable, 0x100, 14, 0, 0, SpecialBReady, SpecialBOn13},
    {kBothSides, {{7, 1}, {5, -1}, {28, 1}, {29, -1}}, Kind::Special, NeedCancelable, 0x2000, 56},
    {kBothSides, {{0, 1}, {1, -1}}, Kind::Special, NeedBar | NeedCancelable | NeedGrounded, 0x20000, 73},
    {kBothSides, {{12, kEither}}, Kind::Own, NeedCancelable, 0x100, 14, 0, 0, SpecialBReady, SpecialBOn12},
};

// The punch-chord throws turn the fighter away from the pressed direction; the kick-chord
// throws are throws L that place the opponent at the thrower (player 1 needs a fresh press for
// both, player 2 only for the punch chord; player 2's throw to the left puts the opponent five
// pixels to the right).
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule punch;
    punch.Result = [](CommandContext& cc, int stick) {
        TurnTo(cc, stick == 1 ? -1 : 1);
        StartThrow(cc, 17, 1);
    };
    ChordThrows(c, punch);
    ChordThrowRule kick;
    kick.Chord = 1;
    kick.NeedFreshPress = c.Side == 1;
    kick.Result = [](CommandContext& cc, int stick) {
        const int32_t facing = stick == 1 ? -1 : 1;
        cc.Me.Facing = facing;
        cc.Opp.Facing = -facing;
        const int32_t offset = stick == 2 ? -5 : (cc.Side == 2 ? 5 : 0);
        cc.Opp.PosX = cc.Me.PosX + offset;
        StartThrow(cc, 18, 92);
    };
    ChordThrows(c, kick);
    if (c.Me.ThrowPhase == 3) c.Me.PushDirection = c.Me.Facing;
}

// ---- Stances --------------------------------------------------------------------------------

// Turns a slot's angle; in stance 70 the angle stays in its half (own 0..359, taken 360..719).
void TurnAngle(FighterState& m, int slot, int32_t by, bool keepHalf) {
    if (slot == 0) return;
    Shared<int32_t>& angle = slot == 1 ? m.Opt1Angle : m.Opt2Angle;
    const int32_t before = angle;
    int32_t after = before + by;
    if (keepHalf) {
        if (before < 360 && after >= 360) after -= 360;
        else if (before >= 360 && after >= 720) after -= 360;
    }
    angle = after;
}

bool BOut(const FighterState& m) {
    return (m.Opt1Letter == 66 && m.Opt1Phase != 0) || (m.Opt2Letter == 66 && m.Opt2Phase != 0);
}

void StancePower(CommandContext& c) {
    if (c.Me.MoveCode % 10 != 0) c.Me.SpecialPower = Pressed(c, 1) ? 3 : Pressed(c, 0) ? 2 : 4;
}

void EndStanceInD(FighterState& m, int32_t frame) {
    m.Action = 16;
    m.PrevAction = 16;
    m.FrameCounter = frame;
}

// While a stance runs and both fighters live, a fresh stick switches it, then the stance now
// held takes its frame hold, its buttons and its ends.
void Stances(CommandContext& c) {
    FighterState& m = c.Me;
    const int32_t a0 = m.Action;
    if (a0 != 56 && a0 != 70 && a0 != 71 && a0 != 72) return;
    if (m.Life <= 0 || c.Opp.Life <= 0) return;
    if (!m.SameStickHeld) {
        const int32_t s = m.Stick;
        if ((s == 34 || s == 35 || s == 36) && HasSkill(c, 0x4000)) {
            if ((m.Facing == 1 && s == 36) || (m.Facing == -1 && s == 35)) m.Facing = -m.Facing;
            m.Action = 70;
            m.FrameCounter = 0;
        }
        if ((s == 19 || s == 20 || s == 21) && HasSkill(c, 0x8000)) {
            if ((m.Facing == 1 && s == 21) || (m.Facing == -1 && s == 20)) m.Facing = -m.Facing;
            m.Action = 71;
            m.FrameCounter = 0;
        }
        if (BackHeld(c) && m.Action != 72 && HasSkill(c, 0x10000)) {
            m.Action = 72;
            m.FrameCounter = 0;
        }
        if (ForwardHeld(c) && m.Action != 56) {
            m.Action = 56;
            m.FrameCounter = 0;
        }
    }
    const bool punch = PunchPress(c), kick = KickPress(c);
    const bool bar = GaugeAtLeast(c, 1);
    switch (m.Action) {
    case 56:
        if (m.FrameCounter == 3) m.FrameCounter = 2;
        if (kick && m.PrevAction == 56) {
            m.FrameCounter = 4;
            SendOutCompanion(c, 66, m.Facing, true, 1, 147);
        }
        if (punch && bar) {
            EndStanceInD(m, 2);
            StancePower(c);
        }
        break;
    case 70:
    case 71: {
        const bool seventy = m.Action == 70;
        if (m.FrameCounter == 3) m.FrameCounter = 2;
        if (kick || punch) m.FrameCounter = 4;
        if (kick) {
            const int slot = seventy ? SendOutCompanion(c, 66, m.Facing, true, 83, 90)
                                     : SendOutCompanion(c, 66, m.Facing, true, 32, 260);
            TurnAngle(m, slot, seventy ? 45 : 315, seventy);
        }
        if (punch) {
            if (bar) {
                const int slot = SendOutCompanion(c, 68, m.Facing, false, 0, 0);
                TurnAngle(m, slot, seventy ? (Pressed(c, 1) ? 45 : 90) : 315, seventy);
            }
            StancePower(c);
        }
        if (BOut(m) && m.FrameCounter == (seventy ? 6 : 5)) {
            m.InAction = 0;
            m.Action = 0;
        }
        if (m.FrameCounter == 7) EndStanceInD(m, 8);
        break;
    }
    case 72:
        if (m.FrameCounter == 4) m.FrameCounter = 3;
        if (kick) {
            m.FrameCounter = 5;
            SendOutCompanion(c, 66, -m.Facing, true, 214, 158);
        }
        if (punch && bar) {
            m.FrameCounter = 9;
            StancePower(c);
        }
        if (BOut(m) && m.FrameCounter == 8) {
            m.InAction = 0;
            m.Action = 0;
        }
        if (m.FrameCounter == 9) m.Facing = -m.Facing;
        if (m.FrameCounter == 14) EndStanceInD(m, 10);
        break;
    default: break;
    }
}

void SpecialBHalf(CommandContext& c) {
    if (c.Me.PrevAction == 14 && c.Me.FrameCounter > 6 && !c.Me.SameButtonHeld) c.Me.SuperHalf = 1;
}

// A win with more than half the life left shows the second pose; each D appearing pays a bar at
// its first frame, special J at its first frame.
void EndRules(CommandContext& c) {
    FighterState& m = c.Me;
    const int32_t maxLife = m.MaxLife == 0 ? 1 : static_cast<int32_t>(m.MaxLife);
    if (m.Action == 32 && static_cast<double>(m.Life) / maxLife > 0.5) m.Action = 48;
    if (m.Opt1Phase == 1 && m.Opt1Letter == 68 && m.Opt1FrameCounter == 1) Pay(c, Bar(c));
    if (m.Opt2Phase == 1 && m.Opt2Letter == 68 && m.Opt2FrameCounter == 1) Pay(c, Bar(c));
    if (m.Action == 73 && m.FrameCounter == 1) Pay(c, Bar(c));
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12),
    GroupStep(Stances),
    GroupStep(StepHold),
    GroupStep(SpecialBHalf),
    ScanStep(ScanKind::Up, kJumpRows10And19),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember10A = {"10A", kTable, nullptr, false, true, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand10A() { commands::RunCommand(1, commands::kMember10A); }
void SCommand10A() { commands::RunCommand(2, commands::kMember10A); }
