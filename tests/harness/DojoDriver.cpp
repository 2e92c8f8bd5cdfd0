// The headless dojo visit (see DojoDriver.h).
#include "harness/DojoDriver.h"

#include <cstring>
#include <mutex>

#include "ai/ComTurn.h"
#include "ai/Dojo.h"
#include "flow/FightRound.h"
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
    d.startSeconds = o.startSeconds;
    d.gameMode = 1;
    d.winsNeeded = 1;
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
    d.hands = [this](int64_t tick) {
        if (hands) hands(Fighter(HumanSide > 1 ? 2 : 1), tick);
    };
    return d;
}()) {
    ResetTextWindows();
    ResetTraining();
    ResetDojoState();
    ContinueIconPulse = 0;
    duel_.StartRound();
    DojoVisitStart(options_.bound);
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

void DojoDriver::Tick() {
    if (ended_) return;
    ++tick_;
    duel_.Tick();
    ended_ = DojoRoundFlow(&gym_);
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
