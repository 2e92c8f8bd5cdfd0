// The entry of every painted frame: the scene of the running mode (the adventure map, the game
// scene, the gym's status screen or the loading screen) inside the sprite batch, then present.
#include "app/Frame.h"

#include <mutex>

#include "fighter/FrameTextures.h"
#include "platform/Clock.h"
#include "render/Hud.h"
#include "render/Scene.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"
#include "story/EventActor.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"
#include "territory/Round.h"

int RenderFrame() {
    if (!platform::DeviceExists()) return 0;
    {
        // The round's lists are guarded by RoundLock while the round thread runs; it is always
        // taken before the render lock.
        std::unique_lock<SceneLock> round;
        if (RoundThreadRunning()) round = std::unique_lock<SceneLock>(RoundLock);
        std::lock_guard<SceneLock> render(RenderLock);
        platform::BeginBatch();
        const bool dialogOpen = ButtonDlgOpen || ColourDlgOpen || DataDlgOpen;
        const bool gameScene = StoryStage >= 0 && !FStatusScreen && !SStatusScreen && !PreRoundLoading;
        // Nothing of any screen is drawn beside the picture (a page window and the frame around a
        // field are laid out in screen pixels and may reach beyond it), except the round's field
        // where it reaches beyond the picture: all of it is seen.
        Rect32 field;
        const bool roundField = !dialogOpen && gameScene && SceneDrawsRound() && FieldRectOnScreen(field);
        ShowFrameArea(roundField ? &field : nullptr);
        if (!dialogOpen) {
            // Whatever an earlier frame left beside what this one shows goes: every screen starts
            // with black bars (free where the scene clears or paints the whole screen first).
            ClearBars();
            if (StoryStage < 0)
                DrawStageMap();
            else if (PreRoundLoading && !FStatusScreen && !SStatusScreen)
                RenderPreRoundLoading();
            else if (gameScene)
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

namespace {
void DrawLoadingLine() {
    // Right-aligned at the bottom right. The line is 17 bytes; a window lays out
    // (width / font height) x 2 bytes per line, so a width of 320 (16 bytes) would wrap the
    // last "・" onto a second line and scroll the rest away. The window keeps its right edge
    // and grows to the left to hold the whole line with room to spare.
    static const char kLoadingLine[] = "Now Loading・・・";
    constexpr int32_t kFontSize = 40;
    const int32_t right = LogicalWidth * 2 / 3 + 320;
    const int32_t width = kFontSize * ((static_cast<int32_t>(sizeof kLoadingLine) - 1 + 1) / 2 + 1);
    DrawMessage(kFontSize, kLoadingLine, right - width, LogicalHeight - 50, right, LogicalHeight, 190, 190, 150, 1, -1);
}
} // namespace

uint32_t RenderPreRoundLoading() {
    platform::ClearBackBuffer(0xFF000000u);
    DrawBackdropPicture();
    DrawLoadingLine();
    return PaceFrame();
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

    if (loading) DrawLoadingLine();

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

