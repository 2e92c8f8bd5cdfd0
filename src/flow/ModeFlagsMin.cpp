/*
 * Defines the mode threads' shared flags as atomics and answers whether the round or loading
 * thread runs. A query is true when a test has set its mark or the real thread runs. The reset
 * clears every flag and both marks.
 */
#include "flow/ModeFlagsMin.h"

#include "flow/ModeThreadsMin.h"

std::atomic<uint8_t> ButtonDlgOpen{0};
std::atomic<uint8_t> ColourDlgOpen{0};
std::atomic<uint8_t> DataDlgOpen{0};
std::atomic<uint8_t> FirstFrameDrawn{0};
std::atomic<int32_t> ContinueIconPulse{0};

namespace {
std::atomic<bool> g_roundRunning{false};
std::atomic<bool> g_loadingRunning{false};
} // namespace

// Relaxed loads order no other memory; the mark is read only as a flag.
bool RoundThreadRunning() { return g_roundRunning.load(std::memory_order_relaxed) || ThreadFuncRunning(); }
bool LoadingThreadRunning() { return g_loadingRunning.load(std::memory_order_relaxed) || ThreadFunc8Running(); }
void SetRoundThreadRunning(bool running) { g_roundRunning.store(running, std::memory_order_relaxed); }
void SetLoadingThreadRunning(bool running) { g_loadingRunning.store(running, std::memory_order_relaxed); }

void ResetModeFlagsMin() {
    ButtonDlgOpen = 0;
    ColourDlgOpen = 0;
    DataDlgOpen = 0;
    FirstFrameDrawn = 0;
    ContinueIconPulse = 0;
    SetRoundThreadRunning(false);
    SetLoadingThreadRunning(false);
}
