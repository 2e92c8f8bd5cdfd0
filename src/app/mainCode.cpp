// The program's entry and its window procedure.
#include "app/Shell.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "flow/Dialogs.h"
#include "state/ModeFlags.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "platform/Lifeline.h"
#include "platform/Menu.h"
#include "platform/MessageBox.h"
#include "platform/SingleInstance.h"
#include "state/SceneState.h"
#include "state/StageLayerBanks.h"
#include "render/StagePictures.h"
#include "resources/Icons.h"
#include "resources/Menus.h"
#include "shell/Device.h"
#include "app/Frame.h"
#include "shell/Input.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/Sound.h"
#include "render/Hud.h"
#include "render/Scene.h"
#include "render/StageLayers.h"



namespace {
// 0 running, 1 a close request waits for the mode loop, 2 the window is being destroyed.
int g_quitPhase = 0;
bool g_instanceHeld = false;
// The window or its device could not be made: the game ends at once with an error.
bool g_startFailed = false;

// What a normal quit saves, when the game ends without its window (a lost display, a signal the
// quit did not answer in time): the mode loops are asked to leave and given a moment, then the
// files are written. Nothing here touches the window or the device.
void SaveBeforeAbruptEnd() {
    QuitRequested = 1;
    for (int i = 0; i < 40 && AnyModeThreadRunning(); ++i) platform::SleepMs(50);
    SaveAtQuit();
}

platform::WinRect ToWinRect(const Rect32& r) { return platform::WinRect{r.left, r.top, r.right, r.bottom}; }

void OpenDialog(const char* name, DialogProcFn proc) { DialogBoxParam(name, hMainWnd, proc, 0); }

// Esc on the title and the exit command: ask the mode loop to leave, then close the window
// (the close itself waits for the loop without blocking).
void RequestQuitAndClose() {
    if (hTitleMutex.Exists() && QuitRequested.load()) platform::PostWindowMessage(platform::MsgClose);
}

// The rest of the close request, tried once per loop iteration: when "Title" is free and no
// mode thread runs any more, paint one last frame, shut the game down and destroy the window.
void ContinueQuit() {
    if (g_quitPhase != 1) return;
    if (hTitleMutex.Exists()) {
        if (hTitleMutex.Wait(0) == platform::WaitResult::Timeout) return;
        hTitleMutex.Release();
    }
    if (AnyModeThreadRunning()) return;
    g_quitPhase = 2;
    RenderFrame();
    platform::ValidateWindow();
    EndGame(hMainWnd);
    platform::DefWindowProc(hMainWnd, platform::MsgClose, 0, 0);
}

void LoopHook() {
    if (AppActive.load()) AppIdle();
    ContinueQuit();
}

void ShowAbout() {
    platform::MessageBox("Vantleaf\n\n(C) Vantleaf", "about", platform::MbOk | platform::MbIconInformation);
}
} // namespace

bool QuitInProgress() { return g_quitPhase != 0; }

intptr_t WindowProc(platform::WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    WheelDelta = 0; // a wheel step lives only until the next message
    switch (msg) {
    case platform::MsgCreate:
        hMainWnd = window;
        StartGameThread(window);
        return 0;
    case platform::MsgDestroy:
        platform::PostQuitMessage(0);
        return 0;
    case platform::MsgActivate:
        AppActive = platform::HiWord(wParam) == 0 ? 1 : 0;
        return 0;
    case platform::MsgPaint:
        RenderFrame();
        platform::ValidateWindow();
        return 0;
    case platform::MsgClose:
        QuitRequested = 1;
        if (g_quitPhase == 0) g_quitPhase = 1;
        ContinueQuit();
        return 0;
    case platform::MsgKeyDown:
        switch (static_cast<uint32_t>(wParam)) {
        case platform::VkEscape:
            if (ThreadFunc5Running()) QuitRequested = 1;
            RequestQuitAndClose();
            break;
        case platform::VkF1:
            OpenDialog("MYDLG", MyDlgProc);
            break;
        case platform::VkF3:
            ToggleWindowMode();
            break;
        default:
            break;
        }
        return 0;
    case platform::MsgMouseWheel: {
        const int32_t delta = platform::SignedHiWord(wParam);
        WheelDelta = delta;
        int64_t total = static_cast<int64_t>(WheelTotal.load()) + delta;
        if (total > 999999999) total = 999999999;
        if (total < INT32_MIN) total = INT32_MIN; // no lower cap in the game; only keep it defined
        WheelTotal = static_cast<int32_t>(total);
        return 0;
    }
    case platform::MsgSizing: {
        auto* r = reinterpret_cast<platform::WinRect*>(lParam);
        if (r && ScreenWidth != 0)
            r->bottom = static_cast<int32_t>(static_cast<int64_t>(r->right - r->left) * ScreenHeight / ScreenWidth) +
                        r->top + 30;
        return 0;
    }
    case platform::MsgMoving: {
        auto* r = reinterpret_cast<platform::WinRect*>(lParam);
        const bool allowed = WindowedMode.load() != 0 && MousePoint.y.load() <= 0 && ClipMouse.load() == 0;
        if (r && !allowed) *r = platform::GetWindowRect();
        return 0;
    }
    case platform::MsgRButtonDown: {
        if (GameMode == -3 || ThreadFunc4Running()) return 0;
        int count = 0;
        const platform::MenuItem* menu = LoadMenuResource("MYMENU2", count);
        if (!menu || count < 1) return 0;
        int32_t x = static_cast<int32_t>(platform::LoWord(static_cast<uintptr_t>(lParam)));
        int32_t y = static_cast<int32_t>(platform::HiWord(static_cast<uintptr_t>(lParam)));
        platform::ClientToScreen(x, y);
        platform::TrackPopupMenu(menu[0], x, y);
        return 0;
    }
    case platform::MsgCommand:
        switch (platform::LoWord(wParam)) {
        case IDM_EXIT:
            // The exit command quits from anywhere, also while the first load runs and "Title"
            // does not exist yet: then nothing else would ever close the window once the chain
            // has left on QuitRequested. The close waits for the mode loop by itself.
            QuitRequested = 1;
            platform::PostWindowMessage(platform::MsgClose);
            break;
        case IDM_BUTTON_CONFIG:
            OpenDialog("MYDLG", MyDlgProc);
            break;
        case IDM_ABOUT:
            ShowAbout();
            break;
        case IDM_COLOR_EDIT:
            OpenDialog("MYDLG2", MyDlgProc2);
            break;
        case IDM_SPEED_VOLUME:
            OpenDialog("MYDLG3", MyDlgProc3);
            break;
        case IDM_LOAD_SAVE:
            OpenDialog("MYDLG4", MyDlgProc4);
            break;
        default:
            break;
        }
        return 0;
    default:
        return platform::DefWindowProc(window, msg, wParam, lParam);
    }
}

int AppIdle() {
    if (!D3DDeviceExists()) return 0;
    if (!AppActive.load() || !DeviceLost.load()) return 1;
    platform::SleepMs(100);
    // The renderer restores its own device; the graphics layer uploads the textures again at
    // their next draw. Nothing else is made anew.
    DeviceLost = 0;
    return 1;
}

void ToggleWindowMode() {
    WindowedMode = WindowedMode.load() ? 0 : 1;
    if (WindowedMode.load()) {
        platform::SetWindowFramed(true);
        platform::SetWindowTopmost(true);
        platform::SetWindowPosSize(0, 0, ScreenWidth * 3 / 4, ScreenHeight * 3 / 4 + 30);
        platform::ShowMainWindow();
    } else {
        platform::SetWindowFramed(false);
        platform::SetWindowTopmost(true);
        platform::SetWindowPosSize(WindowRect.left, WindowRect.top, ScreenWidth, ScreenHeight);
        platform::ShowMainWindow();
    }
}

int ReleaseD3D() {
    {
        std::lock_guard<SceneLock> lk(RenderLock);
        if (StageTexture) platform::ReleaseTexture(StageTexture);
    }
    platform::SetMenuRefresh(nullptr);
    platform::ShutdownMenus();
    ReleaseDeviceObjects();
    return 1;
}

bool StartShell() {
    g_quitPhase = 0;
    // One copy at a time.
    if (!platform::AcquireSingleInstance("velka_moveQ")) {
        platform::MessageBox("多重起動を確認しました", nullptr, platform::MbOk);
        return false;
    }
    g_instanceHeld = true;
    auto fail = [] {
        g_startFailed = true;
        const std::string why = platform::WindowSystemError();
        std::fprintf(stderr, "vantleaf: cannot open the game window: %s\n",
                     why.empty() ? "the window system did not start" : why.c_str());
        platform::ShutdownWindowSystem();
        platform::ReleaseSingleInstance();
        g_instanceHeld = false;
        return false;
    };
    g_startFailed = false;
    // A dialog or message box open on any thread ends when the game quits (not only once an
    // option dialog has been opened).
    platform::SetDialogAbortCheck([] { return QuitRequested.load() != 0; });
    if (!platform::InitWindowSystem()) return fail();
    // A signal or a lost display ends the game the way a quit does, never leaving it running.
    if (!platform::IsHeadless())
        platform::InstallLifeline({[] { platform::PostWindowMessage(platform::MsgClose); }, SaveBeforeAbruptEnd});
    int32_t W = 0, H = 0;
    if (!platform::DesktopSize(W, H) || W <= 0 || H <= 0) return fail();

    SetupScreenGeometry(W, H);

    // The window's creation starts the mode-thread chain (it only asks for frames until the
    // device exists).
    if (!platform::CreateMainWindow("Vantleaf", WindowProc, ToWinRect(WindowRect))) return fail();
    platform::SetWindowIcon(ProgramIcon(), ProgramIconSize, ProgramIconSize);

    if (!InitD3D()) {
        // The chain already runs: let it leave (serving what it asks of this thread meanwhile)
        // before anything is released.
        QuitRequested = 1;
        while (AnyModeThreadRunning()) platform::PumpOnce(10);
        EndGame(hMainWnd);
        ReleaseD3D();
        platform::DestroyMainWindow();
        return fail();
    }
    // Missing pads mean keyboard play, missing sound means silence: neither stops the start.
    InitDirectInput();
    InitDirectMusic();

    RefreshBaseDir();

    platform::SetWindowFramed(false);
    platform::SetWindowTopmost(false);
    platform::SetWindowPosSize(WindowRect.left, WindowRect.top, ScreenWidth, ScreenHeight);
    platform::ShowMainWindow();
    platform::SetLoopHook(LoopHook);
    // An open popup menu shows the last frame again instead of painting (and pacing) anew.
    platform::SetMenuRefresh([] {
        std::lock_guard<SceneLock> lk(RenderLock);
        if (D3DDeviceExists()) platform::Present();
    });
    return true;
}

int RunShellLoop() { return platform::RunMessageLoop(); }

int FinishShell() {
    ReleaseD3D();
    platform::ShutdownWindowSystem();
    if (g_instanceHeld) platform::ReleaseSingleInstance();
    g_instanceHeld = false;
    hMainWnd = nullptr;
    return platform::QuitCode();
}

int GameMain() {
    // A second copy ends quietly with 0; a window that can't be made is an error.
    if (!StartShell()) return g_startFailed ? 1 : 0;
    RunShellLoop();
    return FinishShell();
}

void ResetShell() {
    g_quitPhase = 0;
    hMainWnd = nullptr;
}
