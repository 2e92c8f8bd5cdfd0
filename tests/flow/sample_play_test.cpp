// The game on the sample data, headless: from the title's decision to the first frame of the
// round.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "flow/GameFlags.h"
#include "mode_fixture.h"
#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "sampledata/Samples.h"
#include "shell/Device.h"
#include "shell/TextWindow.h"
#include "territory/Round.h"
#include "territory/Territory.h"

namespace {

class SamplePlayTest : public ModeTest {
protected:
    static void SetUpTestSuite() {
        master_ = new std::string(harness::FreshTempDir("sample_master"));
        WriteSampleData(*master_);
    }
    static void TearDownTestSuite() {
        std::error_code ec;
        std::filesystem::remove_all(*master_, ec);
        delete master_;
        master_ = nullptr;
    }
    // A clean game state (ModeTest) in a fresh copy of the sample data.
    void SetUp() override {
        ModeTest::SetUp();
        ResetDevice();
        StoryStage = 0;
        std::filesystem::copy(*master_, std::filesystem::current_path(),
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    }
    static bool Until(harness::HeadlessGame& game, const std::function<bool()>& pred, int max = 20000) {
        return game.RunUntil(pred, max);
    }
    static std::string* master_;
};
std::string* SamplePlayTest::master_ = nullptr;

// From the title's decision to the round's first frame the mode threads sleep for several
// seconds by their own pacing (the status passes, 4 x 200 x 2 ms after the packs, 5 and 10 frame
// waits before the round thread takes over, 5 more in the round's set-up). No frame is requested
// in that time, so the last one drawn stays on screen: it is the loading backdrop with the whole
// loading line, never a black screen, and nothing else waits.
TEST_F(SamplePlayTest, TitleDecisionToFirstRoundFrameShowsTheLoadingScreen) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(Until(game, [] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }))
        << "initial load " << int(InitialLoaded) << " t5 " << ThreadFunc5Running() << " loops " << ModeLoopsRunning() << " first " << int(FirstFrameDrawn.load()) << ", boxes " << game.MessageBoxes().size()
        << (game.MessageBoxes().empty() ? std::string() : " first: " + game.MessageBoxes()[0].text);
    game.RunTicks(3);
    const uint32_t t0 = platform::TimeMs();
    game.KeyDown('Q');
    ASSERT_TRUE(Until(game, [] { return ThreadFunc8Running() || platform::FindOpenDialog("MYDLG4") != 0; }));
    game.KeyUp('Q');
    if (const platform::DialogHandle h = platform::FindOpenDialog("MYDLG4")) platform::DialogClick(h, platform::IdDlgCancel);
    int loadFrames = 0;
    uint64_t paints = game.Paints();
    bool roundFrame = false;
    ASSERT_TRUE(Until(game, [&] {
        if (game.Paints() == paints) return false;
        paints = game.Paints();
        if (ThreadFuncRunning() && LoadingScreen == 0 && MyPoint_head != nullptr) {
            roundFrame = true;
            return true;
        }
        if (!((ThreadFunc8Running() && StartAllowed) || ThreadFuncRunning())) return false;  // the status screen
        ++loadFrames;
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(game.ReadFrame(px, w, h));
        size_t lit = 0;
        for (uint32_t p : px)
            if ((p & 0xFFFFFFu) != 0) ++lit;
        EXPECT_GT(lit, px.size() / 2) << "a black screen while loading (frame " << loadFrames << ")";
        // The loading line's colour at the bottom right.
        bool line = false;
        for (int y = h - 50; y < h && !line; ++y)
            for (int x = w / 2; x < w && !line; ++x)
                line = harness::ColourNear(px[size_t(y) * size_t(w) + size_t(x)], 0xFFBEBE96u, 12);
        EXPECT_TRUE(line) << "no loading line (frame " << loadFrames << ")";
        const TextDrawRecord rec = LastTextDraw();
        EXPECT_EQ(std::string(rec.Text, size_t(rec.Bytes > 0 ? rec.Bytes : 0)), "Now Loading・・・");
        return false;
    }));
    EXPECT_TRUE(roundFrame);
    EXPECT_GE(loadFrames, 1);
    // The pacing of the Parts alone: about 5.6 s with the frame wait at 200 ms, and a few ticks.
    const uint32_t elapsed = platform::TimeMs() - t0;
    EXPECT_LE(elapsed, 6500u);
    RecordProperty("virtual_ms", static_cast<int>(elapsed));
}

} // namespace
