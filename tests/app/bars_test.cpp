// The bars beside the picture on a screen wider than 4:3, headless on the sample data: black to
// the last pixel in every frame from the title through the status and loading screens into a
// round, although the backdrop behind every screen is stretched over the whole screen and the
// round lays its field's frame out in screen pixels, and in the story scene after a lost round.
#include "SampleGame.h"
#include "render/Hud.h"
#include "shell/Device.h"
#include "shell/TextWindow.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"

#include <vector>

namespace {

using BarsTest = SampleGameTest;


TEST_F(BarsTest, BarsStayBlackFromTheTitleThroughTheLoadingScreensIntoARound) {
    harness::HeadlessOptions options;
    options.width = 1280;
    options.height = 800;
    harness::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(Until(game, [] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }));
    ASSERT_EQ(PictureRect().left, 107);
    ASSERT_EQ(PictureRect().right, 1174);
    game.RunTicks(3);
    EXPECT_EQ(harness::LitBarPixels(game), 0) << "title";

    // Continue the story: the status screen, the loading screen, then the round. Every frame
    // painted on the way is checked.
    int frames = 0, litFrames = 0;
    uint64_t paints = game.Paints();
    auto check = [&] {
        if (game.Paints() == paints) return;
        paints = game.Paints();
        ++frames;
        if (harness::LitBarPixels(game) != 0) ++litFrames;
    };
    game.KeyDown('Q');
    ASSERT_TRUE(Until(game, [&] { check(); return ThreadFunc8Running(); }));
    game.KeyUp('Q');
    game.KeyDown('5');
    ASSERT_TRUE(Until(game, [&] { check(); return ThreadFuncRunning() && ModeLoopsRunning() == 1; }));
    game.KeyUp('5');
    for (int i = 0; i < 10; ++i) {
        game.RunTicks(1);
        check();
    }
    EXPECT_GT(frames, 5);
    EXPECT_EQ(litFrames, 0) << "of " << frames << " frames";
    EXPECT_EQ(harness::LitBarPixels(game), 0) << "round";
}

// The story scene that follows a lost round: the player lets the round's clock run out, gives up
// at the continue prompt with A, and the lose story plays with its page window, which is laid out
// from the screen's left edge. Every frame of the story keeps the bars black.
TEST_F(BarsTest, BarsStayBlackInTheStorySceneAfterALostRound) {
    harness::HeadlessOptions options;
    options.width = 1280;
    options.height = 800;
    harness::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(TitleToRound(game));

    // The player does nothing until the clock runs out (the manual clock runs with the ticks),
    // then answers the continue prompt with A until the story starts.
    ASSERT_TRUE(game.RunUntil([] { return ClockSeconds >= TimeLimit; }, 20000));
    for (int i = 0; i < 20 && !ThreadFunc4Running(); ++i) {
        game.KeyDown('A');
        game.RunTicks(3);
        game.KeyUp('A');
        game.RunUntil([] { return ThreadFunc4Running(); }, 60);
    }
    ASSERT_TRUE(ThreadFunc4Running()) << "no story after the lost round";

    int frames = 0, litFrames = 0;
    for (int i = 0; i < 30; ++i) {
        game.RunTicks(1);
        ++frames;
        if (harness::LitBarPixels(game) != 0) ++litFrames;
    }
    EXPECT_TRUE(ThreadFunc4Running()) << "the story ended on its own";
    EXPECT_TRUE(PageTextLoaded) << "the story shows no page";
    EXPECT_EQ(litFrames, 0) << "of " << frames << " frames";
}
} // namespace
