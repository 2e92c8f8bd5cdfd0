// The soak: the whole program headless with its mode threads, cycling through rounds (cutting,
// losing and continuing, clearing, losing and giving up), the title and every dialog, on the
// sample data. After the first cycle the heap in use, the textures alive and the threads must
// come back to their level after every cycle, and the end must leave no mode thread running.
// The normal suite runs three cycles; a long soak by hand:
//   VANTLEAF_SOAK_SECONDS=1800 build/rel/test_flow --gtest_filter='Soak.*'
// (or VANTLEAF_SOAK_CYCLES=n for a number of cycles).
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/Soak.h"

namespace {

TEST(Soak, HeapTexturesAndThreadsComeBackToTheirLevelEveryCycle) {
    harness::SoakOptions options;
    options.seconds = 0;
    options.maxCycles = 3;
    if (const char* s = std::getenv("VANTLEAF_SOAK_SECONDS")) {
        options.seconds = std::atof(s);
        options.maxCycles = 0;
        options.log = true;
    }
    if (const char* s = std::getenv("VANTLEAF_SOAK_CYCLES")) {
        options.maxCycles = std::atoi(s);
        options.log = true;
    }
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    // Under the sanitizers the round runs several times slower than the script's waits allow:
    // by hand only.
    if (!options.log) GTEST_SKIP() << "run by hand under the sanitizers (VANTLEAF_SOAK_CYCLES=n)";
#endif
    const harness::SoakReport r = harness::RunSoak(options);
    ASSERT_EQ(r.failure, "") << "after " << r.cycles.size() << " cycles";
    ASSERT_GE(r.cycles.size(), 3u);
    const int cycles = static_cast<int>(r.cycles.size());
    EXPECT_GE(r.losses, cycles);
    EXPECT_GE(r.continues, cycles);
    EXPECT_GE(r.clears, cycles);
    // Every cycle starts a game from the first round and plays the same stages, so every cycle
    // ends on the title with what the first left: the heap at most 1% above that level (caches
    // refill in a different order, which moves it a little; a cycle may also end below it, when
    // the round's pictures the first cycle still held have been let go by then, which is no
    // growth), the same textures alive (the fonts' cached lines, a bounded cache, aside), the
    // same threads.
    const harness::SoakSample& level = r.cycles[0];
    const double band = static_cast<double>(level.heapBytes) / 100;
    size_t highest = 0;
    for (size_t i = 1; i < r.cycles.size(); ++i) {
        const harness::SoakSample& s = r.cycles[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(s.textures, level.textures);
        EXPECT_LE(s.textLines, 256u * 4);  // a few fonts, each keeping at most 256 lines
        EXPECT_EQ(s.threads, level.threads);
        EXPECT_EQ(s.modeLoops, 1);
        if (s.heapBytes > highest) highest = s.heapBytes;
        EXPECT_LE(static_cast<double>(s.heapBytes), static_cast<double>(level.heapBytes) + band)
            << "level " << level.heapBytes << " bytes";
    }
    const size_t last = r.cycles.back().heapBytes;
    EXPECT_TRUE(r.endedCleanly);
    EXPECT_LE(r.threadsAfterEnd, level.threads);
    std::printf("soak: %d cycles, %d rounds, %d losses, %d continues, %d clears, %d dialogs; heap after cycle 1 %zu, "
                "highest %zu, last %zu bytes (%+.3f%%); textures after cycle 1 %zu, last %zu; %d threads (%d after "
                "the end)\n",
                cycles, r.roundsPlayed, r.losses, r.continues, r.clears, r.dialogsOpened, level.heapBytes, highest,
                last, (static_cast<double>(last) - static_cast<double>(level.heapBytes)) * 100.0 /
                          static_cast<double>(level.heapBytes),
                level.textures, r.cycles.back().textures, level.threads, r.threadsAfterEnd);
}

} // namespace
