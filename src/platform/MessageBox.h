// Message boxes. Texts are Shift-JIS; the platform converts them for display.
// Called from any thread: from a mode thread the box is a request that the window thread shows
// while the caller waits. Headless runs answer from the test script and record every box.
#pragma once
#include <cstdint>

namespace platform {

// Button sets (the Windows values the game's flags use).
enum : uint32_t { MbOk = 0x0, MbOkCancel = 0x1, MbYesNoCancel = 0x3, MbYesNo = 0x4,
                  MbIconError = 0x10, MbIconQuestion = 0x20, MbIconWarning = 0x30,
                  MbIconInformation = 0x40 };
// Answers.
enum : int { IdOk = 1, IdCancel = 2, IdYes = 6, IdNo = 7 };

// Shows a box (caption may be nullptr or "" = no caption) and returns the button pressed.
int MessageBox(const char* sjisText, const char* sjisCaption, uint32_t flags = MbOk);

} // namespace platform
