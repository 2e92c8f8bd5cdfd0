/*
 * Answers whether each mode thread runs, unless a per-thread override set by
 * SetSceneThreadOverride says otherwise. An override of -1 sends the question to the real thread,
 * and 0 or 1 is returned directly.
 */
#include "render/SceneThreads.h"

#include <atomic>

#include "state/ModeFlags.h"

namespace {
constexpr int kThreads = 6;
// One override per SceneThread value, indexed in enum order; all start at -1, so the real threads
// answer.
std::atomic<int> g_override[kThreads] = {-1, -1, -1, -1, -1, -1};

bool RealRunning(SceneThread t) {
    switch (t) {
    case SceneThread::Round: return RoundThreadRunning();
    case SceneThread::Gym: return hThread2.ExitCode() == platform::StillActive; // never assigned
    case SceneThread::Story: return ThreadFunc4Running();
    case SceneThread::Title: return ThreadFunc5Running();
    case SceneThread::Gallery: return hThread6.ExitCode() == platform::StillActive;
    case SceneThread::Loading: return LoadingThreadRunning();
    }
    return false;
}
} // namespace

bool SceneThreadRunning(SceneThread t) {
    const int o = g_override[static_cast<int>(t)].load(std::memory_order_relaxed);
    if (o >= 0) return o != 0;
    return RealRunning(t);
}

void SetSceneThreadOverride(SceneThread t, int state) {
    // A negative state clears the override; any other non-zero value counts as running, so 5 is
    // stored as 1.
    g_override[static_cast<int>(t)].store(state < 0 ? -1 : (state ? 1 : 0), std::memory_order_relaxed);
}

void ResetSceneThreadOverrides() {
    for (auto& o : g_override) o.store(-1, std::memory_order_relaxed);
}
