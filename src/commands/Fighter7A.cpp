// Fighter 7A's commands, built around chains of specials: special D leads into H and H into C,
// which knocks the opponent back; special 12 leads into 13 and that into E; special I turns into
// J (punch) or K (kick). Besides them the charge special B, F, G, option calls, EX versions, a
// super, a guard cancel, special D on the punch chord with the stick at rest, throws that turn
// the fighter away, the G-mode combo, steps and jumps.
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
    {8, {1, 19, 2, 94}},        //  2
    {8, {2, 19, 1, 94}},        //  3
    {6, {19, 2, 1, 94}},        //  4 2 4 6
    {7, {19, 19, 19, 2, 94}},   //  5 2 2 2 4
    {6, {19, 1, 2, 94}},        //  6 2 6 4
    {7, {19, 19, 19, 1, 94}},   //  7 2 2 2 6
    {10, {2, 19, 21, 94}},      //  8 4 2 1
    {10, {1, 19, 20, 94}},      //  9 6 2 3
    {5, {0, 20, 36, 94}},       // 10 high jump 61
    {5, {0, 21, 35, 94}},       // 11 high jump 60
    {5, {1, 0, 1, 94}},         // 12 6 5 6
    {5, {2, 0, 2, 94}},         // 13 4 5 4
    {7, {1, 2, 2, 94}},         // 14
    {7, {2, 1, 1, 94}},         // 15
    {4, {1, 21, 94}},           // 16 6 1
    {4, {2, 20, 94}},           // 17 4 3
    {6, {0, 19, 34, 94}},       // 18 high jump 59
    {7, {20, 20, 20, 2, 94}},   // 19 3 3 3 4
    {7, {21, 21, 21, 1, 94}},   // 20 1 1 1 6
    {9, {1, 0, 1, 1, 94}},      // 21
    {9, {2, 0, 2, 2, 94}},      // 22
    {5, {34, 0, 94}},           // 23 air jump 78
    {5, {35, 0, 94}},           // 24 air jump 79
    {5, {36, 0, 94}},           // 25 air jump 80
    {9, {19, 1, 21, 94}},       // 26
    {9, {19, 2, 20, 94}},       // 27
    {6, {19, 20, 1, 94}},       // 28 2 3 6
    {6, {19, 21, 2, 94}},       // 29 2 1 4
    {4, {0, 20, 94}},           // 30 5 3
    {4, {0, 21, 94}},           // 31 5 1
    {4, {0, 1, 94}},            // 32 5 6
    {4, {0, 2, 94}},            // 33 5 4
    {9, {19, 21, 2, 94}},       // 34 2 1 4 (super)
    {9, {19, 20, 1, 94}},       // 35
    {5, {0, 19, 36, 94}},       // 36 high jump 61
    {5, {0, 19, 35, 94}},       // 37 high jump 60
    {},
};

bool IsPattern(const CommandContext& c, int p, int32_t facing) { return c.Judged == p && c.Me.Facing == facing; }

// Special C: its motion while cancelable, or 5 4 as the follow-up of a special H that came out
// of special D while the opponent is still hit. Player 2 also fires it on any pattern while
// special H runs. Out of H from D it starts at frame 3 without the EX's restart.
Outcome SpecialC(CommandContext& c) {
    FighterState& m = c.Me;
    const bool motion = (IsPattern(c, 4, 1) || IsPattern(c, 6, -1)) && Cancelable(c) && HasSkill(c, 0x400);
    const bool followUp = (IsPattern(c, 33, 1) || IsPattern(c, 32, -1)) && m.Action == 71 && m.FinishedAction == 16 &&
                          (m.FrameCounter == 10 || m.FrameCounter == 11) && c.Opp.HitFrameCounter != 0 &&
                          HasSkill(c, 0x400);
    const bool anyIn71 = c.Side == 2 && m.Action == 71;
    if (!motion && !followUp && !anyIn71) {
        // Player 1: while special H runs the rows behind this one are not tried.
        return m.Action == 71 ? Outcome::End : Outcome::Pass;
    }
    if (OptionButton(c)) {
        m.OptionCallCode = 38;
        return Outcome::End;
    }
    if (m.Action == 71 && m.FinishedAction == 16) {
        m.PrevAction = 15;
        m.FrameCounter = 3;
        m.SpecialPower = Pressed(c, 1) ? 6 : Pressed(c, 0) ? 4 : 7;
    }
    Fire(c, 15);
    ExRider(c, 15, FormExFull);
    return Outcome::End;
}

// Special I (72) on 2 1 4; out of a running I, 2 3 6 with a punch gives J (73). The fighter is
// held in the action (InAction) even when neither applies.
Outcome SpecialIOrJ(CommandContext& c, int32_t facingForI) {
    FighterState& m = c.Me;
    if (OptionButton(c)) {
        m.OptionCallCode = 48;
        return Outcome::End;
    }
    if (m.Facing == facingForI && HasSkill(c, 0x8000)) {
        m.Action = 72;
        ExRider(c, 72, FormExFull);
    } else if (m.Facing == -facingForI && m.Action == 72) {
        m.Action = 73;
        ExRider(c, 73, FormExFull);
    }
    m.InAction = 1;
    return Outcome::End;
}
Outcome SpecialIOn28(CommandContext& c) { return SpecialIOrJ(c, -1); }
Outcome SpecialIOn29(CommandContext& c) { return SpecialIOrJ(c, 1); }

// 5 6 with a punch at frames 3 and 4 of special 12 moves on to special 13.
bool InSpecial12(CommandContext& c) {
    return c.Me.Action == 81 && c.Me.Spnum == 12 && (c.Me.FrameCounter == 3 || c.Me.FrameCounter == 4);
}
Outcome Special13(CommandContext& c) {
    c.Me.Action = 81;
    c.Me.Spnum = 13;
    c.Me.FrameCounter = 0;
    c.Me.InAction = 0;
    return Outcome::End;
}

const Branch kPunch[] = {
    {kBothSides, {{12, 1}, {13, -1}}, Kind::Special, NeedCancelable, 0x100, 13, 35},
    {kBothSides, {{5, -1}, {19, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 43, FormExFull},
    {kBothSides, {{kAnyPattern, kEither}}, Kind::Own, 0, 0, 15, 38, 0, nullptr, SpecialC},
    {kBothSides, {{34, 1}, {35, -1}}, Kind::Super},
    {kBothSides, {{32, 1}, {33, -1}}, Kind::Own, NeedGrounded, 0, 0, 0, 0, InSpecial12, Special13},
    {kBothSides, {{28, kEither}}, Kind::Own, NeedGrounded | NeedCancelable, 0, 0, 48, 0, nullptr, SpecialIOn28},
    {kBothSides, {{7, 1}, {20, 1}}, Kind::Special, NeedCancelable, 0x200, 14, 43, FormExFull},
    {kBothSides, {{29, kEither}}, Kind::Own, NeedGrounded | NeedCancelable, 0, 0, 48, 0, nullptr, SpecialIOn29},
};

// Special D: both punches freshly pressed with the stick at rest, grounded and next to the
// opponent (the full distance); its bar is paid at its first frame.
void ChordSpecialD(CommandContext& c) {
    FighterState& m = c.Me;
    if (!ScanTriggered(c, ScanKind::Punch)) return;
    if (!Chord(c, 0) || !FreshPress(c) || m.Stick != 0 || !Grounded(m)) return;
    if (Cancelable(c) && GaugeAtLeast(c, 1) && c.Distance2 < 40000 && HasSkill(c, 0x800)) {
        Fire(c, 16);
        m.SpecialPower = 2;
    }
}

// Special E: 4 6 5 6 with a kick in first mode, or out of special 13 at its frames 5 and 6; a
// bar once per start. The scan ends whenever the outer test holds.
Outcome SpecialE(CommandContext& c) {
    FighterState& m = c.Me;
    const bool plain = Cancelable(c) && m.Variant == 11 && HasSkill(c, 0x1000);
    const bool chained = m.Action == 81 && m.Spnum == 13 && (m.FrameCounter == 5 || m.FrameCounter == 6) &&
                         HasSkill(c, 0x20000);
    if (!plain && !chained) return Outcome::Pass;
    if (m.Action != 55 && GaugeAtLeast(c, 1)) {
        Pay(c, Bar(c));
        m.Action = 55;
        m.InAction = 0;
    }
    return Outcome::End;
}

// Special H: 4 3 with a kick near the opponent, or out of special D at its frames 4 and 5
// while the opponent is hit (then no skill or range is needed); InAction is left as it is.
bool SpecialHReady(CommandContext& c) {
    const FighterState& m = c.Me;
    const bool fromD = m.Action == 16;
    const bool cancel = Cancelable(c) || (fromD && (m.FrameCounter == 4 || m.FrameCounter == 5) &&
                                          c.Opp.HitFrameCounter != 0);
    return Grounded(m) && cancel && (HasSkill(c, 0x8000) || fromD) && (c.Distance2 < 40000 || fromD);
}
Outcome SpecialH(CommandContext& c) {
    if (c.Me.Action == 16) c.Me.FinishedAction = 16;
    c.Me.Action = 71;
    return Outcome::End;
}

Outcome Special12(CommandContext& c) {
    Fire(c, 81);
    c.Me.Spnum = 12;
    return Outcome::End;
}

// Out of a running special I, 2 3 6 with a kick gives K (74).
Outcome SpecialK(CommandContext& c) {
    if (c.Me.Action == 72) {
        c.Me.Action = 74;
        ExRider(c, 74, FormExFull);
    }
    c.Me.InAction = 1;
    return Outcome::End;
}

const Branch kKick[] = {
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Own, 0, 0, 55, 0, 0, nullptr, SpecialE},
    {kBothSides, {{8, -1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x2000, 56, 0, FormExFull},
    {kBothSides, {{13, -1}}, Kind::Special, NeedCancelable, 0x4000, 70, 0, FormExFull},
    {kBothSides, {{17, 1}, {16, -1}}, Kind::Own, 0, 0, 71, 0, 0, SpecialHReady, SpecialH},
    {kBothSides, {{30, 1}, {31, -1}}, Kind::Own, NeedCancelable | NeedGrounded, 0, 81, 0, 0, nullptr, Special12},
    {kBothSides, {{8, -1}}, Kind::GuardCancel, 0, 0x2, 56},
    {kBothSides, {{29, -1}}, Kind::Own, NeedGrounded | NeedCancelable, 0, 74, 0, 0, nullptr, SpecialK},
    {kBothSides, {{9, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x2000, 56, 0, FormExFull},
    {kBothSides, {{12, 1}}, Kind::Special, NeedCancelable, 0x4000, 70, 0, FormExFull},
    {kBothSides, {{9, 1}}, Kind::GuardCancel, 0, 0x2, 56},
    {kBothSides, {{28, 1}}, Kind::Own, NeedGrounded | NeedCancelable, 0, 74, 0, 0, nullptr, SpecialK},
};

// The chord throws turn the fighter away from the pressed direction.
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = [](CommandContext& cc, int stick) {
        TurnTo(cc, stick == 1 ? -1 : 1);
        StartThrow(cc, 17, 1);
    };
    ChordThrows(c, rule);
}

// Special C out of H out of D knocks the opponent back 100 pixels at its frame 6.
void KnockBack(CommandContext& c) {
    const FighterState& m = c.Me;
    if (m.Action != 15 || m.FinishedAction != 16 || m.FrameCounter != 6 || m.LastHitAttack != 15) return;
    c.Opp.PosX -= 100 * m.Facing;
    c.Opp.Action = 6;
}

const Branch kUp[] = {
    {kBothSides, {{10, kEither}, {36, kEither}}, Kind::HighJump, 0, 0, 61},
    {kBothSides, {{11, kEither}, {37, kEither}}, Kind::HighJump, 0, 0, 60},
    {kBothSides, {{18, kEither}}, Kind::HighJump, 0, 0, 59},
    {kBothSides, {{23, kEither}}, Kind::AirJump, 0, 0, 78},
    {kBothSides, {{24, kEither}}, Kind::AirJump, 0, 0, 79},
    {kBothSides, {{25, kEither}}, Kind::AirJump, 0, 0, 80},
};

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    GroupStep(ChordSpecialD),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12),
    GroupStep(StepHold),
    GroupStep(KnockBack),
    ScanStep(ScanKind::Up, kUp),
    GroupStep(PaySpecialD),
};

}  // namespace

const CommandMember kMember7A = {"7A", kTable, nullptr, false, true, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand7A() { commands::RunCommand(1, commands::kMember7A); }
void SCommand7A() { commands::RunCommand(2, commands::kMember7A); }
