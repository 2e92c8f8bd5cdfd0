// The two-fighter fight's round set-up and tick (see FightRound.h).
#include "flow/FightRound.h"

#include <cstdio>

#include "ai/ComTurn.h"
#include "ai/Dojo.h"
#include "commands/CommandStep.h"
#include "fighter/Actions.h"
#include "fighter/Animation.h"
#include "fighter/SideMove.h"
#include "fighter/StatusTimers.h"
#include "fighter/Zoom.h"
#include "flow/Config.h"
#include "flow/Dialogs.h"
#include "flow/ModeThreads.h"
#include "flow/OldFight.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "platform/Window.h"
#include "render/Background.h"
#include "render/FighterDraw.h"
#include "render/Hud.h"
#include "render/TrainingInfo.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/Random.h"
#include "shell/TextWindow.h"
#include "state/Camera.h"
#include "state/ConfigValues.h"
#include "state/DojoState.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "state/SceneRecords.h"
#include "story/EventScript.h"
#include "territory/Round.h"

// The commit step (fighter/Commit.h, whose stick names clash with the input header's).
void CommitAction(int side);

namespace {

constexpr int32_t kDojoMode = 1;
constexpr int32_t kActionOutOfPlay = 94;
constexpr int32_t kActionIntro = 47;
// The fight scene's distance kept between a fighter and the screen's edges (logical pixels): a
// walk stops there, a knock-back or a side blow is held there and the camera pans before it.
constexpr int32_t kFightEdgeMargin = 70;

int g_roundsStarted = 0;
int32_t g_winsAtStart[2] = {};
int32_t g_eventScriptStep = 0;  // the adventure's script start step, 0 none

bool ComputerDriven(const FighterState& f) { return f.ControlDigits % 10 != 0; }
bool CanStep(const FighterState& f) { return f.Action != kActionOutOfPlay && f.Action != kActionIntro; }
// A side whose own input drives it this tick: a player, or a training dummy that takes input.
bool DecodesOwnInput(const FighterState& f) {
    return (!ComputerDriven(f) && f.DummyMode != 3 && f.DummyMode != 4) || f.DummyMode == 1;
}

// The computer side's turn of a duel: the computer turn, which steps one computer side; a fight
// between two computer sides steps the second one right after it.
void ComputerTurn() {
    if (!ComputerDriven(Player1) && !ComputerDriven(Player2)) return;
    ComTurn();
    if (ComputerDriven(Player1) && ComputerDriven(Player2) && FightStarted == 1 && CanStep(Player2)) ComStep(2);
}

// The dojo's turn, in the computer turn's place: the Rec&Play recorder hands the student's input
// to the recording side, the lesson steers the master, the master fights by the computer rules
// while the exam has handed him to them, and the training refill runs.
void DojoTurn() {
    RecordDummyInput();
    for (int side = 1; side <= 2; ++side) {
        const int32_t dummy = Fighter(side).DummyMode;
        if (dummy == 3 || dummy == 4) DecodeCommand(side);
    }
    DojoLesson();
    for (int side = 1; side <= 2; ++side) {
        const FighterState& f = Fighter(side);
        if (f.ControlDigits % 10 == 1 && CanStep(f)) ComStep(side);
    }
    RefillTrainingGauges();
}

// The frame's own steps, which the drawn frame leaves to the tick during a match.
void FrameSteps() {
    if (Player1.SideBlowCounter == 0 && Player2.SideBlowCounter == 0) UpdateZoom();
    StepFightCamera();
    StepRoundClock(HumanSide > 1 ? Player2 : Player1);
    if (Paused == 0) {
        ShiftMotionTrail(1);
        ShiftMotionTrail(2);
    }
}

} // namespace

void FightMatchStart() {
    ZoomDenominator = 100;
    StageScale = 100;
    // The pushing unit of this zoom from the first tick on, not the one the last scene left.
    PushStep = PushStepOfZoom();
    EdgeMargin = kFightEdgeMargin;
    PutCameraAtRest();
    SceneStyle = 69;
    MatchRound = 1;
    Player1.WinCount = 0;
    Player2.WinCount = 0;
    g_roundsStarted = 0;
    // No event script has run in this match yet: an adventure fight that came before left its
    // after-fight event begun, which would keep this match's fighters from fighting and its
    // ending from deciding anything.
    EventStep = 0;
    WinPoseDone = 0;
    FightTickOwnsCamera = 1;
}

void FightMatchEnd() {
    g_eventScriptStep = 0;
    FightTickOwnsCamera = 0;
    FightRoundRuns = 0;
    SceneStyle = 0;
    FightStarted = 0;
    // Both sides stand down: the poses' end flags that ended the last round would otherwise read
    // as a choice already made on the screen that follows (the adventure map).
    Player1.ActionDone = 0;
    Player2.ActionDone = 0;
}

void FightRoundStart() {
    if (g_roundsStarted > 0) MatchRound = MatchRound + 1;
    ++g_roundsStarted;
    const bool keepsLife = GameMode == 0 || GameMode == 3;
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        ResetFighterForRound(f);
        f.PrevAction = 0;
        f.FinishedAction = 0;
        f.PoseFrameCounter = 0;
        f.Stick = 0;
        f.Button = 0;
        f.PosX = kFightStartX[side - 1];
        f.PosY = f.GroundY.load();
        f.Facing = side == 1 ? -1 : 1;
        if (!keepsLife || ComputerDriven(f) || f.Life < 1) f.Life = f.MaxLife.load();
        f.Stamina = f.MaxStamina.load();
        std::snprintf(f.ActionName, sizeof f.ActionName, "stand");
    }
    // Cursor, sounds, colours, motion trails and the round's time limit, as every round start.
    InitRoundSetUp();
    FrameWaitMul = 2;
    SceneAlpha = 255;
    // The pre-fight message holds the fight; the dojo has none.
    FightStarted = GameMode == kDojoMode ? 1 : 0;
    CloseMessageWindow(MessageWindow1);
    CloseMessageWindow(MessageWindow2);
    // The fight phase of this round: its clock may run - in the story and the endless challenge
    // by this switch, in versus always, in the dojo and training never (RoundClockRuns) - whatever
    // a territory round before it left here. The clock stands at 0 until the fight starts (the
    // pre-fight message's dismissal starts it).
    SMF[0] = 1;
    ClockSeconds = 0;
    ClockBase = 0;
    ClockStartTime = 0;
    FightRoundRuns = 1;
    g_winsAtStart[0] = Player1.WinCount;
    g_winsAtStart[1] = Player2.WinCount;
    // The adventure's script waits at its first step; the win pose has not ended yet.
    if (g_eventScriptStep > 0) {
        EventStep = g_eventScriptStep;
        WinPoseDone = 0;
    }
}

void FightSetEventScript(int32_t firstStep) { g_eventScriptStep = firstStep > 0 ? firstStep : 0; }

void FightTick() {
    FightTickUpToCommit();
    FightTickFromCommandStep();
}

void FightTickUpToCommit() {
    // The random number of this tick.
    MySrand(static_cast<uint32_t>(platform::TimeSeconds()));
    FrameRandom = MyRand();

    // Input: the players' buttons and stick become requests.
    platform::input::BeginTick();
    DialogPumps();
    if (InputOfSideAllowed(1)) FPollInput();
    if (InputOfSideAllowed(2)) SPollPad();
    for (int side = 1; side <= 2; ++side)
        if (DecodesOwnInput(Fighter(side))) DecodeCommand(side);

    // The computer side's turn, then the commit step of both sides.
    if (GameMode == kDojoMode) DojoTurn();
    else ComputerTurn();
    // The adventure's event script reads this tick's confirm press before the commit step.
    if (g_eventScriptStep > 0) AfterBattleEvent(g_eventScriptStep);
    for (int side = 1; side <= 2; ++side) {
        const FighterState& me = Fighter(side);
        if (!me.InAction && OtherFighter(side).ThrowPhase != 3 && me.Action != kActionOutOfPlay) CommitAction(side);
    }
}

void FightTickFromCommandStep() {
    // The command interpreters read the stick and buttons of both sides alike.
    for (int side = 1; side <= 2; ++side)
        if (CommandStepRuns(side)) CommandStep(side);

    // Action names, repeat tables, timers, animation, movement.
    FSetActionName();
    SSetActionName();
    RepeatFrames();
    HoldFrozenFrames();
    UpdateStatusTimers();
    FAnimate();
    SAnimate();
    if (Player1.ThrowPhase != 3 && Player2.ThrowPhase != 3) {
        FMove();
        SMove();
        PushApart();
    }
    FaceEachOther();

    // The fighters' per-frame update; the frame's own steps, then the frame; the sleep; the
    // collision checks and the ending.
    UpdateFighters();
    FrameSteps();
    platform::RequestRepaint();
    platform::SleepMs(FrameWaitMs * FrameWaitMul);
    UpdateCollisions();
}

int FightRoundWinner() {
    if (Player2.WinCount > g_winsAtStart[1]) return 2;
    if (Player1.WinCount > g_winsAtStart[0]) return 1;
    return 0;
}

bool FightRoundOver() { return FightRoundWinner() != 0 && Player1.ActionDone && Player2.ActionDone; }

void DojoVisitStart(int32_t bound) {
    ProgressValue = 1;
    DojoCursor = 1;
    DojoCount = bound;
}

bool DojoRoundFlow(bool* gym) {
    const int32_t step = ProgressValue;
    const int studentSide = HumanSide > 1 ? 2 : 1;
    const FighterState& student = Fighter(studentSide);
    const FighterState& master = OtherFighter(studentSide);
    if (step == 10 || step == 20 || step == 100) {
        FightRoundStart();
        ProgressValue = step + 1;
    } else if (step == 102) {
        if (FightRoundWinner() == studentSide) ProgressValue = 103;
        else if (student.Life < 1) ProgressValue = 104;
        // The fight ending counts only player 2's wins: a student on player 1's side has won when
        // the master lies without life.
        else if (studentSide == 1 && master.Life < 1) ProgressValue = 103;
    } else if (step == 105) {
        if (gym) *gym = DojoVisitStartsGym(step);
        ProgressValue = 101;
        return true;
    }
    return false;
}
