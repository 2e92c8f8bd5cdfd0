// Fighter 17A's commands: specials A to D with EX versions, a special throw on the kick, a
// numbered special drawn at random, a super, a guard cancel into special B, the G-mode combo,
// steps, back steps and runs, high jumps and air jumps. Specials A and B send out companion A on
// a fixed frame of theirs.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "shell/Random.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {8, {19, 2, 1, 94}},        //  0 no branch
    {8, {19, 1, 2, 94}},        //  1 no branch
    {6, {19, 2, 94}},           //  2 special A, special throw (-1); special C (+1)
    {10, {2, 19, 21, 94}},      //  3 special B, guard cancel, special D (-1); random special (+1)
    {6, {19, 1, 94}},           //  4 special A, special throw (+1); special C (-1)
    {10, {1, 19, 20, 94}},      //  5 special B, guard cancel, special D (+1); random special (-1)
    {10, {2, 21, 19, 94}},      //  6 no branch
    {10, {1, 20, 19, 94}},      //  7 no branch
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
    {5, {0, 19, 36, 94}},       // 24 high jump 61
    {5, {0, 19, 35, 94}},       // 25 high jump 60
    {},
};

// Special A needs the ground for player 1 and not for player 2; special B the reverse.
const Branch kPunch[] = {
    {kSide1, {{4, 1}, {2, -1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x100, 13, 0, FormExFull},
    {kSide2, {{4, 1}, {2, -1}}, Kind::Special, NeedCancelable, 0x100, 13, 0, FormExFull},
    {kBothSides, {{22, 1}, {23, -1}}, Kind::Super},
    {kSide1, {{5, 1}, {3, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 0, FormExFull},
    {kSide2, {{5, 1}, {3, -1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x200, 14, 0, FormExFull},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::GuardCancel, 0, 0x2, 14},
    {kBothSides, {{2, 1}, {4, -1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x400, 15, 0, FormExFull},
};

// The special throw: a throw A whose EX keeps the throw's frame and hit flag.
Outcome SpecialThrow(CommandContext& c) {
    StartThrow(c, 17, 1);
    ExRider(c, 17, FormExShort);
    return Outcome::End;
}

bool KickChord(CommandContext& c) { return Chord(c, 1); }
bool ExtraContent(CommandContext&) { return (UnlockBits & 1) != 0; }

// The random special: numbered special 0 to 8 by the game's random number.
Outcome RandomSpecial(CommandContext& c) {
    c.Me.Action = 81;
    c.Me.Spnum = static_cast<uint16_t>(MyRand() % 9);
    c.Me.InAction = 1;
    return Outcome::End;
}

// Special D only on the kick chord with a bar (player 2 also on the ground); the bar is paid
// at its first frame.
const Branch kKick[] = {
    {kBothSides, {{4, 1}, {2, -1}}, Kind::Own, NeedCancelable, 0x1000, 17, 0, 0, nullptr, SpecialThrow},
    {kSide1, {{5, 1}, {3, -1}}, Kind::Special, NeedCancelable | NeedBar, 0x800, 16, 0, 0, KickChord},
    {kSide2, {{5, 1}, {3, -1}}, Kind::Special, NeedCancelable | NeedBar | NeedGrounded, 0x800, 16, 0, 0, KickChord},
    {kBothSides, {{3, 1}, {5, -1}}, Kind::Own, NeedCancelable, 0x1000, 81, 0, 0, ExtraContent, RandomSpecial},
};

// Companion A comes out of the first free slot at special A's frame 7 (turned by 315 degrees)
// and special B's frame 4.
void SendOutA(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.PrevAction == 13 && m.FrameCounter == 7) {
        const int slot = SendOutCompanion(c, 65, m.Facing, true, -7, 29);
        if (slot != 0) (slot == 1 ? m.Opt1Angle : m.Opt2Angle) += 315;
    }
    if (m.PrevAction == 14 && m.FrameCounter == 4) SendOutCompanion(c, 65, m.Facing, true, 46, -38);
}

// Special D's bar at its first frame; a guard cancel pays one more bar at special B's first
// frame.
void EndFixUps(CommandContext& c) {
    PaySpecialD(c);
    if (c.Me.Action == 14 && c.Me.FrameCounter == 1 && c.Me.GuardCancel) Pay(c, Bar(c));
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12Run),
    GroupStep(StepHold),
    GroupStep(SendOutA),
    ScanStep(ScanKind::Up, kJumpRows10And24),
    GroupStep(EndFixUps),
};

}  // namespace

const CommandMember kMember17A = {"17A", kTable, nullptr, true, false, true, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand17A() { commands::RunCommand(1, commands::kMember17A); }
void SCommand17A() { commands::RunCommand(2, commands::kMember17A); }
