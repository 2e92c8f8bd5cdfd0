// The computer turn: stage banner, pre-fight start test, which side is stepped, and the side
// step's shared rules.
#include <cstring>

#include "ComFixture.h"
#include "render/Hud.h"
#include "state/ModeFlags.h"
#include "state/SceneRecords.h"

namespace {

class ComTurnTest : public ComFixture {};

TEST_F(ComTurnTest, StageBannerOrdinals) {
    struct Case {
        int round;
        const char* suffix;
    } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"},
                 {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"},
                 {113, "113th"}, {122, "122nd"}};
    for (const Case& c : cases) {
        char buf[256];
        FormatStageBanner(buf, sizeof buf, c.round);
        std::string want = std::string("This is ") + c.suffix + " stage.\nPress ";
        EXPECT_EQ(std::string(buf).substr(0, want.size()), want) << c.round;
    }
}

TEST_F(ComTurnTest, ComRandomAndGateForPlayerTwoAtZero) {
    FrameRandom = 0;
    EXPECT_EQ(ComRandom(1), 0);
    EXPECT_EQ(ComRandom(2), -1);
    // The residue keeps its sign: -1 % 100 = -1 passes any level, even level 0 of the story.
    GameMode = 0;
    ComLevel = 0;
    EXPECT_TRUE(ComGate(2, ComRandom(2) % 100));
    EXPECT_FALSE(ComGate(1, 1));
    GameMode = -1;
    Player2.Level = 5;
    EXPECT_TRUE(ComGate(2, 5));
    EXPECT_FALSE(ComGate(2, 6));
}

TEST_F(ComTurnTest, StuckBreakerForPlayerTwoRequestsSix) {
    Player1.ControlDigits = 0;
    Player2.ControlDigits = 1;
    HumanSide = 1;
    FightStarted = 1;
    FrameRandom = 0;
    Player1.PosX = 200;
    Player2.PosX = 700;
    Player2.Action = 0;
    Player2.FinishedAction = 0;
    Player2.StuckTicks = 30;
    ComTurn();
    EXPECT_EQ(Player2.StuckTicks, 0);
    EXPECT_EQ(Player2.RequestedAction, 6);
}

TEST_F(ComTurnTest, StuckBreakerValuesForPlayerOne) {
    // r = FrameRandom % 17, plus 7 below 7; lp (9) and lk (12) become a vertical jump.
    struct Case {
        int32_t random, want;
    } cases[] = {{0, 7}, {2, 34}, {5, 34}, {7, 7}, {16, 16}, {17 + 4, 11}};
    for (const Case& c : cases) {
        Player1.Action = 0;
        Player1.FinishedAction = 0;
        Player1.StuckTicks = 30;
        Player1.PosX = 100;
        Player2.PosX = 900;
        FrameRandom = c.random;
        ComStep(1);
        EXPECT_EQ(Player1.RequestedAction, c.want) << c.random;
        EXPECT_EQ(Player1.StuckTicks, 0);
    }
}

TEST_F(ComTurnTest, OnlyPlayerOneIsSteppedWhenBothAreComputer) {
    Player2.ControlDigits = 2;
    FightStarted = 1;
    Player1.PosX = 100;
    Player2.PosX = 900;
    for (int side = 1; side <= 2; ++side) {
        Fighter(side).Action = 0;
        Fighter(side).FinishedAction = 0;
    }
    ComTurn();
    EXPECT_EQ(Player1.StuckTicks, 1);
    EXPECT_EQ(Player2.StuckTicks, 0);
    for (int32_t held : {94, 47}) {
        Player1.Action = held;
        Player1.FinishedAction = held;
        Player1.StuckTicks = 0;
        ComTurn();
        EXPECT_EQ(Player1.StuckTicks, 0) << held;
        EXPECT_EQ(Player2.StuckTicks, 0) << held;
    }
}

TEST_F(ComTurnTest, NoMessageStartsOnFirstTickWithoutHeldButton) {
    FightStarted = 0;
    Player2.SameButtonHeld = 1;  // the human side (player 2) still holds last tick's button
    ComTurn();
    EXPECT_EQ(FightStarted, 0);
    EXPECT_EQ(Player1.Invulnerable, 1);
    EXPECT_EQ(Player2.Invulnerable, 1);
    Player2.SameButtonHeld = 0;
    ComTurn();
    EXPECT_EQ(FightStarted, 1);
}

TEST_F(ComTurnTest, BannerPressShowsWholeLineThenStarts) {
    GameMode = 3;
    RoundCount = 2;
    HumanSide = 2;  // the banner goes to MessageWindow1
    Player2.SameButtonHeld = 0;
    Player2.RequestedAction = 0;
    ComTurn();  // the banner is put up; no press yet
    EXPECT_EQ(FightStarted, 0);
    EXPECT_EQ(MessageWindow1.Shown.load(), 1);
    EXPECT_NE(std::strstr(MessageWindow1.Text, "2nd stage"), nullptr);
    Player2.RequestedAction = 7;  // a small punch while the line types
    ComTurn();
    EXPECT_EQ(FightStarted, 0);
    EXPECT_EQ(MessageWindow1.Shown.load(), static_cast<int32_t>(std::strlen(MessageWindow1.Text)));
    Player2.SameButtonHeld = 1;  // still held: nothing
    ComTurn();
    EXPECT_EQ(FightStarted, 0);
    Player2.SameButtonHeld = 0;
    Player2.RequestedAction = 1;  // a walk does not dismiss a shown message
    ComTurn();
    EXPECT_EQ(FightStarted, 0);
    Player2.RequestedAction = 40;  // an air kick does
    ComTurn();
    EXPECT_EQ(FightStarted, 1);
    EXPECT_EQ(MessageWindow1.Shown.load(), 0);
}

TEST_F(ComTurnTest, FightStartedTwoRunsNeitherPhase) {
    FightStarted = 2;
    Player1.Action = 0;
    Player1.FinishedAction = 0;
    ComTurn();
    EXPECT_EQ(Player1.StuckTicks, 0);
    EXPECT_EQ(Player1.Invulnerable, 0);
}

// The side step's guard rule on a standing and an airborne fighter.
TEST_F(ComTurnTest, GuardRuleHoldsAwayAndUsesComputerCodesInTheAir) {
    struct Case {
        int32_t ownX, oppX, attackKind;
        bool air;
        int32_t want;
    } cases[] = {
        {500, 300, 0, false, 2}, {300, 500, 0, false, 1}, {400, 400, 0, false, 1},  // same x: away is left
        {500, 300, 2, false, 21}, {300, 500, 2, false, 20},
        {500, 300, 0, true, 54}, {300, 500, 0, true, 53}, {500, 300, 2, true, 66}, {300, 500, 2, true, 65},
    };
    for (const Case& c : cases) {
        SetUp();
        Player1.PosX = c.ownX;
        Player2.PosX = c.oppX;
        Player1.FrameCounter = 0;
        Player1.PosY = c.air ? 400 : 500;
        Player2.FrameCounter = 1;
        Player2.FrameCount = 10;
        Player2.Action = 7;
        Player2.AttackKind = c.attackKind;
        FrameRandom = 1;
        ComStep(1);
        EXPECT_EQ(Player1.Stick, c.want) << c.ownX << " " << c.oppX << " " << c.attackKind << " " << c.air;
    }
}

TEST_F(ComTurnTest, PositionFilterClearsRequestsThePositionForbids) {
    // Grounded: air attacks and 51..54 are cleared; airborne: only the listed codes survive.
    Player1.PosX = 100;
    Player2.PosX = 900;
    Player1.Action = 0;
    Player1.FinishedAction = -1;
    FrameRandom = 1;  // odd: the member's neutral block is skipped, its request stays
    struct Case {
        int32_t y;
        int32_t req, want;
    } cases[] = {{500, 38, 0}, {500, 51, 0}, {500, 7, 7}, {400, 7, 0}, {400, 38, 38}, {400, 15, 15}, {400, 62, 0}};
    for (const Case& c : cases) {
        Player1.PosY = c.y;
        Player1.RequestedAction = c.req;
        ComStep(1);
        EXPECT_EQ(Player1.RequestedAction, c.want) << c.y << " " << c.req;
    }
}

// The round-start hold: while a round runs (here the fight's own round; no territory round thread
// runs in these tests) and its clock shows 0 or 1 seconds, the side step drops what the member
// asked for and lets the side go. Training and the dojo keep no clock and have no hold; nor has a
// story or endless-challenge fight whose fight phase keeps the clock standing (SMF[0] 0), where
// the clock would show 0 for good.
TEST_F(ComTurnTest, RoundStartHoldFollowsTheRunningRoundClock) {
    struct Case {
        uint8_t roundRuns;
        int32_t mode, phase, seconds;
        bool held;
    } cases[] = {
        {1, -1, 0, 0, true},  {1, -1, 0, 1, true},  {1, -1, 0, 2, false}, {0, -1, 0, 0, false},
        {1, 1, 1, 0, false},  {1, -2, 1, 0, false}, {1, 0, 1, 1, true},   {1, 0, 0, 0, false},
        {1, 3, 1, 0, true},   {1, 3, 0, 0, false},
    };
    Player1.PosX = 100;
    Player2.PosX = 900;
    Player1.Action = 0;
    Player1.FinishedAction = -1;
    FrameRandom = 1;  // odd: the member's neutral block is skipped, the request stays
    for (const Case& c : cases) {
        FightRoundRuns = c.roundRuns;
        GameMode = c.mode;
        SMF[0] = c.phase;
        ClockSeconds = c.seconds;
        Player1.RequestedAction = 7;
        Player1.InAction = 1;
        ComStep(1);
        EXPECT_EQ(Player1.RequestedAction, c.held ? 0 : 7)
            << "round " << int{c.roundRuns} << ", mode " << c.mode << ", phase " << c.phase << ", "
            << c.seconds << " s";
        if (c.held) {
            EXPECT_EQ(Player1.InAction, 0) << "mode " << c.mode;
        }
    }
    FightRoundRuns = 0;
    SMF[0] = 0;
    ClockSeconds = 0;
}

TEST_F(ComTurnTest, WinAndLosePoses) {
    Player1.PosX = 100;
    Player2.PosX = 900;
    Player2.Action = 33;
    ComStep(1);
    EXPECT_EQ(Player1.RequestedAction, 32);
    Player1.Life = 0;
    ComStep(1);
    EXPECT_EQ(Player1.RequestedAction, 33);
}

TEST_F(ComTurnTest, BlockReleasesAtHalfItsFrames) {
    Player1.PosX = 100;
    Player2.PosX = 900;
    Player1.Action = 51;
    Player1.LastHitAttack = 51;
    Player1.FrameCount = 9;
    Player1.FrameCounter = 3;
    Player1.InAction = 1;
    FrameRandom = 1;
    ComStep(1);
    EXPECT_EQ(Player1.InAction, 1);
    Player1.Action = 51;
    Player1.FrameCounter = 4;  // 9 / 2 = 4
    ComStep(1);
    EXPECT_EQ(Player1.InAction, 0);
}

TEST_F(ComTurnTest, DispatchByFighterCode) {
    EXPECT_EQ(ComMemberFor("3A", 0), &ComAI3A);
    EXPECT_EQ(ComMemberFor("2A", 0), &ComAIDefault);
    EXPECT_EQ(ComMemberFor("25A", 0), &ComAIDefault);
    EXPECT_EQ(ComMemberFor("", 0), &ComAIDefault);
}

}  // namespace
