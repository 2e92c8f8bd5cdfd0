// The soak: the whole program headless with its mode threads, cycling through rounds (cutting,
// losing and continuing, clearing, losing and giving up), the title and every dialog, on the
// sample data. After the first cycle the heap in use, the textures alive and the threads must
// come back to their level after every cycle, and the end must leave no mode thread running.
// The normal suite runs two cycles; a long soak by hand:
//   VANTLEAF_SOAK_SECONDS=1800 build/rel/test_flow --gtest_filter='Soak.*'
// (or VANTLEAF_SOAK_CYCLES=n for a number of cycles).
#include <gtest/gtest.h>

#include <cstdlib>

#include "harness/Soak.h"

namespace {

TEST(Soak, HeapTexturesAndThreadsComeBackToTheirLevelEveryCycle) {
    harness::SoakOptions options;
    options.seconds = 0;
    options.maxCycles = 2;
    if (const char* s = std::getenv("VANTLEAF_SOAK_SECONDS")) {
        options.seconds = std::atof(s);
        options.maxCycles = 0;
        options.log = true;
    }
    if (const char* s = std::getenv("VANTLEAF_SOAK_CYCLES")) {
        options.maxCycles = std::atoi(s);
        options.log = true;
    }
    const harness::SoakReport r = harness::RunSoak(options);
    ASSERT_EQ(r.failure, "") << "after " << r.cycles.size() << " cycles";
    ASSERT_GE(r.cycles.size(), 2u);
    EXPECT_GE(r.losses, 2 * static_cast<int>(r.cycles.size()));
    EXPECT_GE(r.continues, static_cast<int>(r.cycles.size()));
    EXPECT_GE(r.clears, static_cast<int>(r.cycles.size()));
    const harness::SoakSample& level = r.cycles.front();
    size_t highest = 0;
    for (size_t i = 1; i < r.cycles.size(); ++i) {
        const harness::SoakSample& s = r.cycles[i];
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(s.textures, level.textures);
        EXPECT_EQ(s.threads, level.threads);
        EXPECT_EQ(s.modeLoops, 1);
        if (s.heapBytes > highest) highest = s.heapBytes;
    }
    // Within 1% of the level (and a page of slack for a short run's small heap).
    EXPECT_LE(highest, level.heapBytes + level.heapBytes / 100 + 64 * 1024)
        << "level " << level.heapBytes << " bytes, highest " << highest;
    EXPECT_TRUE(r.endedCleanly);
    EXPECT_LE(r.threadsAfterEnd, level.threads);
    std::printf("soak: %zu cycles, %d rounds, %d losses, %d continues, %d clears, %d dialogs; heap level %zu, "
                "highest %zu, last %zu bytes; %zu textures; %d threads (%d after the end)\n",
                r.cycles.size(), r.roundsPlayed, r.losses, r.continues, r.clears, r.dialogsOpened, level.heapBytes,
                highest, r.cycles.back().heapBytes, level.textures, level.threads, r.threadsAfterEnd);
}

} // namespace
