// The pre-round screen's and the round loop's ticks, stepped directly, and the loading rules.
#include "flow/LoadingThread.h"
#include "mode_fixture.h"

namespace {

class LoadingTest : public ModeTest {
protected:
    // Sets the held keys and runs exactly one LoadingTick, so each call is one frame of the
    // pre-round screen.
    TickResult Tick(std::initializer_list<int> keys) {
        Keys(keys);
        return LoadingTick();
    }
};

// The kind cycles 21, 22, 23 across five-round blocks (rounds 1, 6, 11, 16); the stage argument
// can shift it, as in round 5 on stage 3.
TEST(LoadingRules, LeadEnemyKindByRoundBlock) {
    const struct {
        int32_t round, stage, kind;
    } cases[] = {{1, 0, 21}, {5, 3, 23}, {6, 0, 22}, {11, 0, 23}, {16, 0, 21}, {21, 4, 22}, {0, 2, 22}};
    for (const auto& c : cases) EXPECT_EQ(LeadEnemyKind(c.round, c.stage), c.kind) << c.round << " " << c.stage;
}

TEST(LoadingRules, FormsLoadedPerFighter) {
    EXPECT_EQ(FormsToLoad("1A", -1), 1);
    EXPECT_EQ(FormsToLoad("22A", -1), 1);
    EXPECT_EQ(FormsToLoad("3A", 0), 4);
    EXPECT_EQ(FormsToLoad("6A", 0), 1);
    // 0x40 is a set bit of that mask and adds a second form for 6A; 0x1 is not one of its bits.
    EXPECT_EQ(FormsToLoad("6A", 0x40), 2); // a bit of the mask 0xF4240
    EXPECT_EQ(FormsToLoad("6A", 0x1), 1);
}

TEST_F(LoadingTest, StatusScreenWaitsForTheFiveKeyWhileAPageIsShown) {
    HumanSide = 1;
    Player1.ControlDigits = 0;
    Player2.ControlDigits = 1;
    PageTextLoaded = 1;
    // The first tick without input keeps the screen up and marks player 1's action as done; only
    // the 5 key sets StartAllowed.
    EXPECT_EQ(Tick({}), TickResult::Continue);
    EXPECT_EQ(StartAllowed, 0);
    EXPECT_EQ(Player1.ActionDone, 1);
    EXPECT_EQ(Tick({'5'}), TickResult::Successor);
    EXPECT_EQ(StartAllowed, 1);
}

TEST_F(LoadingTest, WithoutPageTextOrInTheOtherModesTheRoundStartsAtOnce) {
    PageTextLoaded = 0;
    EXPECT_EQ(Tick({}), TickResult::Successor);
    for (int32_t mode : {-2, -1, 1, 3}) {
        StartAllowed = 0;
        PageTextLoaded = 1;
        GameMode = mode;
        EXPECT_EQ(Tick({}), TickResult::Successor) << mode;
    }
}

TEST_F(LoadingTest, SmallKickSkipsOnlyAgainstAComputerSide) {
    PageTextLoaded = 1;
    Player1.ControlDigits = 0;
    Player2.ControlDigits = 0;
    EXPECT_EQ(Tick({'A'}), TickResult::Continue);
    Player2.ControlDigits = 1;
    // An empty tick separates the two A presses; the second one, made while player 2 is
    // computer-controlled, ends the screen.
    Tick({});
    EXPECT_EQ(Tick({'A'}), TickResult::Successor);
}

TEST_F(LoadingTest, ContinueIconPulsesOnlyOnceThePageIsTypedOut) {
    PageTextLoaded = 1;
    PageTextComplete = 0;
    ContinueIconPulse = 300;
    // While the page is still typing out, the pulse is forced to 0. Once it is complete, 0 becomes
    // 255, while 700 is left as it is.
    Tick({});
    EXPECT_EQ(ContinueIconPulse, 0);
    PageTextComplete = 1;
    Tick({});
    EXPECT_EQ(ContinueIconPulse, 255);
    ContinueIconPulse = 700;
    Tick({});
    EXPECT_EQ(ContinueIconPulse, 700);
}

TEST_F(LoadingTest, EscapeOrF2ReturnsToTheTitleUnlessADialogIsOpen) {
    PageTextLoaded = 1;
    EXPECT_EQ(Tick({platform::vk::F2}), TickResult::ToTitle);
    EXPECT_EQ(Tick({platform::vk::Escape}), TickResult::ToTitle);
    // With the button dialog open, Escape is not taken as a return to the title.
    ButtonDlgOpen = 1;
    EXPECT_EQ(Tick({platform::vk::Escape}), TickResult::Continue);
}

} // namespace
