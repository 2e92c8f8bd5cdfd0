// Fighter 2A's commands: the charge special A, specials B to G, a super, a guard cancel that
// throws, a voluntary armour break, an air throw, a run out of the step, a high jump straight
// out of a connected special C, and the win poses chosen by the life left.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {8, {19, 2, 19, 2, 94}},    //  0 2 4 2 4
    {8, {19, 1, 19, 1, 94}},    //  1 2 6 2 6
    {8, {1, 19, 2, 94}},        //  2 6 2 4
    {8, {2, 19, 1, 94}},        //  3 4 2 6
    {6, {19, 2, 94}},           //  4 2 4
    {10, {2, 19, 21, 94}},      //  5 4 2 1
    {6, {19, 1, 94}},           //  6 2 6
    {10, {1, 19, 20, 94}},      //  7 6 2 3
    {10, {2, 21, 19, 94}},      //  8 4 1 2
    {10, {1, 20, 19, 94}},      //  9 6 3 2
    {5, {0, 20, 36, 94}},       // 10 high jump 61
    {5, {0, 21, 35, 94}},       // 11 high jump 60
    {4, {1, 0, 1, 94}},         // 12 dash
    {4, {2, 0, 2, 94}},         // 13 dash
    {10, {20, 20, 20, 2, 94}},  // 14 3 3 3 4
    {10, {21, 21, 21, 1, 94}},  // 15 1 1 1 6
    {10, {1, 1, 1, 2, 94}},     // 16 6 6 6 4
    {10, {2, 2, 2, 1, 94}},     // 17 4 4 4 6
    {6, {0, 19, 34, 94}},       // 18 high jump 59
    {7, {19, 1, 21, 94}},       // 19 2 6 1
    {7, {19, 2, 20, 94}},       // 20 2 4 3
    {9, {1, 0, 1, 1, 94}},      // 21 run
    {9, {2, 0, 2, 2, 94}},      // 22 run
    {5, {34, 0, 94}},           // 23 air jump 78
    {5, {35, 0, 94}},           // 24 air jump 79
    {5, {36, 0, 94}},           // 25 air jump 80
    {5, {21, 1, 94}},           // 26 1 6
    {5, {20, 2, 94}},           // 27 3 4
    {5, {0, 19, 36, 94}},       // 28 high jump 61
    {5, {0, 19, 35, 94}},       // 29 high jump 60
    {},
};

// Special B needs the ground and a bar only in the first form.
bool SpecialBReady(CommandContext& c) {
    return (Grounded(c.Me) || c.Me.Form != 0) && (GaugeAtLeast(c, 1) || c.Me.Form != 0);
}

bool NoThrowRunning(CommandContext& c) { return c.Me.ThrowPhase == 0; }

// The air throw: free in the first form, a bar in the second. Player 1 must be airborne,
// player 2 only above its ground line (standing on an object counts).
Outcome AirThrow(CommandContext& c) {
    FighterState& m = c.Me;
    const bool air = c.Side == 1 ? Airborne(m) : m.PosY < m.GroundY;
    if (!air) return Outcome::Pass;
    if (!(m.Form == 0 || (m.Form == 1 && GaugeAtLeast(c, 1)))) return Outcome::Pass;
    if (m.Form == 1 && m.Action != 18) Pay(c, Bar(c));
    StartThrow(c, 18, 92);
    return Outcome::End;
}

// Holding forward after a step keeps it running on its second and third frames.
Outcome Run(CommandContext& c) {
    if (c.Me.Action == 62 && c.Me.FrameCounter == 3) c.Me.FrameCounter = 2;
    return Outcome::End;
}

const Branch kPunch[] = {
    {kBothSides, {{15, 1}, {17, 1}, {14, -1}, {16, -1}}, Kind::Special, NeedCancelable, 0x100, 13, 0,
     FormExFull | FormExBonus5},
    {kBothSides, {{7, 1}, {5, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 0, FormExFull | FormPaidForm0,
     SpecialBReady},
    {kBothSides, {{5, 1}, {7, -1}}, Kind::Super},
    {kBothSides, {{7, 1}, {5, -1}}, Kind::GuardCancel, 0, 0x2, 17, 0, FormThrowA, NoThrowRunning},
    {kBothSides, {{4, 1}, {6, -1}}, Kind::Special, NeedCancelable, 0x400, 15, 0, FormExFull},
    {kBothSides, {{3, 1}, {2, -1}}, Kind::Special, NeedBar | NeedCancelable, 0x800, 16},
    {kBothSides, {{20, 1}, {19, -1}}, Kind::ArmourBreak, NeedCancelable | NeedForm0},
};

const Branch kKick[] = {
    {kBothSides, {{6, 1}, {4, -1}, {26, 1}, {27, -1}}, Kind::Special, NeedCancelable, 0x1000, 55, 0, FormExFull},
    {kBothSides, {{4, 1}, {6, -1}}, Kind::Special, NeedCancelable, 0x2000, 56, 0, FormExFull},
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Special, NeedBar | NeedCancelable | NeedVariant11, 0x4000, 70, 0, FormPaid},
    {kBothSides, {{9, 1}, {8, -1}}, Kind::Own, NeedCancelable | NeedThrowPhase0, 0x8000, 0, 0, 0, nullptr, AirThrow},
};

const Branch kDash[] = {
    {kBothSides, {{12, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DashToward1},
    {kBothSides, {{13, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DashToward2},
    {kBothSides, {{21, kEither}, {22, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, Run},
};

// The chord throws are throws A; the fighter does not turn.
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrows(c, ChordThrowRule{});
}

// After special C connected, a player pushing up jumps at once (no pattern, no skill), with the
// high jump's price and effects.
void LaunchFollowUp(CommandContext& c) {
    FighterState& m = c.Me;
    const int32_t s = m.Stick;
    if (s != 34 && s != 35 && s != 36) return;
    if (m.LastHitAttack != 15 || m.Form != 0 || !(m.PosY >= m.GroundY || m.OnGround) || m.FrameCounter <= 4 ||
        !PlayerDriven(m))
        return;
    if (m.InAction) Pay(c, HalfBar(c));
    m.InAction = 0;
    m.Action = s == 34 ? 59 : s == 35 ? 60 : 61;
    if (m.Variant == 12 && HasSkill(c, 0x40)) m.AfterimageOn = 1;
}

// The win pose by the life left, only with the extra content open. The ratio is a double and
// the thirds are single-precision constants just above two thirds and one third, so exactly two
// thirds (or one third) of the life counts as below.
void WinPose(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action != 32 && m.Action != 48 && m.Action != 49) return;
    if ((UnlockBits & 1) == 0) return;
    const int32_t maxLife = m.MaxLife == 0 ? 1 : static_cast<int32_t>(m.MaxLife);
    const double r = static_cast<double>(m.Life) / maxLife;
    if (r >= static_cast<double>(0.6666667f)) {
        if (m.PoseFrameCounter == 0) m.Action = 48;
        if (m.Action == 48 && m.PoseFrameCounter == 16) {
            m.Action = 49;
            m.PoseFrameCounter = 1;
        }
    } else if (r >= static_cast<double>(0.33333334f)) {
        m.Action = 48;
    }
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDash),
    ScanStep(ScanKind::Up, kJumpRows10And28),
    GroupStep(LaunchFollowUp),
    GroupStep(WinPose),
    GroupStep(PaySpecialD),
};

}  // namespace

const CommandMember kMember2A = {"2A", kTable, nullptr, false, false, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand2A() { commands::RunCommand(1, commands::kMember2A); }
void SCommand2A() { commands::RunCommand(2, commands::kMember2A); }
