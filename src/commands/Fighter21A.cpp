// Fighter 21A's commands: aerial specials B, C and D, special E, F, special 7, the follow-ups
// H and I of a connected special A, a super, a draining grab that heals, steps that turn and
// run, high jumps and air jumps.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

// The pattern table; player 1 looks for a held run direction (patterns 15 and 16) among the
// five newest entries, player 2 among four.
constexpr std::array<CommandPattern, 27> Table21A(uint8_t runWindow) {
    return {{
        {8, {19, 2, 19, 2, 94}},    //  0 down fwd down fwd (-1)
        {8, {19, 1, 19, 1, 94}},    //  1 the same (+1)
        {6, {19, 2, 94}},           //  2 down fwd (-1) / down back (+1)
        {10, {2, 19, 21, 94}},      //  3 fwd down down-fwd (-1)
        {6, {19, 1, 94}},           //  4 down fwd (+1) / down back (-1)
        {10, {1, 19, 20, 94}},      //  5 fwd down down-fwd (+1)
        {10, {2, 21, 19, 94}},      //  6 fwd down-fwd down (-1)
        {10, {1, 20, 19, 94}},      //  7 the same (+1)
        {10, {2, 1, 94}},           //  8
        {10, {1, 2, 94}},           //  9
        {5, {0, 20, 36, 94}},       // 10 high jump 61
        {5, {0, 21, 35, 94}},       // 11 high jump 60
        {4, {1, 0, 1, 94}},         // 12 step toward code 1
        {4, {2, 0, 2, 94}},         // 13 step toward code 2
        {6, {0, 19, 34, 94}},       // 14 high jump 59
        {runWindow, {1, 94}},       // 15 run while code 1 is held
        {runWindow, {2, 94}},       // 16 run while code 2 is held
        {5, {34, 0, 94}},           // 17 air jump 78
        {5, {35, 0, 94}},           // 18 air jump 79
        {5, {36, 0, 94}},           // 19 air jump 80
        {12, {7, 7, 2, 10, 8, 94}}, // 20 attack codes: never in the stick history
        {12, {7, 7, 1, 10, 8, 94}}, // 21
        {8, {19, 2, 20, 94}},       // 22 super (+1): down back down-fwd
        {8, {19, 1, 21, 94}},       // 23 super (-1)
        {5, {0, 19, 36, 94}},       // 24 high jump 61
        {5, {0, 19, 35, 94}},       // 25 high jump 60
        {},
    }};
}
constexpr auto kTable1 = Table21A(5);
constexpr auto kTable2 = Table21A(4);

// Specials H and I follow a connected special A against fighter number 3, with the extra
// content open; player 1 also needs special A still running.
bool FollowsSpecialA(CommandContext& c) {
    return c.Me.LastHitAttack == 13 && (c.Side == 2 || c.Me.Action == 13) && (UnlockBits & 1) != 0 &&
           c.Opp.FighterNo == 3;
}

Outcome StartFollowUp(CommandContext& c, int32_t action) {
    Fire(c, action);
    c.Me.FrameCounter = 1;
    return Outcome::End;
}
Outcome SpecialH(CommandContext& c) { return StartFollowUp(c, 71); }
Outcome SpecialI(CommandContext& c) { return StartFollowUp(c, 72); }

Outcome Special7(CommandContext& c) {
    Fire(c, 81);
    c.Me.Spnum = 7;
    ExRider(c, 81, FormExShort);
    return Outcome::End;
}

const Branch kPunch[] = {
    // special C, in the air
    {kBothSides, {{4, 1}, {2, -1}}, Kind::Special, NeedCancelable | NeedAirborne, 0x400, 15, 0, FormExFull},
    {kBothSides, {{22, 1}, {23, -1}}, Kind::Super},
    // special B, in the air
    {kBothSides, {{5, 1}, {3, -1}}, Kind::Special, NeedCancelable | NeedAirborne, 0x200, 14, 0, FormExFull},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::GuardCancel, 0, 0x2, 55},
    // special D, in the air; its bar is paid at its first frame
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Special, NeedAirborne | NeedCancelable | NeedBar, 0x800, 16},
    // special E: anywhere for player 1, only in the air for player 2
    {kSide1, {{2, 1}, {4, -1}}, Kind::Special, NeedCancelable, 0x1000, 55, 0, FormExFull},
    {kSide2, {{2, 1}, {4, -1}}, Kind::Special, NeedCancelable | NeedAirborne, 0x1000, 55, 0, FormExFull},
    {kBothSides, {{7, 1}, {6, -1}}, Kind::Own, 0, 0, 71, 0, 0, FollowsSpecialA, SpecialH},
};

const Branch kKick[] = {
    // special F; its bar is paid at frame 8
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Special, NeedCancelable | NeedBar, 0x2000, 56},
    {kBothSides, {{2, 1}, {4, -1}}, Kind::Own, NeedCancelable, 0x4000, 81, 0, 0, nullptr, Special7},
    {kBothSides, {{7, 1}, {6, -1}}, Kind::Own, 0, 0, 72, 0, 0, FollowsSpecialA, SpecialI},
};

// The draining grab: both punches with the stick held left or right, next to the opponent.
void DrainingGrab(CommandContext& c) {
    ChordThrowRule rule;
    rule.Chord = 0;
    rule.NeedFreshPress = false;
    rule.NeedFrameCounter0 = false;
    rule.Result = [](CommandContext& cc, int) { Fire(cc, 13); };
    ChordThrows(c, rule);
}

// The grab heals on its frames 6 and 9: half the attack's damage for player 1, all of it for
// player 2, never past MaxLife. A negative damage (a damaged attack file) drains nothing: the
// grab neither hurts its own fighter nor lowers a life that stands above its maximum.
void LifeDrain(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action != 13 || (m.FrameCounter != 6 && m.FrameCounter != 9)) return;
    const int64_t gain = c.Side == 2 ? m.Damage : m.Damage / 2;
    const int64_t life = m.Life, maxLife = m.MaxLife;
    if (gain <= 0 || life >= maxLife) return;
    m.Life = static_cast<int32_t>(std::min(life + gain, maxLife));
}

bool DashTrigger(CommandContext& c) { return (c.Me.Stick == 1 || c.Me.Stick == 2) && HasSkill(c, 0x1); }

void TurnAndStep(CommandContext& c, int32_t facing) {
    c.Me.Facing = facing;
    c.Me.Action = 62;
    if (c.Me.SpecialPower < 3) c.Me.SpecialPower = 3;
}
Outcome StepTo1(CommandContext& c) {
    TurnAndStep(c, 1);
    return Outcome::End;
}
Outcome StepTo2(CommandContext& c) {
    TurnAndStep(c, -1);
    return Outcome::End;
}
// Holding the direction keeps a step going: at its frame 7 it starts over.
Outcome Run(CommandContext& c) {
    if (c.Me.Action == 62 && c.Me.FrameCounter == 7 && c.Me.PosY > 0) c.Me.FrameCounter = 0;
    return Outcome::End;
}

const Branch kDash[] = {
    {kBothSides, {{12, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, StepTo1},
    {kBothSides, {{13, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, StepTo2},
    {kBothSides, {{15, kEither}, {16, kEither}}, Kind::Own, 0, 0, 62, 0, 0, nullptr, Run},
};

// A fresh button during a step doubles the next repeat; letting go of forward ends the step
// (player 1 also ends the action's hold, player 2 keeps InAction).
void StepBookkeeping(CommandContext& c) {
    if (c.Me.PrevAction == 62 && !c.Me.SameButtonHeld) c.Me.SuperHalf = 1;
    StepEnd(c, c.Side == 1);
}

// Prices paid on given frames, then a changed action starts from frame 0.
void EndFixUps(CommandContext& c) {
    FighterState& m = c.Me;
    PaySpecialD(c);
    if (m.Action == 56 && m.FrameCounter == 8) Pay(c, Bar(c));
    if (m.Action == 55 && m.FrameCounter == 1 && m.GuardCancel) Pay(c, Bar(c));
    RestartChangedAction(c);
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(DrainingGrab),
    GroupStep(LifeDrain),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDash, DashTrigger),
    GroupStep(StepBookkeeping),
    ScanStep(ScanKind::Up, kJumpRows10And24),
    GroupStep(EndFixUps),
};

}  // namespace

const CommandMember kMember21A = {"21A", kTable1.data(), kTable2.data(), true, false, true, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand21A() { commands::RunCommand(1, commands::kMember21A); }
void SCommand21A() { commands::RunCommand(2, commands::kMember21A); }
