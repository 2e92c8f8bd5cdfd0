// The headless dojo visit (see DojoDriver.h).
#include "harness/DojoDriver.h"

#include <cstring>
#include <mutex>

#include "ai/ComTurn.h"
#include "ai/Dojo.h"
#include "fighter/Commit.h"
#include "flow/ModeThreads.h"
#include "render/TrainingInfo.h"
#include "shell/TextWindow.h"
#include "state/ConfigValues.h"
#include "state/DojoState.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"

namespace harness {

namespace {

DuelOptions ToDuel(const DojoOptions& o) {
    DuelOptions d;
    d.p1 = o.master;
    d.p2 = o.student;
    d.p1.autopilot = false;
    d.p2.autopilot = false;
    d.startSeconds = o.startSeconds;
    d.gameMode = 1;
    d.winsNeeded = 1;
    d.pressEvery = 0;
    return d;
}

// The window thread's typewriter: one more byte of MessageWindow1 per drawn frame.
void TypeOneByte() {
    const int32_t shown = MessageWindow1.Shown;
    if (shown == 0) return;
    int32_t len;
    {
        std::lock_guard<std::mutex> lock(TextWindowLock);
        len = static_cast<int32_t>(std::strlen(MessageWindow1.Text));
    }
    if (shown < len) MessageWindow1.Shown = shown + 1;
}

}  // namespace

DojoDriver::DojoDriver(DojoOptions options) : options_(std::move(options)), duel_([this] {
    DuelOptions d = ToDuel(options_);
    d.turn = [this] { Turn(); };
    return d;
}()) {
    ResetTextWindows();
    ResetTraining();
    ResetDojoState();
    ContinueIconPulse = 0;
    duel_.StartRound();
    FightStarted = 1;  // the dojo has no pre-fight message
    // The dojo mode's set-up: a visit starts at the greeting with the cursor on lesson 1.
    ProgressValue = 1;
    DojoCursor = 1;
    DojoCount = options_.bound;
}

DojoDriver::~DojoDriver() {
    ProgressValue = 0;
    DojoCursor = 0;
    ResetDojoState();
    ResetTraining();
    ResetTextWindows();
    ContinueIconPulse = 0;
    GameMode = 0;
}

void DojoDriver::Turn() {
    const int studentSide = HumanSide > 1 ? 2 : 1;
    if (hands) hands(Fighter(studentSide), tick_);
    // Rec&Play: the recording side takes the student's input (and plays it back later); its
    // request is made from the copied stick as a player's would be.
    RecordDummyInput();
    for (int side = 1; side <= 2; ++side)
        if (Fighter(side).DummyMode == 3 || Fighter(side).DummyMode == 4) NormaliseCommand(side);
    DojoLesson();
    for (int side = 1; side <= 2; ++side) {
        const FighterState& f = Fighter(side);
        if (f.ControlDigits % 10 == 1 && f.Action != 94 && f.Action != 47) ComStep(side);
    }
    RefillTrainingGauges();
}

void DojoDriver::RoundFlow() {
    const int32_t step = ProgressValue;
    if (step == 10 || step == 20 || step == 100) {
        // The next round: the fighters back at their marks, the step goes on.
        const int32_t digits[2] = {Player1.ControlDigits, Player2.ControlDigits};
        duel_.StartRound();
        Player1.ControlDigits = digits[0];
        Player2.ControlDigits = digits[1];
        Player1.ActionDone = Player2.ActionDone = 0;
        FightStarted = 1;
        ProgressValue = step + 1;
    } else if (step == 102) {
        // The exam's end: won when the game's fight ending has counted the student's win, lost
        // when the student has no life left (as a story set is lost).
        const int studentSide = HumanSide > 1 ? 2 : 1;
        if (duel_.RoundWinner() == studentSide) ProgressValue = 103;
        else if (Fighter(studentSide).Life < 1) ProgressValue = 104;
    } else if (step == 105) {
        // The fight thread leaves the dojo.
        ended_ = true;
        gym_ = DojoVisitStartsGym(step);
        ProgressValue = 101;
    }
}

void DojoDriver::Tick() {
    if (ended_) return;
    ++tick_;
    duel_.Tick();
    RoundFlow();
    TypeOneByte();
}

bool DojoDriver::RunUntil(const std::function<bool()>& pred, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        if (pred()) return true;
        if (ended_) return false;
        Tick();
    }
    return pred();
}

}  // namespace harness
