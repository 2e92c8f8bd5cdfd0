// The main window and its message loop.
//
// The window thread (the program's main thread) owns the window. SDL events are translated into
// a small set of window messages and handed to one window procedure that the shell registers,
// in the shape the game's procedure expects: (window, message, wParam, lParam) -> result.
//
// Message parameters:
//   MsgActivate     wParam low word: 1 active / 0 inactive, high word: 1 when minimised
//   MsgKeyDown      wParam: Windows virtual-key code; lParam bit 30: key was already down
//   MsgMouseWheel   wParam high word: signed wheel step, +-120 per notch
//   MsgSizing       lParam: WinRect* proposed outer rectangle (the procedure may change it)
//   MsgMoving       lParam: WinRect* proposed outer rectangle (the procedure may change it)
//   MsgRButtonDown  lParam: client point, x in the low word, y in the high word (unsigned)
//   MsgCommand      wParam low word: the command id of a menu choice
//
// Two backends share this interface: the real one on SDL2 (the game binary always uses it) and a
// headless one for tests (platform/Headless.h), with no display and events from a script.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

struct WinRect {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
};
inline bool operator==(const WinRect& a, const WinRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Opaque handle of the main window (nullptr = none).
struct WindowObject;
using WindowHandle = WindowObject*;

enum WindowMsg : uint32_t {
    MsgNull = 0,
    MsgCreate,
    MsgDestroy,
    MsgActivate,
    MsgPaint,
    MsgClose,
    MsgKeyDown,
    MsgMouseWheel,
    MsgSizing,
    MsgMoving,
    MsgRButtonDown,
    MsgCommand,
};

// Windows virtual-key codes used by the shell itself (the input layer knows all of them).
enum : uint32_t { VkEscape = 0x1B, VkF1 = 0x70, VkF2 = 0x71, VkF3 = 0x72 };

inline uint32_t LoWord(uintptr_t v) { return static_cast<uint32_t>(v & 0xFFFF); }
inline uint32_t HiWord(uintptr_t v) { return static_cast<uint32_t>((v >> 16) & 0xFFFF); }
inline int32_t SignedHiWord(uintptr_t v) { return static_cast<int16_t>((v >> 16) & 0xFFFF); }

using WindowProcFn = intptr_t (*)(WindowHandle, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// One queued message.
struct WindowMessage {
    uint32_t msg = MsgNull;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
};

// --- Set-up ------------------------------------------------------------------------------
// Starts SDL video (real backend). False when no display can be opened.
bool InitWindowSystem();
// Size of the desktop (headless: the size chosen by the test, 1024x768 by default).
bool DesktopSize(int32_t& w, int32_t& h);
// True in headless runs.
bool IsHeadless();
// True on the thread that runs the message loop (the thread that created the window).
bool IsWindowThread();

// Creates the main window: borderless, hidden, at rect (outer rectangle, screen pixels), titled
// with the Shift-JIS title. The procedure receives MsgCreate before this returns.
WindowHandle CreateMainWindow(const char* sjisTitle, WindowProcFn proc, const WinRect& rect);
WindowHandle MainWindow();
// Sends MsgDestroy and destroys the window (what default handling of MsgClose does).
void DestroyMainWindow();
// Ends SDL video again (after the window is gone).
void ShutdownWindowSystem();

// --- Messages ----------------------------------------------------------------------------
// Default handling: MsgClose destroys the window; everything else does nothing.
intptr_t DefWindowProc(WindowHandle w, uint32_t msg, uintptr_t wParam, intptr_t lParam);
// Queues a message for the window procedure (any thread).
void PostWindowMessage(uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);
// Makes the message loop end with this code once the queue before it is served.
void PostQuitMessage(int code);
// Asks for a repaint (any thread). Requests coalesce: one MsgPaint serves all of them.
void RequestRepaint();
// Marks the window painted (a pending request that arrived before is served).
void ValidateWindow();

// Called once per loop iteration, after the waiting messages and the paint were served (the
// shell's idle work and its asynchronous quit steps). Window thread only.
void SetLoopHook(std::function<void()> hook);
// Runs the message loop until the quit message; returns its code. When nothing waits the loop
// sleeps until the next event, at most kLoopIdleWaitMs. Everything that gives it work wakes it
// (SDL events, posted messages, repaint requests, tasks), so the timeout only bounds how late the
// loop's own idle steps run (the shell's quit steps, freeing released textures). Every wake-up
// costs the process CPU (on a virtual machine a few hundred microseconds): a 10 ms timeout woke
// the window thread seven times per frame of a round at speed 4.
constexpr int kLoopIdleWaitMs = 100;
int RunMessageLoop();
// Serves one iteration of the loop: every waiting message, then a pending paint, then the loop
// hook. When nothing is waiting it first waits up to waitMs for an event. Returns false once the
// quit message was taken. Used by nested loops (menus) and the headless driver.
bool PumpOnce(int waitMs);
// True after the quit message was taken by the loop; its code.
bool QuitPosted();
int QuitCode();

// Runs fn on the window thread and waits for it (runs it at once on the window thread itself,
// or when no loop runs).
void RunOnWindowThread(const std::function<void()>& fn);

// Queues fn to run on the window thread in a later loop iteration, with the posted messages
// (never at once, never waited for): work that must not run inside a paint.
void PostToWindowThread(std::function<void()> fn);

// --- Window placement (window thread) -------------------------------------------------------
// Outer rectangle of the window in screen pixels.
WinRect GetWindowRect();
// Framed (caption, sizing border, minimise/maximise) or borderless popup.
void SetWindowFramed(bool framed);
void SetWindowTopmost(bool topmost);
// Places the window: outer position and outer size.
void SetWindowPosSize(int32_t x, int32_t y, int32_t w, int32_t h);
void ShowMainWindow();
// Client point -> screen point.
void ClientToScreen(int32_t& x, int32_t& y);
bool MainWindowFramed();
bool MainWindowTopmost();
bool MainWindowShown();
// The window's icon from 32-bit ARGB pixels, w x h (the platform keeps a copy).
void SetWindowIcon(const uint32_t* argb, int32_t w, int32_t h);
// The icon last set (false when none).
bool GetWindowIcon(std::vector<uint32_t>& argb, int32_t& w, int32_t& h);

} // namespace platform
