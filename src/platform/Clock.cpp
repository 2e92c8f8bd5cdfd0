/*
 * Supplies the millisecond timer, wall-clock seconds and sleeping. Normally these come from the
 * steady clock and time(). After ClockSetManual(true, ...) they come from two stored counters,
 * which only SleepMs, ClockAdvance and ClockSetSeconds move.
 */
#include "platform/Clock.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace platform {
namespace {
std::atomic<bool> g_manual{false};
std::atomic<uint32_t> g_manualMs{0};
std::atomic<int64_t> g_manualSec{0};
const auto g_start = std::chrono::steady_clock::now();
} // namespace

uint32_t TimeMs() {
    if (g_manual.load(std::memory_order_relaxed)) return g_manualMs.load(std::memory_order_relaxed);
    auto d = std::chrono::steady_clock::now() - g_start;
    // Adding 1000 makes the first reading 1000, the same as manual mode's default start. The
    // uint32_t cast wraps after about 49.7 days.
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(d).count() + 1000);
}

int64_t TimeSeconds() {
    if (g_manual.load(std::memory_order_relaxed)) return g_manualSec.load(std::memory_order_relaxed);
    return static_cast<int64_t>(std::time(nullptr));
}

void SleepMs(int ms) {
    // A negative wait counts as zero, so the manual timer never moves backward.
    if (ms < 0) ms = 0;
    if (g_manual.load(std::memory_order_relaxed)) {
        g_manualMs.fetch_add(static_cast<uint32_t>(ms), std::memory_order_relaxed);
        std::this_thread::yield();
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void ClockSetManual(bool manual, uint32_t startMs, int64_t startSeconds) {
    g_manualMs.store(startMs, std::memory_order_relaxed);
    g_manualSec.store(startSeconds, std::memory_order_relaxed);
    g_manual.store(manual, std::memory_order_relaxed);
}
bool ClockIsManual() { return g_manual.load(std::memory_order_relaxed); }
void ClockAdvance(uint32_t ms) { g_manualMs.fetch_add(ms, std::memory_order_relaxed); }
void ClockSetSeconds(int64_t seconds) { g_manualSec.store(seconds, std::memory_order_relaxed); }

} // namespace platform
