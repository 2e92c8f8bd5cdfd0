#include "flow/ModeThreads.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "combat/HitEffects.h"
#include "state/FighterState.h"
#include "fighter/FrameTextures.h"
#include "state/Zoom.h"
#include "flow/Config.h"
#include "flow/Dialogs.h"
#include "flow/FighterTable.h"
#include "state/GameFlags.h"
#include "flow/Save.h"
#include "flow/SceneFolder.h"
#include "flow/StoryThreads.h"
#include "objects/Companions.h"
#include "objects/ItemObjects.h"
#include "objects/OptionObjects.h"
#include "render/Effects.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "state/SceneRecords.h"
#include "render/StagePictures.h"
#include "state/SceneState.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "shell/Device.h"
#include "shell/FileCache.h"
#include "shell/DecodedPictures.h"
#include "shell/Input.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/StageLayerBanks.h"
#include "territory/EnemyBehaviour.h"
#include "territory/Round.h"
#include "territory/Territory.h"
#include "render/Scene.h"
#include "render/StageLayers.h"

namespace {
std::atomic<int> g_loopsRunning{0};
std::atomic<int> g_loopsMax{0};

// The exception QuitThreadStillActive throws to end its thread with a chosen exit code; the
// thread bodies started here catch it.
struct ThreadExit {
    uint32_t code;
};


FighterState& Side(int side) { return side == 2 ? Player2 : Player1; }

// The main window, the argument of every thread routine.
platform::WindowHandle g_window = nullptr;

int64_t g_roundStartSeconds = 0;

// The presses of a tick have one reader: the mode thread that ticks, which holds "Title" while it
// does, so two never tick at once. Debug builds check it at every tick's start.
[[maybe_unused]] const bool g_ticksGuarded = (platform::input::GuardTicksWith(&hTitleMutex), true);
} // namespace

// ------------------------------------------------------------------ starting threads
void StartModeThread(platform::Thread& handle, uint32_t (*routine)(platform::WindowHandle),
                     platform::WindowHandle window) {
    handle.Start([routine, window]() -> uint32_t {
        try {
            return routine(window);
        } catch (const ThreadExit& e) {
            return e.code;
        }
    });
}

void QuitThreadStillActive() { throw ThreadExit{platform::StillActive}; }

int ModeLoopsRunning() { return g_loopsRunning.load(); }
int MaxModeLoopsRunning() { return g_loopsMax.load(); }
void EnterModeLoop() {
    const int now = g_loopsRunning.fetch_add(1) + 1;
    int seen = g_loopsMax.load();
    while (now > seen && !g_loopsMax.compare_exchange_weak(seen, now)) {
    }
}
void LeaveModeLoop() { g_loopsRunning.fetch_sub(1); }

// ------------------------------------------------------------------ pieces of every frame
void ReadTickInput(bool always) {
    // Every tick, also one whose reads an open dialog stops: a press of no length belongs to the
    // tick it came before.
    platform::input::BeginTick();
    if (!always && OptionDialogOpen()) return;
    FPollInput();
    SPollPad();
}

void PumpOptionDialogs(bool withDataPump) {
    if (withDataPump)
        DialogPumps();
    else
        DialogPumpsPreRound();
}

void RepaintAndSleep() {
    platform::RequestRepaint();
    const int64_t ms = static_cast<int64_t>(FrameWaitMs.load()) * FrameWaitMul.load();
    platform::SleepMs(static_cast<int>(std::clamp<int64_t>(ms, 0, 60000)));
}

bool TitleKeyHeld() {
    if (OptionDialogOpen()) return false;
    return platform::input::KeyDown(platform::vk::F2) || platform::input::KeyDown(platform::vk::Escape);
}

void WaitPredecessor(const platform::Thread& t) {
    // The predecessor released "Title" and is in its last steps: wait for its end.
    if (t.StillRunning()) t.Wait();
}

void PredecessorCheck() {
    struct Named {
        const platform::Thread* t;
        const char* text;
    };
    const Named all[] = {{&hThread8, "hThread8 was alive"}, {&hThread2, "hThread2 was alive"},
                         {&hThread5, "hThread5 was alive"}, {&hThread6, "hThread6 was alive"},
                         {&hThread4, "hThread4 was alive"}};
    for (const Named& n : all) {
        if (!n.t->StillRunning()) continue;
        // A live predecessor is waited for instead of being halted for good (a halted thread
        // would keep whatever it holds); one that does not end in time is reported.
        if (!n.t->Wait(5000)) platform::MessageBox(n.text, "", platform::MbOk);
    }
}

void SetModeFontHeight(int32_t height) {
    std::lock_guard<SceneLock> lock(RenderLock);
    if (LogFont.Height != height) RecreateFont(height);
}

void StartModeMusic(const char* path, int32_t loopEnd, int repeats, bool onAudioPath, const char* caption) {
    std::snprintf(BgmPath, sizeof BgmPath, "%s", path);
    if (!LoadSegment1(path)) return;
    if (loopEnd > 0) Segment1Length = loopEnd;
    PlayMusicSegment(repeats, onAudioPath, caption);
}

void ReleaseEventPicture() {
    std::lock_guard<SceneLock> lock(RenderLock);
    platform::ReleaseTexture(EventTexture);
}

// ------------------------------------------------------------------ StartGameThread
void StartGameThread(platform::WindowHandle window) {
    g_window = window;
    // 1.
    RoomScene = 1;
    const bool gymOrStory = ThreadFunc2Running() || ThreadFunc4Running();
    // 2.
    ShowCursorAtLeast(0);
    ReloadPrevButton = 1;
    const bool first = !InitialLoaded;
    if (!first) {
        // 4.
        Init();
        ReleaseFrameTexture(1);
        ReleaseFrameTexture(2);
        {
            std::lock_guard<SceneLock> lock(RenderLock);
            ClearFileCache();
            // The pictures decoded from the files just let go go with them, not at some later
            // decode: the next game starts from what the title holds.
            DecodedPictureTable::ReleaseDroppedEverywhere();
        }
        // Nor does the title keep a round's prepared pictures that were never shown.
        DropPreparedRoundPictures();
        InitialLoad();
        ParkMouseCursor();
    }
    // 5.
    const bool continued = ContinueFlag != 0;
    ContinueFlag = 0;
    DramaNo = 0;
    if (gymOrStory && (GameMode == 0 || GameMode == 3) && !continued && ResultCode != 33) RoundCount = 1;
    // 3. / 6.
    if (first)
        StartModeThread(hThreadLoad, InitialLoadThread, window);
    else
        StartModeThread(hThread5, ThreadFunc5, window);
}

// ------------------------------------------------------------------ InitialLoadThread
uint32_t InitialLoadThread(platform::WindowHandle window) {
    // 1. Ask for frames until the window has drawn one (the device exists).
    while (!FirstFrameDrawn.load()) {
        if (QuitRequested.load()) return 1;
        platform::RequestRepaint();
        platform::SleepMs(FrameWaitMs.load());
    }
    // 2.
    InitialLoad();
    Init();
    platform::SleepMs(FrameWaitMs.load());
    // 3.
    if (!InitialLoaded || QuitRequested.load()) return 1;
    ParkMouseCursor();
    StartModeThread(hThread5, ThreadFunc5, window);
    return 1;
}

// ------------------------------------------------------------------ ThreadFunc, the rounds
namespace {

void StopModeMusicIfOdd() {
    if (SoundMode % 2 != 0) StopMusic();
}

void ClearOptionCall(int side) {
    FighterState& f = Side(side);
    if (f.OptionCallCode == 0) return;
    f.OptionCallCode = 0;
    CloseMessageWindow(side == 1 ? MessageWindow1 : MessageWindow2);
}

} // namespace

bool DojoVisitStartsGym(int32_t step) {
    return GameMode == 1 && step == 105 && HumanFighter().WinCount >= WinsNeeded;
}

namespace {

// Back to the title (or the gym in the dojo).
uint32_t RoundToTitle(platform::WindowHandle window) {
    ReleaseEventPicture();
    const int32_t remembered = ProgressValue;
    if (ProgressValue > 100) ProgressValue = 101;
    if (GameMode == 1) {
        RefreshBaseDir();
        WriteSpeedFile("ThreadFunc");
    }
    StopModeMusicIfOdd();
    ReleaseFightTextures();
    CloseMessageWindow(HumanSide > 1 ? MessageWindow1 : MessageWindow2);
    LeaveModeLoop();
    hTitleMutex.Release();
    if (DojoVisitStartsGym(remembered)) {
        CloseMessageWindow(MessageWindow1);
        CloseMessageWindow(MessageWindow2);
        StartModeThread(hThreadGym, ThreadFunc2, window);
    } else {
        StartGameThread(window);
    }
    return 1;
}

} // namespace

// The end of the round set: over to the story scene.
uint32_t RoundToStory(platform::WindowHandle window) {
    StopModeMusicIfOdd();
    ClearOptionCall(1);
    ClearOptionCall(2);
    RoomScene = 1;
    if (GameMode == 0 || GameMode == 3) {
        Player1.Button = 0;
        Player2.Button = 0;
        if (GameMode == 3 && RoundCount % 5 == 0) ComLevel = std::min(ComLevel + 1, 99);
        RoundAnnounce = 0;
        SceneStyle = 0;
        DramaCode = 0;
        BattleEventStarted = 0;
        if (HumanFighter().WinCount >= WinsNeeded) {
            PlaySSE("common\\ot\\levelup.ot");
            platform::SleepMs(3000);
        }
    }
    ReleaseFightTextures();
    CloseMessageWindow(MessageWindow1);
    CloseMessageWindow(MessageWindow2);
    if (GameMode == 3) {
        FighterState& winner = Player1.WinCount != 0 ? Player1 : Player2;
        winner.WinCount = static_cast<int32_t>(WinsNeeded);
    }
    if (Player1.Freeze != 0 || Player2.Freeze != 0) {
        Player1.Freeze = 0;
        Player2.Freeze = 0;
        // The scene tint the time stop darkened comes back from its saved copy.
        SceneTintR = SavedSceneTint[0];
        SceneTintG = SavedSceneTint[1];
        SceneTintB = SavedSceneTint[2];
        for (FighterState* f : {&Player1, &Player2}) {
            f->TintR = f->BaseTintR / 1000;
            f->TintG = f->BaseTintG / 1000;
            f->TintB = f->BaseTintB / 1000;
        }
    }
    ReloadPrevButton = 1;
    LeaveModeLoop();
    hTitleMutex.Release();
    StartModeThread(hThread4, ThreadFunc4, window);
    return 1;
}

TickResult RoundLoopTick() {
    // The round's tick reads the input, does the round's work, asks for the repaint, sleeps and
    // tells how the loop goes on.
    switch (RoundTick(g_window)) {
    case RoundTickResult::Continue: return TickResult::Continue;
    case RoundTickResult::ToTitle: return TickResult::ToTitle;
    case RoundTickResult::EndOfSet: return TickResult::Successor;
    case RoundTickResult::Quit: return TickResult::Quit;
    }
    return TickResult::Continue;
}

uint32_t ThreadFunc(platform::WindowHandle window) {
    g_window = window;
    // 1.-3.
    g_roundStartSeconds = platform::TimeSeconds();
    WaitPredecessor(hThread8);
    WaitPredecessor(hThread4);
    PredecessorCheck();
    // 4.
    platform::SleepMs(10 * FrameWaitMs.load());
    hTitleMutex.Wait();
    // 5. Music.
    if (SoundMode % 2 != 0) {
        int32_t n = 0;
        if (SongNo != 0)
            n = std::abs(SongNo);
        else if (StoryStage == 17)
            n = 5;
        else {
            n = static_cast<int32_t>(g_roundStartSeconds % 8) + 1;
            BgmNumber = n;
        }
        char path[64];
        std::snprintf(path, sizeof path, "common\\ot\\round_%03d.ot", n);
        StartModeMusic(path, 0, 3, true, "LoopSound3");
    }
    // 6.
    SetModeFontHeight(LogicalHeight != 0 ? ScreenHeight * 28 / LogicalHeight : 28);
    // 7.
    Player1.ActionDone = 0;
    Player2.ActionDone = 0;
    Player1.PoseFrameCounter = 0;
    Player2.PoseFrameCounter = 0;
    FrameWaitMul = 2;
    SceneStyle = 0;
    DramaNo = 0;
    // 8.
    FighterState& human = HumanFighter();
    if (human.SaveData.ItemBits & 0x800000) human.Meter += 100;
    // 9.
    ShowCursorAtLeast(0);
    SetupRound();

    EnterModeLoop();
    for (;;) {
        switch (RoundLoopTick()) {
        case TickResult::Continue:
            continue;
        case TickResult::ToTitle:
            return RoundToTitle(window);
        case TickResult::Successor:
            return RoundToStory(window);
        case TickResult::Quit:
            LeaveModeLoop();
            hTitleMutex.Release();
            return 1;
        }
    }
}

// ------------------------------------------------------------------ ThreadFunc2, the gym
TickResult GymTick() {
    ReadTickInput(false);
    PumpOptionDialogs(true);
    SetSceneFolder();
    LoadStageBackground(BackgroundFlag);
    GymShop();
    if (SoundMode % 2 != 0) LoopSound3();
    RepaintAndSleep();
    if (!OptionDialogOpen() && ((Player1.ActionDone && Player2.ActionDone) || TitleKeyHeld()))
        return TickResult::ToTitle;
    if (QuitRequested.load()) return TickResult::Quit;
    return TickResult::Continue;
}

uint32_t ThreadFunc2(platform::WindowHandle window) {
    WaitPredecessor(hThread4);
    hTitleMutex.Wait();
    Player1.ActionDone = 0;
    Player2.ActionDone = 0;
    FStatusScreen = 1;
    EventFade = 255;
    StageLayerSet[1].Depth[0] = 0; // event actor 0 is not shown
    if (SoundMode % 2 != 0) StartModeMusic("common\\ot\\round_011.ot", 0, -1, false, "ThreadFunc2");

    // The working copy of the human side: the first side that is player-driven and no dummy.
    FighterState* human = nullptr;
    for (FighterState* f : {&Player1, &Player2})
        if (!human && f->ControlDigits % 10 == 0 && f->DummyMode == 0) human = f;
    if (human) {
        const int32_t word = human->SaveData.Status;
        GymWork.Status = word;
        GymWork.Skills = human->Skills;
        GymScore = human->Score;
        GymWork.Level = word / 10000000;
        GymWork.Hp = (word % 10000000) / 100000 * 100;
        GymWork.Vp = (word % 100000) / 10000 * 100;
        GymWork.Ap = (word % 10000) / 100;
        GymWork.Gp = word % 100;
    }

    EnterModeLoop();
    for (;;) {
        const TickResult r = GymTick();
        if (r == TickResult::Continue) continue;
        if (r == TickResult::Quit) {
            LeaveModeLoop();
            hTitleMutex.Release();
            return 1;
        }
        ReleaseEventPicture();
        RoomScene = 0;
        if (Player1.ControlDigits % 10 == 0 && Player1.DummyMode == 0) Fsave(SaveName);
        if (Player2.ControlDigits % 10 == 0 && Player2.DummyMode == 0) Ssave(SaveName);
        EventFade = 0;
        ContinueIconPulse = 0;
        FStatusScreen = 0;
        StopModeMusicIfOdd();
        LeaveModeLoop();
        hTitleMutex.Release();
        StartGameThread(window);
        return 1;
    }
}

// ------------------------------------------------------------------ EndGame
namespace {
// Empties a published texture slot and releases its texture (render lock held).
void ReleaseSlot(TextureHandle& slot) {
    platform::Texture* tex = slot.exchange(nullptr);
    platform::ReleaseTexture(tex);
}
} // namespace

void FreeCaches() {
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        ClearFileCache();
    }
    FreeOptionList(&EnemyOptionList);
    FreeOptionList(&PlayerOptionList);
    FreeOptionList(&SpareOptionList);
    ReleaseOptionTextures();
    ReleaseCompanionTextures();
    ReleaseItemTexture();
}

void SaveAtQuit() {
    // 2.
    RefreshBaseDir();
    StoryStage = 0;
    WriteSpeedFile("EndGame()");
    // 3.
    std::snprintf(Player2.FighterId, sizeof Player2.FighterId, "%s", "3A");
    Player2.Form = 0;
    InitialLoaded = 0;
    // 4. Both temporary save copies go, whether they exist or not.
    for (const char* name : {"common\\save\\Ftemporary.sav", "common\\save\\Stemporary.sav"}) {
        char path[400];
        if (BaseDirPath(path, sizeof path, name)) platform::RemoveFile(path);
    }
    ForgetSaveCopies();
}

void EndGame(platform::WindowHandle) {
    // 1. The shell calls this only once no mode thread runs; the waits are short.
    platform::Thread* all[] = {&hThread, &hThread4, &hThread5, &hThread8,
                               &hThreadLoad, &hThread6, &hThreadGym, &hThread2};
    for (platform::Thread* t : all) t->Wait(5000);
    // 2. - 4.
    SaveAtQuit();
    // 5.
    StopMusic();
    FreeCaches();
    ReleaseSegments();
    CloseDirectMusic();
    ReleaseDirectInput();
    // 6. Every texture the game still holds: the fighters' frames and their decoded pictures,
    // the enemies' frames and theirs, the items, the companions, the option objects, the
    // effects, the stage and event pictures, the field, the HUD and the effect sheet.
    ReleaseFrameTexture(1);
    ReleaseFrameTexture(2);
    ResetFrameTextures();
    ReleaseEnemyTextures();
    ReleaseItemTexture();
    ReleaseCompanionTextures();
    ReleaseOptionTextures();
    ResetEffects();
    ResetStagePictures();
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        platform::ReleaseTexture(HudTexture);
        platform::ReleaseTexture(EffectSheetTexture);
        platform::ReleaseTexture(FieldTexture);
        for (FighterState* f : {&Player1, &Player2})
            for (TextureHandle& slot : f->EffectTextures) ReleaseSlot(slot);
    }
    // 7.
    CloseMciDevices();
    // 8.
    hTitleMutex.Close();
    ReleaseFightTextures();
    platform::ReapThreads();
}

// ------------------------------------------------------------------ resets
void ResetFlowState() {
    ResetModeWords();
    g_loopsRunning = 0;
    g_loopsMax = 0;
    ResetSceneFolder();
    ForgetSaveCopies();
}

void ResetModeThreads() {
    QuitRequested = 1;
    platform::Thread* all[] = {&hThread, &hThread4, &hThread5, &hThread8,
                               &hThreadLoad, &hThread6, &hThreadGym, &hThread2};
    for (platform::Thread* t : all) t->Reset();
    platform::JoinRetiredThreads();
    QuitRequested = 0;
    hTitleMutex.Close();
    g_window = nullptr;
    ResetModeFlags();
    ResetFlowState();
}
