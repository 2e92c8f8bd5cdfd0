// Frame pacing with the manual clock, the frame entry's choice of scene, and the loading
// screen's layer rule.
#include <gtest/gtest.h>

#include "state/FighterState.h"
#include "flow/ModeThreads.h"
#include "flow/SceneFolder.h"
#include "state/GameFlags.h"
#include "platform/Clock.h"
#include "platform/Dialog.h"
#include "platform/Graphics.h"
#include "render/Hud.h"
#include "render/Scene.h"
#include "render/StageLayers.h"
#include "render/StagePictures.h"
#include "shell/Device.h"
#include "app/Frame.h"
#include "shell/Screen.h"
#include "state/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"

namespace {

class Pacing : public ::testing::Test {
protected:
    void SetUp() override {
        platform::ClockSetManual(true, 50000);
        ResetDevice();
        ResetModeFlags();
        LoadingScreen = 0;
    }
    void TearDown() override {
        ResetDevice();
        ResetModeFlags();
        platform::ClockSetManual(false);
    }
    // One pacing call after a frame of ms milliseconds (the previous call stored the time).
    int32_t FrameOf(uint32_t ms) {
        platform::ClockAdvance(ms);
        PaceFrame();
        return FrameWaitMs;
    }
};

TEST_F(Pacing, FirstCallOnlyStoresTheTime) {
    EXPECT_EQ(PaceFrame(), platform::TimeMs());
    EXPECT_EQ(FrameWaitMs, 40);
    EXPECT_EQ(LastFrameTime, platform::TimeMs());
}

TEST_F(Pacing, SpeedFourBalancesAtThirtySixMilliseconds) {
    PaceFrame();
    EXPECT_EQ(FrameOf(36), 40); // 6 - 36/6 = 0
    EXPECT_EQ(FrameOf(30), 41); // 6 - 5
    EXPECT_EQ(FrameOf(41), 41); // 6 - 6 (41/6 truncates to 6)
    EXPECT_EQ(FrameOf(48), 39); // 6 - 8
}

TEST_F(Pacing, StepPerSpeedAndTheBalanceOfSpeedTen) {
    // An instant frame adds the whole step S = (250 / (speed + b + 8)) / 3.
    const int32_t steps[11] = {0, 9, 8, 7, 6, 6, 5, 5, 4, 4, 3};
    for (int speed = 1; speed <= 10; ++speed) {
        SCOPED_TRACE(speed);
        ResetDevice();
        GameSpeed = speed;
        PaceFrame();
        EXPECT_EQ(FrameOf(0), 40 + steps[speed]);
    }
    ResetDevice();
    GameSpeed = 10;
    PaceFrame();
    EXPECT_EQ(FrameOf(18), 40); // 3 - 3
    EXPECT_EQ(FrameOf(24), 39);
}

TEST_F(Pacing, FloorsByStateAndNoCeiling) {
    // Outside a round: at least 5.
    PaceFrame();
    FrameWaitMs = 6;
    EXPECT_EQ(FrameOf(600), 5);
    // The round thread runs: at least 1.
    SetRoundThreadRunning(true);
    FrameWaitMs = 6;
    EXPECT_EQ(FrameOf(600), 1);
    // The loading screen is up: at least 100, also while the round thread runs.
    LoadingScreen = 1;
    FrameWaitMs = 150;
    EXPECT_EQ(FrameOf(600), 100);
    EXPECT_EQ(FrameOf(0), 106);
    SetRoundThreadRunning(false);
    LoadingScreen = 0;
    // No upper bound.
    FrameWaitMs = 100000;
    EXPECT_EQ(FrameOf(0), 100006);
}

TEST_F(Pacing, TimerWrapAndDamagedSpeed) {
    // The millisecond timer wraps: the elapsed time is still the difference.
    platform::ClockSetManual(true, 0xFFFFFFF0u);
    PaceFrame();
    EXPECT_EQ(FrameOf(36), 40);
    // A speed that would divide by zero counts its divisor as 1: step 250 / 3 = 83.
    GameSpeed = -8;
    EXPECT_EQ(FrameOf(0), 123);
}

// A question on the title: the box's own frames (painted about every 16 ms while the game's
// thread waits for the answer) leave the sleep alone; the first frame of the game after the box
// counts the whole wait and takes the sleep down to its floor, as after a box the system draws.
TEST_F(Pacing, FramesPaintedForAnOpenBoxLeaveTheSleepAlone) {
    PaceFrame();
    EXPECT_EQ(FrameOf(70), 35);  // a title frame: 6 - 70/6
    platform::DialogMessageBox("Are you sure to start new game?", "Initialize", {{6, "Yes"}, {7, "No"}}, 7);
    const platform::DialogHandle box = platform::FindOpenDialog(platform::kMessageBoxDialogName);
    ASSERT_NE(box, 0u);
    for (int i = 0; i < 180; ++i) ASSERT_EQ(FrameOf(16), 35) << "frame " << i << " behind the box";
    platform::EndDialog(box, 7);
    EXPECT_EQ(FrameOf(16), 5);  // 35 + 6 - (180 x 16 + 16) / 6, held at 5
    EXPECT_EQ(FrameOf(70), 5);
}

// ------------------------------------------------------------------------------ frame entry
class FrameEntry : public Pacing {
protected:
    void SetUp() override {
        Pacing::SetUp();
        ResetGymState();
        StoryStage = 0;
        FStatusScreen = 0;
        SStatusScreen = 0;
        HumanSide = 1;
        SetupScreenGeometry(64, 48);
    }
    void TearDown() override {
        ReleaseDeviceObjects();
        ResetGymState();
        FStatusScreen = 0;
        SStatusScreen = 0;
        ResetScreen();
        Pacing::TearDown();
    }
    uint32_t Pixel() {
        std::vector<uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(platform::ReadBackBuffer(px, w, h));
        return px.empty() ? 0 : px[0];
    }
};

TEST_F(FrameEntry, NothingWithoutTheDevice) {
    EXPECT_EQ(RenderFrame(), 0);
    EXPECT_EQ(FirstFrameDrawn, 0);
}

TEST_F(FrameEntry, TheGameSceneDrawsAndMarksTheFirstFrame) {
    ASSERT_EQ(InitD3D(), 1);
    EXPECT_EQ(platform::BackBufferWidth(), 64);
    EXPECT_EQ(platform::BackBufferHeight(), 48);
    EXPECT_NE(pSprite, nullptr);
    EXPECT_NE(pFont, nullptr);
    EXPECT_EQ(LogFont.Height, 16);
    platform::ClearBackBuffer(0xFFFF0000u);
    EXPECT_EQ(RenderFrame(), 1);
    EXPECT_EQ(FirstFrameDrawn, 1);
    EXPECT_EQ(Pixel(), 0xFF000000u); // the least game scene clears to black
    EXPECT_EQ(LastFrameTime, platform::TimeMs());
}

TEST_F(FrameEntry, AnOpenDialogLeavesTheFrameEmpty) {
    ASSERT_EQ(InitD3D(), 1);
    platform::ClearBackBuffer(0xFFFF0000u);
    for (auto* flag : {&ButtonDlgOpen, &ColourDlgOpen, &DataDlgOpen}) {
        *flag = 1;
        EXPECT_EQ(RenderFrame(), 1);
        *flag = 0;
    }
    EXPECT_EQ(FirstFrameDrawn, 0);
    EXPECT_EQ(LastFrameTime, 0u); // no scene, so no pacing
    EXPECT_EQ(Pixel(), 0xFFFF0000u);
}

TEST_F(FrameEntry, StatusFlagsChooseTheLoadingScreen) {
    ASSERT_EQ(InitD3D(), 1);
    FStatusScreen = 1;
    LoadingScreen = 1;
    SetLoadingThreadRunning(true);
    EXPECT_EQ(RenderFrame(), 1);
    EXPECT_EQ(FirstFrameDrawn, 0);      // not the game scene
    EXPECT_EQ(FrameWaitMs, 100);        // the loading screen paced with its floor
    EXPECT_NE(LastFrameTime, 0u);
    // The round thread runs too: the frame takes RoundLock first, and still draws.
    SetRoundThreadRunning(true);
    EXPECT_EQ(RenderFrame(), 1);
}

TEST_F(FrameEntry, LoadingLayersFollowTheSkillBits) {
    // Layer 0 always; layer i by bit i - 1.
    EXPECT_TRUE(LoadingLayerShown(0, 0, false));
    EXPECT_FALSE(LoadingLayerShown(1, 0, false));
    EXPECT_TRUE(LoadingLayerShown(1, 0x1, false));
    EXPECT_TRUE(LoadingLayerShown(16, 1 << 15, false));
    EXPECT_TRUE(LoadingLayerShown(18, 1 << 17, false));
    EXPECT_FALSE(LoadingLayerShown(19, -1, false));
    // Fighter 8 without the armour bit: layer 16 is left out and 17, 18 read bits 15, 16.
    EXPECT_FALSE(LoadingLayerShown(16, -1, true));
    EXPECT_TRUE(LoadingLayerShown(17, 1 << 15, true));
    EXPECT_FALSE(LoadingLayerShown(17, 1 << 16, true));
    EXPECT_TRUE(LoadingLayerShown(18, 1 << 16, true));
    EXPECT_TRUE(LoadingLayerShown(15, 1 << 14, true));

    const int32_t savedNo1 = Player1.FighterNo, savedNo2 = Player2.FighterNo;
    const int32_t savedSk1 = Player1.Skills, savedSk2 = Player2.Skills;
    Player1.FighterNo = 8;
    Player1.Skills = 0x11;
    Player2.Skills = 0x22;
    GymWork.Skills = 0x44;
    EXPECT_TRUE(LoadingSkipsArmourLayer());
    GymWork.Skills = 0x1000044;
    EXPECT_FALSE(LoadingSkipsArmourLayer());
    // Without the loading thread the gym's copy gives the mask.
    EXPECT_EQ(LoadingLayerMask(), 0x1000044);
    SetLoadingThreadRunning(true);
    EXPECT_EQ(LoadingLayerMask(), 0x11);
    HumanSide = 2;
    EXPECT_EQ(LoadingLayerMask(), 0x22);
    EXPECT_FALSE(LoadingSkipsArmourLayer()); // player 2 is fighter 1
    HumanSide = 0;
    EXPECT_EQ(LoadingLayerMask(), 0);
    SStatusScreen = 1;
    EXPECT_EQ(LoadingLayerMask(), 0x22);
    FStatusScreen = 1;
    EXPECT_EQ(LoadingLayerMask(), 0x11);
    Player1.FighterNo = savedNo1;
    Player2.FighterNo = savedNo2;
    Player1.Skills = savedSk1;
    Player2.Skills = savedSk2;
}

} // namespace
