// The headless dojo visit (see DojoDriver.h).
#include "harness/DojoDriver.h"

#include <algorithm>
#include <cstring>
#include <mutex>

#include "flow/FightRound.h"
#include "render/TrainingInfo.h"
#include "shell/TextWindow.h"
#include "state/ConfigValues.h"
#include "state/DojoState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"

namespace harness {

namespace {

constexpr int32_t kDojoMode = 1;

// Master becomes player 1 and student player 2; one win decides, and the hands are added by the
// constructor.
DuelOptions ToDuel(const DojoOptions& o) {
    DuelOptions d;
    d.p1 = o.master;
    d.p2 = o.student;
    d.startSeconds = o.startSeconds;
    d.gameMode = kDojoMode;
    d.winsNeeded = 1;
    return d;
}

// The window thread's typewriter: one more byte of MessageWindow1 per drawn frame.
void TypeOneByte() {
    const int32_t shown = MessageWindow1.Shown;
    // A closed window (Shown 0) is left as it is.
    if (shown == 0) return;
    int32_t len;
    {
        // Text is read under TextWindowLock; Shown is read before it, outside the lock.
        std::lock_guard<std::mutex> lock(TextWindowLock);
        len = static_cast<int32_t>(std::strlen(MessageWindow1.Text));
    }
    // Shown stops at the text's length: with a 5-byte text it rises 1, 2, ... 5 and stays at 5.
    if (shown < len) MessageWindow1.Shown = shown + 1;
}

}  // namespace

std::string DojoShownText() {
    const int32_t shown = MessageWindow1.Shown;
    if (shown <= 0) return {};
    std::lock_guard<std::mutex> lock(TextWindowLock);
    const size_t len = std::strlen(MessageWindow1.Text);
    // The minimum clamps Shown to the text's current length: Shown 7 over a 4-byte text returns 4
    // bytes.
    return std::string(MessageWindow1.Text, std::min(len, static_cast<size_t>(shown)));
}

// options_ is declared before duel_, so it is set before this lambda reads it. The duel's hands
// forward to DojoDriver::hands on every call, so hands set after construction still reach each
// tick.
DojoDriver::DojoDriver(DojoOptions options) : options_(std::move(options)), duel_([this] {
    DuelOptions d = ToDuel(options_);
    d.hands = [this](int64_t tick) {
        if (hands) hands(tick);
    };
    return d;
}()) {
    ResetTextWindows();
    ResetTraining();
    ResetDojoState();
    ContinueIconPulse = 0;
    // The student's abilities, as the save record brings them to the dojo.
    Fighter(2).Skills = options_.skills;
    // The round starts only after the student's Skills are written, and the visit starts after the
    // round's set-up.
    duel_.StartRound();
    DojoVisitStart(options_.bound);
}

// The body runs before duel_'s destructor, so the dojo state is cleared while the match still
// exists.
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
    // After the visit ends, Tick does nothing and the tick count stops.
    if (ended_) return;
    ++tick_;
    duel_.Tick();
    // DojoRoundFlow's result ends the visit; it also writes gym_ through the pointer.
    ended_ = DojoRoundFlow(&gym_);
    TypeOneByte();
}

bool DojoDriver::RunUntil(const std::function<bool()>& pred, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        // pred is checked before each tick: if it already holds, no tick runs. After maxTicks
        // ticks it is checked once more, so maxTicks 0 just returns pred().
        if (pred()) return true;
        if (ended_) return false;
        Tick();
    }
    return pred();
}

}  // namespace harness
