#include "shell/Screen.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "platform/Files.h"

int32_t LogicalWidth = 1024;
int32_t LogicalHeight = 768;
int32_t ScreenWidth = 1024;
int32_t ScreenHeight = 768;
float ScaleX = 1.0f, ScaleY = 1.0f;
int32_t LetterboxX = 0, LetterboxY = 0;
int32_t StageWidth = 1024, StageHeight = 768;

Rect32 WindowRect;
std::atomic<int32_t> AppActive{0};
std::atomic<uint8_t> DeviceLost{0};
std::atomic<uint8_t> WindowedMode{0};
std::atomic<uint8_t> QuitRequested{0};
std::atomic<int32_t> WheelDelta{0};
std::atomic<int32_t> WheelTotal{0};
char BaseDir[255];

void RefreshBaseDir() {
    static std::mutex lock;
    std::string cwd = platform::CurrentDirectory();
    if (cwd.size() >= sizeof BaseDir) cwd = ".";
    std::lock_guard<std::mutex> guard(lock);
    if (std::strcmp(BaseDir, cwd.c_str()) == 0) return;
    std::snprintf(BaseDir, sizeof BaseDir, "%s", cwd.c_str());
}

bool BaseDirPath(char* out, size_t size, const char* relative) {
    const int n = std::snprintf(out, size, "%s\\%s", BaseDir, relative);
    if (n >= 0 && static_cast<size_t>(n) < size) return true;
    if (size > 0) out[0] = '\0';
    return false;
}

void SetupScreenGeometry(int32_t W, int32_t H) {
    LogicalWidth = 1024;
    LogicalHeight = 768;
    StageWidth = ScreenWidth = W;
    StageHeight = ScreenHeight = H;
    WindowRect.left = (W - ScreenWidth) / 2;
    WindowRect.top = (H - ScreenHeight) / 2 + 20;
    WindowRect.right = WindowRect.left + ScreenWidth;
    WindowRect.bottom = WindowRect.top + ScreenHeight;
    const int32_t w = WindowRect.right - WindowRect.left;
    const int32_t h = WindowRect.bottom - WindowRect.top;
    LetterboxX = LetterboxY = 0;
    if (W < H * 4 / 3)
        LetterboxY = (h - w * 768 / 1024) / 2;
    else
        LetterboxX = (w - h * 1024 / 768) / 2;
    if (w < h * 4 / 3)
        ScaleX = ScaleY = static_cast<float>(w / 1024.0);
    else
        ScaleX = ScaleY = static_cast<float>(h / 768.0);
    // The popup window is adjusted as one with a menu bar: it moves up by the bar's height, which
    // takes back the 20 pixels above, so the window covers the desktop exactly. The rectangle
    // keeps the screen's size (the scene layouts fit themselves to its width and height).
    WindowRect.top -= kMenuBarHeight;
    WindowRect.bottom -= kMenuBarHeight;
}

Rect32 PictureRect() {
    Rect32 r;
    r.left = LetterboxX;
    r.top = LetterboxY;
    // (The scale is a float: a product meant to be whole may come out a hair above it.)
    r.right = LetterboxX + static_cast<int32_t>(std::ceil(static_cast<double>(LogicalWidth) * ScaleX - 1e-3));
    r.bottom = LetterboxY + static_cast<int32_t>(std::ceil(static_cast<double>(LogicalHeight) * ScaleY - 1e-3));
    return r;
}

void ResetScreen() {
    SetupScreenGeometry(1024, 768);
    AppActive = 0;
    DeviceLost = 0;
    WindowedMode = 0;
    QuitRequested = 0;
    WheelDelta = 0;
    WheelTotal = 0;
    std::memset(BaseDir, 0, sizeof BaseDir);
}
