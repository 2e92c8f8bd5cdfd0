/*
 * Keeps one shared generator state: MySrand sets it, MyRand steps it and returns fifteen bits, and
 * ResetRandom reseeds it with 1.
 */
#include "shell/Random.h"

#include <atomic>

namespace {
std::atomic<uint32_t> g_state{1};
}

void MySrand(uint32_t seed) { g_state.store(seed, std::memory_order_relaxed); }

int MyRand() {
    uint32_t s = g_state.load(std::memory_order_relaxed) * 214013u + 2531011u;
    g_state.store(s, std::memory_order_relaxed);
    return static_cast<int>((s >> 16) & 0x7FFF);
}

void ResetRandom() { MySrand(1); }
