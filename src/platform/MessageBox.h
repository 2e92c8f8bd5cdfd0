// Message boxes. Texts are Shift-JIS; the platform converts them for display.
// Called from any thread: from a mode thread the box is a request that the window thread shows
// while the caller waits. Headless runs answer from the test script and record every box.
#pragma once
#include <cstdint>
#include <string>

namespace platform {

// Button sets (the Windows values the game's flags use).
enum : uint32_t { MbOk = 0x0, MbOkCancel = 0x1, MbYesNoCancel = 0x3, MbYesNo = 0x4,
                  MbIconError = 0x10, MbIconQuestion = 0x20, MbIconWarning = 0x30,
                  MbIconInformation = 0x40 };
// Answers.
enum : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

// Shows a box (caption may be nullptr or "" = no caption) and returns the button pressed.
// While the calling thread holds boxes back (HoldBoxes), an OK box is kept and IdOk returned at
// once; it is shown when the thread lets go of its last hold.
int MessageBox(const char* sjisText, const char* sjisCaption, uint32_t flags = MbOk);

// A thread that holds a lock the window thread may wait for (the round lock, the render lock)
// must never wait for the window thread, and a box from a mode thread is served there. Such a
// lock calls HoldBoxes when taken and ReleaseHeldBoxes when given up: the OK boxes asked for in
// between are collected and shown, in order, once the thread holds none of those locks.
// (A box that needs an answer cannot wait; it is shown at once.)
void HoldBoxes();
void ReleaseHeldBoxes();
// Boxes this thread holds back right now (tests).
int HeldBoxCount();

namespace detail {
// The box as the dialog view draws it over the frame (DialogMessageBox): the buttons of the
// flags, the first the default one, Esc on Cancel, else No, else the only button. Returns the
// button pressed, the Esc answer when the box was aborted, and 0 when it was left open (a test
// with no window).
int ShowDrawnBox(const std::string& sjisText, const std::string& sjisCaption, uint32_t flags);
} // namespace detail

} // namespace platform
