// The title's menu tick, stepped directly (no threads): the lock without a save file, the cursor,
// the decision and what it sets.
#include "flow/TitleMenu.h"
#include "mode_fixture.h"
#include "platform/MessageBox.h"
#include "story/DramaMeters.h"
#include "story/DramaState.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Gym.h"
#include "story/Reload.h"

namespace {

class TitleTest : public ModeTest {
protected:
    void WithSave() { WriteDataFile("common/save/default.sav", "x\r\n"); }
    // Runs one tick with these keys held; returns its result.
    TickResult Tick(std::initializer_list<int> keys) {
        Keys(keys);
        return TitleTick();
    }
};

constexpr int kQ = 'Q', kW = 'W', kA = 'A', kS = 'S';

TEST_F(TitleTest, WithoutSaveTheMenuIsLockedAndDecidesStraightIntoANewGame) {
    TitleBegin(nullptr);
    EXPECT_EQ(GameMode, 12);
    EXPECT_TRUE(TitleMenuLocked());
    EXPECT_EQ(Tick({platform::vk::Up}), TickResult::Continue);
    WheelDelta = 120;
    EXPECT_EQ(Tick({platform::vk::Down}), TickResult::Continue);
    WheelDelta = 0;
    EXPECT_EQ(GameMode, 12);

    EXPECT_EQ(Tick({kQ}), TickResult::Successor);
    EXPECT_EQ(GameMode, 0);
    EXPECT_TRUE(platform::headless::MessageBoxes().empty()) << "no confirmation in mode 12";
    EXPECT_EQ(Opened(), std::vector<std::string>{"MYDLG4"});
    EXPECT_EQ(SoundMode, 1);
    EXPECT_EQ(HumanSide, 1);
    EXPECT_EQ(Player1.ControlDigits, 0);
    EXPECT_EQ(Player2.ControlDigits, 1);
}

TEST_F(TitleTest, HeldStickMovesOneItemPerTickAndStopsAtTheEnds) {
    WithSave();
    TitleBegin(nullptr);
    ASSERT_EQ(GameMode, 0);
    EXPECT_FALSE(TitleMenuLocked());
    const struct {
        int key;
        int32_t expect;
    } steps[] = {{platform::vk::Up, 2}, {platform::vk::Up, 2}, {platform::vk::Down, 0},
                 {platform::vk::Down, -3}, {platform::vk::Down, -3}, {platform::vk::Up, 0}};
    for (const auto& s : steps) {
        EXPECT_EQ(Tick({s.key}), TickResult::Continue);
        EXPECT_EQ(GameMode, s.expect);
    }
    WheelDelta = -120;
    Tick({});
    WheelDelta = 0;
    EXPECT_EQ(GameMode, -3);
}

TEST_F(TitleTest, DecidingButtonChoosesTheMusic) {
    const struct {
        int key;
        int32_t sound;
    } cases[] = {{kQ, 1}, {kW, 0}, {kA, 3}, {kS, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ResetInput();
        WithSave();
        TitleBegin(nullptr);
        SoundMode = 99;
        Tick({});
        EXPECT_EQ(Tick({c.key}), TickResult::Successor);
        EXPECT_EQ(SoundMode, c.sound);
        EXPECT_EQ(HumanSide, 1);
        EXPECT_EQ(TrainingMode, 0);
    }
}

TEST_F(TitleTest, DecliningTheNewGameKeepsTheTitleOnContinue) {
    WithSave();
    TitleBegin(nullptr);
    Tick({platform::vk::Up});
    ASSERT_EQ(GameMode, 2);
    platform::headless::PushMessageBoxAnswer(platform::IdNo);
    Tick({});
    EXPECT_EQ(Tick({kQ}), TickResult::Continue);
    EXPECT_EQ(GameMode, 0);
    ASSERT_EQ(platform::headless::MessageBoxes().size(), 1u);
    EXPECT_EQ(platform::headless::MessageBoxes()[0].text, "Are you sure to start new game?");
    EXPECT_TRUE(Opened().empty());
    // The next decision continues the current save.
    Tick({});
    EXPECT_EQ(Tick({kQ}), TickResult::Successor);
    EXPECT_TRUE(Opened().empty());
}

TEST_F(TitleTest, ButtonHeldFromTheTickBeforeDoesNotDecide) {
    WithSave();
    TitleBegin(nullptr);
    Tick({kQ, platform::vk::Up}); // decides on the fresh press ...
    ResetInput();
    TitleBegin(nullptr);
    Keys({kQ});
    FPollInput(); // ... the same button is still held on the next screen's first tick
    EXPECT_EQ(TitleTick(), TickResult::Continue);
}

// A key let go beside a held one makes no decision: a button held from the screen before (where
// it had its say) and another pressed beside it give a chord, which decides nothing; when the new
// one comes up the code is the held one's alone again, and that is no press.
TEST_F(TitleTest, AKeyLetGoBesideAHeldOneDecidesNothing) {
    WithSave();
    for (const int held : {kQ, kA}) {
        SCOPED_TRACE(held == kQ ? "Q held, A let go" : "A held, Q let go");
        const int beside = held == kQ ? kA : kQ;
        ResetInput();
        platform::input::ScriptReset();
        Keys({held});
        FPollInput();  // the screen before's last read
        TitleBegin(nullptr);
        platform::input::ScriptKey(beside, true);
        EXPECT_EQ(TitleTick(), TickResult::Continue);
        platform::input::ScriptKey(beside, false);
        for (int t = 0; t < 3; ++t) EXPECT_EQ(TitleTick(), TickResult::Continue) << "tick " << t;
        EXPECT_EQ(Tick({}), TickResult::Continue);
        EXPECT_EQ(Tick({held}), TickResult::Successor) << "a fresh press did not decide";
    }
}

TEST_F(TitleTest, LeftoverTouchFromAnEarlierScreenIsNoDecision) {
    WithSave();
    TouchMode = 1;
    TitleBegin(nullptr);
    EXPECT_EQ(Tick({}), TickResult::Continue);
    // A fresh click on the label decides, as player 1 with music.
    TouchMode = 1;
    EXPECT_EQ(Tick({}), TickResult::Successor);
    EXPECT_EQ(SoundMode, 1);
    EXPECT_EQ(HumanSide, 1);
}

TEST_F(TitleTest, PlayerTwoPadDecisionMakesPlayerTwoTheHuman) {
    WithSave();
    platform::input::ScriptPadCount(1);
    InitDirectInput();
    TitleBegin(nullptr);
    Tick({});
    platform::input::PadState pad;
    pad.buttons[0] = 0x80; // pad button 0: player 2's small kick (code 100)
    platform::input::ScriptPad(0, pad);
    EXPECT_EQ(Tick({}), TickResult::Successor);
    EXPECT_EQ(HumanSide, 2);
    EXPECT_EQ(Player1.ControlDigits, 1);
    EXPECT_EQ(Player2.ControlDigits, 0);
    EXPECT_EQ(SoundMode, 3);
}

TEST_F(TitleTest, QuitRequestEndsTheTick) {
    WithSave();
    TitleBegin(nullptr);
    QuitRequested = 1;
    EXPECT_EQ(Tick({}), TickResult::Quit);
}

} // namespace
