// The older side-view duel loops: select hand-over, round-start fades and the intro loop.
#include <gtest/gtest.h>

#include "flow/ModeThreads.h"
#include "flow/OldFight.h"
#include "flow/OldSelect.h"
#include "flow/SceneFolder.h"
#include "flow/records_fixture.h"
#include "platform/Input.h"
#include "state/SceneRecords.h"

namespace {

class OldFightTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetOldFight();
        ResetOldSelect();
        ResetModeThreads();
        // The test holds "Title" (one level more than a tick gives up), so a successor a tick
        // starts waits instead of running beside the test.
        hTitleMutex.Create(true);
        hTitleMutex.Wait();
        platform::input::ScriptEnable(true);
        platform::input::ScriptReset();
        QuitRequested = 0;
        Put("common/config/config.xxx", "102\r\n100\r\n103\r\n101\r\n105\r\n104QAWS Z");
        Put("common/config/speed.xxx", "6\r\n0\r\ndefault.sav\r\n0\r\n");
    }
    void TearDown() override {
        QuitRequested = 1;
        while (hTitleMutex.OwnedByCaller() && hTitleMutex.Release()) {
        }
        ResetModeThreads();
        ResetOldFight();
        ResetOldSelect();
        QuitRequested = 0;
        platform::input::ScriptReset();
        platform::input::ScriptEnable(false);
        SceneAlpha = 255;
        RecordsTest::TearDown();
    }
};

TEST(OldFightRules, HumanSideFromTheSidesDriving) {
    struct Case {
        int32_t p1Digits, p1Dummy, p2Digits, p2Dummy, human;
    } cases[] = {
        {0, 0, 1, 0, 1},  // player 1 plays, player 2 computer
        {0, 0, 0, 1, 1},  // player 2 a dummy
        {1, 0, 1, 0, 0},  // both computer
        {0, 0, 0, 0, 0},  // both human, player 1 no dummy
        {1, 0, 0, 0, 2},  // player 2 plays alone
        {0, 1, 0, 0, 2},  // both human, player 1 a dummy
    };
    for (const auto& c : cases) {
        ResetFighters();
        Player1.ControlDigits = c.p1Digits;
        Player1.DummyMode = c.p1Dummy;
        Player2.ControlDigits = c.p2Digits;
        Player2.DummyMode = c.p2Dummy;
        EXPECT_EQ(HumanSideAfterSelect(), c.human) << c.p1Digits << c.p1Dummy << c.p2Digits << c.p2Dummy;
    }
    ResetFighters();
}

TEST(OldFightRules, MaxStaminaFromTheStatusWord) {
    struct Case {
        int32_t digits, level, status, stamina;
    } cases[] = {
        {0, 10, 101070000, 700 + 20},  // V = 7, level 10: 700 + 100 / 5
        {1, 10, 101070000, 500 + 20},  // a computer side of level 19 or below counts V as 5
        {1, 20, 201070000, 700 + 80},
        {0, 3, 30150303, 500 + 1},
    };
    for (const auto& c : cases) {
        ResetFighters();
        Player2.ControlDigits = c.digits;
        Player2.Level = c.level;
        Player2.SaveData.Status = c.status;
        EXPECT_EQ(OldMaxStamina(2), c.stamina) << c.status;
    }
    ResetFighters();
}

TEST_F(OldFightTest, RoundStartResetsAtBlackThenFadesInAndRefillsLives) {
    GameMode = -1;
    Player1.MaxLife = 1000;
    Player1.Life = 100;
    Player2.MaxLife = 1000;
    Player2.Life = 1000;
    Player1.TintA = 200;
    Player1.ButtonConfig[0] = 'K';
    GameSpeed = 4;
    SceneAlpha = 0;
    InitRoundSetUp(); // the base alpha is the tint's alpha now
    Player1.TintA = 0;
    ASSERT_EQ(InitRoundTick(nullptr), OldTickResult::Continue);
    EXPECT_EQ(Player1.ButtonConfig[0], 'Q'); // the button file was read again
    EXPECT_EQ(GameSpeed.load(), 6);
    EXPECT_EQ(SceneAlpha, 10);
    EXPECT_EQ(Player1.Life, 1000); // reset refills below-max lives outside modes 0 and 3
    int ticks = 1;
    while (InitRoundTick(nullptr) == OldTickResult::Continue && ticks < 100) ++ticks;
    EXPECT_EQ(SceneAlpha, 255);
    EXPECT_EQ(Player1.TintA, 200);
    EXPECT_EQ(ticks, 25); // 10, 20 ... 250, then 255 returns at once
}

TEST_F(OldFightTest, StoryModeWithAShortLifeStopsAtTheTickLimit) {
    GameMode = 0;
    Player1.MaxLife = 1000;
    Player1.Life = 100;
    SceneAlpha = 250;
    Player1.ActionDone = 0;
    Player2.ActionDone = 0;
    // A life that is never refilled keeps the loop fading; the bound ends it.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(InitRoundTick(nullptr), OldTickResult::Continue);
    EXPECT_EQ(Player1.Life, 100);
    EXPECT_GT(kOldLoopTickLimit, 0);
}

TEST_F(OldFightTest, IntroEndsWhenBothActionsHaveRunOut) {
    GameMode = 1;
    ProgressValue = 7;
    Player1.Action = 94;
    Player2.Action = 94;
    Player1.PoseFrameCounter = 3;
    InitRound2(nullptr); // both intros have ended: one tick
    EXPECT_EQ(Player1.ActionDone, 1);
    EXPECT_EQ(Player2.ActionDone, 1);
    EXPECT_EQ(Player1.RequestedAction, 0);
    EXPECT_EQ(Player2.RequestedAction, 0);
    EXPECT_EQ(Player1.PoseFrameCounter, 0);
    EXPECT_EQ(ProgressValue, 1); // mode 1 starts its progress words
    EXPECT_EQ(LoadingScreen, 0);
}

TEST_F(OldFightTest, SelectThreadHandsOverOnceBothSidesDecided) {
    GameMode = 0;
    HumanSide = 2;
    Player1.ControlDigits = 0;
    Player2.ControlDigits = 1;
    FSelectDone = 1;
    SSelectDone = 1;
    EXPECT_EQ(SelectTick(nullptr), OldTickResult::Done);
    EXPECT_EQ(HumanSide, 1);
    EXPECT_EQ(RoomScene.load(), 1);
    EXPECT_NE(hThread8.ExitCode(), 0u); // the pre-round thread was started (it waits for "Title")
}

} // namespace
