// The title: the title music, the title picture with its three-item menu (new game, continue,
// drama gallery), the menu cursor moved by either stick or the mouse wheel, and the decision
// taken by a fresh attack button of either player or a click on the menu label.
#include <cstdio>

#include "state/FighterState.h"
#include "state/Zoom.h"
#include "flow/Config.h"
#include "flow/FighterTable.h"
#include "state/GameFlags.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "flow/StoryThreads.h"
#include "flow/TitleMenu.h"
#include "platform/Files.h"
#include "state/SceneRecords.h"
#include "render/StageLayers.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "shell/TextWindow.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "story/NewGame.h"
#include "state/Camera.h"
#include "render/StagePictures.h"

// The command normaliser of each side (fighter/Commit.h names the stick codes as shell/Input.h
// does, so only these two are declared here).
void FNormaliseCommand();
void SNormaliseCommand();

namespace {
// The title's own state: the menu lock (no save file at the start) and the window handle.
std::atomic<bool> g_menuLocked{false};
platform::WindowHandle g_titleWindow = nullptr;

bool PressedOneOfFour(const FighterState& f) {
    if (f.Button == 0) return false;
    return f.Button == f.ButtonConfig[BtnSmallPunch] || f.Button == f.ButtonConfig[BtnBigPunch] ||
           f.Button == f.ButtonConfig[BtnSmallKick] || f.Button == f.ButtonConfig[BtnBigKick];
}

bool Pressed(const FighterState& f, int slot) { return f.Button != 0 && f.Button == f.ButtonConfig[slot]; }

void ClearOptionCall(FighterState& f, MessageWindow& w) {
    if (f.OptionCallCode == 0) return;
    f.OptionCallCode = 0;
    CloseMessageWindow(w);
}
} // namespace

bool TitleMenuLocked() { return g_menuLocked.load(); }

void TitleBegin(platform::WindowHandle window) {
    g_titleWindow = window;
    // 3.
    ClearOptionCall(Player1, MessageWindow1);
    ClearOptionCall(Player2, MessageWindow2);
    // 4.
    ParkMouseCursor();
    // 5.
    Player1.PosY = static_cast<int32_t>(Player1.GroundY);
    Player2.PosY = static_cast<int32_t>(Player2.GroundY);
    Player1.FighterNo = 3;
    Player2.FighterNo = (UnlockBits & 2) ? 1 : 3;
    // 6. Without the save file the menu stays on the new game.
    char path[96];
    std::snprintf(path, sizeof path, "common\\save\\%s", SaveName);
    if (FILE* f = platform::OpenFile(path, "r")) {
        std::fclose(f);
        GameMode = 0;
        g_menuLocked = false;
    } else {
        GameMode = 12;
        g_menuLocked = true;
    }
    // 7.
    ForgetPageTextPath();
    LoadingScreen = 0;
    PreRoundLoading = 0;
    RoomScene = 0;
    ContinueIconPulse = 0;
    // A click on the label left over from an earlier screen is no decision on this one.
    TouchMode = 0;
    // 9. The title music.
    StartModeMusic("common\\ot\\title.ot", 50000, -1, false, "ThreadFunc5");
    // 10.
    ResetTitleParts();
    // 11.
    ShowCursorAtLeast(1);
}

TickResult TitleTick() {
    // 1.
    ReadTickInput(false);
    PumpOptionDialogs(true);
    FNormaliseCommand();
    SNormaliseCommand();

    const bool locked = g_menuLocked.load();
    const int32_t wheel = WheelDelta.load();
    // 2. Up.
    if (!locked && (Player1.Stick == StickUp || Player2.Stick == StickUp || wheel > 0)) {
        if (GameMode == -3) {
            GameMode = 0;
            PlaySSE("common\\ot\\selectmove.ot");
        } else if (GameMode == 0) {
            GameMode = 2;
            PlaySSE("common\\ot\\selectmove.ot");
        }
    }
    // 3. Down.
    if (!locked && (Player1.Stick == StickDown || Player2.Stick == StickDown || wheel < 0)) {
        if (GameMode == 2) {
            GameMode = 0;
            PlaySSE("common\\ot\\selectmove.ot");
        } else if (GameMode == 0) {
            GameMode = -3;
            PlaySSE("common\\ot\\selectmove.ot");
        }
    }
    // 4. The decision.
    bool decided = false;
    const bool p1 = PressedOneOfFour(Player1);
    const bool p2 = PressedOneOfFour(Player2);
    const bool touch = TouchMode != 0;
    if (!ButtonHeldOver(Player1) && !ButtonHeldOver(Player2) && (p1 || touch || p2)) {
        decided = true;
        if (GameMode == 2 || GameMode == 12) {
            if (NewGame() == 0) decided = false;
            GameMode = 0;
        }
        if (GameMode >= -1)
            TrainingMode = 0;
        else if (GameMode == -2)
            TrainingMode = 1;

        const bool bigPunch = Pressed(Player1, BtnBigPunch) || Pressed(Player2, BtnBigPunch);
        const bool stickRight = Player1.Stick == StickRight || Player2.Stick == StickRight;
        if (!bigPunch && !stickRight) {
            if (Pressed(Player1, BtnBigKick) || Pressed(Player2, BtnBigKick))
                SoundMode = 2;
            else if (Pressed(Player1, BtnSmallPunch) || Pressed(Player2, BtnSmallPunch) || touch)
                SoundMode = 1;
            else if (Pressed(Player1, BtnSmallKick) || Pressed(Player2, BtnSmallKick))
                SoundMode = 3;
        } else {
            SoundMode = 0;
        }

        if (GameMode == -1) {
            Player1.ControlDigits = 0;
            if (pFPad.load() == nullptr) {
                HumanSide = 1;
                Player2.ControlDigits = 1;
            } else {
                HumanSide = 0;
                Player2.ControlDigits = 0;
            }
        } else if (p1 || touch || Player1.Stick == StickRight) {
            HumanSide = 1;
            Player1.ControlDigits = 0;
            Player2.ControlDigits = 1;
        } else {
            HumanSide = 2;
            Player1.ControlDigits = 1;
            Player2.ControlDigits = 0;
        }
        PlayWave4(g_titleWindow, "common\\ot\\decide.ot");
    }
    // 5.
    SetSceneFolder();
    LoadStageBackground(BackgroundFlag);
    NextDramaPage();
    LoadEventPicture(ResultCode);
    RepaintAndSleep();
    // 6.
    if (decided) return TickResult::Successor;
    return QuitRequested.load() ? TickResult::Quit : TickResult::Continue;
}

namespace {
uint32_t TitleLeave(platform::WindowHandle window) {
    // 7.
    WinsNeeded = GameMode == -1 ? 2 : 1;
    if (GameMode == -3) {
        // 8. The drama gallery.
        ReleaseEventPicture();
        EventPictureNo = 1;
        // (The decide sound stays the wave player's last file: replaying it is harmless.)
        StopMusic();
        LeaveModeLoop();
        hTitleMutex.Release();
        StartModeThread(hThread6, ThreadFunc6, window);
        return 1;
    }
    // 9. A game: over to the pre-round loading.
    RoomScene = 1;
    ReleaseEventPicture();
    PlayWave4(window, "");
    StopMusic();
    LeaveModeLoop();
    hTitleMutex.Release();
    // Every game starts both fighter records from the program's start values, whatever games
    // ran before in this run; the loading and the round set-up that follow fill them in.
    RestartFighterPlay();
    Player1.FighterNo = 3;
    Player2.FighterNo = 3;
    SetFighterParams(1);
    SetFighterParams(2);
    Player1.Variant = 11;
    Player2.Variant = 11;
    for (FighterState* f : {&Player1, &Player2}) {
        f->TintA = PaletteTable[0][0];
        f->TintR = PaletteTable[0][1];
        f->TintG = PaletteTable[0][2];
        f->TintB = PaletteTable[0][3];
        f->DummyMode = 0;
    }
    SetMessageText(MessageWindow1, "a");
    Init();
    SceneStyle = 69;
    CameraX = static_cast<int32_t>(CameraHomeX);
    CameraY = static_cast<int32_t>(CameraHomeY);
    StartModeThread(hThread8, ThreadFunc8, window);
    return 1;
}
} // namespace

uint32_t ThreadFunc5(platform::WindowHandle window) {
    // 1.-2.
    WaitPredecessor(hThread6);
    if (hTitleMutex.Create(true)) hTitleMutex.Wait();
    TitleBegin(window);
    EnterModeLoop();
    for (;;) {
        const TickResult r = TitleTick();
        if (r == TickResult::Continue) continue;
        if (r == TickResult::Successor) return TitleLeave(window);
        // 3. A quit request.
        LeaveModeLoop();
        hTitleMutex.Release();
        return 1;
    }
}
