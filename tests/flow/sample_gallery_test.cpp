// The drama gallery and the title on the sample data, headless: chosen from the title menu on a
// fresh save (the extra content still closed), the gallery's first visit shows the fixed scene's
// picture at once; after a new game (the extra content open, no drama seen yet) it shows an
// unseen drama as a figure's silhouette over the room and a seen one in colour; on a screen wider
// than 4:3 the title's parts sliding in never draw over the bars beside the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "mode_fixture.h"
#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "platform/Input.h"
#include "render/StagePictures.h"
#include "shell/Screen.h"
#include "shell/TextWindow.h"
#include "story/DramaState.h"
#include "sampledata/Samples.h"
#include "shell/Device.h"
#include "shell/Locks.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"

namespace {

using SampleGalleryTest = SampleGameTest;

// Pixels of the frame's middle (where the fitted picture lies) that are not black.
int LitPixelsInTheMiddle(const harness::HeadlessGame& game) {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    if (!game.ReadFrame(argb, w, h)) return -1;
    int lit = 0;
    for (int y = h / 4; y < h * 3 / 4; ++y)
        for (int x = w / 4; x < w * 3 / 4; ++x)
            if ((argb[static_cast<size_t>(y) * w + x] & 0x00FFFFFFu) > 0x00080808u) ++lit;
    return lit;
}


// Chooses the gallery on the title and waits for it to run.
void EnterGallery(harness::HeadlessGame& game) {
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }, 20000));
    game.RunTicks(3);
    for (int i = 0; i < 20 && GameMode != -3; ++i) {
        game.KeyDown(platform::vk::Down);
        game.RunTicks(2);
        game.KeyUp(platform::vk::Down);
        game.RunTicks(2);
    }
    ASSERT_EQ(GameMode, -3);
    game.KeyDown('Q');
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc6Running() && ModeLoopsRunning() == 1; }, 20000));
    game.KeyUp('Q');
}

TEST_F(SampleGalleryTest, FirstVisitFromTheTitleDrawsTheFixedScenePicture) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }, 20000));
    ASSERT_EQ(UnlockBits & 1, 0) << "the sample save starts with the extra content closed";
    ASSERT_NO_FATAL_FAILURE(EnterGallery(game));
    game.RunTicks(8);

    char loaded[PicturePathSize];
    bool texture;
    {
        std::lock_guard<SceneLock> lock(RenderLock);
        std::memcpy(loaded, LoadedEventPath, sizeof loaded);
        texture = EventTexture != nullptr;
    }
    EXPECT_TRUE(texture) << "no gallery picture loaded (looked for " << loaded << ")";
    EXPECT_STREQ(loaded, "memories0\\stage_002.abdc");
    EXPECT_GT(LitPixelsInTheMiddle(game), 1000) << "the gallery's first visit is black";

}


// The colours of the drama's picture as the gallery draws it: the sample dramas place their
// 320 x 240 frames at logical (352, 200).
struct ActorArea {
    int black = 0, lit = 0, all = 0;
};
ActorArea ReadActorArea(const harness::HeadlessGame& game) {
    std::vector<uint32_t> argb;
    int w = 0, h = 0;
    ActorArea a;
    if (!game.ReadFrame(argb, w, h)) return a;
    const int x0 = LetterboxX + static_cast<int>(352 * ScaleX), y0 = LetterboxY + static_cast<int>(200 * ScaleY);
    const int x1 = x0 + static_cast<int>(320 * ScaleX), y1 = y0 + static_cast<int>(240 * ScaleY);
    for (int y = y0 + 4; y < y1 - 4; y += 2)
        for (int x = x0 + 4; x < x1 - 4; x += 2) {
            const uint32_t c = argb[static_cast<size_t>(y) * w + x] & 0x00FFFFFFu;
            ++a.all;
            if (c <= 0x00080808u) ++a.black;
            const int r = static_cast<int>(c >> 16), g = static_cast<int>((c >> 8) & 0xFF), b = static_cast<int>(c & 0xFF);
            if (std::max({r, g, b}) - std::min({r, g, b}) > 60) ++a.lit;  // a clear colour, not a grey or brown
        }
    return a;
}

// What a new game leaves (the speed file's unlock bits 9: the gallery's extra content open) after
// a lost round whose lose story was "losedrama0" (seen-flag 11), on the screen of the report.
TEST_F(SampleGalleryTest, AfterANewGameAnUnseenDramaIsAFiguresSilhouetteAndASeenOneIsInColour) {
    WriteDataFile("common/config/speed.xxx", "4\r\n9\r\ndefault.sav\r\n1024\r\n");
    harness::HeadlessOptions options;
    options.width = 1280;
    options.height = 800;
    harness::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());
    EnterGallery(game);
    ASSERT_EQ(UnlockBits & 1, 1);
    ASSERT_TRUE(game.RunUntil([] { return EventFade == 255; }, 400));
    game.RunTicks(4);

    // The first entry, drama1, is not seen yet: a black silhouette of the figure over the room,
    // not a black box, and its page says so.
    EXPECT_EQ(DramaCode, 101);
    ActorArea a = ReadActorArea(game);
    EXPECT_GT(a.black * 20, a.all) << "no silhouette";
    EXPECT_LT(a.black * 2, a.all) << "the unseen drama is a black box";
    EXPECT_STREQ(PageText, "not yet");  // (the test's thread is the window thread)
    // Its page box is laid out from the screen's left edge; the bars stay black.
    EXPECT_EQ(harness::LitBarPixels(game), 0);

    // Three steps back reach losedrama0 (101 -> 205 -> 204 -> 203), which was seen: in colour.
    for (int i = 0; i < 3; ++i) {
        game.KeyDown(platform::vk::Left);
        game.RunTicks(2);
        game.KeyUp(platform::vk::Left);
        game.RunTicks(2);
    }
    ASSERT_EQ(DramaCode, 203);
    ASSERT_TRUE(game.RunUntil([] { return EventFade == 255; }, 400));
    game.RunTicks(4);
    a = ReadActorArea(game);
    EXPECT_LT(a.black * 20, a.all) << "the seen drama is still dark";
    EXPECT_GT(a.lit * 20, a.all) << "the seen drama shows no colour";
    EXPECT_EQ(harness::LitBarPixels(game), 0);
}

// A new player tries Q on the gallery's first entry, not yet seen: touch mode starts, and the
// gallery ends it at once on such an entry, while the small punch still holds the left button
// down for a drag. A then leaves the gallery as it does without the Q.
TEST_F(SampleGalleryTest, AfterQOnAnEntryNotYetSeenTheSmallKickLeavesTheGallery) {
    WriteDataFile("common/config/speed.xxx", "4\r\n9\r\ndefault.sav\r\n1024\r\n");
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    EnterGallery(game);
    ASSERT_EQ(UnlockBits & 1, 1);
    ASSERT_TRUE(game.RunUntil([] { return EventFade == 255; }, 400));
    game.RunTicks(4);
    ASSERT_EQ(DramaCode, 101);
    ASSERT_STREQ(PageText, "not yet");

    // Q held for a few ticks, as a person holds it, then let go.
    game.KeyDown('Q');
    game.RunTicks(5);
    game.KeyUp('Q');
    game.RunTicks(15);  // a person's reaction
    EXPECT_EQ(TouchMode, 0);

    game.KeyDown('A');
    game.RunTicks(5);
    game.KeyUp('A');
    EXPECT_TRUE(game.RunUntil([] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }, 400))
        << "A did not leave the gallery";
}

// On a screen wider than 4:3 the title's parts slide in from beyond the picture's left edge; the
// bars beside the picture keep the backdrop all the while.
TEST_F(SampleGalleryTest, OnAWideScreenTheTitleDrawsNothingOverTheBars) {
    harness::HeadlessOptions options;
    options.width = 1280;
    options.height = 800;
    harness::HeadlessGame game(options);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }, 20000));
    const Rect32 picture = PictureRect();
    ASSERT_GT(picture.left, 0);
    auto bars = [&] {
        std::vector<uint32_t> argb, out;
        int w = 0, h = 0;
        EXPECT_TRUE(game.ReadFrame(argb, w, h));
        for (int y = 0; y < h; y += 2)
            for (int x = 0; x < w; x += 2)
                if (x < picture.left || x >= picture.right) out.push_back(argb[static_cast<size_t>(y) * w + x]);
        return out;
    };
    std::vector<std::vector<uint32_t>> frames;
    for (int t = 0; t < 80; ++t) {
        game.RunTicks(1);
        frames.push_back(bars());
    }
    game.RunTicks(40);
    const std::vector<uint32_t> settled = bars();
    for (size_t t = 0; t < frames.size(); ++t) {
        size_t differ = 0;
        for (size_t i = 0; i < settled.size(); ++i) differ += frames[t][i] != settled[i];
        EXPECT_EQ(differ, 0u) << "tick " << t << ": something of the title is drawn over the bars";
    }
}

} // namespace
