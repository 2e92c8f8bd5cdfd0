// The drama gallery on the sample data, headless: chosen from the title menu on a fresh save
// (the extra content still closed), its first visit shows the fixed scene's picture at once.
#include <gtest/gtest.h>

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
#include "sampledata/Samples.h"
#include "shell/Device.h"
#include "shell/Locks.h"
#include "state/GameFlags.h"
#include "state/ModeFlags.h"

namespace {

class SampleGalleryTest : public ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        ResetDevice();
        harness::CopySampleData(std::filesystem::current_path().string());
    }
};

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

TEST_F(SampleGalleryTest, FirstVisitFromTheTitleDrawsTheFixedScenePicture) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }, 20000));
    ASSERT_EQ(UnlockBits & 1, 0) << "the sample save starts with the extra content closed";
    game.RunTicks(3);
    // Down from "continue" to the gallery, then decide.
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

} // namespace
