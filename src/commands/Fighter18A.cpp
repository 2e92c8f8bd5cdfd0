// Fighter 18A's commands: specials A to J with EX versions and option calls, a super, a guard
// cancel into special H, a chord throw that turns toward the stick, the G-mode combo, steps,
// runs, high jumps and air jumps. A middle punch that connected turns into special I by itself,
// and special E repeats only as far as the fighter's attack bonus allows.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"

namespace commands {
namespace {

// Patterns 6 and 7 (specials H and J) are searched among the seven newest entries for player
// 1 and the six newest for player 2.
constexpr std::array<CommandPattern, 29> Table18A(uint8_t hjWindow) {
    return {{
        {8, {19, 2, 19, 2, 94}},    //  0 special D (-1)
        {8, {19, 1, 19, 1, 94}},    //  1 special D (+1)
        {6, {19, 2, 94}},           //  2 specials A, E (-1); C, F (+1)
        {10, {2, 19, 21, 94}},      //  3 specials B, G, guard cancel (-1)
        {6, {19, 1, 94}},           //  4 specials A, E (+1); C, F (-1)
        {10, {1, 19, 20, 94}},      //  5 specials B, G, guard cancel (+1)
        {hjWindow, {2, 21, 19, 94}},//  6 special H (-1), J (+1)
        {hjWindow, {1, 20, 19, 94}},//  7 special H (+1), J (-1)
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
        {8, {19, 2, 20, 94}},       // 22 super (+1)
        {8, {19, 1, 21, 94}},       // 23 super (-1)
        {5, {21, 1, 94}},           // 24 specials A, E (+1)
        {5, {20, 2, 94}},           // 25 specials A, E (-1)
        {5, {0, 19, 36, 94}},       // 26 high jump 61
        {5, {0, 19, 35, 94}},       // 27 high jump 60
        {},
    }};
}
constexpr auto kTable1 = Table18A(7);
constexpr auto kTable2 = Table18A(6);

const Branch kPunch[] = {
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x100, 13, 43,
     FormExFull},
    {kBothSides, {{22, 1}, {23, -1}}, Kind::Super},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable, 0x200, 14, 39, FormExFull},
    {kBothSides, {{6, -1}, {7, 1}}, Kind::Special, NeedCancelable, 0x8000, 71, 37, FormExFull},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::GuardCancel, 0, 0x2, 71},
    // Special D needs no bar; one is paid (as far as there is one) at its first frame.
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Special, NeedCancelable, 0x800, 16, 52},
    {kBothSides, {{4, -1}, {2, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x400, 15, 35, FormExFull},
};

// Special J reaches an opponent within 300 pixels (the full distance) that is in an action.
bool SpecialJReach(CommandContext& c) { return c.Distance2 < 90000 && c.Opp.FrameCounter != 0; }

// Special G exists in fight mode 11 only; player 2 also needs the ground.
const Branch kKick[] = {
    {kBothSides, {{2, 1}, {4, -1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x2000, 56, 0, FormExFull},
    {kSide1, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable | NeedVariant11, 0x4000, 70},
    {kSide2, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable | NeedVariant11 | NeedGrounded, 0x4000, 70},
    {kBothSides, {{6, 1}, {7, -1}}, Kind::Special, NeedCancelable, 0x20000, 73, 0, FormExFull, SpecialJReach},
    {kBothSides, {{4, 1}, {2, -1}, {25, -1}, {24, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x1000, 55, 0,
     FormExFull},
};

// The chord throw turns the fighter toward the stick, ten pixels from the opponent, and throws.
void ChordThrow(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Extra = MeGrounded;
    rule.Result = ThrowTurningToStick;
    ChordThrows(c, rule);
}

// A middle punch that connected becomes special I at its frame 5.
void SpecialIFollowUp(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action == 8 && m.LastHitAttack == 8 && m.FrameCounter == 5) {
        m.FrameCounter = 0;
        m.Action = 72;
    }
}

// Special E repeats while a kick button is held at its frame 5, at most k times with an attack
// bonus of exactly k hundredths of MaxLife (k 1 to 6), not at all with no bonus. A RepeatCount
// of 10 stops the repeat table.
void SpecialERepeatLimit(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action != 55 || m.PrevAction != 55) return;
    if (m.FrameCounter == 5 && !Pressed(c, 3) && !Pressed(c, 4)) m.RepeatCount = 10;
    const int64_t bonus = m.AttackBonus;
    const int64_t maxLife = m.MaxLife;
    if (bonus >= maxLife * 7 / 100) return;
    for (int k = 6; k >= 2; --k) {
        if (bonus == maxLife * k / 100 && m.RepeatCount == k) {
            m.RepeatCount = 10;
            return;
        }
    }
    if ((bonus == maxLife / 100 && m.RepeatCount == 1) || bonus < 1) m.RepeatCount = 10;
}

bool InSet(int32_t v, std::initializer_list<int32_t> set) {
    for (int32_t x : set)
        if (x == v) return true;
    return false;
}

// After a crouching attack, a crouching guard or block, or a crouching hit, the crouch resumes
// from its frame 5; then special D's bar and the guard cancel's second bar at special H's
// first frame.
void EndFixUps(CommandContext& c) {
    FighterState& m = c.Me;
    if (!InSet(m.PrevAction, {0, 1, 2, 34, 35, 36}) && InSet(m.FinishedAction, {26, 27, 29, 30, 22, 52, 23}) &&
        m.CrouchFrameCounter <= 4)
        m.CrouchFrameCounter = 5;
    PaySpecialD(c);
    if (m.Action == 71 && m.FrameCounter == 1 && m.GuardCancel) Pay(c, Bar(c));
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(ChordThrow),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12Run),
    GroupStep(SpecialIFollowUp),
    GroupStep(SpecialERepeatLimit),
    ScanStep(ScanKind::Up, kJumpRows10And26),
    GroupStep(EndFixUps),
};

}  // namespace

const CommandMember kMember18A = {"18A", kTable1.data(), kTable2.data(), true, true, true, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand18A() { commands::RunCommand(1, commands::kMember18A); }
void SCommand18A() { commands::RunCommand(2, commands::kMember18A); }
