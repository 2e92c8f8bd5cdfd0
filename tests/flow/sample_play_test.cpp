// The game on the sample data, headless: from the title's decision to the first frame of the
// round.
#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "flow/GameFlags.h"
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

double WallSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

class SamplePlayTest : public ::testing::Test {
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
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        dir_ = harness::FreshTempDir("sample_play");
        std::filesystem::copy(*master_, dir_, std::filesystem::copy_options::recursive |
                                                  std::filesystem::copy_options::overwrite_existing);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override {
        std::filesystem::current_path(oldDir_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static bool Until(harness::HeadlessGame& game, const std::function<bool()>& pred, int max = 20000) {
        return game.RunUntil(pred, max);
    }
    static std::string* master_;
    std::filesystem::path oldDir_;
    std::string dir_;
};
std::string* SamplePlayTest::master_ = nullptr;

TEST_F(SamplePlayTest, TitleDecisionToFirstRoundFrame) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(Until(game, [] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; }));
    game.RunTicks(5);
    const uint32_t t0 = platform::TimeMs();
    const double w0 = WallSeconds();
    game.KeyDown('Q');
    game.RunTicks(1);
    game.KeyUp('Q');
    if (platform::FindOpenDialog("MYDLG4")) platform::DialogClick(platform::FindOpenDialog("MYDLG4"), platform::IdDlgCancel);
    int frames = 0;
    uint32_t last = t0;
    double wlast = w0;
    ASSERT_TRUE(Until(game, [&] {
        ++frames;
        const uint32_t now = platform::TimeMs();
        const double w = WallSeconds();
        const TextDrawRecord rec = LastTextDraw();
        std::printf("frame %3d  +%5u ms (%5u)  wall +%6.3f  t8 %d tf %d load %d head %d text '%.*s'\n", frames, now - last, now - t0, w - wlast,
                    ThreadFunc8Running(), ThreadFuncRunning(), int(LoadingScreen.load()), MyPoint_head != nullptr, rec.Bytes > 0 ? rec.Bytes : 0, rec.Text);
        last = now;
        wlast = w;
        return ThreadFuncRunning() && MyPoint_head != nullptr && LoadingScreen == 0;
    }));
    std::printf("total %u ms virtual, %.3f s wall, %d iterations\n", platform::TimeMs() - t0, WallSeconds() - w0, frames);
}

} // namespace
