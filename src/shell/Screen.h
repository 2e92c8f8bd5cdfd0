// Screen geometry and window state of the shell, shared with every subsystem.
// A logical point (x, y) of the 1024x768 layout is drawn at screen pixel
// (LetterboxX + x * ScaleX, LetterboxY + y * ScaleY).
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

struct Rect32 {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// Screen geometry (written once at start-up, read everywhere).
extern int32_t LogicalWidth;  // 1024
extern int32_t LogicalHeight; // 768
extern int32_t ScreenWidth;   // back-buffer width = desktop width
extern int32_t ScreenHeight;  // back-buffer height = desktop height
extern float ScaleX, ScaleY;  // always equal
extern int32_t LetterboxX, LetterboxY;
extern int32_t StageWidth, StageHeight; // world size of a stage

// Window state.
extern Rect32 WindowRect;
// Height of a window's menu bar (the adjustment of the start-up's window rectangle).
constexpr int32_t kMenuBarHeight = 20;
extern std::atomic<int32_t> AppActive;
extern std::atomic<uint8_t> DeviceLost;
extern std::atomic<uint8_t> WindowedMode;
extern std::atomic<uint8_t> QuitRequested;
extern std::atomic<int32_t> WheelDelta;
extern std::atomic<int32_t> WheelTotal;
extern char BaseDir[255];
// BaseDir := the current directory, as the file layer spells it (platform::CurrentDirectory);
// a folder whose absolute path does not fit is spelled "." (itself, relative), so the paths the
// writers build on BaseDir always name the files the readers find. Written only when it
// differs, under a lock of its own, so the mode threads and the window thread, which all
// refresh it before building a path, never write it at once (nor while another reads it, as
// long as the folder stays the same).
void RefreshBaseDir();
// Builds "<BaseDir>\<relative>" into out, the form of the writers' paths. False (out empty)
// when the whole path does not fit: a cut path would name another file.
bool BaseDirPath(char* out, size_t size, const char* relative);

// Computes the screen geometry of a W x H desktop (ScreenWidth/Height, StageWidth/Height,
// WindowRect, LetterboxX/Y, ScaleX/Y) as the start-up does.
void SetupScreenGeometry(int32_t desktopW, int32_t desktopH);
// The 1024x768 layout on the screen: the back-buffer pixels from (LetterboxX, LetterboxY) that
// the logical screen covers, a pixel that it covers only in part included.
Rect32 PictureRect();
void ResetScreen();
