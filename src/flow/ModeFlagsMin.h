// Least form of the mode threads' shared flags that the frame entry reads and that no other
// file holds yet, and the "is this thread running" queries it asks. The mode-thread chain and
// the option dialogs replace this file.
#pragma once
#include <atomic>
#include <cstdint>

// An option dialog is open: the frame draws no scene.
extern std::atomic<uint8_t> ButtonDlgOpen;
extern std::atomic<uint8_t> ColourDlgOpen;
extern std::atomic<uint8_t> DataDlgOpen;
// Set by the scene composer once a frame has been drawn.
extern std::atomic<uint8_t> FirstFrameDrawn;
// Non-zero while the continue icon pulses.
extern std::atomic<int32_t> ContinueIconPulse;

// The round thread (ThreadFunc) / the pre-round loading thread (ThreadFunc8) is running.
bool RoundThreadRunning();
bool LoadingThreadRunning();
// Tests make a thread count as running without starting it (false: only the real thread).
void SetRoundThreadRunning(bool running);
void SetLoadingThreadRunning(bool running);

void ResetModeFlagsMin();
