// The bars beside the picture on a screen wider than 4:3, headless on the sample data: black to
// the last pixel in every frame from the title through the status and loading screens into a
// round, although the backdrop behind every screen is stretched over the whole screen and the
// round lays its field's frame out in screen pixels.
#include "SampleGame.h"
#include "shell/Device.h"

#include <vector>

namespace {

using BarsTest = SampleGameTest;

// Pixels of the last frame's bars (outside the picture) that are not black; -1 when no frame.
int LitBarPixels(const harness::HeadlessGame& game) {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (!game.ReadFrame(argb, w, h)) return -1;
    const Rect32 p = PictureRect();
    int lit = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x < p.left || x >= p.right || y < p.top || y >= p.bottom) &&
                (argb[static_cast<size_t>(y) * w + x] & 0x00FFFFFFu) != 0)
                ++lit;
    return lit;
}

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
    EXPECT_EQ(LitBarPixels(game), 0) << "title";

    // Continue the story: the status screen, the loading screen, then the round. Every frame
    // painted on the way is checked.
    int frames = 0, litFrames = 0;
    uint64_t paints = game.Paints();
    auto check = [&] {
        if (game.Paints() == paints) return;
        paints = game.Paints();
        ++frames;
        if (LitBarPixels(game) != 0) ++litFrames;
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
    EXPECT_EQ(LitBarPixels(game), 0) << "round";
}

} // namespace
