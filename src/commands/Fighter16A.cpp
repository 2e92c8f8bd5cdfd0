// Fighter 16A's commands: specials A to G with EX versions, a super, a guard cancel, a throw that
// turns the fighter and puts the opponent just in front, the recall of its companions by special
// A, special D that turns the fighter and toggles a timed growth, companion D called by special
// E's hits, special B and the numbered specials 8 to 11 steered by the stick, a button string
// for special D, runs and jumps.
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {8, {19, 2, 1, 94}},        //  0 no branch
    {8, {19, 1, 2, 94}},        //  1 no branch
    {6, {19, 2, 94}},           //  2 2 4
    {10, {2, 19, 21, 94}},      //  3 4 2 1
    {6, {19, 1, 94}},           //  4 2 6
    {10, {1, 19, 20, 94}},      //  5 6 2 3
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
    {12, {7, 7, 2, 10, 8, 94}}, // 20 SP SP 4-or-6 SK BP (attack history)
    {12, {7, 7, 1, 10, 8, 94}}, // 21
    {8, {19, 2, 20, 94}},       // 22 2 4 3 (facing +1)
    {8, {19, 1, 21, 94}},       // 23 2 4 3 (facing -1)
    {5, {21, 1, 94}},           // 24 1 6
    {5, {20, 2, 94}},           // 25 3 4
    {5, {0, 19, 36, 94}},       // 26 high jump 61
    {5, {0, 19, 35, 94}},       // 27 high jump 60
    {},
};

const Branch kPunch[] = {
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x100, 13, 0,
     FormExFull},
    {kBothSides, {{23, -1}, {22, 1}}, Kind::Super},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable, 0x200, 14, 0, FormExFull},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::GuardCancel, 0, 0x2, 14},
    {kBothSides, {{4, -1}, {2, 1}, {24, -1}, {25, 1}}, Kind::Special, NeedCancelable | NeedGrounded, 0x400, 15, 0,
     FormExFull},
};

// Special G costs a bar at its first frame; player 2's needs the ground.
const Branch kKick[] = {
    {kBothSides, {{2, -1}, {4, 1}, {25, -1}, {24, 1}}, Kind::Special, NeedCancelable, 0x2000, 56, 0, FormExFull},
    {kSide1, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable | NeedVariant11 | NeedBar, 0x4000, 70},
    {kSide2, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable | NeedVariant11 | NeedBar | NeedGrounded, 0x4000, 70},
    {kBothSides, {{4, -1}, {2, 1}, {24, -1}, {25, 1}}, Kind::Special, NeedCancelable, 0x1000, 55, 0, FormExFull},
};

// The throw: turning toward the stick, the opponent lands 10 pixels in front.
void TurningThrow(CommandContext& c, int stick) {
    FighterState& m = c.Me;
    const int32_t facing = stick == 1 ? 1 : -1;
    if (m.Facing != facing) {
        m.Facing = facing;
        c.Opp.PosX = m.PosX - 10 * facing;
    }
    StartThrow(c, 17, 1);
}
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = TurningThrow;
    ChordThrows(c, rule);
}

// Special A takes the companions back (from its frame 5, or at once near a vanishing one) and
// turns both to angle 0.
void CompanionRecall(FighterState& m) {
    if (!RecallCompanions(m)) return;
    m.Opt1Angle = 0;
    m.Opt2Angle = 0;
}

// Special D turns the fighter at its frame 11 and at frame 12 toggles the growth: from size 100
// it grows for 600 ticks (and walks 2 faster), from a grown (200 or more) or shrunk size it goes
// back to 100; sizes 101 to 199 change nothing.
void SpecialD(FighterState& m) {
    if (m.PrevAction != 16) return;
    if (m.FrameCounter == 11) m.Facing = -m.Facing;
    if (m.FrameCounter != 12) return;
    if (m.Scale < 100) {
        m.SizeChange = -100000;
    } else if (m.Scale == 100) {
        m.SizeChange = m.Scale * 1000 + 600;
        m.DrawOrder = m.DrawOrder + 5;
        m.DefaultWalkSpeed = m.WalkSpeed.load();
        m.WalkSpeed = m.WalkSpeed + 2;
    }
    if (m.Scale >= 200) m.SizeChange = 100000;
}

// A hit of special E calls companion D into the first free slot, at the spark.
void CompanionD(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.LastHitAttack != 55 || c.Opp.HitFrameCounter == 0) return;
    if (m.Opt1Phase == 0) {
        m.Opt1Phase = 1;
        m.Opt1Letter = 68;
        m.Opt1Pos[0] = m.SparkPoint[0].load();
        m.Opt1Pos[1] = m.SparkPoint[1].load();
        m.Opt1Facing = m.Facing.load();
    } else if (m.Opt2Phase == 0) {
        m.Opt2Phase = 1;
        m.Opt2Letter = 68;
        m.Opt2Pos[0] = m.SparkPoint[0].load();
        m.Opt2Pos[1] = m.SparkPoint[1].load();
        m.Opt2Facing = m.Facing.load();
    }
}

// Steering special B (frames 4 to 11) and the numbered specials (frames 1 to 4): sideways turns
// special B (and sends a numbered special back into it at frame 7); up and down pick specials 8
// and 11, the up and down diagonals 9 and 10 facing their way. A numbered special already running
// the same way is not restarted.
void Switch(FighterState& m, int32_t spnum, int32_t facing) {
    const bool same = m.Spnum == spnum && (facing == 0 || m.Facing == facing);
    if (!same) m.FrameCounter = 0;
    if (facing != 0) m.Facing = facing;
    m.Action = 81;
    m.Spnum = spnum;
}
void Steering(CommandContext& c) {
    FighterState& m = c.Me;
    const bool inB = m.Action == 14 && m.FrameCounter >= 4 && m.FrameCounter <= 11;
    const bool inNumbered = m.Action == 81 && m.FrameCounter >= 1 && m.FrameCounter <= 4;
    if (!(inB || inNumbered) || m.Stick == 0) return;
    switch (m.Stick) {
    case 1:
    case 2: {
        const int32_t facing = m.Stick == 1 ? 1 : -1;
        if (m.Action == 14) {
            m.Facing = facing;
            if (m.FrameCounter >= 7) m.FrameCounter = 10;
        } else {
            m.Action = 14;
            m.Facing = facing;
            m.FrameCounter = 7;
        }
        break;
    }
    case 34: Switch(m, 8, 0); break;
    case 19: Switch(m, 11, 0); break;
    case 35: Switch(m, 9, 1); break;
    case 36: Switch(m, 9, -1); break;
    case 20: Switch(m, 10, 1); break;
    case 21: Switch(m, 10, -1); break;
    default: break;
    }
}

void OwnRules(CommandContext& c) {
    CompanionRecall(c.Me);
    SpecialD(c.Me);
    CompanionD(c);
    Steering(c);
}

void EndRules(CommandContext& c) {
    PaySpecialD(c);
    if (c.Me.Action == 70 && c.Me.FrameCounter == 1) Pay(c, Bar(c));
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows12RunAction62),
    GroupStep(StepHold),
    GroupStep(OwnRules),
    ScanStep(ScanKind::Chain, kChainSpecialRows20And21, ButtonStringRequested, kBothSides, true),
    ScanStep(ScanKind::Up, kJumpRows10And26),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember16A = {"16A", kTable, nullptr, true, false, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand16A() { commands::RunCommand(1, commands::kMember16A); }
void SCommand16A() { commands::RunCommand(2, commands::kMember16A); }
