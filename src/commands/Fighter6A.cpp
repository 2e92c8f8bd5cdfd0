// Fighter 6A's commands: four forms (0 and 1, and 2 and 3 once its armour broke); special F moves
// it into the odd form and special G, near one of its companions, brings it back and takes that
// companion in. Specials A to E, a super, a guard cancel into the big kick, an armour break, a
// throw L that turns the fighter toward the stick, the chain throws 301 and 401 out of that
// throw, carrying a held opponent, runs, jumps and a win pose above half the life.
#include <cstdint>
#include <cstring>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "fighter/Chains.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {7, {19, 1, 19, 1, 94}},  //  0 2 6 2 6
    {7, {19, 2, 19, 2, 94}},  //  1 2 4 2 4
    {6, {19, 2, 94}},         //  2 2 4
    {10, {2, 19, 21, 94}},    //  3 4 2 1
    {6, {19, 1, 94}},         //  4 2 6
    {10, {1, 19, 20, 94}},    //  5 6 2 3
    {10, {2, 21, 19, 94}},    //  6 4 1 2
    {10, {1, 20, 19, 94}},    //  7 6 3 2
    {5, {0, 20, 36, 94}},     //  8 high jump 61
    {5, {0, 21, 35, 94}},     //  9 high jump 60
    {4, {1, 0, 1, 94}},       // 10 step toward code 1
    {4, {2, 0, 2, 94}},       // 11 step toward code 2
    {9, {19, 21, 2, 94}},     // 12 2 1 4
    {9, {19, 20, 1, 94}},     // 13 2 3 6
    {10, {1, 1, 1, 2, 94}},   // 14 no branch
    {10, {2, 2, 2, 1, 94}},   // 15 no branch
    {6, {0, 19, 34, 94}},     // 16 high jump 59
    {7, {19, 1, 21, 94}},     // 17 2 6 1
    {7, {19, 2, 20, 94}},     // 18 2 4 3
    {10, {1, 0, 1, 1, 94}},   // 19 run
    {10, {2, 0, 2, 2, 94}},   // 20 run
    {5, {34, 0, 94}},         // 21 air jump 78
    {5, {35, 0, 94}},         // 22 air jump 79
    {5, {36, 0, 94}},         // 23 air jump 80
    {5, {0, 19, 36, 94}},     // 24 high jump 61
    {5, {0, 19, 35, 94}},     // 25 high jump 60
    {},
};

bool EvenForm(const FighterState& m) { return m.Form == 0 || m.Form == 2; }
bool OddForm(const FighterState& m) { return m.Form == 1 || m.Form == 3; }

// Squared distance from the fighter to a companion's position, in 64 bits.
int64_t CompanionDistance2(const FighterState& m, const Shared<int32_t>* pos) {
    const int64_t dx = static_cast<int64_t>(m.PosX) - pos[0];
    const int64_t dy = static_cast<int64_t>(m.PosY) - pos[1];
    return dx * dx + dy * dy;
}

// Special F ends at its frame 11 in the odd form; special G from frame 4 takes back a companion
// within 250 pixels (slot 1 first, then slot 2 on the form slot 1 left) and the even form.
void FormChanges(CommandContext& c) {
    FighterState& m = c.Me;
    if (EvenForm(m) && m.Action == 56 && m.FrameCounter >= 11) {
        m.Form = m.Form + 1;
        m.Action = 0;
    }
    constexpr int64_t kReach = 62500;
    if (OddForm(m) && m.Action == 70 && m.FrameCounter >= 4 && CompanionDistance2(m, m.Opt1Pos) <= kReach) {
        m.Form = m.Form - 1;
        m.Opt1Phase = 0;
        m.Opt1Angle = 0;
    }
    if (OddForm(m) && m.Action == 70 && m.FrameCounter >= 4 && CompanionDistance2(m, m.Opt2Pos) <= kReach) {
        m.Form = m.Form - 1;
        m.Opt2Phase = 0;
        m.Opt2Angle = 0;
    }
}

// 2 6 with a punch: special F in the even forms, special G in the odd ones; the fighter is held
// for the tick even without the skill.
Outcome SpecialFOrG(CommandContext& c) {
    FighterState& m = c.Me;
    if (EvenForm(m) && HasSkill(c, 0x2000))
        m.Action = 56;
    else if (OddForm(m) && HasSkill(c, 0x4000))
        m.Action = 70;
    m.InAction = 1;
    return Outcome::End;
}

// The chain throws start early in the fighter's own throw L against an opponent whose meter is
// full enough and who can be thrown so (fighters 8A and 5A only out of their first form).
bool ChainThrowReady(CommandContext& c) {
    const FighterState& m = c.Me;
    const FighterState& o = c.Opp;
    if (m.ThrowCode != 92 || o.Meter < 100 || (UnlockBits & 1) == 0 || m.MotionFrameCounter > 3) return false;
    for (const char* id : {"1A", "7A", "11A", "8A", "10A", "13A", "6A", "9A", "5A"}) {
        if (std::strcmp(o.FighterId, id) != 0) continue;
        const bool formBound = std::strcmp(id, "8A") == 0 || std::strcmp(id, "5A") == 0;
        if (!formBound || o.Form == 0) return false;
    }
    return true;
}
Outcome ChainThrow(CommandContext& c) {
    FighterState& m = c.Me;
    FighterState& o = c.Opp;
    m.Action = 17;
    m.ThrowPhase = 3;
    m.ThrowCode = c.Row->Action;
    m.MotionFrameCounter = 0;
    if (o.Action != 67) o.SavedForm = o.Form.load();
    o.Form = 0;
    m.Form = 0;
    o.Action = 67;
    m.InAction = 1;
    return Outcome::End;
}

bool FirstForms(CommandContext& c) { return c.Me.Form == 0 || c.Me.Form == 1; }

const Branch kPunch[] = {
    {kBothSides, {{2, -1}, {4, 1}}, Kind::Own, NeedCancelable, 0, 56, 0, 0, nullptr, SpecialFOrG},
    {kBothSides, {{13, -1}, {12, 1}}, Kind::Super},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::Special, NeedCancelable, 0x200, 14, 0, FormExFull},
    {kBothSides, {{4, -1}, {2, 1}}, Kind::Special, NeedCancelable, 0x400, 15, 0, FormExFull},
    // special D: paid at its first frame
    {kBothSides, {{0, -1}, {1, 1}}, Kind::Special, NeedVariant11 | NeedBar | NeedCancelable, 0x800, 16},
    {kBothSides, {{6, -1}, {7, 1}}, Kind::Own, 0, 0, 401, 0, 0, ChainThrowReady, ChainThrow},
    {kBothSides, {{17, -1}, {18, 1}}, Kind::ArmourBreak, NeedCancelable, 0, 0, 0, 0, FirstForms},
};

bool AboveGroundLine(CommandContext& c) { return c.Me.PosY < c.Me.GroundY; }
// Player 2's special E: paid as it starts, and a repeat of the motion during it does nothing.
Outcome SpecialE2(CommandContext& c) {
    if (c.Me.Action != 55) {
        Fire(c, 55);
        Pay(c, Bar(c));
    }
    return Outcome::End;
}

const Branch kKick[] = {
    {kBothSides, {{2, -1}, {4, 1}}, Kind::Special, NeedCancelable, 0x100, 13, 0, FormExFull},
    {kSide1, {{1, -1}, {0, 1}}, Kind::Special, NeedCancelable | NeedBar, 0x1000, 55, 0, FormPaid, AboveGroundLine},
    {kSide2, {{1, -1}, {0, 1}}, Kind::Own, NeedCancelable | NeedBar, 0x1000, 55, 0, 0, AboveGroundLine, SpecialE2},
    {kBothSides, {{3, -1}, {5, 1}}, Kind::GuardCancel, 0, 0x2, 11},
    {kBothSides, {{6, -1}, {7, 1}}, Kind::Own, 0, 0, 301, 0, 0, ChainThrowReady, ChainThrow},
};

// Throw L on the ground: the stick picks the facing (1 faces +1, 2 faces -1) and the opponent
// comes onto the fighter's x; no fresh press is needed.
void ThrowL(CommandContext& c, int stick) {
    c.Me.Facing = stick == 1 ? 1 : -1;
    c.Opp.PosX = c.Me.PosX.load();
    StartThrow(c, 18, 92);
}
bool OnTheGround(CommandContext& c) { return Grounded(c.Me); }
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.NeedFreshPress = false;
    rule.Extra = OnTheGround;
    rule.Result = ThrowL;
    ChordThrows(c, rule);
}
void Chains(CommandContext& c) { ChainPress(c.Side); }

// A win with more than half the life left poses 48; then special D's price.
void EndRules(CommandContext& c) {
    if (c.Me.Action == 32 && LifeRatio(c.Me) > 0.5) c.Me.Action = 48;
    PaySpecialD(c);
}

const Step kSteps[] = {
    GroupStep(FormChanges),
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws),
    GroupStep(Chains),
    GroupStep(HoldSteering),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDashRows10RunAction62),
    GroupStep(StepHold),
    ScanStep(ScanKind::Up, kJumpRows8And24),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember6A = {"6A", kTable, nullptr, false, false, true, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand6A() { commands::RunCommand(1, commands::kMember6A); }
void SCommand6A() { commands::RunCommand(2, commands::kMember6A); }
