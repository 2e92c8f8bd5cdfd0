// The headless duel (see DuelDriver.h).
#include "harness/DuelDriver.h"

#include <cstdio>

#include "fighter/FrameTextures.h"
#include "fighter/Zoom.h"
#include "flow/FighterTable.h"
#include "flow/FightRound.h"
#include "harness/HitDuel.h"
#include "platform/Clock.h"
#include "platform/Input.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/Input.h"
#include "shell/Random.h"
#include "shell/TextWindow.h"
#include "state/Camera.h"
#include "state/DramaState.h"
#include "state/EnemySlots.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "flow/ModeThreads.h"

namespace harness {

namespace {

// The sleep unit of a tick: the window thread adapts it from the frame time; no frames are
// paced here, so it stays at 8 ms (16 ms a tick at the rounds' multiplier 2).
constexpr int32_t kFrameWaitMs = 8;
constexpr uint32_t kClockStartMs = 1000;
constexpr int kPadAxisFull = 1000;
constexpr int32_t kPadCodeFirst = 100;  // pad button codes are 100 + the button number

// The chosen side, as the select screen leaves it before the match.
void ChooseSide(int side, const DuelSide& s) {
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
}

}  // namespace

void HoldPad(int x, int y, std::initializer_list<int> buttons) {
    platform::input::PadState pad;
    pad.x = x * kPadAxisFull;
    pad.y = y * kPadAxisFull;
    for (int slot : buttons) {
        const int32_t n = Player2.ButtonConfig[slot] - kPadCodeFirst;
        if (n >= 0 && n < 32) pad.buttons[n] = 0x80;
    }
    platform::input::ScriptPad(0, pad);
}

void HoldKeys(int x, int y, std::initializer_list<int> buttons) {
    namespace in = platform::input;
    namespace vk = platform::vk;
    in::ScriptReleaseAllKeys();
    if (x < 0) in::ScriptKey(vk::Left, true);
    if (x > 0) in::ScriptKey(vk::Right, true);
    if (y < 0) in::ScriptKey(vk::Up, true);
    if (y > 0) in::ScriptKey(vk::Down, true);
    for (int slot : buttons) in::ScriptKey(Player1.ButtonConfig[slot], true);
}

DuelDriver::DuelDriver(DuelOptions options) : options_(std::move(options)) {
    platform::ClockSetManual(true, kClockStartMs, options_.startSeconds);
    // The scripted input layer: the duel's own unless its caller runs one (the adventure keeps
    // its pad from the map through the fight and back), which then stays the caller's.
    if (options_.ownsInputLayer) {
        platform::input::ScriptEnable(true);
        platform::input::ScriptReset();
        platform::input::ScriptPadCount(1);
        InitDirectInput();
    }
    savedFrameWaitMs_ = FrameWaitMs;
    FrameWaitMs = kFrameWaitMs;
    ResetFrameTextures();
    ResetFighters();
    ResetFileCache();
    ResetEnemySlots();
    ResetZoom();
    ResetCamera();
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
    HumanSide = options_.p2.control == 0 ? 2 : options_.p1.control == 0 ? 1 : 0;
    // The duel's fixed stage, the chosen sides, then the match.
    SelectStage();
    ChooseSide(1, options_.p1);
    ChooseSide(2, options_.p2);
    FightMatchStart();
}

DuelDriver::~DuelDriver() {
    FightMatchEnd();
    ResetFrameTextures();
    ResetFighters();
    ResetFileCache();
    ResetCamera();
    if (options_.ownsInputLayer) {
        ReleaseDirectInput();
        platform::input::ScriptReset();
        platform::input::ScriptEnable(false);
    }
    FrameWaitMs = savedFrameWaitMs_;
    FrameWaitMul = 2;
    HumanSide = 1;
    platform::ClockSetManual(false);
}

void DuelDriver::StartRound() {
    RoundCount = options_.roundCount + rounds_;
    ++rounds_;
    FightRoundStart();
}

DuelTrace DuelDriver::Tick(const std::function<void()>& betweenPhases) {
    ++tick_;
    // The clock's seconds follow its milliseconds (the tick's sleep advances them).
    platform::ClockSetSeconds(options_.startSeconds + (platform::TimeMs() - kClockStartMs) / 1000u);
    if (options_.hands) options_.hands(tick_);
    if (betweenPhases) {
        FightTickUpToCommit();
        betweenPhases();
        FightTickFromCommandStep();
    } else {
        FightTick();
    }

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

int DuelDriver::RoundWinner() const { return FightRoundWinner(); }

bool DuelDriver::RoundOver() const { return FightRoundOver(); }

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
