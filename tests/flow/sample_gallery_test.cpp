// The drama gallery and the title on the sample data, headless: chosen from the title menu on a
// fresh save (the extra content still closed), the gallery's first visit shows the fixed scene's
// picture at once; on a screen wider than 4:3 the title's parts sliding in never draw over the
// bars beside the picture.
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

class SampleGalleryTest : public ModeTest {
protected:
    static void SetUpTestSuite() {
        master_ = new std::string(harness::FreshTempDir("gallery_master"));
        WriteSampleData(*master_);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(*master_, ec);
        delete master_;
        master_ = nullptr;
    }
    void SetUp() override {
        ModeTest::SetUp();
        ResetDevice();
        std::filesystem::copy(*master_, std::filesystem::current_path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    static std::string* master_;
};
std::string* SampleGalleryTest::master_ = nullptr;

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
