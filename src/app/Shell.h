// The program's entry and its main window: start-up in a fixed order, the window procedure, the
// idle handler, the window/full-screen toggle and the shut-down.
//
// Quitting never blocks the window thread: a close request sets QuitRequested and the window
// keeps serving messages and paints until the running mode loop has released "Title" and every
// mode thread has ended; only then EndGame runs and the window is destroyed.
#pragma once
#include <cstdint>

#include "platform/Window.h"
#include "state/ModeFlags.h"

// The main window lives with the mode threads' records (hMainWnd).

// The entry: start-up, message loop, shut-down. Returns 0 on a failed start, else the quit
// message's code. main() calls it; it always opens a real window.
int GameMain();

// The entry in three steps, so the headless harness can drive the loop itself:
// StartShell runs the start-up (false: the start failed and StartShell cleaned up; the exit code
// is then 0); RunShellLoop runs the message loop; FinishShell releases the device and the
// single-instance guard and returns the quit code.
bool StartShell();
int RunShellLoop();
int FinishShell();

intptr_t WindowProc(platform::WindowHandle window, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// Idle work of the loop while the window is not minimised: recovers a lost device.
// 0 when the device is missing, else 1.
int AppIdle();
// F3: borderless full-screen popup <-> framed window.
void ToggleWindowMode();
// Releases the stage texture, the menu layer and the device objects. Returns 1.
int ReleaseD3D();

// A close request is being served (QuitRequested set, waiting for the mode loop to leave).
bool QuitInProgress();

// The shell's own state back to its start (tests).
void ResetShell();
