// The pre-round loading and status thread: loads both sides' saved progress, picks the stage and
// the lead enemy's kind, shows the human fighter's status screen with its page texts until the
// player lets the round start, then loads both fighters' packs and the enemies' data and starts
// the round thread. F2 or Esc returns to the title.
#include <cstdio>
#include <cstring>
#include <mutex>

#include "state/FighterState.h"
#include "fighter/FrameTextures.h"
#include "flow/Config.h"
#include "flow/FighterTable.h"
#include "state/GameFlags.h"
#include "flow/LoadingThread.h"
#include "flow/ModeThreads.h"
#include "flow/Save.h"
#include "flow/SceneFolder.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/Input.h"
#include "state/SceneRecords.h"
#include "shell/Device.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "state/DramaState.h"
#include "territory/Enemy.h"
#include "territory/Round.h"
#include "state/EnemySlots.h"
#include "state/RoundState.h"
#include "render/StagePictures.h"

namespace {
constexpr int kVk5 = 0x35; // the 5 key of the main keyboard

const char* const kSingleForm[] = {"1A", "7A", "9A", "10A", "11A", "12A", "13A", "14A",
                                   "15A", "16A", "17A", "18A", "20A", "21A", "22A"};

bool Pressed(const FighterState& f, int slot) { return f.Button != 0 && f.Button == f.ButtonConfig[slot]; }
bool ComputerDriven(const FighterState& f) { return f.ControlDigits % 10 != 0; }

void StopMusicIfOdd() {
    if (SoundMode % 2 != 0) StopMusic();
}

// Back to the title from the status screen or after loading.
uint32_t LoadingToTitle(platform::WindowHandle window) {
    PreRoundLoading = 0;
    StopMusicIfOdd();
    LeaveModeLoop();
    hTitleMutex.Release();
    ContinueIconPulse = 0;
    RoomScene = 0;
    ReleaseFightTextures();
    StartGameThread(window);
    return 1;
}
} // namespace

int32_t LeadEnemyKind(int32_t roundCount, int32_t storyStage) {
    int32_t b = (roundCount - 1) / 5;
    if (b > 2) b %= 3;
    if (b == 1) return 22;
    if (b == 2) return 23;
    return storyStage == 0 ? 21 : storyStage + 20;
}

int FormsToLoad(const char* fighterId, int32_t skillsEither) {
    for (const char* s : kSingleForm)
        if (std::strcmp(fighterId, s) == 0) return 1;
    if (std::strcmp(fighterId, "6A") == 0) return (skillsEither & 0xF4240) != 0 ? 2 : 1;
    return 4;
}

void LoadingBegin() {
    // 2. Music.
    if (SoundMode % 2 != 0) {
        BgmNumber = 11;
        StartModeMusic("common\\ot\\round_011.ot", 0, -1, false, "ThreadFunc8");
    }
    // 3.
    EventFade = ((GameMode == 0 || GameMode == 3) && ResultCode == 32) ? 0 : 255;
    LoadingScreen = 0;
    // 4. Both sides' saved progress.
    Fload(SaveName);
    Sload(SaveName);
    if (GameMode == 3) PickChallenger();
    // 5. The lead enemy's kind by the round block.
    EnemySlots[0].Kind = LeadEnemyKind(RoundCount, StoryStage);
    // 6.
    std::snprintf(Player1.SceneFolder, sizeof Player1.SceneFolder, "%s", Player1.FighterId);
    std::snprintf(Player2.SceneFolder, sizeof Player2.SceneFolder, "%s", Player2.FighterId);
    Player1.ActionDone = 0;
    Player2.ActionDone = 0;
}

void LoadingShowStatus() {
    SetModeFontHeight(20);
    LoadingScreen = 1;
    FStatusScreen = 0;
    SStatusScreen = 0;
    if (GameMode == 0 || GameMode == 3) PickFighterColours();
    SelectStage();
}

TickResult LoadingTick() {
    ReadTickInput(true);
    PumpOptionDialogs(false);
    SetSceneFolder();
    LoadStageBackground(BackgroundFlag);
    NextDramaPage();
    LoadEventPicture(ResultCode);
    RepaintAndSleep();
    // 1. May the round start?
    const int32_t mode = GameMode;
    if (platform::input::KeyDown(kVk5) || mode == -2 || mode == -1 || mode == 1 || mode == 3 ||
        (ComputerDriven(Player2) && Pressed(Player1, 3)) || (ComputerDriven(Player1) && Pressed(Player2, 3)) ||
        !PageTextLoaded)
        StartAllowed = 1;
    // 2. The continue icon pulses once the page is typed out.
    if (PageTextLoaded && !PageTextComplete)
        ContinueIconPulse = 0;
    else if (ContinueIconPulse == 0)
        ContinueIconPulse = 255;
    // 3.
    Player1.ActionDone = 1;
    Player2.ActionDone = 1;
    LoadingScreen = 0;
    // 4.-6.
    if (TitleKeyHeld()) return TickResult::ToTitle;
    if (StartAllowed) return TickResult::Successor;
    if (QuitRequested.load()) return TickResult::Quit;
    return TickResult::Continue;
}

void LoadFighterPacks() {
    const int32_t skills = static_cast<int32_t>(Player1.Skills) | static_cast<int32_t>(Player2.Skills);
    for (FighterState* f : {&Player1, &Player2}) {
        char folder[20];
        std::snprintf(folder, sizeof folder, "%s", f->SceneFolder);
        const int forms = FormsToLoad(folder, skills);
        for (int form = 0; form < forms; ++form) {
            f->Form = form;
            LoadFighterSet(folder, form);
        }
    }
}

uint32_t ThreadFunc8(platform::WindowHandle window) {
    // 1.
    hTitleMutex.Wait();
    EnterModeLoop();
    LoadingBegin();
    // 7. F2 or Esc held at the start: straight back (the save records are loaded).
    if (TitleKeyHeld()) {
        StopMusicIfOdd();
        LeaveModeLoop();
        hTitleMutex.Release();
        ReleaseFightTextures();
        StartGameThread(window);
        return 1;
    }
    // 8.
    LoadingShowStatus();
    for (;;) {
        const TickResult r = LoadingTick();
        if (r == TickResult::Continue) continue;
        if (r == TickResult::ToTitle) return LoadingToTitle(window);
        if (r == TickResult::Quit) {
            LeaveModeLoop();
            hTitleMutex.Release();
            return 1;
        }
        break;
    }

    // Load and leave. 1.-2.
    ContinueIconPulse = 0;
    LoadingScreen = 0;
    PreRoundLoading = 1;
    LoadFighterPacks();
    // 3. (The round's pictures are prepared meanwhile, off this thread: the pause below is the
    // loading screen's own, and the round's set-up finds them decoded.)
    PrepareRoundPictures(RoundCount);
    LoadEnemyKinds();
    FStatusScreen = 0;
    SStatusScreen = 0;
    EventFade = 0;
    LoadingScreen = 1;
    FrameWaitMs = 200;
    platform::RequestRepaint();
    platform::SleepMs(4 * FrameWaitMs.load() * FrameWaitMul.load());
    // 4.
    if (TitleKeyHeld()) return LoadingToTitle(window);
    if (QuitRequested.load()) {
        LeaveModeLoop();
        hTitleMutex.Release();
        return 1;
    }
    // 5.
    ReleaseEventPicture();
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        platform::ClearBackBuffer(0xFF000000u);
    }
    StopMusicIfOdd();
    for (FighterState* f : {&Player1, &Player2}) std::snprintf(f->ActionName, sizeof f->ActionName, "%s", "stand");
    Init();
    for (FighterState* f : {&Player1, &Player2}) {
        if (ComputerDriven(*f)) f->ControlDigits = GameMode == 1 ? 2 : 1;
        if (f->DummyMode != 0) f->DummyMode = GameMode == 1 ? 2 : 1;
        f->Life = static_cast<int32_t>(f->MaxLife);
    }
    FighterState& human = HumanSide > 1 ? Player2 : Player1;
    human.SaveData.ItemBits &= ~0x800000;
    ContinueIconPulse = 0;
    platform::SleepMs(5 * FrameWaitMs.load());
    RoomScene = 0;
    LeaveModeLoop();
    hTitleMutex.Release();
    StartModeThread(hThread, ThreadFunc, window);
    return 1;
}
