// Fighter 19A's commands, built on chains: special E out of special C, a crouching or a jumping
// middle punch; special I out of special E; special C out of a middle punch or special A;
// special H out of a middle punch or special C; and a middle punch or specials C, D, E and H
// fall into special F when they end. Besides them specials A, B, D and G with EX versions, a
// super, a voluntary armour break on the super's motion, a guard cancel into special A, a chord
// throw that turns toward the stick, the G-mode combo, steps, runs, high jumps and air jumps.
#include <array>
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"

namespace commands {
namespace {

// Patterns 6 and 7 (special B) are searched among the seven newest entries for player 1 and
// the six newest for player 2.
constexpr std::array<CommandPattern, 29> Table19A(uint8_t bWindow) {
    return {{
        {8, {19, 2, 19, 2, 94}},    //  0 specials I, D (-1)
        {8, {19, 1, 19, 1, 94}},    //  1 specials I, D (+1)
        {6, {19, 2, 94}},           //  2 special C (-1); A, H (+1)
        {10, {2, 19, 21, 94}},      //  3 specials E, G, guard cancel (-1)
        {6, {19, 1, 94}},           //  4 special C (+1); A, H (-1)
        {10, {1, 19, 20, 94}},      //  5 specials E, G, guard cancel (+1)
        {bWindow, {2, 21, 19, 94}}, //  6 special B (+1)
        {bWindow, {1, 20, 19, 94}}, //  7 special B (-1)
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
        {12, {7, 7, 2, 10, 8, 94}}, // 20 attack codes: never in the stick history
        {12, {7, 7, 1, 10, 8, 94}}, // 21
        {8, {19, 2, 20, 94}},       // 22 super, armour break (+1)
        {8, {19, 1, 21, 94}},       // 23 super, armour break (-1)
        {5, {21, 1, 94}},           // 24 special C (+1); A, H (-1)
        {5, {20, 2, 94}},           // 25 special C (-1); A, H (+1)
        {5, {0, 19, 36, 94}},       // 26 high jump 61
        {5, {0, 19, 35, 94}},       // 27 high jump 60
        {},
    }};
}
constexpr auto kTable1 = Table19A(7);
constexpr auto kTable2 = Table19A(6);

bool At(const FighterState& m, int32_t action, int32_t from, int32_t to) {
    return m.Action == action && m.FrameCounter >= from && m.FrameCounter <= to;
}

// Special E chains out of special C (frames 9, 10), a crouching middle punch (6, 7) or a
// jumping middle punch (3 to 7), with no cancel phase and anywhere.
bool SpecialEChain(CommandContext& c) {
    const FighterState& m = c.Me;
    return At(m, 15, 9, 10) || At(m, 27, 6, 7) || At(m, 38, 3, 7);
}
// Special I out of special E at its frames 9 and 10.
bool SpecialIChain(CommandContext& c) { return At(c.Me, 55, 9, 10); }
// Special C out of a middle punch or special A at their frames 6 and 7, on any frame in form 1.
bool SpecialCChain(CommandContext& c) {
    const FighterState& m = c.Me;
    return (m.Action == 8 || m.Action == 13) && (m.FrameCounter == 6 || m.FrameCounter == 7 || m.Form != 0);
}
// Special H out of a middle punch or special C at their frames 6 and 7.
bool SpecialHChain(CommandContext& c) {
    const FighterState& m = c.Me;
    return (m.Action == 8 || m.Action == 15) && (m.FrameCounter == 6 || m.FrameCounter == 7);
}

const Branch kPunch[] = {
    {kBothSides, {{4, -1}, {2, 1}, {24, -1}, {25, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x100, 13, 0,
     FormExFull},
    {kBothSides, {{22, 1}, {23, -1}}, Kind::Super},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Special, 0, 0x1000, 55, 0, FormExFull, SpecialEChain},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable, 0x4000, 70, 0, FormExFull},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::GuardCancel, 0, 0x2, 13},
    // Specials I and D need a bar and pay it at their first frame.
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Special, NeedBar, 0x10000, 72, 0, 0, SpecialIChain},
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Special, NeedCancelable | NeedBar, 0x800, 16},
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedGrounded, 0x400, 15, 0, FormExFull,
     SpecialCChain},
    {kBothSides, {{2, 1}, {4, -1}, {25, 1}, {24, -1}}, Kind::Special, NeedGrounded, 0x8000, 71, 0, FormExFull,
     SpecialHChain},
    // The super's motion without the super's conditions breaks the fighter's own armour.
    {kBothSides, {{22, 1}, {23, -1}}, Kind::ArmourBreak, NeedCancelable | NeedForm0},
};

// Special B reaches an opponent within 300 pixels (the full distance) that is in an action.
bool SpecialBReach(CommandContext& c) { return c.Distance2 < 90000 && c.Opp.FrameCounter != 0; }

const Branch kKick[] = {
    {kBothSides, {{6, 1}, {7, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 0, FormExFull, SpecialBReach},
};

// The chord throw turns the fighter toward the stick, ten pixels from the opponent, and throws.
void ChordThrow(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Extra = MeGrounded;
    rule.Result = ThrowTurningToStick;
    ChordThrows(c, rule);
}

// A middle punch or specials C, D, E and H that reach their last frame fall into special F.
void FallIntoSpecialF(CommandContext& c) {
    FighterState& m = c.Me;
    const int32_t a = m.Action;
    if ((a == 8 || a == 15 || a == 16 || a == 55 || a == 71) && m.FrameCounter >= m.FrameCount - 1 &&
        a == m.PrevAction) {
        m.Action = 56;
        m.InAction = 0;
    }
}

// Special D's bar, the guard cancel's second bar at special A's first frame, special I's bar.
void EndFixUps(CommandContext& c) {
    FighterState& m = c.Me;
    PaySpecialD(c);
    if (m.Action == 13 && m.FrameCounter == 1 && m.GuardCancel) Pay(c, Bar(c));
    if (m.Action == 72 && m.FrameCounter == 1) Pay(c, Bar(c));
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(ChordThrow),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12Run),
    GroupStep(FallIntoSpecialF),
    GroupStep(StepHold),
    ScanStep(ScanKind::Up, kJumpRows10And26),
    GroupStep(EndFixUps),
};

}  // namespace

const CommandMember kMember19A = {"19A", kTable1.data(), kTable2.data(), true, false, true, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand19A() { commands::RunCommand(1, commands::kMember19A); }
void SCommand19A() { commands::RunCommand(2, commands::kMember19A); }
