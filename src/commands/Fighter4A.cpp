// Fighter 4A's commands: specials A to I with EX versions, a super and a command throw on one kick
// motion, a guard cancel into special B, an armour break, a throw that turns the fighter away
// from the stick, a button string for special D, runs, jumps and win poses by the life left.
// Several specials hold the fighter for the tick even without their skill, and the EX price of
// specials A and B is taken whether or not the special itself starts.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {8, {19, 2, 1, 94}},        //  0 2 4 6 (special I, -1)
    {8, {19, 1, 2, 94}},        //  1 2 6 4 (special I, +1)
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
    {12, {7, 7, 2, 10, 8, 94}}, // 20 SP SP 4 SK BP (attack history)
    {12, {7, 7, 1, 10, 8, 94}}, // 21 SP SP 6 SK BP
    {8, {19, 2, 20, 94}},       // 22 2 4 3
    {8, {19, 1, 21, 94}},       // 23 2 6 1
    {5, {21, 1, 94}},           // 24 1 6
    {5, {20, 2, 94}},           // 25 3 4
    {5, {0, 19, 36, 94}},       // 26 high jump 61
    {5, {0, 19, 35, 94}},       // 27 high jump 60
    {},
};

// A held special: once cancelable holds, the action starts only with its skill, the fighter is
// held for the tick either way, and the EX rider follows either way.
void HeldSpecial(CommandContext& c, int32_t action, int32_t skill) {
    if (HasSkill(c, skill)) c.Me.Action = action;
    c.Me.InAction = 1;
    ExRider(c, action, FormExFull);
}

// Special A on the ground, special G (no EX) off it.
Outcome SpecialAOrG(CommandContext& c) {
    if (Grounded(c.Me)) {
        HeldSpecial(c, 13, 0x100);
    } else {
        if (HasSkill(c, 0x4000)) c.Me.Action = 70;
        c.Me.InAction = 1;
    }
    return Outcome::End;
}
Outcome SpecialB(CommandContext& c) {
    HeldSpecial(c, 14, 0x200);
    return Outcome::End;
}
// Special H above the ground line; the motion on the ground does nothing. Player 1 asks only for
// the height, player 2 for an airborne fighter.
Outcome SpecialH(CommandContext& c) {
    const FighterState& m = c.Me;
    const bool up = c.Side == 1 ? m.PosY < m.GroundY : Airborne(m);
    if (up && HasSkill(c, 0x8000)) Fire(c, 71);
    return Outcome::End;
}

const Branch kPunch[] = {
    // special A / G; player 2 also takes the 1 6 motion
    {kSide1, {{2, -1}, {4, 1}}, Kind::Own, NeedCancelable, 0, 13, 0, 0, nullptr, SpecialAOrG},
    {kSide2, {{2, -1}, {4, 1}, {24, 1}, {25, -1}}, Kind::Own, NeedCancelable, 0, 13, 0, 0, nullptr, SpecialAOrG},
    {kBothSides, {{3, -1}}, Kind::Own, NeedCancelable, 0, 14, 0, 0, nullptr, SpecialB},
    {kBothSides, {{3, 1}}, Kind::Own, NeedCancelable, 0, 71, 0, 0, nullptr, SpecialH},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::GuardCancel, 0, 0x2, 14},
    {kBothSides, {{4, -1}, {2, 1}}, Kind::Special, NeedCancelable, 0x400, 15, 0, FormExFull},
    // special I: paid at its first frame
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Special, NeedBar | NeedCancelable | NeedVariant11 | NeedGrounded, 0x10000, 72},
    {kBothSides, {{23, -1}, {22, 1}}, Kind::ArmourBreak, NeedCancelable | NeedForm0},
    {kBothSides, {{5, 1}}, Kind::Own, NeedCancelable, 0, 14, 0, 0, nullptr, SpecialB},
    {kBothSides, {{5, -1}}, Kind::Own, NeedCancelable, 0, 71, 0, 0, nullptr, SpecialH},
};

// The super on the kick chord needs no super mode running; without it the motion is throw L.
bool NoSuperMode(CommandContext& c) { return c.Me.SuperTimer == 0; }
Outcome ThrowL(CommandContext& c) {
    if (c.Me.ThrowPhase == 0 && HasSkill(c, 0x20000)) StartThrow(c, 18, 92);
    return Outcome::End;
}

const Branch kKick[] = {
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedCancelable, 0x1000, 55, 0, FormExFull},
    {kBothSides, {{4, -1}, {2, 1}}, Kind::Special, NeedCancelable, 0x2000, 56, 0, FormExFull},
    {kBothSides, {{6, -1}, {7, 1}}, Kind::Super, 0, 0, 4, 0, FormKickChord, NoSuperMode},
    {kBothSides, {{6, -1}, {7, 1}}, Kind::Own, NeedCancelable, 0, 18, 0, 0, nullptr, ThrowL},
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

// The win pose by the life left, with the extra content open; then the prices of specials I and
// D at their first frames.
void EndRules(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action == 32 && (UnlockBits & 1) != 0) {
        const double r = LifeRatio(m);
        if (r >= kTwoThirds)
            m.Action = 49;
        else if (r >= kOneThird)
            m.Action = 48;
    }
    if (m.Action == 72 && m.FrameCounter == 1) Pay(c, Bar(c));
    PaySpecialD(c);
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12RunAction62),
    GroupStep(StepHold),  // a step at its 8th frame with the double tap still shown starts over
    // SP SP 4-or-6 SK BP on the attack history: special D, paid at its first frame
    ScanStep(ScanKind::Chain, kChainSpecialRows20And21, ButtonStringRequested, kBothSides, true),
    ScanStep(ScanKind::Up, kJumpRows10And26),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember4A = {"4A", kTable, nullptr, true, false, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand4A() { commands::RunCommand(1, commands::kMember4A); }
void SCommand4A() { commands::RunCommand(2, commands::kMember4A); }
