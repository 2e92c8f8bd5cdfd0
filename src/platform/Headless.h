// The headless backend of the window loop, for tests: no display, events come from a script,
// paints happen when requested, message boxes and popup menus are answered from the script and
// recorded. Thread-safe: the test fills the script from its own thread.
//
// Lockstep: with it on (the default), a repaint request from a mode thread waits until the loop
// has served that paint (bounded by a few real seconds), so one mode tick = one painted frame
// and input scripted between pumps reaches exactly the next tick.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace platform::headless {

// Selects the headless backend for the next InitWindowSystem, with this desktop (back-buffer)
// size. Clears the script and the records.
void Enable(int32_t width = 1024, int32_t height = 768);
// Back to the real backend (after the window is gone).
void Disable();
bool Enabled();

void SetLockstep(bool on);
// With this on, each pump serves a pending paint before the messages and requests waiting in the
// queue (a window's paint message can come before a request from another thread). Enable()
// turns it off.
void SetPaintFirst(bool on);

// Script: events served by the next pump, in order.
void PushKey(uint32_t vk, bool down);       // sets the scripted key state; down also sends MsgKeyDown
void PushWheel(int notches);                // +-120 per notch
void PushRButton(int32_t x, int32_t y);     // client point
void PushClose();                           // the user closes the window
void PushCommand(uint32_t command);
void PushMessage(const WindowMessage& m);
void PushActivate(bool minimised);

// Message boxes: answers taken in order; with none queued the first button answers.
void PushMessageBoxAnswer(int answer);
struct MessageBoxRecord {
    std::string text;     // Shift-JIS as the game passed it
    std::string caption;  // "" for none
    uint32_t flags = 0;
    int answer = 0;
};
std::vector<MessageBoxRecord> MessageBoxes();
void ClearMessageBoxes();
// With this on, a box asked for on another thread than the window thread travels the real
// path: it is handed to the window thread, which answers and records it in its loop while the
// caller waits (so a box asked for while holding a lock the frame needs hangs, as it would in a
// real window). Off (the default): answered at once on the calling thread. Enable() turns it off.
void SetBoxesOnWindowThread(bool on);

// Popup menus: the next popup takes this choice (0 = dismissed); with none queued it is
// dismissed. Every popup shown is recorded by its first item's command id.
void PushMenuChoice(uint32_t command);
int PopupCount();
std::vector<uint32_t> PopupsShown();
void ClearPopups();

// Loop driving (on the test thread, which then is the window thread).
// Serves one loop iteration: every scripted and posted message, then a pending paint. When
// waitMs > 0 and nothing is pending, waits up to waitMs real milliseconds for a paint request.
// Returns false once the quit message was taken.
bool Pump(int waitMs = 0);
// Number of MsgPaint messages served since Enable.
uint64_t PaintCount();
// True while a paint request waits to be served.
bool RepaintPending();
// Number of requests from other threads (RunOnWindowThread: boxes, dialogs) waiting in the
// loop's queue.
int TasksWaiting();

} // namespace platform::headless
