// Fighter 1A's commands: specials A to D, E, G, I, a punch throw with its follow-up and a
// story-linked kick throw against fighter number 3, the G-mode combo before every scan, a super
// mode in which the small buttons chain attacks while the opponent reels, and (player 1) the
// chain motions that presses drive while the opponent is held in the paired throw.
#include <cstdint>
#include <cstdio>
#include <iterator>

#include "commands/CommandEngine.h"
#include "commands/CommandMembers.h"
#include "commands/CommonRows.h"
#include "state/Zoom.h"
#include "state/ConfigValues.h"
#include "state/DramaState.h"
#include "story/DramaState.h"
#include "story/EventActor.h"
#include "story/NewGame.h"
#include "story/Reload.h"

namespace commands {
namespace {

const CommandPattern kTable[] = {
    {8, {2, 21, 19, 1, 94}},  //  0 4 1 2 6
    {8, {1, 20, 19, 2, 94}},  //  1 6 3 2 4
    {6, {19, 2, 94}},         //  2 2 4
    {10, {2, 19, 21, 94}},    //  3 4 2 1
    {6, {19, 1, 94}},         //  4 2 6
    {10, {1, 19, 20, 94}},    //  5 6 2 3
    {10, {2, 21, 19, 94}},    //  6 4 1 2
    {10, {1, 20, 19, 94}},    //  7 6 3 2
    {10, {2, 1, 94}},         //  8 4 6
    {10, {1, 2, 94}},         //  9 6 4
    {5, {0, 20, 36, 94}},     // 10 high jump 61
    {5, {0, 21, 35, 94}},     // 11 high jump 60
    {4, {1, 0, 1, 94}},       // 12 dash
    {4, {2, 0, 2, 94}},       // 13 dash
    {6, {0, 19, 34, 94}},     // 14 high jump 59
    {9, {1, 0, 1, 1, 94}},    // 15 no branch
    {9, {2, 0, 2, 2, 94}},    // 16 no branch
    {5, {34, 0, 94}},         // 17 air jump 78
    {5, {35, 0, 94}},         // 18 air jump 79
    {5, {36, 0, 94}},         // 19 air jump 80
    {6, {21, 1, 94}},         // 20 1 6
    {6, {20, 2, 94}},         // 21 3 4
    {5, {0, 19, 36, 94}},     // 22 high jump 61
    {5, {0, 19, 35, 94}},     // 23 high jump 60
    {},
};

constexpr int32_t kSuperModeStarted = 1;

// The G-mode combo of 1A stands before the scans and needs only one bar. Against a held
// opponent (action 94) it starts special 1; each further call that meets the conditions while
// special 1 already ran pays another bar without changing the action.
void GModeCombo1A(CommandContext& c) {
    FighterState& m = c.Me;
    const bool spsk = Chord(c, 2);
    if (!spsk && !Chord(c, 3)) return;
    if (m.SuperTimer != 0 || m.Freeze != 0 || !GaugeAtLeast(c, 1) || m.OptionCounter != 0) return;
    const int32_t a = m.Action;
    const bool gMode = HasSkill(c, 0x80) && m.Variant == 13 && a != 3 && a != 5 && a != 6 && a != 22 && a != 23 &&
                       a != 24 && a != 32 && a != 33 && a != 43 && a != 48 && a != 49 && a != 50 && a != 57;
    const bool held = c.Opp.Action == kEndCode &&
                      (m.DownFrameCounter != 0 || m.HitFrameCounter != 0 || m.SideBlowCounter != 0);
    if (!gMode && !held) return;
    m.EffectKind = spsk ? 3 : 4;
    if (c.Opp.Action == kEndCode) {
        if (m.PrevAction != 81) {
            m.Action = 81;
            m.Spnum = 1;
        }
    } else {
        m.SuperTimer = 100;
        m.Action = 4;
        c.MemberFlags |= kSuperModeStarted;
    }
    m.InAction = 1;
    Pay(c, Bar(c));
    std::snprintf(m.MoveSoundPath, sizeof m.MoveSoundPath, "%s", kSuperSound);
    PlayMove(c, m.MoveSoundPath);
}

// Special C; with both punches, two bars and no call under way a super rides on it (the action
// stays 15). Player 2's rider also needs the ground.
Outcome SpecialC(CommandContext& c) {
    if (OptionButton(c)) {
        c.Me.OptionCallCode = 39;
        return Outcome::End;
    }
    Fire(c, 15);
    if (Chord(c, 0) && GaugeAtLeast(c, 2) && c.Me.OptionCounter == 0 && HasSkill(c, 0x4000000) &&
        (c.Side == 1 || Grounded(c.Me))) {
        c.Me.OptionCounter = -5050;
        Pay(c, Bar(c));
        SuperSound(c);
    }
    return Outcome::End;
}

Outcome PunchThrow(CommandContext& c) {
    StartThrow(c, 17, 1);
    return Outcome::End;
}

// The story-linked kick throw against a downed fighter number 3: the drama it opens depends on
// how the opponent lies. Player 1 names the drama, player 2 the lose drama.
bool LoseDramaReady(CommandContext& c) {
    const int64_t dx = static_cast<int64_t>(c.Me.PosX) - c.Opp.PosX;
    return c.Opp.FighterNo == 3 && dx * dx <= 22500 && c.Opp.Action != kEndCode &&
           (c.Opp.DownFrameCounter != 0 || c.Opp.SideBlowCounter != 0) && (UnlockBits & 1) != 0;
}
Outcome LoseDramaThrow(CommandContext& c) {
    int32_t action = 71, drama = 9;
    switch (c.Opp.Action) {
    case 44: action = 56; drama = 4; break;
    case 6: action = 73; drama = 7; break;
    case 24: action = 71; drama = 2; break;
    default: break;
    }
    c.Me.Action = action;
    if (c.Side == 1)
        DramaNo = drama;
    else
        LoseDramaNo = drama;
    MarkDramaSeen();
    c.Me.InAction = 1;
    return Outcome::End;
}

// In the last frames of the punch throw's hit against fighter number 3, 6 4 with a kick turns
// it into the follow-up throw.
bool FollowUpReady(CommandContext& c) {
    const FighterState& m = c.Me;
    return m.FrameCount - m.MotionFrameCounter <= 5 && m.ThrowPhase == 3 && c.Opp.FighterNo == 3 &&
           m.ThrowCode == 1;
}
Outcome ThrowFollowUp(CommandContext& c) {
    c.Me.MotionFrameCounter = 0;
    c.Me.ThrowCode = 194;
    return Outcome::End;
}

const Branch kPunch[] = {
    {kBothSides, {{4, 1}, {2, -1}, {20, 1}, {21, -1}}, Kind::Special, NeedCancelable, 0x100, 13, 43, FormExFull},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::Special, NeedCancelable, 0x200, 14, 37, FormExFull},
    {kBothSides, {{5, 1}, {3, -1}}, Kind::GuardCancel, 0, 0x2, 13},
    {kBothSides, {{2, 1}, {4, -1}}, Kind::Own, NeedCancelable, 0x400, 15, 39, 0, nullptr, SpecialC},
    {kBothSides, {{1, 1}, {0, -1}}, Kind::Special, NeedBar | NeedCancelable, 0x800, 16, 52},
    {kBothSides, {{0, 1}, {1, -1}}, Kind::Special, NeedBar | NeedCancelable, 0x4000, 70, 48, FormPaid},
    // The punch throw needs no skill: player 1 while cancelable, player 2 on an odd phase.
    {kSide1, {{7, 1}, {6, -1}}, Kind::Own, NeedCancelable | NeedThrowPhase0, 0, 17, 0, 0, nullptr, PunchThrow},
    {kSide2, {{7, 1}, {6, -1}}, Kind::Own, NeedCancelOdd | NeedThrowPhase0, 0, 17, 0, 0, nullptr, PunchThrow},
};

const Branch kKick[] = {
    {kBothSides, {{4, 1}, {2, -1}, {20, 1}, {21, -1}}, Kind::Special, NeedCancelable, 0x1000, 55, 0, FormExShort},
    {kBothSides, {{3, 1}, {5, -1}}, Kind::Special, NeedGrounded | NeedOppGrounded | NeedCancelable, 0x10000, 72},
    // The lose-drama throw: player 1 needs no skill, player 2 skill 0x2000.
    {kSide1, {{2, 1}, {4, -1}}, Kind::Own, NeedCancelable, 0, 0, 0, 0, LoseDramaReady, LoseDramaThrow},
    {kSide2, {{2, 1}, {4, -1}}, Kind::Own, NeedCancelable, 0x2000, 0, 0, 0, LoseDramaReady, LoseDramaThrow},
    {kBothSides, {{9, 1}, {8, -1}}, Kind::Own, NeedCancelOdd, 0, 0, 0, 0, FollowUpReady, ThrowFollowUp},
};

// A grounded step loops while forward is held and stops (88) on back or a down diagonal.
void StepRules(CommandContext& c) {
    FighterState& m = c.Me;
    if (m.Action != 62 || !Grounded(m)) return;
    if (ForwardHeld(c) && m.FrameCounter >= m.FrameCount - 1) m.FrameCounter = 0;
    if (BackHeld(c) || m.Stick == 20 || m.Stick == 21) m.Action = 88;
}

// Both chord throws are a throw L; the pressed direction turns the fighter toward it.
void Throws(CommandContext& c) {
    GroundDistance(c);
    ChordThrowRule rule;
    rule.Result = [](CommandContext& cc, int stick) {
        TurnTo(cc, stick == 1 ? 1 : -1);
        StartThrow(cc, 18, 92);
    };
    ChordThrows(c, rule);
}

// ---- The chain motions (player 1) ---------------------------------------------------------------

void Meter2(CommandContext& c, int32_t d) { c.Opp.Meter += d; }
void Motion(CommandContext& c, int32_t code, int32_t frame) {
    c.Me.ThrowCode = code;
    c.Me.MotionFrameCounter = frame;
}
bool Smalls(const CommandContext& c, int a, int b) { return Pressed(c, a) || Pressed(c, b); }

// The state machine of the chain motions while the opponent is held in the paired throw: the
// first rule whose state and test hold acts.
void ChainMotions(CommandContext& c) {
    FighterState& m = c.Me;
    const int32_t tc = m.ThrowCode;
    const bool p = PunchPress(c), k = KickPress(c);
    const bool late = MotionLate(c), end = MotionEnd(c);
    const bool held = c.Opp.PrevAction == 67;
    const bool fresh = FreshPress(c);
    const bool punch = Smalls(c, 0, 1), kick = Smalls(c, 3, 4);
    if (tc == 101 && p && held) {
        if (late) Motion(c, 102, 0);
    } else if (tc == 102 && p) {
        if (late) Motion(c, 103, 0);
    } else if (tc == 102 && k) {
        if (late) Motion(c, 113, 0);
    } else if (tc == 113 && p) {
        Motion(c, 114, 12);
    } else if (tc == 114 && p) {
        if (!late) {
            Meter2(c, 5);
            m.MotionFrameCounter = 12;
        } else {
            Motion(c, 115, 0);
            Meter2(c, -30);
        }
    } else if (tc == 115 && p && late) {
        Motion(c, 114, 1);
        Meter2(c, 5);
    } else if (tc == 114 && end) {
        Motion(c, 113, 1);
    } else if (tc == 103 && fresh && late && held) {
        if (punch) Motion(c, 104, 0);
        else if (kick) Motion(c, 105, 0);
    } else if (tc == 104 && p) {
        if (m.MotionFrameCounter >= m.FrameCount - 3) m.ThrowCode = 107;
        Meter2(c, 5);
        m.MotionFrameCounter = 0;
    } else if (tc == 104 && end) {
        Motion(c, 103, 46);
    } else if (tc == 105 && fresh && late) {
        if (punch) {
            m.ThrowCode = 106;
            Meter2(c, -30);
        } else if (kick) {
            Meter2(c, 5);
            m.MotionFrameCounter = 0;
        } else if (end) {
            m.MotionFrameCounter = 14;
        }
    } else if (tc == 107 && p) {
        if (late) Motion(c, 108, 0);
    } else if (tc == 108 && p) {
        if (late) Motion(c, 109, 0);
    } else if (tc == 109 && p) {
        if (late) Motion(c, 110, 0);
    } else if (tc == 110) {
        if (p && late) {
            Motion(c, 111, 0);
            Meter2(c, 5);
        } else if (end) {
            Motion(c, 109, 25);
        }
    } else if (tc == 111 && p) {
        if (late) {
            m.ThrowCode = 112;
            Meter2(c, -30);
        }
        Meter2(c, 5);
        m.MotionFrameCounter = 7;
    } else if (tc == 112 && p && late) {
        Motion(c, 111, 7);
        Meter2(c, 5);
    } else if (tc == 301 && p) {
        Motion(c, 302, 0);
    } else if (tc == 302 && p) {
        if (late) {
            m.ThrowCode = 303;
            Meter2(c, -30);
        }
        Meter2(c, 5);
        m.MotionFrameCounter = 0;
    } else if (tc == 303 && p && late) {
        Motion(c, 302, 0);
        Meter2(c, 5);
    } else if (tc == 302 && end) {
        Motion(c, 301, 1);
    } else if (tc == 401 && k) {
        Motion(c, 402, 0);
    } else if (tc == 402 && k) {
        if (late) {
            m.ThrowCode = 403;
            Meter2(c, -30);
        }
        Meter2(c, 5);
        m.MotionFrameCounter = 0;
    } else if (tc == 403 && k && late) {
        Motion(c, 402, 0);
        Meter2(c, 5);
    } else if (tc == 402 && end) {
        Motion(c, 401, 1);
    }
}

// The counters 116 to 127 (and 128, 129): late punches count up, taking 30 from the meter at
// the top; a kick holds the motion at frame 3 and stops both repeat tables until released.
void ChainCounter(CommandContext& c, int32_t first, int32_t top) {
    FighterState& m = c.Me;
    if (m.ThrowCode < first || m.ThrowCode > top || !FreshPress(c) || c.Opp.PrevAction != 67) return;
    if (Smalls(c, 0, 1) && MotionLate(c)) {
        if (m.ThrowCode != top) m.ThrowCode += 1;
        m.MotionFrameCounter = 0;
        if (m.ThrowCode == top) Meter2(c, -30);
    }
    if (Smalls(c, 3, 4)) {
        m.MotionFrameCounter = 3;
        c.Opp.ThrownFrameCounter = 3;
        m.RepeatCount = 10000;
        c.Opp.RepeatCount = 10000;
    } else {
        if (m.RepeatCount > 9999) m.RepeatCount = 0;
        if (c.Opp.RepeatCount > 9999) c.Opp.RepeatCount = 0;
    }
}
void ChainCounters(CommandContext& c) {
    ChainCounter(c, 116, 127);
    ChainCounter(c, 128, 129);
}

// ---- Super mode -----------------------------------------------------------------------------

// The opponent is bound by a hit (any of its reaction counters runs, or this side's hit is
// still being applied).
bool OppBound(const CommandContext& c) {
    const FighterState& o = c.Opp;
    return o.HitFrameCounter != 0 || o.DownFrameCounter != 0 || o.SideBlowCounter != 0 || o.SwingFrameCounter != 0 ||
           o.ThrownFrameCounter != 0 || c.Me.HitInProgress != 0;
}

// A light hit while companion C is out opens super mode.
void SuperModeEntry(CommandContext& c) {
    FighterState& m = c.Me;
    const int32_t last = m.LastHitAttack;
    if (!((last == 7 || last == 10 || last == 29) || m.HitInProgress)) return;
    if (m.SuperTimer != 0 || m.Freeze != 0 || m.OptionCounter != 0) return;
    if (m.Opt1Letter != 67 && m.Opt2Letter != 67) return;
    if (!OppBound(c)) return;
    m.EffectKind = 4;
    m.SuperTimer = 100;
}

// In super mode the small buttons chain the next attack by the one that hit last, each press
// stepping forward; the mode ends as soon as the opponent recovers - but not in the call whose
// G-mode combo has just opened it (that combo would otherwise be undone before it starts).
void SuperModeChain(CommandContext& c) {
    FighterState& m = c.Me;
    const bool bound = OppBound(c);
    const bool sp = Pressed(c, 0), sk = Pressed(c, 3);
    if ((sp || sk) && m.SuperTimer != 0 && bound) {
        const int32_t stick = m.Stick;
        const bool down = stick == 19 || stick == 20 || stick == 21;
        auto punchSpecial = [&](bool anyDownGivesB) {
            if (BackHeld(c)) m.Action = 15;
            else if (ForwardHeld(c)) m.Action = 16;
            else if (anyDownGivesB ? down : stick == 19) m.Action = 14;
            else if (Grounded(m)) m.Action = 13;
        };
        switch (m.LastHitAttack) {
        case 7:
        case 10:
            if (sp) m.Action = down ? 27 : 8;
            else m.Action = down ? 30 : 11;
            break;
        case 8:
        case 11:
        case 27:
        case 30:
            if (sp) punchSpecial(false);
            else if (ForwardHeld(c)) StartThrow(c, 18, 92);
            break;
        case 26:
        case 29:
            if (sp) punchSpecial(true);
            else if (ForwardHeld(c)) StartThrow(c, 18, 92);
            else m.Action = 55;
            break;
        default: break;
        }
        const int64_t step = static_cast<int64_t>(m.Facing) * m.WalkSpeed * 4 * StageScale;
        const int32_t zoom = ZoomDenominator == 0 ? 1 : static_cast<int32_t>(ZoomDenominator);
        m.PosX -= static_cast<int32_t>(step / zoom);
        m.InAction = 1;
    } else if (m.SuperTimer != 0 && m.Button == 0 && !m.InAction && Grounded(m) && bound) {
        m.Action = m.Facing == 1 ? 1 : 2;
    } else if (m.SuperTimer != 0 && !bound && !(c.MemberFlags & kSuperModeStarted)) {
        m.EffectKind = 0;
        m.SuperTimer = 0;
    }
}

const Branch kUp[] = {
    {kBothSides, {{10, kEither}, {22, kEither}}, Kind::HighJump, 0, 0, 61},
    {kBothSides, {{11, kEither}, {23, kEither}}, Kind::HighJump, 0, 0, 60},
    {kBothSides, {{14, kEither}}, Kind::HighJump, 0, 0, 59},
    {kBothSides, {{17, kEither}}, Kind::AirJump, 0, 0, 78},
    {kBothSides, {{18, kEither}}, Kind::AirJump, 0, 0, 79},
    {kBothSides, {{19, kEither}}, Kind::AirJump, 0, 0, 80},
};

// A step pushed upward becomes a high jump over the opponent's side.
void StepIntoJump(CommandContext& c) {
    FighterState& m = c.Me;
    const int32_t s = m.Stick;
    if ((s != 34 && s != 35 && s != 36) || m.Action != 62) return;
    m.InAction = 0;
    if (m.Facing == 1 && (s == 35 || s == 34)) m.Action = 60;
    else if (m.Facing == -1 && (s == 36 || s == 34)) m.Action = 61;
}

void EndRules(CommandContext& c) {
    FighterState& m = c.Me;
    PaySpecialD(c);
    if ((m.ThrowCode == 194 && MotionEnd(c)) || m.Action != m.PrevAction) m.FrameCounter = 0;
    if (m.Action == 89 && m.FrameCounter > 9) {
        if (m.Stick == 35 || m.Stick == 36) {
            m.Action = m.Stick;
            m.JumpKind = m.Stick;
        }
    }
    if (m.Action == 81) {
        if (m.Stick == 1) m.Facing = 1;
        else if (m.Stick == 2) m.Facing = -1;
    }
}

// Player 1 throws before its dash scan, player 2 after it.
const Step kSteps[] = {
    GroupStep(GModeCombo1A),
    ScanStep(ScanKind::Punch, kPunch),
    ScanStep(ScanKind::Kick, kKick),
    GroupStep(Throws, kSide1),
    ScanStep(ScanKind::Dash, kDashRows12),
    GroupStep(StepRules),
    GroupStep(Throws, kSide2),
    GroupStep(ChainMotions, kSide1),
    GroupStep(ChainCounters, kSide1),
    GroupStep(HoldSteering),
    GroupStep(SuperModeEntry),
    GroupStep(SuperModeChain),
    ScanStep(ScanKind::Up, kUp),
    GroupStep(StepIntoJump),
    GroupStep(EndRules),
};

}  // namespace

const CommandMember kMember1A = {"1A", kTable, nullptr, false, true, false, kSteps, std::size(kSteps)};

}  // namespace commands

void FCommand1A() { commands::RunCommand(1, commands::kMember1A); }
void SCommand1A() { commands::RunCommand(2, commands::kMember1A); }
