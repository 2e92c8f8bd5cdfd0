// Whole runs of the game on the sample data: what a run holds when it ends.
#include "SampleGame.h"
#include "platform/Graphics.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

using GameCycleTest = SampleGameTest;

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
