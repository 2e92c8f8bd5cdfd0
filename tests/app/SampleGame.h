// The whole game headless on the sample data: the data tree is built once per test program by
// the sample data builder (next to the test programs) into a temporary folder, and every test
// runs inside a fresh copy of it.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "platform/Input.h"
#include "shell/Screen.h"

class SampleGameTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        master_ = harness::FreshTempDir("sample_master");
        const std::string cmd = "./vantleaf_sampledata '" + master_ + "' > /dev/null 2>&1";
        built_ = std::system(cmd.c_str()) == 0;
    }
    void SetUp() override {
        ASSERT_TRUE(built_) << "the sample data builder did not run";
        oldDir_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::FreshTempDir(std::string("sample_") + info->name());
        std::filesystem::copy(master_, dir_, std::filesystem::copy_options::recursive);
        std::filesystem::current_path(dir_);
    }
    void TearDown() override { std::filesystem::current_path(oldDir_); }

    // Pumps until pred holds (about 20 real seconds at most).
    static bool Until(harness::HeadlessGame& game, const std::function<bool()>& pred) {
        return game.RunUntil(pred, 20000);
    }
    static void Press(harness::HeadlessGame& game, uint32_t vk, int ticks = 2) {
        game.KeyDown(vk);
        game.RunTicks(ticks);
        game.KeyUp(vk);
        game.RunTicks(1);
    }
    // From the title: continue the story, start the round from the pre-round screen, play a
    // few ticks, and go back to the title with F2.
    static bool TitleRoundTitle(harness::HeadlessGame& game, int roundTicks = 10) {
        if (!Until(game, [] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; })) return false;
        game.RunTicks(2);
        game.KeyDown('Q');
        const bool loading = Until(game, [] { return ThreadFunc8Running(); });
        game.KeyUp('Q');
        if (!loading) return false;
        game.KeyDown('5');
        const bool round = Until(game, [] { return ThreadFuncRunning() && ModeLoopsRunning() == 1; });
        game.KeyUp('5');
        if (!round) return false;
        game.RunTicks(roundTicks);
        game.KeyDown(platform::vk::F2);
        const bool back = Until(game, [] {
            return !ThreadFuncRunning() && ThreadFunc5Running() && ModeLoopsRunning() == 1;
        });
        game.KeyUp(platform::vk::F2);
        game.RunTicks(2);
        return back;
    }

    static inline std::string master_;
    static inline bool built_ = false;
    std::filesystem::path oldDir_;
    std::string dir_;
};
