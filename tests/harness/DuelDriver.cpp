// The headless duel tick that runs the computer opponents (see DuelDriver.h).
#include "harness/DuelDriver.h"

#include "harness/HitDuel.h"
#include "fighter/FrameTextures.h"
#include "render/FighterDraw.h"
#include "shell/FileCache.h"
#include "shell/TextWindow.h"

#include <cstdio>

#include "ai/ComTurn.h"
#include "commands/CommandStep.h"
#include "fighter/Actions.h"
#include "fighter/Animation.h"
#include "fighter/Commit.h"
#include "state/FighterState.h"
#include "fighter/SideMove.h"
#include "fighter/StatusTimers.h"
#include "fighter/Zoom.h"
#include "flow/FighterTable.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "platform/Clock.h"
#include "state/Camera.h"
#include "render/Hud.h"
#include "state/EnemySlots.h"
#include "state/ModeFlags.h"
#include "shell/Random.h"
#include "story/Dialogue.h"
#include "state/DramaState.h"
#include "territory/Round.h"

namespace harness {

void DuelPollInput();  // DuelInput.cpp

namespace {

constexpr uint32_t kFrameMs = 16;
constexpr int kTicksPerSecond = 60;
constexpr int32_t kStartX[2] = {300, 724};
constexpr int32_t kEdgeMargin = 70;

void SetUpSide(int side, const DuelSide& s) {
    FighterState& f = Fighter(side);
    f.FighterNo = s.fighterNo;
    SetFighterParams(side);
    std::snprintf(f.FighterId, sizeof f.FighterId, "%s", s.id.c_str());
    f.Form = s.form;
    f.ControlDigits = s.control;
    f.Level = s.level;
    f.MaxLife = s.maxLife;
    f.Life = s.maxLife;
    f.Gauge = 0;
    f.Stamina = f.MaxStamina.load();
    f.Action = 0;
    f.PrevAction = 0;
    f.FinishedAction = 0;
    f.RequestedAction = 0;
    f.InAction = 0;
    f.Stick = 0;
    f.Button = 0;
    f.PosX = kStartX[side - 1];
    f.PosY = f.GroundY.load();
    f.Facing = side == 1 ? -1 : 1;
    f.ImageInfo.Width = 64;   // the cached pictures' size
    f.ImageInfo.Height = 128;
    std::snprintf(f.ActionName, sizeof f.ActionName, "stand");
    for (int k = 1; k <= 10; ++k) f.Trail.TrailPos[k] = TrailPoint{f.PosX.load(), f.PosY.load()};
}

}  // namespace

DuelDriver::DuelDriver(DuelOptions options) : options_(std::move(options)) {
    platform::ClockSetManual(true, 1000, options_.startSeconds);
    ResetFrameTextures();
    ResetFighters();
    ResetFileCache();
    ResetEnemySlots();
    ResetZoom();
    ResetCamera();
    PushStep = 5;
    EdgeMargin = kEdgeMargin;
    // Both fighters' action data (attack, box and hit-effect files, frame pictures) in the cache.
    // A side that starts in another form has that form's folder too.
    for (const DuelSide* s : {&options_.p1, &options_.p2}) {
        CacheHitDuelFighter((s->id + "0").c_str());
        if (s->form != 0) CacheHitDuelFighter((s->id + std::to_string(s->form)).c_str());
    }
    ResetRandom();
    GameMode = options_.gameMode;
    WinsNeeded = options_.winsNeeded;
    StoryStage = options_.storyStage;
    RoundCount = options_.roundCount;
    HumanSide = options_.p2.control == 0 ? 2 : 1;
    BoutNo = 1;
    Player1.WinCount = 0;
    Player2.WinCount = 0;
}

DuelDriver::~DuelDriver() {
    FightStarted = 0;
    ResetFrameTextures();
    ResetFighters();
    ResetFileCache();
    platform::ClockSetManual(false);
}

void DuelDriver::StartRound() {
    RoundCount = options_.roundCount + rounds_;
    ++rounds_;
    SetUpSide(1, options_.p1);
    SetUpSide(2, options_.p2);
    // Init keeps only the control digit of ControlDigits and holds the fight for its message.
    FightStarted = 0;
    CloseMessageWindow(MessageWindow1);
    CloseMessageWindow(MessageWindow2);
    ClockSeconds = 0;
    TimeLimit = 99;
    winner_ = 0;
}

DuelTrace DuelDriver::Tick() {
    ++tick_;
    platform::ClockAdvance(kFrameMs);
    platform::ClockSetSeconds(options_.startSeconds + tick_ / kTicksPerSecond);

    // Head of the tick: the random number of this tick.
    MySrand(static_cast<uint32_t>(platform::TimeSeconds()));
    FrameRandom = MyRand();

    // Input, the human side's normaliser, the computer turn, the commit step.
    DuelPollInput();
    for (int side = 1; side <= 2; ++side)
        if (Fighter(side).ControlDigits % 10 == 0) NormaliseCommand(side);
    // The player's hands before the fight: a small punch now and then to read the message on.
    if (FightStarted == 0 && options_.pressEvery > 0) {
        for (int side = 1; side <= 2; ++side) {
            FighterState& f = Fighter(side);
            if (f.ControlDigits % 10 != 0) continue;
            f.SameButtonHeld = 0;
            if (tick_ % options_.pressEvery == 0) f.RequestedAction = 7;
        }
    }
    if (options_.turn) options_.turn();
    else ComTurn();
    for (int side = 1; side <= 2; ++side) {
        const DuelSide& s = side == 1 ? options_.p1 : options_.p2;
        const int32_t a = Fighter(side).Action;
        if (s.control == 0 && s.autopilot && FightStarted == 1 && a != kActionNone && a != 47) ComStep(side);
    }
    for (int side = 1; side <= 2; ++side) {
        FighterState& me = Fighter(side);
        if (!me.InAction && OtherFighter(side).ThrowPhase != 3 && me.Action != kActionNone) CommitAction(side);
    }
    // The command interpreters read the stick and buttons of both sides alike; a side runs its
    // interpreter while it is free to act (as the human side's step of a round does).
    for (int side = 1; side <= 2; ++side) {
        const FighterState& h = Fighter(side);
        const FighterState& o = OtherFighter(side);
        const int32_t a = h.Action;
        const bool reacting = a == 43 || a == 5 || a == 6 || a == 23 || a == 24;
        if ((h.OptionCounter >= 0 || !h.SameButtonHeld) &&
            ((!reacting && o.ThrowPhase != 3 && h.Life >= 1) || o.Freeze != 0 || h.StunLength < h.DownFrameCounter ||
             o.Action == kActionNone))
            CommandStep(side);
    }

    // Action names, repeat tables, timers, animation, movement.
    FSetActionName();
    SSetActionName();
    RepeatFrames();
    HoldFrozenFrames();
    UpdateStatusTimers();
    FAnimate();
    SAnimate();
    FMove();
    SMove();
    PushApart();
    FaceEachOther();

    // The round clock runs from the moment the fight started.
    if (FightStarted == 1) {
        const uint32_t elapsed = platform::TimeMs() - static_cast<uint32_t>(ClockStartTime.load());
        ClockSeconds = static_cast<int32_t>(elapsed / 1000u);
    }

    // The fighters' per-frame update with the holds, then the collision checks.
    UpdateFighters();
    UpdateCollisions();
    KnockOut();
    // The frame drawn between two ticks shifts the motion trails.
    ShiftMotionTrail(1);
    ShiftMotionTrail(2);

    DuelTrace t{};
    t.frameRandom = FrameRandom;
    t.fightStarted = FightStarted;
    for (int i = 0; i < 2; ++i) {
        const FighterState& f = Fighter(i + 1);
        t.action[i] = f.Action;
        t.requested[i] = f.RequestedAction;
        t.stick[i] = f.Stick;
        t.posX[i] = f.PosX;
        t.life[i] = f.Life;
    }
    return t;
}

// The knock-out: a win is counted while the two win counts add up to less than the rounds
// started; player 2 takes the round only once player 1 lies in its lose pose.
void DuelDriver::KnockOut() {
    if (winner_ != 0) return;
    if (Player1.Action == kActionNone || Player2.Action == kActionNone || Player1.Action == 47 ||
        Player2.Action == 47)
        return;
    if (Player1.WinCount + Player2.WinCount >= BoutNo) return;
    if (Player2.Life < 1) {
        Player1.WinCount += 1;
        winner_ = 1;
    } else if (Player1.Life < 1 && Player1.Action == 33) {
        Player2.WinCount += 1;
        winner_ = 2;
    }
    if (winner_ != 0) ++BoutNo;
}

int32_t DuelDriver::MatchRound() const { return BoutNo; }

int DuelDriver::RunRound(int maxTicks, std::vector<DuelTrace>* trace) {
    int n = 0;
    while (n < maxTicks && winner_ == 0) {
        const DuelTrace t = Tick();
        if (trace) trace->push_back(t);
        ++n;
    }
    return n;
}

}  // namespace harness
