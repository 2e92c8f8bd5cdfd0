#include "shell/Device.h"

#include <cstring>
#include <mutex>

#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Menu.h"
#include "shell/Screen.h"
#include "state/ModeFlags.h"

platform::SpriteBatch* pSprite = nullptr;
platform::Font* pFont = nullptr;
LogFontDesc LogFont;

std::atomic<int32_t> FrameWaitMs{40};
std::atomic<int32_t> FrameWaitMul{4};
std::atomic<uint32_t> LastFrameTime{0};
std::atomic<int32_t> GameSpeed{4};
std::atomic<uint8_t> LoadingScreen{0};
std::atomic<uint8_t> PreRoundLoading{0};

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

namespace {
// The field rectangle of the round the current frame draws (window thread only).
bool g_frameHasField = false;
Rect32 g_frameField;
} // namespace

Rect32 FrameAreaFor(const Rect32* field) {
    Rect32 area = PictureRect();
    if (!field) return area;
    if (field->left < area.left || field->right > area.right) {
        area.left = 0;
        area.right = ScreenWidth;
    }
    if (field->top < area.top || field->bottom > area.bottom) {
        area.top = 0;
        area.bottom = ScreenHeight;
    }
    return area;
}

Rect32 FrameArea() { return FrameAreaFor(g_frameHasField ? &g_frameField : nullptr); }

void ShowFrameArea(const Rect32* field) {
    g_frameHasField = field != nullptr;
    if (field) g_frameField = *field;
    const Rect32 a = FrameArea();
    if (a.left <= 0 && a.top <= 0 && a.right >= ScreenWidth && a.bottom >= ScreenHeight) {
        platform::SetFrameClip(nullptr);
        return;
    }
    const platform::RectI shown{a.left, a.top, a.right, a.bottom};
    platform::SetFrameClip(&shown);
}

void ClearBars() {
    const Rect32 a = FrameArea();
    if (a.left <= 0 && a.top <= 0 && a.right >= ScreenWidth && a.bottom >= ScreenHeight) return;
    platform::ClearOutside(platform::RectI{a.left, a.top, a.right, a.bottom}, 0xFF000000u);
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
    // While a message box, a dialog or the popup menu waits for the player, the window paints
    // frames of its own for it (about 60 a second) while the game's thread waits and asks for
    // none. Those frames are not the game's: they neither adapt its sleep nor count as its last
    // frame, just as no frame is painted behind a box that the system draws itself. Counted,
    // they would grow the sleep without bound while a question stays open, and the screen
    // behind it would not answer the keys for seconds once the question is answered.
    if (platform::OpenDialogCount() > 0 || platform::PopupMenuOpen()) return now;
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
    PreRoundLoading = 0;
    LogFont = LogFontDesc{};
    g_frameHasField = false;
    g_frameField = Rect32{};
}
