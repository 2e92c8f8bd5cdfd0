// The whole game headless on the sample data: every test runs inside a fresh copy of the tree
// the build wrote (harness::SampleDataMaster).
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
    void SetUp() override {
        oldDir_ = std::filesystem::current_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = harness::FreshTempDir(std::string("sample_") + info->name());
        harness::CopySampleData(dir_);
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
    // From the title: continue the story (Q on STORY) and start the round from the pre-round
    // screen; true once the round runs.
    static bool TitleToRound(harness::HeadlessGame& game) {
        if (!Until(game, [] { return ThreadFunc5Running() && ModeLoopsRunning() == 1; })) return false;
        game.RunTicks(2);
        game.KeyDown('Q');
        const bool loading = Until(game, [] { return ThreadFunc8Running(); });
        game.KeyUp('Q');
        if (!loading) return false;
        game.KeyDown('5');
        const bool round = Until(game, [] { return ThreadFuncRunning() && ModeLoopsRunning() == 1; });
        game.KeyUp('5');
        return round;
    }
    // From the title: continue the story, start the round from the pre-round screen, play a
    // few ticks, and go back to the title with F2.
    static bool TitleRoundTitle(harness::HeadlessGame& game, int roundTicks = 10) {
        if (!TitleToRound(game)) return false;
        game.RunTicks(roundTicks);
        game.KeyDown(platform::vk::F2);
        const bool back = Until(game, [] {
            return !ThreadFuncRunning() && ThreadFunc5Running() && ModeLoopsRunning() == 1;
        });
        game.KeyUp(platform::vk::F2);
        game.RunTicks(2);
        return back;
    }

    std::filesystem::path oldDir_;
    std::string dir_;
};
