// Every notion of time in the game goes through here: the millisecond timer, wall-clock
// seconds and sleeping. Tests switch the clock to manual mode and drive it by hand.
#pragma once
#include <cstdint>

namespace platform {

// Milliseconds since an arbitrary start, wrapping like a 32-bit multimedia timer.
uint32_t TimeMs();
// Wall-clock seconds (what time() gives).
int64_t TimeSeconds();
// Sleep for ms milliseconds. In manual mode the clock advances by ms instead
// (and the calling thread yields), so paced loops run at full speed in tests.
void SleepMs(int ms);

// Manual clock for tests.
void ClockSetManual(bool manual, uint32_t startMs = 1000, int64_t startSeconds = 1700000000);
bool ClockIsManual();
void ClockAdvance(uint32_t ms);
void ClockSetSeconds(int64_t seconds);

} // namespace platform
