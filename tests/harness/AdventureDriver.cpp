// The headless adventure (see AdventureDriver.h).
#include "harness/AdventureDriver.h"

#include <cstdio>
#include <cstring>

#include "app/Frame.h"
#include "harness/DuelDriver.h"
#include "objects/ItemObjects.h"
#include "platform/Clock.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/SceneState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Encounters.h"
#include "story/EventScript.h"

namespace harness {

namespace {
// The human is player 2 on the first pad: pad button 2 is its small punch (code 102).
constexpr int kSmallPunchButton = 2;
constexpr int kPadAxisFull = 1000;
constexpr int32_t kPadCodeFirst = 100;  // pad button codes are 100 + the button number

void Frame() {
    if (platform::DeviceExists()) RenderFrame();
}

// The human's pad in this tick: a stick direction (-1 left, 1 right, 0 none) and the small punch.
void HumanPad(int direction, bool punch) {
    platform::input::PadState pad;
    pad.x = direction * kPadAxisFull;
    if (punch) pad.buttons[kSmallPunchButton] = 0x80;
    platform::input::ScriptPad(0, pad);
}

// The human's hands in the fight, one tick: far from the opponent it walks towards it; within
// reach it plays special A over and over: down, down-forward... forward with both punches
// (the chord starts the punch scan of a player's side), then lets go for a few ticks.
void HumanFightPad(int64_t tick) {
    constexpr int32_t kReach = 200;
    const FighterState& me = Player2;
    const int32_t dx = Player1.PosX - me.PosX;
    const int forward = dx < 0 ? -1 : 1;
    platform::input::PadState pad;
    if (dx > kReach || dx < -kReach) {
        pad.x = forward * kPadAxisFull;
    } else {
        switch (tick % 8) {
        case 0: case 1: pad.y = kPadAxisFull; break;                              // down
        case 2: pad.y = kPadAxisFull; pad.x = forward * kPadAxisFull; break;      // down-forward
        case 3: pad.x = forward * kPadAxisFull; break;                            // forward
        case 4:                                                                  // forward + SP+BP
            pad.x = forward * kPadAxisFull;
            pad.buttons[me.ButtonConfig[0] - kPadCodeFirst] = 0x80;
            pad.buttons[me.ButtonConfig[1] - kPadCodeFirst] = 0x80;
            break;
        default: break;
        }
    }
    platform::input::ScriptPad(0, pad);
}
} // namespace

AdventureDriver::AdventureDriver(AdventureOptions options) : options_(std::move(options)) {
    platform::ClockSetManual(true, 1000, options_.startSeconds);
    platform::input::ScriptEnable(true);
    platform::input::ScriptReset();
    platform::input::ScriptClientSize(1024, 768);
    platform::input::ScriptPadCount(1);
    InitDirectInput();
    platform::CreateDevice(1024, 768);
    RecreateFont(16);
    // A plain HUD atlas, so the text windows draw (and the balloons type out) without data.
    if (!HudTexture) {
        static const uint32_t px[16] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                        0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                        0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu,
                                        0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
        HudTexture = platform::CreateTextureFromPixels(px, 4, 4);
        HudImageInfo = platform::GetTextureInfo(HudTexture);
        ownHud_ = true;
    }
    ResetFighters();
    InitialLoaded = 1;
    // The human plays player 2 with the pad (as a pad decision on the title makes it); the
    // computer side is player 1.
    HumanSide = 2;
    GameMode = 0;
    Player2.FighterNo = options_.humanFighter;
    std::snprintf(Player2.FighterId, sizeof Player2.FighterId, "%s", options_.humanId.c_str());
    Player1.ControlDigits = 1;
    Player2.ControlDigits = 0;
    InitStoryStage();
}

AdventureDriver::~AdventureDriver() {
    if (ownHud_) {
        platform::ReleaseTexture(HudTexture);
        HudImageInfo = {};
    }
    platform::DestroyFont(pFont);
    platform::DestroyDevice();
    ReleaseDirectInput();
    platform::input::ScriptReset();
    platform::input::ScriptEnable(false);
    platform::ClockSetManual(false);
    HumanSide = 1;
    StoryStage = 0;
    EventStep = 0;
    WinPoseDone = 0;
}

bool AdventureDriver::MapPhase(AdventureLog& log) {
    log.phases.push_back("map");
    Player1.ActionDone = 0;
    Player2.ActionDone = 0;
    StageMapEnter();
    for (int i = 0; i < 50; ++i) {
        // Confirm on the third tick: a fresh press of the small punch.
        HumanPad(0, i == 2);
        const StageMapResult r = StageMapTick();
        Frame();
        if (r == StageMapResult::Chosen) {
            log.chosenLocation = StoryStage;
            HumanPad(0, false);
            return StoryStage > 0;
        }
        if (r != StageMapResult::Continue) return false;
    }
    return false;
}

bool AdventureDriver::RunLocation(AdventureLog& log) {
    // The map.
    if (!MapPhase(log)) return false;

    // The encounter: the computer side's opponent and the location's enemy kinds.
    log.phases.push_back("encounter");
    Player1.FighterNo = 2;
    ChooseEncounter();
    SetStageEnemies();
    log.opponent = Player1.FighterNo;

    // The fight: the human's hands are the computer member until the fight is decided; the
    // event script runs every tick after the tick's input, from the first tick on.
    log.phases.push_back("fight");
    const SaveRecord saved = Player2.SaveData;
    DuelOptions d;
    char oppId[20];
    std::snprintf(oppId, sizeof oppId, "%dA", static_cast<int>(log.opponent));
    d.p1 = DuelSide{oppId, log.opponent, 1, options_.opponentLevel, options_.opponentLife};
    d.p2 = DuelSide{options_.humanId, options_.humanFighter, 0, options_.humanLevel, options_.humanLife};
    d.startSeconds = options_.startSeconds;
    d.gameMode = 0;
    d.winsNeeded = 1;
    d.storyStage = log.chosenLocation;
    DuelDriver duel(d);
    Player2.SaveData = saved;
    duel.StartRound();
    const int32_t a = options_.scriptStart;
    EventStep = a;
    WinPoseDone = 0;
    bool ended = false;
    bool scriptStarted = false;
    int64_t tick = 0;
    for (; tick < options_.fightTicks && !ended; ++tick) {
        const int32_t slot = EventStep % 1000000 / 10000;
        const bool itemLies = WinPoseDone == 1 && slot > 0 && slot < ItemObjectCount && ItemObjectTable[slot].Code != 0;
        if (duel.RoundWinner() != 0) {
            if (!scriptStarted) {
                scriptStarted = true;
                log.phases.push_back("script");
                log.winner = duel.RoundWinner();
                log.opponentLife = Player1.Life;
                log.humanLife = Player2.Life;
            }
        }
        // The human's hands: before the fight and after it a small punch every other tick
        // (reads the lines); in the fight the scripted attacks.
        if (FightStarted == 1 && !scriptStarted && options_.humanFights)
            HumanFightPad(tick);
        else
            HumanPad(0, (FightStarted != 1 || scriptStarted) && tick % 2 == 0);
        duel.Tick();
        if (!scriptStarted && Player2.Action == 13) ++log.humanSpecialTicks;
        // The dropped item is picked up by the human (the pick-up marks it with the human's group
        // for a tick). Without item pattern files nothing touches it, so the mark stands in for
        // the walk to it.
        if (itemLies && ItemObjectTable[slot].Code < 10000) ItemObjectTable[slot].Code += 20000;
        // A small punch read as a press after the tick (as the duel's pre-fight presses are).
        if (scriptStarted && tick % 2 == 0) {
            Player2.RequestedAction = 7;
            Player2.SameButtonHeld = 0;
        }
        AfterBattleEvent(a);
        if (itemLies && ItemObjectTable[slot].Code / 10000 == 2) ItemObjectTable[slot].Code = 0;
        if (tick % 10 == 0 || scriptStarted) Frame();  // the balloons type out as they are drawn
        ended = ScriptStep() >= a + 7 && Player1.ActionDone && Player2.ActionDone;
    }
    log.fightTicks = static_cast<int32_t>(tick);
    log.finalStep = EventStep % 100;
    if (!ended) return false;

    // Back to the map.
    log.phases.push_back("map");
    HumanPad(0, false);
    Player1.ActionDone = 0;
    Player2.ActionDone = 0;
    StageMapEnter();
    log.mapStageAfter = StoryStage;
    StageMapTick();
    Frame();
    return StoryStage < 0;
}

} // namespace harness
