// The headless adventure (see AdventureDriver.h).
#include "harness/AdventureDriver.h"

#include <cstdio>
#include <cstring>

#include "app/Frame.h"
#include "harness/DuelDriver.h"
#include "objects/ItemObjects.h"
#include "platform/Clock.h"
#include "shell/Device.h"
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
constexpr int kSmallPunchKey = 'Q';

void Frame() {
    if (platform::DeviceExists()) RenderFrame();
}
} // namespace

AdventureDriver::AdventureDriver(AdventureOptions options) : options_(std::move(options)) {
    platform::ClockSetManual(true, 1000, options_.startSeconds);
    platform::input::ScriptEnable(true);
    platform::input::ScriptReset();
    platform::input::ScriptClientSize(1024, 768);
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
    HumanSide = 1;
    GameMode = 0;
    Player1.FighterNo = options_.humanFighter;
    std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "%s", options_.humanId.c_str());
    Player1.ControlDigits = 0;
    Player2.ControlDigits = 1;
    Player1.ButtonConfig[0] = kSmallPunchKey;
    InitStoryStage();
}

AdventureDriver::~AdventureDriver() {
    if (ownHud_) {
        platform::ReleaseTexture(HudTexture);
        HudImageInfo = {};
    }
    platform::DestroyFont(pFont);
    platform::DestroyDevice();
    platform::input::ScriptReset();
    platform::input::ScriptEnable(false);
    platform::ClockSetManual(false);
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
        platform::input::ScriptReleaseAllKeys();
        if (i == 2) platform::input::ScriptKey(kSmallPunchKey, true);
        const StageMapResult r = StageMapTick();
        Frame();
        if (r == StageMapResult::Chosen) {
            log.chosenLocation = StoryStage;
            platform::input::ScriptReleaseAllKeys();
            return StoryStage > 0;
        }
        if (r != StageMapResult::Continue) return false;
    }
    return false;
}

bool AdventureDriver::RunLocation(AdventureLog& log) {
    // The map.
    if (!MapPhase(log)) return false;

    // The encounter.
    log.phases.push_back("encounter");
    Player2.FighterNo = 2;
    ChooseEncounter();
    SetStageEnemies();
    log.opponent = Player2.FighterNo;

    // The fight: the human's hands are the computer member; a frail opponent so it ends.
    log.phases.push_back("fight");
    const SaveRecord saved = Player1.SaveData;
    DuelOptions d;
    d.p1 = DuelSide{options_.humanId, options_.humanFighter, 0, true, 99, 1000};
    char oppId[20];
    std::snprintf(oppId, sizeof oppId, "%dA", static_cast<int>(log.opponent));
    d.p2 = DuelSide{oppId, log.opponent, 1, false, 1, 1};
    d.startSeconds = options_.startSeconds;
    d.gameMode = 0;
    d.winsNeeded = 1;
    d.storyStage = log.chosenLocation;
    DuelDriver duel(d);
    Player1.SaveData = saved;
    duel.StartRound();
    for (int i = 0; i < 900 && duel.RoundWinner() == 0; ++i) {
        // The fight runs with the computer turn on both sides; without the fighters' hit data
        // of a full data folder it may not end by itself: after 600 ticks the frail opponent
        // falls.
        if (i >= 600) Player2.Life = 0;
        duel.Tick();
        if (i % 10 == 0) Frame();
    }
    log.winner = duel.RoundWinner();
    if (log.winner != 1) return false;

    // The event script after the last opponent, once per tick after the tick's input.
    log.phases.push_back("script");
    const int32_t a = options_.scriptStart;
    EventStep = a;
    WinPoseDone = 0;
    Player1.ActionDone = 0;
    Player2.ActionDone = 0;
    bool ended = false;
    for (int i = 0; i < 2000 && !ended; ++i) {
        duel.Tick();
        // The human's win pose (the knock-out handling has no pose of its own here).
        if (WinPoseDone == 0 && Player1.Action != 32) {
            Player1.Action = 32;
            Player1.PoseFrameCounter = Player1.FrameCount.load();
        }
        // The dropped item is picked up by the human (the pick-up marks it group 1 for a tick).
        const int32_t slot = EventStep % 1000000 / 10000;
        if (WinPoseDone == 1 && slot > 0 && slot < ItemObjectCount && ItemObjectTable[slot].Code != 0 &&
            ItemObjectTable[slot].Code < 10000)
            ItemObjectTable[slot].Code += 10000;
        // A confirm press every other tick reads the lines.
        Player1.RequestedAction = i % 2 == 0 ? 7 : 0;
        Player1.SameButtonHeld = 0;
        AfterBattleEvent(a);
        if (slot > 0 && slot < ItemObjectCount && ItemObjectTable[slot].Code / 10000 == 1) ItemObjectTable[slot].Code = 0;
        Frame(); // the balloons type out as they are drawn
        ended = ScriptStep() >= a + 7 && Player1.ActionDone && Player2.ActionDone;
    }
    log.finalStep = EventStep % 100;
    if (!ended) return false;

    // Back to the map.
    log.phases.push_back("map");
    Player1.ActionDone = 0;
    Player2.ActionDone = 0;
    StageMapEnter();
    log.mapStageAfter = StoryStage;
    StageMapTick();
    Frame();
    return StoryStage < 0;
}

} // namespace harness
