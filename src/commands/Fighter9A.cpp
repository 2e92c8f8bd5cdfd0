// Fighter 9A's commands: specials A to J with their EX versions and option calls, special A
// becoming special I right after a finished special A, a super, a guard cancel into special F,
// throws that turn the fighter away, the G-mode combo, steps and jumps. Most kick moves have a
// branch for each facing, those for Facing -1 first.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {7, {1, 2, 0, 2, 94}},      //  0 6 4 5 4
    {7, {2, 1, 0, 1, 94}},      //  1 4 6 5 6
    {8, {19, 1, 2, 94}},        //  2 2 6 4
    {8, {19, 2, 1, 94}},        //  3 2 4 6
    {6, {20, 0, 20, 94}},       //  4 3 5 3
    {7, {19, 19, 19, 2, 94}},   //  5 2 2 2 4
    {6, {21, 0, 21, 94}},       //  6 1 5 1
    {7, {19, 19, 19, 1, 94}},   //  7 2 2 2 6
    {10, {2, 19, 21, 94}},      //  8 4 2 1
    {10, {1, 19, 20, 94}},      //  9 6 2 3
    {5, {0, 20, 36, 94}},       // 10 high jump 61
    {5, {0, 21, 35, 94}},       // 11 high jump 60
    {5, {1, 0, 1, 94}},         // 12 6 5 6
    {5, {2, 0, 2, 94}},         // 13 4 5 4
    {7, {1, 19, 2, 94}},        // 14 6 2 4
    {7, {2, 19, 1, 94}},        // 15 4 2 6
    {4, {1, 21, 94}},           // 16 6 1
    {4, {2, 20, 94}},           // 17 4 3
    {6, {0, 19, 34, 94}},       // 18 high jump 59
    {7, {20, 20, 20, 2, 94}},   // 19 3 3 3 4
    {7, {21, 21, 21, 1, 94}},   // 20 1 1 1 6
    {9, {1, 0, 1, 1, 94}},      // 21 no branch
    {9, {2, 0, 2, 2, 94}},      // 22 no branch
    {5, {34, 0, 94}},           // 23 air jump 78
    {5, {35, 0, 94}},           // 24 air jump 79
    {5, {36, 0, 94}},           // 25 air jump 80
    {9, {19, 21, 2, 94}},       // 26 2 1 4 (super)
    {9, {19, 20, 1, 94}},       // 27
    {5, {0, 19, 36, 94}},       // 28 high jump 61
    {5, {0, 19, 35, 94}},       // 29 high jump 60
    {},
};

// Special A, or special I when the last action played to its end was special A.
Outcome SpecialA(CommandContext& c) {
    if (OptionButton(c)) {
        c.Me.OptionCallCode = 37;
        return Outcome::End;
    }
    Fire(c, c.Me.FinishedAction == 13 ? 72 : 13);
    return Outcome::End;
}

// Special E costs a bar at once, once per start; in first mode with the skill the scan ends
// here even when the gauge is short.
Outcome SpecialE(CommandContext& c) {
    if (c.Me.Action != 55 && GaugeAtLeast(c, 1)) {
        Pay(c, Bar(c));
        Fire(c, 55);
    }
    return Outcome::End;
}

const Branch kPunch[] = {
    {kBothSides, {{12, 1}, {13, -1}}, Kind::Own, NeedCancelable, 0x100, 13, 37, 0, nullptr, SpecialA},
    {kBothSides, {{5, -1}, {19, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 46, FormExFull},
    {kBothSides, {{26, 1}, {27, -1}}, Kind::Super},
    {kBothSides, {{4, 1}, {6, -1}}, Kind::Special, NeedGrounded | NeedCancelable, 0x400, 15, 35, FormExFull},
    {kBothSides, {{15, 1}, {14, -1}}, Kind::Special, NeedGrounded | NeedCancelable, 0x20000, 73, 39, FormExFull},
    {kBothSides, {{3, 1}, {2, -1}}, Kind::Special, NeedBar | NeedGrounded | NeedCancelable, 0x800, 16, 48},
    {kBothSides, {{7, 1}, {20, 1}}, Kind::Special, NeedCancelable, 0x200, 14, 46, FormExFull},
};

const Branch kKick[] = {
    {kBothSides, {{0, -1}}, Kind::Own, NeedVariant11 | NeedCancelable, 0x1000, 55, 0, 0, nullptr, SpecialE},
    {kBothSides, {{5, -1}, {19, -1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x2000, 56, 0, FormExFull},
    {kBothSides, {{13, -1}}, Kind::Special, NeedCancelable, 0x4000, 70, 0, FormExFull},
    {kBothSides, {{16, -1}}, Kind::Special, NeedCancelable | NeedInRange | NeedGrounded, 0x8000, 71},
    {kBothSides, {{8, -1}}, Kind::GuardCancel, 0, 0x2, 56},
    {kBothSides, {{1, 1}}, Kind::Own, NeedVariant11 | NeedCancelable, 0x1000, 55, 0, 0, nullptr, SpecialE},
    {kBothSides, {{7, 1}, {20, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x2000, 56, 0, FormExFull},
    {kBothSides, {{12, 1}}, Kind::Special, NeedCancelable, 0x4000, 70, 0, FormExFull},
    {kBothSides, {{17, 1}}, Kind::Special, NeedCancelable | NeedInRange | NeedGrounded, 0x8000, 71},
    {kBothSides, {{9, 1}}, Kind::GuardCancel, 0, 0x2, 56},
};

// The chord throws turn the fighter away from the pressed direction.
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = [](CommandContext& cc, int stick) {
        TurnTo(cc, stick == 1 ? -1 : 1);
        StartThrow(cc, 17, 1);
    };
    ChordThrows(c, rule);
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12),
    GroupStep(StepHold),
    ScanStep(ScanKind::Up, kJumpRows10And28),
    GroupStep(PaySpecialD),
};

}  // namespace

const CommandMember kMember9A = {"9A", kTable, nullptr, false, true, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand9A() { commands::RunCommand(1, commands::kMember9A); }
void SCommand9A() { commands::RunCommand(2, commands::kMember9A); }
