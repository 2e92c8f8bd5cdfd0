// Fighter 13A's commands: specials A to I with option calls, EX versions of A and F, a super, a
// guard cancel into special A, the follow-ups special B into C and special C into E, a chord
// throw that turns toward the stick (a throw L on the ground), throw-to-chain motions out of a
// nearly finished middle punch, the carrying of a held opponent, a high-jump launcher after a
// crouching middle punch that connected, steps and jumps.
#include <array>
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

// Patterns 19 and 20 (a diagonal then the opposite horizontal, which stop a scan before the
// air jumps, the super and the second high jumps) differ by side: player 1 needs one diagonal
// entry and the horizontal within five ticks, player 2 three diagonal entries within seven.
constexpr std::array<CommandPattern, 31> Table13A(CommandPattern p19, CommandPattern p20) {
    return {{
        {7, {19, 2, 19, 2, 94}},    //  0 special D (-1)
        {7, {19, 1, 19, 1, 94}},    //  1 special D (+1)
        {8, {19, 1, 2, 94}},        //  2 special G (-1), E (+1)
        {8, {19, 2, 1, 94}},        //  3 special G (+1), E (-1)
        {6, {20, 0, 20, 94}},       //  4 special A (+1)
        {9, {2, 19, 1, 94}},        //  5 specials B and C (-1)
        {6, {21, 0, 21, 94}},       //  6 special A (-1)
        {9, {1, 19, 2, 94}},        //  7 specials B and C (+1)
        {10, {2, 19, 21, 94}},      //  8 guard cancel, special F (-1)
        {10, {1, 19, 20, 94}},      //  9 guard cancel, special F (+1)
        {5, {0, 20, 36, 94}},       // 10 high jump 61
        {5, {0, 21, 35, 94}},       // 11 high jump 60
        {5, {1, 0, 1, 94}},         // 12 step toward code 1
        {5, {2, 0, 2, 94}},         // 13 step toward code 2
        {7, {19, 20, 1, 94}},       // 14 special H (-1), I (+1)
        {7, {19, 21, 2, 94}},       // 15 special H (+1), I (-1)
        {6, {1, 20, 19, 94}},       // 16 chain motions (+1)
        {6, {2, 21, 19, 94}},       // 17 chain motions (-1)
        {6, {0, 19, 34, 94}},       // 18 high jump 59
        p19,                        // 19 no branch
        p20,                        // 20 no branch
        {9, {1, 0, 1, 1, 94}},      // 21 no branch
        {9, {2, 0, 2, 2, 94}},      // 22 no branch
        {5, {34, 0, 94}},           // 23 air jump 78
        {5, {35, 0, 94}},           // 24 air jump 79
        {5, {36, 0, 94}},           // 25 air jump 80
        {9, {1, 19, 21, 94}},       // 26 super (+1)
        {9, {2, 19, 20, 94}},       // 27 super (-1)
        {5, {0, 19, 36, 94}},       // 28 high jump 61
        {5, {0, 19, 35, 94}},       // 29 high jump 60
        {},
    }};
}
constexpr auto kTable1 = Table13A({5, {21, 1, 94}}, {5, {20, 2, 94}});
constexpr auto kTable2 = Table13A({7, {20, 20, 20, 2, 94}}, {7, {21, 21, 21, 1, 94}});

// Throw-to-chain out of a middle punch in its last three frames, against a full meter. The
// punch motion refuses these opponents, the kick motion also 13A itself.
const char* const kPunchRefused[] = {"1A", "7A", "11A", "8A", "10A", "12A", "6A", "9A", "5A"};
const char* const kKickRefused[] = {"1A", "7A", "11A", "13A", "8A", "10A", "12A", "6A", "9A", "5A"};

bool ChainWindow(const CommandContext& c) {
    return c.Me.Action == 8 && c.Opp.Meter >= 100 && (UnlockBits & 1) != 0 && c.Me.FrameCount - c.Me.FrameCounter <= 3;
}
bool PunchChainReady(CommandContext& c) { return ChainWindow(c) && OpponentChainable(c, kPunchRefused); }
bool KickChainReady(CommandContext& c) { return ChainWindow(c) && OpponentChainable(c, kKickRefused); }
Outcome ChainFromPunch(CommandContext& c) {
    StartChainMotion(c, 401, true);
    return Outcome::End;
}
Outcome ChainFromKick(CommandContext& c) {
    StartChainMotion(c, 301, true);
    return Outcome::End;
}

const Branch kPunch[] = {
    {kBothSides, {{4, 1}, {6, -1}}, Kind::Special, NeedCancelable, 0x100, 13, 38, FormExFull},
    {kBothSides, {{26, 1}, {27, -1}}, Kind::Super},
    {kBothSides, {{7, 1}, {5, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 44},
    {kBothSides, {{15, 1}, {14, -1}}, Kind::Special, NeedCancelable | NeedAirborne, 0x8000, 71, 33},
    {kBothSides, {{14, 1}, {15, -1}}, Kind::Special, NeedCancelable, 0x10000, 72, 42},
    // Special D: its bar is paid at its first frame.
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Special, NeedBar | NeedGrounded | NeedVariant11 | NeedCancelable, 0x800, 16,
     41},
    {kBothSides, {{9, 1}, {8, -1}}, Kind::GuardCancel, 0, 0x2, 13},
    {kBothSides, {{16, 1}, {17, -1}}, Kind::Own, 0, 0, 17, 0, 0, PunchChainReady, ChainFromPunch},
};

// Special B into C: near the end of special B while the opponent is still hit.
bool SpecialBEnding(CommandContext& c) {
    return c.Me.Action == 14 && c.Me.FrameCounter >= c.Me.FrameCount - 2 && c.Opp.HitFrameCounter != 0;
}
Outcome SpecialC(CommandContext& c) {
    Fire(c, 15);
    c.Me.FrameCounter = 0;
    return Outcome::End;
}
// Special C into E: in the last frames of special C while the opponent is still hit; the bar
// is paid at once.
bool SpecialCEnding(CommandContext& c) {
    return c.Opp.HitFrameCounter != 0 && c.Me.Action == 15 && c.Me.FrameCounter >= c.Me.FrameCount - 3;
}
Outcome SpecialE(CommandContext& c) {
    c.Me.Action = 55;
    c.Me.FrameCounter = 0;
    Pay(c, Bar(c));
    c.Me.InAction = 1;
    return Outcome::End;
}

const Branch kKick[] = {
    {kBothSides, {{7, 1}, {5, -1}}, Kind::Own, 0, 0x400, 15, 0, 0, SpecialBEnding, SpecialC},
    {kBothSides, {{9, 1}, {8, -1}}, Kind::Special, NeedCancelable, 0x2000, 56, 0, FormExFull},
    // Special G: its bar is paid at its first frame.
    {kBothSides, {{3, 1}, {2, -1}}, Kind::Special, NeedBar | NeedCancelable, 0x4000, 70},
    {kBothSides, {{2, 1}, {3, -1}}, Kind::Own, NeedBar | NeedGrounded, 0x1000, 55, 0, 0, SpecialCEnding, SpecialE},
    {kBothSides, {{16, 1}, {17, -1}}, Kind::Own, 0, 0, 17, 0, 0, KickChainReady, ChainFromKick},
};

// The chord throw turns the fighter toward the stick and puts the opponent five pixels in front
// of it; on the ground (or on an object) it is a throw L, in the air only the throw's phase
// starts.
void ChordThrow(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = [](CommandContext& cc, int stick) {
        FighterState& m = cc.Me;
        if (stick == 1 && m.Facing == -1) {
            m.Facing = 1;
            cc.Opp.PosX = m.PosX - 5;
        } else if (stick == 2 && m.Facing == 1) {
            m.Facing = -1;
            cc.Opp.PosX = m.PosX + 5;
        }
        if (m.PosY >= m.GroundY || m.OnGround) {
            m.Action = 18;
            m.ThrowCode = 92;
        }
        cc.Opp.Facing = -m.Facing;
        m.ThrowPhase = 1;
        m.InAction = 1;
    };
    ChordThrows(c, rule);
}

// Fix-ups of running throws and specials: an air throw A falls on its fifth frame; a throw L
// and a finished special C or E that left the opponent spinning drop it; special A in the air
// skips three frames before its end.
void RunningFixUps(CommandContext& c) {
    FighterState& m = c.Me;
    FighterState& o = c.Opp;
    AirThrowDescent(c);
    if (m.ThrowPhase == 3 && m.ThrowCode == 92 && o.HitFrameCounter != 0 && m.MotionFrameCounter == 10) {
        DropOpponent(c);
        o.PrevAction = 24;
    }
    if ((m.FinishedAction == 15 || m.FinishedAction == 55) && m.Action != 15 && m.Action != 55 && m.FrameCounter == 0 &&
        m.MotionFrameCounter == 0 && o.HitFrameCounter != 0 && o.Rotation != 0)
        DropOpponent(c);
    if (m.Action == 13 && m.PosY < m.GroundY && m.FrameCounter == m.FrameCount - 4) m.FrameCounter = m.FrameCount - 1;
}

// A crouching middle punch that knocked the opponent down launches: from its frame 5, an up
// stick high-jumps without the skill or the usual tests of the high jump.
void Launcher(CommandContext& c) {
    const FighterState& m = c.Me;
    if (m.LastHitAttack != 27 || m.Form != 0 || !(m.PosY >= m.GroundY || m.OnGround) || m.FrameCounter < 5 ||
        !PlayerDriven(m) || c.Opp.DownFrameCounter == 0)
        return;
    if (m.Stick == 34)
        HighJumpResult(c, 59);
    else if (m.Stick == 35)
        HighJumpResult(c, 60);
    else if (m.Stick == 36)
        HighJumpResult(c, 61);
}

// Specials G and D cost their bar at their first frame.
void Payments(CommandContext& c) {
    if (c.Me.Action == 70 && c.Me.FrameCounter == 1) Pay(c, Bar(c));
    PaySpecialD(c);
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(ChordThrow),
    GroupStep(ChainPresses),
    GroupStep(HoldSteering),
    GroupStep(RunningFixUps),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12),
    GroupStep(StepHold),
    ScanStep(ScanKind::Up, kJumpRows10And28),
    GroupStep(Launcher),
    GroupStep(Payments),
};

}  // namespace

const CommandMember kMember13A = {"13A", kTable1.data(), kTable2.data(), false, true, true, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand13A() { commands::RunCommand(1, commands::kMember13A); }
void SCommand13A() { commands::RunCommand(2, commands::kMember13A); }
