// Fighter 12A's commands: specials A to E with their EX versions and option calls, a super, a
// guard cancel into special A, throws that depend on the height (a throw A in the air, a throw L
// on the ground), a throw-to-chain that near the end of a throw L hands the held opponent over to
// a chain motion driven by the chain presses, the steering of a held opponent, and a kick that
// starts a five-step attack string.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {7, {19, 2, 19, 2, 94}},    //  0 2 4 2 4
    {7, {19, 1, 19, 1, 94}},    //  1 2 6 2 6
    {8, {19, 1, 2, 94}},        //  2 2 6 4
    {8, {19, 2, 1, 94}},        //  3 2 4 6
    {6, {20, 0, 20, 94}},       //  4 3 5 3
    {7, {19, 19, 19, 2, 94}},   //  5
    {6, {21, 0, 21, 94}},       //  6 1 5 1
    {7, {19, 19, 19, 1, 94}},   //  7
    {10, {2, 19, 21, 94}},      //  8 4 2 1
    {10, {1, 19, 20, 94}},      //  9 6 2 3
    {5, {0, 20, 36, 94}},       // 10 high jump 61
    {5, {0, 21, 35, 94}},       // 11 high jump 60
    {5, {1, 0, 1, 94}},         // 12 dash
    {5, {2, 0, 2, 94}},         // 13 dash
    {7, {1, 19, 2, 94}},        // 14 6 2 4
    {7, {2, 19, 1, 94}},        // 15 4 2 6
    {6, {1, 20, 19, 94}},       // 16 6 3 2
    {6, {2, 21, 19, 94}},       // 17 4 1 2
    {6, {0, 19, 34, 94}},       // 18 high jump 59
    {5, {0, 19, 36, 94}},       // 19 high jump 61
    {5, {0, 19, 35, 94}},       // 20 high jump 60
    {9, {1, 0, 1, 1, 94}},      // 21
    {9, {2, 0, 2, 2, 94}},      // 22
    {5, {34, 0, 94}},           // 23 air jump 78
    {5, {35, 0, 94}},           // 24 air jump 79
    {5, {36, 0, 94}},           // 25 air jump 80
    {9, {19, 21, 2, 94}},       // 26 2 1 4 (super)
    {9, {19, 20, 1, 94}},       // 27
    {7, {1, 20, 2, 94}},        // 28 6 3 4
    {7, {1, 21, 2, 94}},        // 29 6 1 4
    {7, {2, 21, 1, 94}},        // 30
    {7, {2, 20, 1, 94}},        // 31
    {},
};

// Near the end of a throw L, against an opponent whose meter is full and who may be chained
// (never 1A, 6A, 7A, 9A, 10A, 11A, 12A, 13A; 5A and 8A only out of their first form).
const char* const kUnchainable[] = {"1A", "7A", "11A", "13A", "10A", "12A", "6A", "9A", "8A", "5A"};
bool ChainReady(CommandContext& c) {
    const FighterState& m = c.Me;
    const FighterState& o = c.Opp;
    if (m.ThrowCode != 92 || o.Meter <= 99 || (UnlockBits & 1) == 0) return false;
    if (m.FrameCount - m.MotionFrameCounter >= 4) return false;
    return OpponentChainable(c, kUnchainable);
}
// The punch motion starts the kick-pressed chain, the kick motion the punch-pressed one.
Outcome ChainFromPunch(CommandContext& c) {
    StartChainMotion(c, 401, true);
    return Outcome::End;
}
Outcome ChainFromKick(CommandContext& c) {
    StartChainMotion(c, 301, true);
    return Outcome::End;
}

// The guard cancel: once the pose and the skill hold, the throw-to-chain row is not tried.
bool NotSpecialA(CommandContext& c) { return c.Me.Action != 13; }

const Branch kPunch[] = {
    {kBothSides, {{4, 1}, {6, -1}}, Kind::Special, NeedCancelable, 0x100, 13, 35, FormExFull},
    {kBothSides, {{26, 1}, {27, -1}}, Kind::Super},
    {kBothSides, {{14, 1}, {15, -1}, {28, 1}, {30, -1}, {29, 1}, {31, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 37},
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Special, NeedBar | NeedGrounded | NeedCancelable, 0x800, 16, 48},
    {kBothSides, {{9, 1}, {8, -1}}, Kind::GuardCancel, 0, 0x2, 13, 0, 0, NotSpecialA},
    {kBothSides, {{16, 1}, {17, -1}}, Kind::Own, 0, 0, 17, 0, 0, ChainReady, ChainFromPunch},
};

// The kick string: a bar, then sk, sp, csp, csk, special A and special C play on their own.
Outcome StartString(CommandContext& c) {
    Pay(c, Bar(c));
    c.Me.FinishedAction = 55;
    Fire(c, 10);
    return Outcome::End;
}

const Branch kKick[] = {
    {kBothSides, {{14, 1}, {15, -1}, {28, 1}, {30, -1}, {29, 1}, {31, -1}}, Kind::Special, NeedCancelable, 0x400, 15, 0,
     FormExFull | FormExPunchChord},
    {kBothSides, {{2, 1}, {3, -1}}, Kind::Own, NeedBar | NeedGrounded | NeedVariant11 | NeedCancelable, 0x1000, 10, 0, 0,
     nullptr, StartString},
    {kBothSides, {{16, 1}, {17, -1}}, Kind::Own, 0, 0, 17, 0, 0, ChainReady, ChainFromKick},
};

// The chord throws turn the fighter away from the pressed direction and the opponent to face it;
// in the air a throw A, on the ground a throw L.
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = [](CommandContext& cc, int stick) {
        TurnTo(cc, stick == 1 ? -1 : 1);
        cc.Opp.Facing = -cc.Me.Facing;
        if (Airborne(cc.Me))
            StartThrow(cc, 17, 1);
        else
            StartThrow(cc, 18, 92);
    };
    ChordThrows(c, rule);
}

// Special B that hit turns the opponent to face the fighter; then the chain presses advance.
void AfterThrows(CommandContext& c) {
    if (c.Me.Action == 14 && c.Me.LastHitAttack == 14) c.Opp.Facing = -c.Me.Facing;
    ChainPresses(c);
}

// The string started by the kick: each attack hands over to the next at its given frame.
void KickString(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.FinishedAction != 55) return;
    m.InAction = 1;
    m.MoveCode = 131;
    auto next = [&](int32_t from, int32_t at, int32_t to, int32_t frame) {
        if (m.Action == from && m.FrameCounter == at) {
            m.Action = to;
            m.PrevAction = to;
            m.FrameCounter = frame;
        }
    };
    next(10, 4, 7, 1);
    next(7, 4, 26, 2);
    next(26, 4, 29, 2);
    next(29, 4, 13, 3);
    if (m.Action == 13 && m.FrameCounter == 6) m.Action = 15;
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(AfterThrows),
    GroupStep(HoldSteering),
    GroupStep(AirThrowDescent),
    GroupStep(KickString),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12),
    GroupStep(StepHold),
    ScanStep(ScanKind::Up, kJumpRows10And19),
    GroupStep(PaySpecialD),
};

}  // namespace

const CommandMember kMember12A = {"12A", kTable, nullptr, false, true, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand12A() { commands::RunCommand(1, commands::kMember12A); }
void SCommand12A() { commands::RunCommand(2, commands::kMember12A); }
