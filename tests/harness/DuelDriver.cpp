// The headless duel tick that runs the computer opponents (see DuelDriver.h).
#include "harness/DuelDriver.h"

#include "harness/HitDuel.h"
#include "fighter/FrameTextures.h"
#include "render/FighterDraw.h"
#include "shell/Device.h"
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

// The sleep unit of a tick: the window thread adapts it from the frame time; no frames are
// paced here, so it stays at 8 ms (16 ms a tick at the rounds' multiplier 2).
constexpr int32_t kFrameWaitMs = 8;
constexpr uint32_t kClockStartMs = 1000;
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
    // The save record's status word as a load leaves it (level, HP / 100, the rest kept), so a
    // reward applied to the side steps from these values.
    const int32_t st = f.SaveData.Status;
    f.SaveData.Status = s.level * 10000000 + (s.maxLife / 100 % 100) * 100000 + st % 100000;
    f.Life = s.maxLife;
    f.Gauge = 0;
    f.Stamina = f.MaxStamina.load();
    f.Action = 0;
    f.PrevAction = 0;
    f.FinishedAction = 0;
    f.RequestedAction = 0;
    f.InAction = 0;
    f.ActionDone = 0;
    f.PoseFrameCounter = 0;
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
    platform::ClockSetManual(true, kClockStartMs, options_.startSeconds);
    savedFrameWaitMs_ = FrameWaitMs;
    FrameWaitMs = kFrameWaitMs;
    ResetFrameTextures();
    ResetFighters();
    ResetFileCache();
    ResetEnemySlots();
    ResetZoom();
    ResetCamera();
    PushStep = 5;
    EdgeMargin = kEdgeMargin;
    // The duel scene (the title's set-up of a fight after Init).
    SceneStyle = 69;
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
    // Init's part of the match: the first round, no wins.
    MatchRound = 1;
    Player1.WinCount = 0;
    Player2.WinCount = 0;
}

DuelDriver::~DuelDriver() {
    FightStarted = 0;
    ResetFrameTextures();
    ResetFighters();
    ResetFileCache();
    FrameWaitMs = savedFrameWaitMs_;
    FrameWaitMul = 2;
    SceneStyle = 0;
    platform::ClockSetManual(false);
}

void DuelDriver::StartRound() {
    RoundCount = options_.roundCount + rounds_;
    if (rounds_ > 0) MatchRound = MatchRound + 1;
    ++rounds_;
    SetUpSide(1, options_.p1);
    SetUpSide(2, options_.p2);
    // Init keeps only the control digit of ControlDigits and holds the fight for its message.
    FightStarted = 0;
    CloseMessageWindow(MessageWindow1);
    CloseMessageWindow(MessageWindow2);
    ClockSeconds = 0;
    TimeLimit = 99;
    FrameWaitMul = 2;
    winsAtStart_[0] = Player1.WinCount;
    winsAtStart_[1] = Player2.WinCount;
}

DuelTrace DuelDriver::Tick() {
    ++tick_;
    // The clock's seconds follow its milliseconds (the tick's sleep advances them).
    platform::ClockSetSeconds(options_.startSeconds + (platform::TimeMs() - kClockStartMs) / 1000u);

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

    // The fighters' per-frame update with the holds; the tick's sleep; the collision checks
    // with the fight ending.
    UpdateFighters();
    platform::SleepMs(FrameWaitMs * FrameWaitMul);
    UpdateCollisions();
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

int DuelDriver::RoundWinner() const {
    if (Player2.WinCount > winsAtStart_[1]) return 2;
    if (Player1.WinCount > winsAtStart_[0]) return 1;
    return 0;
}

bool DuelDriver::RoundOver() const { return RoundWinner() != 0 && Player1.ActionDone && Player2.ActionDone; }

int DuelDriver::RunRound(int maxTicks, std::vector<DuelTrace>* trace) {
    int n = 0;
    while (n < maxTicks && !RoundOver()) {
        const DuelTrace t = Tick();
        if (trace) trace->push_back(t);
        ++n;
    }
    return n;
}

}  // namespace harness
