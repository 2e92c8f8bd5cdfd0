// Fighter 20A's commands: specials A to F with EX versions, the numbered specials 7 to 10 with
// button follow-ups and repeats, a super, a guard cancel into the middle kick, the follow-ups
// special A into F and special B into E, a chord throw L, throw-to-chain motions out of its first
// frames, the carrying of a held opponent, the G-mode combo, steps that run on, high jumps and
// air jumps.
#include <array>
#include <cstdint>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "state/ConfigValues.h"

namespace commands {
namespace {

// Patterns 0 and 1 (special D and numbered special 10) are searched among the seven newest
// entries for player 1 and the eight newest for player 2.
constexpr std::array<CommandPattern, 27> Table20A(uint8_t dWindow) {
    return {{
        {dWindow, {19, 1, 19, 1, 94}},  //  0 special D, special 10 (-1)
        {dWindow, {19, 2, 19, 2, 94}},  //  1 special D, special 10 (+1)
        {6, {19, 2, 94}},               //  2 follow-up F, special 7, special A (-1); special C (+1)
        {10, {2, 19, 21, 94}},          //  3 special B, follow-up E, guard cancel (-1)
        {6, {19, 1, 94}},               //  4 follow-up F, special 7, special A (+1); special C (-1)
        {10, {1, 19, 20, 94}},          //  5 special B, follow-up E, guard cancel (+1)
        {10, {2, 21, 19, 94}},          //  6 chain motions (-1)
        {10, {1, 20, 19, 94}},          //  7 chain motions (+1)
        {5, {0, 20, 36, 94}},           //  8 high jump 61
        {5, {0, 21, 35, 94}},           //  9 high jump 60
        {4, {1, 0, 1, 94}},             // 10 step toward code 1
        {4, {2, 0, 2, 94}},             // 11 step toward code 2
        {10, {20, 20, 20, 2, 94}},      // 12 no branch
        {10, {21, 21, 21, 1, 94}},      // 13 no branch
        {10, {1, 1, 1, 2, 94}},         // 14 no branch
        {10, {2, 2, 2, 1, 94}},         // 15 no branch
        {6, {0, 19, 34, 94}},           // 16 high jump 59
        {7, {19, 1, 21, 94}},           // 17 super (-1)
        {7, {19, 2, 20, 94}},           // 18 super (+1)
        {10, {1, 0, 1, 1, 94}},         // 19 no branch
        {10, {2, 0, 2, 2, 94}},         // 20 no branch
        {5, {34, 0, 94}},               // 21 air jump 78
        {5, {35, 0, 94}},               // 22 air jump 79
        {5, {36, 0, 94}},               // 23 air jump 80
        {5, {0, 19, 36, 94}},           // 24 high jump 61
        {5, {0, 19, 35, 94}},           // 25 high jump 60
        {},
    }};
}
constexpr auto kTable1 = Table20A(7);
constexpr auto kTable2 = Table20A(8);

// Special A into F while the opponent is hit; without the skill only the action's hold is set.
// Either way the judging ends.
bool SpecialAHits(CommandContext& c) { return c.Me.Action == 13 && c.Opp.HitFrameCounter > 0; }
Outcome SpecialF(CommandContext& c) {
    c.Me.InAction = 1;
    if (HasSkill(c, 0x2000)) c.Me.Action = 56;
    return Outcome::End;
}
// Numbered special 7 in the air (not out of a numbered special); without the skill the judging
// ends all the same.
bool NotNumbered(CommandContext& c) { return c.Me.Action != 81; }
Outcome Special7(CommandContext& c) {
    if (HasSkill(c, 0x4000)) {
        Fire(c, 81);
        c.Me.Spnum = 7;
    }
    return Outcome::End;
}

// Throw-to-chain in the first frames of the fighter's own throw L, against a full meter.
const char* const kRefused[] = {"1A", "7A", "11A", "8A", "10A", "13A", "6A", "9A", "5A"};
bool ChainReady(CommandContext& c) {
    return c.Me.ThrowCode == 92 && c.Opp.Meter >= 100 && (UnlockBits & 1) != 0 && c.Me.MotionFrameCounter <= 3 &&
           OpponentChainable(c, kRefused);
}
Outcome ChainFromPunch(CommandContext& c) {
    StartChainMotion(c, 401, false);
    return Outcome::End;
}
Outcome ChainFromKick(CommandContext& c) {
    StartChainMotion(c, 301, false);
    return Outcome::End;
}

const Branch kPunch[] = {
    {kBothSides, {{4, 1}, {2, -1}}, Kind::Own, 0, 0, 56, 0, 0, SpecialAHits, SpecialF},
    {kBothSides, {{4, 1}, {2, -1}}, Kind::Own, NeedAirborne | NeedCancelable, 0, 81, 0, 0, NotNumbered, Special7},
    {kBothSides, {{18, 1}, {17, -1}}, Kind::Super},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 0, FormExFull},
    {kBothSides, {{2, 1}, {4, -1}}, Kind::Special, NeedCancelable, 0x400, 15, 0, FormExFull},
    // Special D: its bar is paid at its first frame.
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Special, NeedBar | NeedCancelable, 0x800, 16},
    {kBothSides, {{7, 1}, {6, -1}}, Kind::Own, 0, 0, 17, 0, 0, ChainReady, ChainFromPunch},
};

// Numbered special 10 needs a bar and pays none.
Outcome Special10(CommandContext& c) {
    Fire(c, 81);
    c.Me.Spnum = 10;
    return Outcome::End;
}
// Special B into E while the opponent is hit.
bool SpecialBHits(CommandContext& c) { return c.Me.Action == 14 && c.Opp.HitFrameCounter > 0; }

const Branch kKick[] = {
    {kBothSides, {{4, 1}, {2, -1}}, Kind::Special, NeedCancelable, 0x100, 13, 0, FormExFull},
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Own, NeedBar | NeedCancelable | NeedVariant11, 0x20000, 81, 0, 0, nullptr,
     Special10},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::Special, 0, 0x1000, 55, 0, 0, SpecialBHits},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::GuardCancel, 0, 0x2, 11},
    {kBothSides, {{7, 1}, {6, -1}}, Kind::Own, 0, 0, 17, 0, 0, ChainReady, ChainFromKick},
};

// The chord throw: a throw L within 300 pixels, on the ground, without turning.
void ChordThrow(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Range = 90000;
    rule.NeedFreshPress = false;
    rule.Extra = MeGrounded;
    rule.Result = [](CommandContext& cc, int) { StartThrow(cc, 18, 92); };
    ChordThrows(c, rule);
}

// Numbered special 7 that hits turns into 8 on down with a punch (the opponent turned to face
// the fighter) or 9 on down with a kick; 8 repeats from frame 0 and 9 from frame 3 at each new
// press while the opponent lives and the combo is 20 hits or fewer; an 8 that ended with the
// opponent spinning drops it.
void NumberedFollowUps(CommandContext& c) {
    FighterState& m = c.Me;
    FighterState& o = c.Opp;
    const bool punch = PunchPress(c), kick = KickPress(c);
    const bool sevenHits = m.Action == 81 && m.Spnum == 7 && m.FrameCounter >= 4 && o.HitFrameCounter > 0;
    if (m.Stick == 19 && punch && sevenHits && HasSkill(c, 0x8000)) {
        m.Spnum = 8;
        m.FrameCounter = 0;
        m.InAction = 0;
        o.Facing = -m.Facing;
    }
    if (m.Stick == 19 && kick && m.Action == 81 && m.Spnum == 7 && m.FrameCounter >= 4 && o.HitFrameCounter > 0 &&
        HasSkill(c, 0x10000)) {
        m.Spnum = 9;
        m.FrameCounter = 0;
        m.InAction = 0;
    }
    if (m.Action == 81 && m.Spnum == 8 && m.FrameCounter >= 5 && o.Life > 0 && punch && m.ComboCount <= 20)
        m.FrameCounter = 0;
    if (m.Action == 81 && m.Spnum == 9 && m.FrameCounter >= 11 && o.Life > 0 && kick && m.ComboCount <= 20)
        m.FrameCounter = 3;
    if (m.FinishedAction == 81 && m.Action != 81 && m.Spnum == 8 && m.FrameCounter == 0 && m.MotionFrameCounter == 0 &&
        o.Rotation != 0)
        DropOpponent(c);
}

const Branch kDash[] = {
    {kBothSides, {{10, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DashToward1},
    {kBothSides, {{11, kEither}}, Kind::Own, 0, 0, 0, 0, 0, nullptr, DashToward2},
};

// Holding forward keeps the step going (from its frame 11 back to 0); letting go ends it.
void RunAndStepEnd(CommandContext& c) {
    if (ForwardHeld(c) && c.Me.Action == 62 && c.Me.FrameCounter == 11) c.Me.FrameCounter = 0;
    StepEnd(c, false);
}

const Step kSteps[] = {
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(ChordThrow),
    GroupStep(ChainPresses),
    GroupStep(HoldSteering),
    GroupStep(NumberedFollowUps),
    GroupStep(GModeCombo),
    ScanStep(ScanKind::Dash, kDash),
    GroupStep(RunAndStepEnd),
    ScanStep(ScanKind::Up, kJumpRows8And24),
    GroupStep(PaySpecialD),
};

}  // namespace

const CommandMember kMember20A = {"20A", kTable1.data(), kTable2.data(), false, false, true, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand20A() { commands::RunCommand(1, commands::kMember20A); }
void SCommand20A() { commands::RunCommand(2, commands::kMember20A); }
