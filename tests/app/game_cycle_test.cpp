// Whole runs of the game on the sample data: what a run holds when it ends.
#include "SampleGame.h"
#include "flow/Dialogs.h"
#include "platform/Graphics.h"
#include "platform/Headless.h"
#include "platform/Sound.h"

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using GameCycleTest = SampleGameTest;

std::string FileBytes(const std::string& rel) {
    std::ifstream in(rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// STORY continues the save the sample data holds for its player, as a player's own: the speed
// file names it, and it is byte for byte the save a new game's dialog makes from the template,
// so STORY and a new game start the same first round from the same progress.
TEST_F(GameCycleTest, TheSampleSaveIsTheOneANewGameMakes) {
    const std::string save = FileBytes("common/save/default.sav");
    ASSERT_FALSE(save.empty());
    EXPECT_NE(FileBytes("common/config/speed.xxx").find("\r\ndefault.sav\r\n"), std::string::npos);
    ASSERT_TRUE(CopySaveTemplate("made.sav", "test"));
    EXPECT_EQ(FileBytes("common/save/made.sav"), save);
}

// Title -> round -> title -> quit: the shut-down releases every texture the game made, and
// nothing the run allocated is left unreachable.
TEST_F(GameCycleTest, TitleRoundQuitReleasesEveryTexture) {
    const size_t before = platform::LiveTextureCount();
    {
        harness::HeadlessGame game;
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(TitleRoundTitle(game));
        game.KeyDown(platform::vk::Escape);
        ASSERT_TRUE(game.RunUntilEnded(20000));
        EXPECT_EQ(game.ExitCode(), 0);
        EXPECT_EQ(platform::LiveTextureCount(), before);
    }
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0);
#endif
}

} // namespace

namespace {

// Bytes the program's heap holds right now.
size_t HeapInUse() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Title -> round -> title, twenty times: what one cycle allocates, the next gives back; the
// heap stays flat.
TEST_F(GameCycleTest, TwentyTitleRoundCyclesKeepTheHeapFlat) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    // As the player runs it: no test recording of the sound calls.
    platform::sound::SetEventRecording(false);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(TitleRoundTitle(game)) << "warm-up " << i;
    std::vector<size_t> heap;
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(TitleRoundTitle(game)) << "cycle " << i;
        heap.push_back(HeapInUse());
    }
    // A single sample may also hold a passing buffer of the title's tick (some tens of KB, more
    // often on a loaded machine): compare the least of the first five cycles with the least of
    // the last five. Samples wander by some tens of KB with the threads' timing; a creep of even
    // 10 KB a cycle would pass the bound over the fifteen cycles between the two.
    const size_t first = *std::min_element(heap.begin(), heap.begin() + 5);
    const size_t last = *std::min_element(heap.end() - 5, heap.end());
    std::string all;
    for (size_t h : heap) all += " " + std::to_string(h);
    EXPECT_LT(last, first + 128 * 1024) << "heap after each cycle:" << all;
    game.KeyDown(platform::vk::Escape);
    ASSERT_TRUE(game.RunUntilEnded(20000));
}

} // namespace
