// Fighter 14A's commands: special A in the air gives back a fresh set of jumps, the 6 2 3 motion
// is special B on the ground and special G in the air, special H, special I on 6 4, EX versions,
// a super, a guard cancel, a throw that turns the fighter toward the stick, release marks that
// let the frame stepper repeat specials A and C, a button string for special D, runs and jumps.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {8, {19, 2, 1, 94}},        //  0 2 6 4 (facing -1)
    {8, {19, 1, 2, 94}},        //  1 2 6 4 (facing +1)
    {6, {19, 2, 94}},           //  2 2 4
    {10, {2, 19, 21, 94}},      //  3 4 2 1
    {6, {19, 1, 94}},           //  4 2 6
    {10, {1, 19, 20, 94}},      //  5 6 2 3
    {10, {2, 21, 19, 94}},      //  6 no branch
    {10, {1, 20, 19, 94}},      //  7 no branch
    {10, {2, 1, 94}},           //  8 6 4 (facing -1)
    {10, {1, 2, 94}},           //  9 6 4 (facing +1)
    {5, {0, 20, 36, 94}},       // 10 high jump 61
    {5, {0, 21, 35, 94}},       // 11 high jump 60
    {4, {1, 0, 1, 94}},         // 12 step toward code 1
    {4, {2, 0, 2, 94}},         // 13 step toward code 2
    {6, {0, 19, 34, 94}},       // 14 high jump 59
    {9, {1, 0, 1, 1, 94}},      // 15 run
    {9, {2, 0, 2, 2, 94}},      // 16 run
    {5, {34, 0, 94}},           // 17 air jump 78
    {5, {35, 0, 94}},           // 18 air jump 79
    {5, {36, 0, 94}},           // 19 air jump 80
    {12, {7, 7, 2, 10, 8, 94}}, // 20 SP SP 4-or-6 SK BP (attack history)
    {12, {7, 7, 1, 10, 8, 94}}, // 21
    {9, {19, 21, 2, 94}},       // 22 2 1 4 (facing +1)
    {9, {19, 20, 1, 94}},       // 23 2 1 4 (facing -1)
    {5, {21, 1, 94}},           // 24 1 6
    {5, {20, 2, 94}},           // 25 3 4
    {5, {0, 19, 36, 94}},       // 26 high jump 61
    {5, {0, 19, 35, 94}},       // 27 high jump 60
    {},
};

// Special A above the ground line: the jumps start afresh. The motion holds the fighter for the
// tick even on the ground or without the skill.
Outcome SpecialA(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.PosY < m.GroundY && HasSkill(c, 0x100)) {
        m.Action = 13;
        for (auto& j : m.JumpCounters) j = 0;
        m.JumpKind = 0;
        m.AirJumpUsed = 0;
    }
    m.InAction = 1;
    return Outcome::End;
}
// Special B on the ground, G off it. Player 1 holds the fighter even without the skill; player 2
// passes on to the guard cancel without it.
Outcome SpecialBOrG(CommandContext& c) {
    FighterState& m = c.Me;
    const bool skill = HasSkill(c, 0x200);
    if (!skill && c.Side == 2) return Outcome::Pass;
    if (skill) m.Action = Grounded(m) ? 14 : 70;
    m.InAction = 1;
    return Outcome::End;
}

const Branch kPunch[] = {
    // special H: paid at its first frame
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Special, NeedCancelable | NeedVariant11, 0x8000, 71},
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Own, NeedCancelable, 0, 13, 0, 0, nullptr, SpecialA},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Own, NeedCancelable, 0, 14, 0, 0, nullptr, SpecialBOrG},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::GuardCancel, 0, 0x2, 14},
    {kBothSides, {{4, -1}, {2, 1}, {24, -1}, {25, 1}}, Kind::Special, NeedCancelable, 0x400, 15, 0, FormExFull},
    {kBothSides, {{23, -1}, {22, 1}}, Kind::Super},
};

const Branch kKick[] = {
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x2000, 56, 0,
     FormExFull},
    {kBothSides, {{8, -1}, {9, 1}}, Kind::Special, NeedCancelable, 0x10000, 72},
    {kBothSides, {{4, -1}, {2, 1}, {24, -1}, {25, 1}}, Kind::Special, NeedCancelable, 0x1000, 55, 0, FormExFull},
};

// The throw turns the fighter so the stick points forward; the opponent keeps its facing.
void TurnTowardThrow(CommandContext& c, int stick) {
    TurnTo(c, stick == 1 ? 1 : -1);
    StartThrow(c, 17, 1);
}
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = TurnTowardThrow;
    ChordThrows(c, rule);
}

// Letting go of the button late in special A (from frame 3) or C (from frame 5) marks it so the
// frame stepper may start it again.
void ReleaseMarks(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.SameButtonHeld) return;
    if ((m.PrevAction == 13 && m.FrameCounter >= 3) || (m.PrevAction == 15 && m.FrameCounter >= 5)) m.SuperHalf = 1;
}

void EndRules(CommandContext& c) {
    if (c.Me.Action == 71 && c.Me.FrameCounter == 1) Pay(c, Bar(c));
    PaySpecialD(c);
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12RunAction62),
    GroupStep(StepHold),
    GroupStep(ReleaseMarks),
    ScanStep(ScanKind::Chain, kChainSpecialRows20And21, ButtonStringRequested, kBothSides, true),
    ScanStep(ScanKind::Up, kJumpRows10And26),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember14A = {"14A", kTable, nullptr, true, false, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand14A() { commands::RunCommand(1, commands::kMember14A); }
void SCommand14A() { commands::RunCommand(2, commands::kMember14A); }
