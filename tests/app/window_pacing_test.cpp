// The round's pacing loop in a real window: the round thread asks for frames and sleeps as the
// pacing controller tells it, the window thread paints and presents them, and the controller
// sees the frames the window actually presents. The window must present one frame per tick at
// the rate where the controller's adjustments of a painted frame sum to zero (a round's frame
// paces twice), and a faster game speed must present faster.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "harness/BusyRound.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "harness/VirtualDisplay.h"
#include "shell/Device.h"

namespace {

class WindowPacingTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        sample_ = harness::FreshTempDir("window_pacing_sample");
        harness::CopySampleData(sample_);
    }
    static inline std::string sample_;
};

TEST_F(WindowPacingTest, ARoundPresentsEveryTickAtTheControllersBalanceAndFasterAtAHigherSpeed) {
    if (!harness::VirtualDisplay::XvfbInstalled()) GTEST_SKIP() << "Xvfb is not installed";
#if defined(__SANITIZE_ADDRESS__)
    // The OpenGL driver's rasteriser threads keep blocks until the process ends that the leak
    // sanitizer reports without a stack (and a sanitized build is too slow to hold a pace).
    GTEST_SKIP() << "the system's OpenGL driver under the leak sanitizer";
#endif
    harness::VirtualDisplay display(1024, 768);
    ASSERT_TRUE(display.Ok()) << display.Error();
    const char* oldDisplay = std::getenv("DISPLAY");
    const std::string keep = oldDisplay ? oldDisplay : "";
    setenv("DISPLAY", display.Name().c_str(), 1);
    harness::Watchdog watchdog(120, "the paced round in a real window");
    double rate[2] = {0.0, 0.0};
    {
        harness::BusyRound round(sample_, 1024, 768, true, true);
        ASSERT_TRUE(round.Ok()) << round.Error();
        const int speeds[2] = {4, 10};
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE("GameSpeed " + std::to_string(speeds[i]));
            // 15 frames for the controller to settle from its start value, then 30 measured.
            const harness::PacingRun run = harness::RunPacedRound(speeds[i], 15, 30, 40.0);
            ASSERT_EQ(run.presents, 30u) << "the window stopped presenting";
            const double balance = 1000.0 / harness::PacingBalanceMs(speeds[i], true);
            rate[i] = run.PresentsPerSecond();
            // Every tick asks for a frame; the window serves (nearly) each of them, so the
            // controller paces what is presented. (A loaded machine may merge a few requests.)
            EXPECT_GE(double(run.presents), 0.8 * double(run.ticks)) << run.ticks << " ticks";
            // Wide enough for a loaded two-core machine; a window presenting every other
            // frame, or a loop that paints a frame late by a fixed wait, falls outside.
            EXPECT_GT(rate[i], 0.75 * balance) << "balance " << balance << " a second";
            EXPECT_LT(rate[i], 1.25 * balance) << "balance " << balance << " a second";
        }
    }
    // At speed 10 the balance is about twice as fast as at speed 4.
    EXPECT_GT(rate[1], 1.4 * rate[0]);
    if (oldDisplay) setenv("DISPLAY", keep.c_str(), 1);
    else unsetenv("DISPLAY");
}

} // namespace
