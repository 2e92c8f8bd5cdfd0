// Fighter 15A's commands: specials A to H with EX versions and option calls, a second run of
// special H on its own motion, a super, a guard cancel, a throw that meets the opponent halfway
// and holds its facing in the third phase, a way out of that throw into special G, the recall of
// its companions by special A, a button string for special D, runs and jumps.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {8, {19, 2, 19, 2, 94}},    //  0 2 6 2 6 (facing -1)
    {8, {19, 1, 19, 1, 94}},    //  1 2 6 2 6 (facing +1)
    {6, {19, 2, 94}},           //  2 2 4
    {10, {2, 19, 21, 94}},      //  3 4 2 1
    {6, {19, 1, 94}},           //  4 2 6
    {10, {1, 19, 20, 94}},      //  5 6 2 3
    {10, {2, 21, 19, 94}},      //  6 4 1 2
    {10, {1, 20, 19, 94}},      //  7 6 3 2
    {10, {2, 1, 94}},           //  8 no branch
    {10, {1, 2, 94}},           //  9 no branch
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
    {8, {19, 21, 2, 94}},       // 22 2 1 4 (facing +1)
    {8, {19, 20, 1, 94}},       // 23 2 1 4 (facing -1)
    {5, {21, 1, 94}},           // 24 1 6
    {5, {20, 2, 94}},           // 25 3 4
    {5, {0, 19, 36, 94}},       // 26 high jump 61
    {5, {0, 19, 35, 94}},       // 27 high jump 60
    {},
};

// Special H runs a second time when its motion comes again late in the first run.
bool SpecialHRepeatable(CommandContext& c) {
    return c.Me.Action == 71 && c.Me.RepeatCount == 2 && c.Me.FrameCounter >= 15;
}
Outcome RepeatSpecialH(CommandContext& c) {
    c.Me.RepeatCount = 1;
    c.Me.FrameCounter = 0;
    return Outcome::End;
}
// From the third phase of its throw the fighter breaks off into special G.
bool ThrowPhase3(CommandContext& c) {
    return c.Me.Action == 17 && c.Me.ThrowPhase == 3 && c.Me.MotionFrameCounter >= 4;
}
Outcome IntoSpecialG(CommandContext& c) {
    c.Me.Action = 70;
    c.Me.FrameCounter = 0;
    c.Me.InAction = 0;
    return Outcome::End;
}

// Player 1's special A needs the ground, player 2's does not; player 2's B and H need it.
const Branch kPunch[] = {
    {kSide1, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x100, 13, 43,
     FormExFull},
    {kSide2, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedCancelable, 0x100, 13, 43, FormExFull},
    {kBothSides, {{23, -1}, {22, 1}}, Kind::Super},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Own, 0, 0, 71, 0, 0, SpecialHRepeatable, RepeatSpecialH},
    {kSide1, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable, 0x200, 14, 37, FormExFull},
    {kSide2, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x200, 14, 37, FormExFull},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::GuardCancel, 0, 0x2, 14},
    {kSide1, {{0, -1}, {1, 1}}, Kind::Special, NeedCancelable, 0x8000, 71, 48, FormExFull},
    {kSide2, {{0, -1}, {1, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x8000, 71, 48, FormExFull},
    {kBothSides, {{7, -1}, {6, 1}}, Kind::Own, 0, 0x4000, 70, 0, 0, ThrowPhase3, IntoSpecialG},
    {kBothSides, {{4, -1}, {2, 1}, {24, -1}, {25, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x400, 15, 35,
     FormExFull},
};

const Branch kKick[] = {
    // special F: paid at its first frame as well
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedVariant11 | NeedCancelable | NeedBar, 0x2000,
     56, 0, FormExFull},
    {kBothSides, {{4, -1}, {2, 1}, {24, -1}, {25, 1}}, Kind::Special, NeedCancelable, 0x1000, 55, 0, FormExFull},
};

// The throw: turning to put the stick behind, both fighters meet at their midpoint.
void MeetingThrow(CommandContext& c, int stick) {
    FighterState& m = c.Me;
    const int32_t facing = stick == 1 ? -1 : 1;
    if (m.Facing != facing) {
        m.Facing = facing;
        const int64_t mid = static_cast<int64_t>(c.Opp.PosX) + (static_cast<int64_t>(m.PosX) - c.Opp.PosX) / 2;
        c.Opp.PosX = static_cast<int32_t>(mid);
        m.PosX = static_cast<int32_t>(mid);
    }
    StartThrow(c, 17, 1);
}
// In the throw's third phase the opponent faces the way the fighter does.
void ThrowFacing(CommandContext& c) {
    if (c.Me.ThrowPhase != 3) return;
    c.Opp.Facing = c.Me.Facing == 1 ? 1 : -1;
    c.Me.PushDirection = c.Me.Facing;
}
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = MeetingThrow;
    ChordThrows(c, rule);
    ThrowFacing(c);
}

// Special A takes the companions back (from its frame 5, or at once near a vanishing one).
void CompanionRecall(CommandContext& c) { RecallCompanions(c.Me); }

void EndRules(CommandContext& c) {
    PaySpecialD(c);
    if (c.Me.Action == 56 && c.Me.FrameCounter == 1) Pay(c, Bar(c));
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12RunAction62),
    GroupStep(StepHold),
    GroupStep(CompanionRecall),
    ScanStep(ScanKind::Chain, kChainSpecialRows20And21, ButtonStringRequested, kBothSides, true),
    ScanStep(ScanKind::Up, kJumpRows10And26),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember15A = {"15A", kTable, nullptr, true, true, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand15A() { commands::RunCommand(1, commands::kMember15A); }
void SCommand15A() { commands::RunCommand(2, commands::kMember15A); }
