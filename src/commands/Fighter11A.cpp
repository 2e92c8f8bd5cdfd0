// Fighter 11A's commands, the plainest of the roster: special B, special D, a command throw, a
// follow-up out of that throw, a super, throw L that turns the fighter away from the stick, steps
// without a run, jumps, and carrying a held opponent. Its punch and kick scans start only on an
// attack request (neither a chord nor the option button starts them), it has no EX versions, and
// its power fix-up only ever records a single punch or kick button.
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {7, {1, 2, 0, 2, 94}},   //  0 6 4 5 4
    {7, {2, 1, 0, 1, 94}},   //  1 4 6 5 6
    {8, {19, 2, 19, 2, 94}}, //  2 2 4 2 4
    {8, {19, 1, 19, 1, 94}}, //  3 2 6 2 6
    {6, {20, 0, 20, 94}},    //  4 no branch
    {7, {19, 19, 19, 2, 94}},//  5 no branch
    {6, {21, 0, 21, 94}},    //  6 no branch
    {7, {19, 19, 19, 1, 94}},//  7 no branch
    {10, {2, 19, 21, 94}},   //  8 4 2 1
    {10, {1, 19, 20, 94}},   //  9 6 2 3
    {5, {0, 20, 36, 94}},    // 10 high jump 61
    {5, {0, 21, 35, 94}},    // 11 high jump 60
    {5, {1, 0, 1, 94}},      // 12 step toward code 1
    {5, {2, 0, 2, 94}},      // 13 step toward code 2
    {7, {1, 19, 2, 94}},     // 14 6 2 4
    {7, {2, 19, 1, 94}},     // 15 4 2 6
    {4, {1, 21, 94}},        // 16 no branch
    {4, {2, 20, 94}},        // 17 no branch
    {6, {0, 19, 34, 94}},    // 18 high jump 59
    {5, {0, 19, 36, 94}},    // 19 high jump 61
    {5, {0, 19, 35, 94}},    // 20 high jump 60
    {9, {1, 0, 1, 1, 94}},   // 21 no branch
    {9, {2, 0, 2, 2, 94}},   // 22 no branch
    {5, {34, 0, 94}},        // 23 air jump 78
    {5, {35, 0, 94}},        // 24 air jump 79
    {5, {36, 0, 94}},        // 25 air jump 80
    {9, {19, 21, 2, 94}},    // 26 2 1 4
    {9, {19, 20, 1, 94}},    // 27 2 3 6
    {},
};

Outcome CommandThrow(CommandContext& c) {
    StartThrow(c, 17, 201);
    return Outcome::End;
}

// Out of its own throw that connected, against fighter number 3 with the extra content open:
// special H. Player 1 starts it at frame 1.
bool ThrowConnected(CommandContext& c) {
    return c.Me.LastHitAttack == 17 && c.Me.Action == 17 && (UnlockBits & 1) != 0 && c.Opp.FighterNo == 3;
}
Outcome SpecialH(CommandContext& c) {
    Fire(c, 71);
    if (c.Side == 1) c.Me.FrameCounter = 1;
    return Outcome::End;
}

const Branch kPunch[] = {
    {kBothSides, {{14, 1}}, Kind::Own, NeedGrounded | NeedCancelable, 0x8000, 17, 0, 0, nullptr, CommandThrow},
    {kBothSides, {{27, -1}, {26, 1}}, Kind::Super},
    // special D: paid at its first frame
    {kBothSides, {{2, -1}}, Kind::Special, NeedBar | NeedGrounded | NeedCancelable, 0x800, 16},
    {kBothSides, {{15, -1}}, Kind::Own, NeedGrounded | NeedCancelable, 0x8000, 17, 0, 0, nullptr, CommandThrow},
    {kBothSides, {{3, 1}}, Kind::Special, NeedBar | NeedGrounded | NeedCancelable, 0x800, 16},
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Own, 0, 0, 71, 0, 0, ThrowConnected, SpecialH},
};

bool NotSpecialB(CommandContext& c) { return c.Me.Action != 14; }
const Branch kKick[] = {
    {kBothSides, {{8, -1}, {9, 1}}, Kind::Special, NeedCancelable, 0x200, 14, 0, 0, NotSpecialB},
};

bool In(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (x == v) return true;
    return false;
}

// The power fix-up of this fighter: a changed action (or a fresh EX) records the scan's big (3)
// or small (2) button; any other button leaves the power as it was.
void PowerFixUp11A(CommandContext& c, int small, int big) {
    FighterState& m = c.Me;
    if (m.Action == m.PrevAction && !(m.MoveCode % 10 != 0 && m.FrameCounter == 2)) return;
    if (Pressed(c, big))
        m.SpecialPower = 3;
    else if (Pressed(c, small))
        m.SpecialPower = 2;
}
void PunchScan(CommandContext& c) {
    if (!In(c.Me.RequestedAction, {7, 8, 9, 26, 27, 28, 37, 38, 39})) return;
    RunScan(c, ScanKind::Punch, kPunch, std::size(kPunch), c.Me.InputHistory);
    PowerFixUp11A(c, 0, 1);
}
void KickScan(CommandContext& c) {
    if (!In(c.Me.RequestedAction, {10, 11, 12, 29, 30, 31, 40, 41, 42})) return;
    RunScan(c, ScanKind::Kick, kKick, std::size(kKick), c.Me.InputHistory);
    PowerFixUp11A(c, 3, 4);
}

// Throw L: the fighter turns so the stick points back; the opponent keeps its facing.
void ThrowL(CommandContext& c, int stick) {
    TurnTo(c, stick == 1 ? -1 : 1);
    StartThrow(c, 18, 92);
}
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = ThrowL;
    ChordThrows(c, rule);
}

const Branch kDash[] = {
    {kBothSides, {{12, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, DashToward1},
    {kBothSides, {{13, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, DashToward2},
};

// A step ends as soon as forward is let go, whoever drives the side.
void StepHoldAnyDriver(CommandContext& c) {
    if (c.Me.Action == 62 && !ForwardHeld(c)) c.Me.Action = 0;
}

void EndRules(CommandContext& c) {
    PaySpecialD(c);
    RestartChangedAction(c);
}

const Step kSteps[] = {
    GroupStep(PunchScan),
    GroupStep(KickScan),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDash),
    GroupStep(HoldSteering),
    GroupStep(StepHoldAnyDriver),
    ScanStep(ScanKind::Up, kJumpRows10And19),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember11A = {"11A", kTable, nullptr, false, false, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand11A() { commands::RunCommand(1, commands::kMember11A); }
void SCommand11A() { commands::RunCommand(2, commands::kMember11A); }
