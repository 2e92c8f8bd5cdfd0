#include "shell/Device.h"

#include <cstring>
#include <mutex>

#include "fighter/FighterState.h"
#include "fighter/FrameTextures.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "flow/GameFlags.h"
#include "platform/Clock.h"
#include "render/SceneMin.h"
#include "render/StageLayers.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "story/DramaState.h"
#include "story/EventActor.h"
#include "story/StoryMin.h"
#include "territory/Round.h"

platform::SpriteBatch* pSprite = nullptr;
platform::Font* pFont = nullptr;
LogFontDesc LogFont;

std::atomic<int32_t> FrameWaitMs{40};
std::atomic<int32_t> FrameWaitMul{4};
std::atomic<uint32_t> LastFrameTime{0};
std::atomic<int32_t> GameSpeed{4};
std::atomic<uint8_t> LoadingScreen{0};

bool D3DDeviceExists() { return platform::DeviceExists(); }

bool RecreateFont(int32_t height) {
    platform::DestroyFont(pFont);
    LogFont = LogFontDesc{};
    LogFont.Height = height;
    pFont = platform::CreateFont(height, LogFont.Weight);
    return pFont != nullptr;
}

int InitD3D() {
    if (!platform::CreateDevice(ScreenWidth, ScreenHeight)) return 0;
    // The font and the sprite batcher: their failures are not fatal (text just does not draw).
    RecreateFont(16);
    pSprite = &platform::Sprite();
    return 1;
}

void ReleaseDeviceObjects() {
    pSprite = nullptr;
    platform::DestroyFont(pFont);
    platform::DestroyDevice();
}

int RenderFrame() {
    if (!platform::DeviceExists()) return 0;
    {
        // The round's lists are guarded by RoundLock while the round thread runs; it is always
        // taken before the render lock.
        std::unique_lock<std::mutex> round;
        if (RoundThreadRunning()) round = std::unique_lock<std::mutex>(RoundLock);
        std::lock_guard<std::mutex> render(RenderLock);
        platform::BeginBatch();
        if (!ButtonDlgOpen && !ColourDlgOpen && !DataDlgOpen) {
            if (StoryStage < 0)
                DrawStageMap();
            else if (!FStatusScreen && !SStatusScreen)
                DrawScene();
            else if (GymMenu % 100 != 0)
                DrawStatusScreen();
            else
                RenderLoadingScreen();
        }
        platform::EndBatch();
        if (!platform::Present()) DeviceLost = 1;
    }
    // Outside both locks: the release takes whatever locks its textures need.
    ReleaseFightTextures();
    return 1;
}

int32_t LoadingLayerMask() {
    if (!LoadingThreadRunning()) return GymWork.Skills;
    const int32_t human = HumanSide;
    if (human == 1) return Player1.Skills;
    if (human == 2) return Player2.Skills;
    if (human == 0) return FStatusScreen ? Player1.Skills : (SStatusScreen ? Player2.Skills : 0);
    return 0;
}

bool LoadingSkipsArmourLayer() {
    const int32_t humanNo = HumanSide > 1 ? Player2.FighterNo : Player1.FighterNo;
    return humanNo == 8 && (GymWork.Skills & 0x1000000) == 0;
}

bool LoadingLayerShown(int layer, int32_t mask, bool skipArmourLayer) {
    if (layer == 0) return true;
    if (layer < 0 || layer > 18) return false;
    if (skipArmourLayer && layer == 16) return false;
    // The bit advances with every layer taken in turn; a left-out layer 16 does not advance it.
    const int bit = layer - 1 - (skipArmourLayer && layer > 16 ? 1 : 0);
    return (static_cast<uint32_t>(mask) >> bit) & 1u;
}

uint32_t RenderLoadingScreen() {
    if (StageTexture) DrawBackdrop();

    const bool loading = LoadingThreadRunning();
    const int32_t mask = LoadingLayerMask();
    const bool skipArmourLayer = LoadingSkipsArmourLayer();
    for (int layer = 0; layer <= 18; ++layer) {
        if (!LoadingLayerShown(layer, mask, skipArmourLayer)) continue;
        DrawLoadingLayer(layer, 0);
        if (LayerLoopStop) break;
    }

    if (loading) {
        const int32_t left = LogicalWidth * 2 / 3;
        DrawMessage(40, "Now Loading・・・", left, LogicalHeight - 50, left + 320, LogicalHeight, 190, 190, 150, 1, -1);
    }

    for (int i = 0; i <= 18; ++i) {
        if (StageLayerSet[1].Depth[i] == 0) continue;
        DrawEventActor(i);
        if (EventEnd) break;
    }

    if (MessageWindow1.Shown != 0)
        DrawMessage(MessageWindow1.FontSize, MessageWindow1.Text, MessageWindow1.Left, MessageWindow1.Top,
                    MessageWindow1.Right, MessageWindow1.Bottom, MessageWindow1.Red, MessageWindow1.Green,
                    MessageWindow1.Blue, MessageWindow1.Style, 1);
    if (MessageWindow2.Shown != 0)
        DrawMessage(MessageWindow2.FontSize, MessageWindow2.Text, MessageWindow2.Left, MessageWindow2.Top,
                    MessageWindow2.Right, MessageWindow2.Bottom, MessageWindow2.Red, MessageWindow2.Green,
                    MessageWindow2.Blue, MessageWindow2.Style, 2);

    if (ContinueIconPulse != 0) DrawContinueIcon();
    return PaceFrame();
}

uint32_t PaceFrame() {
    const int32_t speed = GameSpeed;
    int32_t b = 0;
    if (speed == 7 || speed == 8)
        b = 1;
    else if (speed == 9)
        b = 2;
    else if (speed == 10)
        b = 3;
    const uint32_t now = platform::TimeMs();
    const uint32_t last = LastFrameTime;
    int64_t wait = FrameWaitMs;
    if (last != 0) {
        // A speed from a damaged speed file could make the divisor 0: it counts as 1.
        int32_t divisor = speed + b + 8;
        if (divisor == 0) divisor = 1;
        const int32_t step = (250 / divisor) / 3;
        const int32_t elapsed = static_cast<int32_t>(now - last);
        wait += step - elapsed / 6;
    }
    if (wait < 1) wait = 1;
    if (RoundThreadRunning() && !LoadingScreen) {
        if (wait < 1) wait = 1;
    } else if (LoadingScreen) {
        if (wait < 100) wait = 100;
    } else {
        if (wait < 5) wait = 5;
    }
    if (wait > INT32_MAX) wait = INT32_MAX;
    FrameWaitMs = static_cast<int32_t>(wait);
    LastFrameTime = now;
    return now;
}

void ResetDevice() {
    FrameWaitMs = 40;
    FrameWaitMul = 4;
    LastFrameTime = 0;
    GameSpeed = 4;
    LoadingScreen = 0;
    LogFont = LogFontDesc{};
}
