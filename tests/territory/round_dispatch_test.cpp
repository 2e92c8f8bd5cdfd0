// The per-tick dispatch of a round: which status timers count, the holds, the companion slots'
// owners, the stage-object contact scan, the older input decoders, and the round lock around
// the tick's sleep.
#include <atomic>
#include <thread>

#include "combat/Contacts.h"
#include "combat/RoundHits.h"
#include "combat/StageObjectHits.h"
#include "shell/Device.h"
#include "state/ModeFlags.h"
#include "state/RoundState.h"
#include "state/StageObjects.h"
#include "shell/Input.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "territory/RoundFixture.h"

namespace round_test {
namespace {

class RoundDispatchTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        ResetStageContactCodes();
        ResetStageObjects();
        EventStep = 0;
    }
};

TEST_F(RoundDispatchTest, SlowDownWaitsForATimeStopHasteDoesNot) {
    Player1.Action = 0;
    Player1.SlowTimer = 10;
    Player2.Freeze = 5;
    UpdateStatusTimers();
    EXPECT_EQ(Player1.SlowTimer, 10);
    Player2.Freeze = 0;
    UpdateStatusTimers();
    EXPECT_EQ(Player1.SlowTimer, 9);

    Player1.SlowTimer = -10;
    Player2.Freeze = 5;
    UpdateStatusTimers();
    EXPECT_EQ(Player1.SlowTimer, -9);
}

TEST_F(RoundDispatchTest, HoldsAndCompanionOwners) {
    Player1.Attached = 1;
    Player2.Attached = 1;
    Player1.HitFrameCounter = 2;
    Player2.HitFrameCounter = 3;
    Player1.Opt1Owner = 2;
    Player2.Opt2Owner = 1;
    Player1.Opt1Phase = 0;
    Player2.Opt2Phase = 0;
    UpdateFighters();
    EXPECT_EQ(Player1.Attached, 0);
    EXPECT_EQ(Player2.Attached, 0);
    EXPECT_EQ(Player1.Opt1Owner, -1);
    EXPECT_EQ(Player2.Opt2Owner, -1);
}

// The contact scan stops at the first -1; reaching the end of the 64 codes clears OnGround and
// turns a hang (89) in its first frames into a fall (87).
TEST_F(RoundDispatchTest, StageContactScan) {
    Player1.OnGround = 1;
    Player1.Action = 89;
    Player1.FrameCounter = 3;
    UpdateCollisions();  // empty objects 0..31 become 1, 32 stays -1: the scan stops there
    EXPECT_EQ(Player1.OnGround, 1);
    EXPECT_EQ(Player1.Action, 89);

    for (int i = 32; i < 64; ++i) StageContactCodes[0][i] = 1;
    UpdateCollisions();
    EXPECT_EQ(Player1.OnGround, 0);
    EXPECT_EQ(Player1.Action, 87);

    // -3 while hanging and facing +x ends the scan with OnGround cleared but no fall.
    Player1.OnGround = 1;
    Player1.Action = 89;
    Player1.Facing = -1;
    StageContactCodes[0][40] = -3;
    UpdateCollisions();
    EXPECT_EQ(Player1.OnGround, 0);
    EXPECT_EQ(Player1.Action, 89);
}

TEST_F(RoundDispatchTest, OlderDecoderTurnsStickAndButtonsIntoRequests) {
    struct Case {
        int32_t stick;
        int slot;  // -1 no button
        bool ground;
        int32_t want;
    };
    const Case cases[] = {
        {StickNone, -1, true, 0},        {StickLeft, -1, true, 1},      {StickLeft, -1, false, 0},
        {StickDown, -1, true, 19},       {StickDownLeft, -1, false, 0}, {StickUpRight, -1, false, 36},
        {StickNone, BtnSmallPunch, true, 7}, {StickDown, BtnSmallPunch, true, 26}, {StickNone, BtnSmallPunch, false, 37},
        {StickNone, BtnBigKick, true, 11},   {StickDownRight, BtnBigPunch, true, 27}, {StickUp, BtnSmallKick, false, 40},
    };
    for (const Case& c : cases) {
        ResetFighters();
        FighterState& f = Player1;
        f.Stick = c.stick;
        f.Button = c.slot >= 0 ? f.ButtonConfig[c.slot] : 0;
        f.GroundY = 500;
        f.PosY = c.ground ? 500 : 400;
        f.OnGround = 0;
        FDecodeCommand();
        EXPECT_EQ(f.RequestedAction, c.want) << "stick " << c.stick << " slot " << c.slot << " ground " << c.ground;
        EXPECT_EQ(f.ButtonHistory[0], f.Button);
    }
    // The same button three ticks running: a standing attack falls back to nothing, a crouching
    // one to the crouch.
    ResetFighters();
    Player2.GroundY = 270;
    Player2.PosY = 270;
    Player2.Button = Player2.ButtonConfig[BtnSmallPunch];
    Player2.ButtonHistory[0] = Player2.Button;
    Player2.ButtonHistory[1] = Player2.Button;
    SDecodeCommand();
    EXPECT_EQ(Player2.RequestedAction, 0);
    Player2.Stick = StickDown;
    SDecodeCommand();
    EXPECT_EQ(Player2.RequestedAction, 19);
}

// The window thread can take the round lock while the round thread sleeps after its repaint
// request: the tick holds it for its work only.
TEST_F(RoundDispatchTest, ThreadRoundLockIsFreeWhileTheTickSleeps) {
    WritePictures(2);
    SetupRound();
    platform::ClockSetManual(false);
    FrameWaitMs = 300;
    FrameWaitMul = 2;
    std::atomic<bool> done{false};
    std::thread round([&] {
        RoundTick(nullptr);
        done = true;
    });
    platform::SleepMs(250);
    bool got = false;
    if (!done) {
        got = RoundLock.try_lock();
        if (got) RoundLock.unlock();
    }
    round.join();
    EXPECT_TRUE(got);
    platform::ClockSetManual(true);
}


// ---------------------------------------------------------------- the fight ending
// Both fighters in play on their ground line, player 1 the computer side, player 2 the human's
// (HumanSide 2), mid-round with time left; the match's round count at 1.
class FightEndingTest : public RoundDispatchTest {
protected:
    void SetUp() override {
        RoundDispatchTest::SetUp();
        GameMode = 0;
        HumanSide = 2;
        MatchRound = 1;
        TimeLimit = 99;
        RoundSeconds = 40;
        ComLevel = 10;
        FrameWaitMul = 2;
        BattleEventStarted = 0;
        for (int side = 1; side <= 2; ++side) {
            FighterState& f = Fighter(side);
            f.Action = 0;
            f.PrevAction = 0;
            f.InAction = 0;
            f.ActionDone = 0;
            f.PoseFrameCounter = 0;
            f.GroundY = 500;
            f.PosY = 500;
            f.OnGround = 0;
            f.WalkSpeed = 12;
            f.MaxLife = 1000;
            f.Life = 1000;
            f.Level = 10;
            f.WinCount = 0;
            f.Score = 0;
            f.DummyMode = 0;
            f.FrameCount = 8;
        }
        Player1.ControlDigits = 1;
        Player2.ControlDigits = 0;
        Player1.PosX = 400;
        Player2.PosX = 600;
    }
    // Player 1's lose pose has run to its end (the pose stepper sets this).
    static void LosePoseEnds() { Player1.ActionDone = 1; }
};

// The ending never runs while a side is out of play (every territory round: the computer side
// stands in action 94), in an intro, or once the adventure's post-battle script has started.
TEST_F(FightEndingTest, NotWhileASideIsOutOfPlayInItsIntroOrAfterTheBattleEvent) {
    struct Case {
        int32_t a1, a2, battle;
    } const cases[] = {{0, 94, 0}, {94, 0, 0}, {47, 0, 0}, {0, 47, 0}, {0, 0, 1}};
    for (const Case& c : cases) {
        SetUp();
        Player1.Action = c.a1;
        Player2.Action = c.a2;
        BattleEventStarted = c.battle;
        Player1.Life = 0;
        Player1.ActionDone = 1;
        for (int i = 0; i < 3; ++i) UpdateCollisions();
        EXPECT_EQ(Player1.Action, c.a1) << c.a1 << " " << c.a2;
        EXPECT_EQ(Player2.WinCount, 0) << c.a1 << " " << c.a2;
        EXPECT_EQ(FrameWaitMul, 2) << c.a1 << " " << c.a2;
    }
}

// Time up with player 1 behind on life: it drops to its ground line by its walking speed, lies
// down in the lose pose at the ending's pace, and once the pose has run player 2 wins once and
// takes its win pose with the score of the level ratio, the seconds left and its life.
TEST_F(FightEndingTest, TimeUpPlayerOneBehindFallsLosesAndPlayerTwoWinsOnce) {
    RoundSeconds = 99;
    Player1.Life = 500;
    Player2.Life = 800;
    Player1.Level = 20;
    Player1.PosY = 470;
    Player1.SuperTimer = 30;
    Player1.EffectKind = 3;
    UpdateCollisions();
    EXPECT_EQ(Player1.PosY, 482);
    EXPECT_EQ(Player1.Action, 0);
    UpdateCollisions();
    EXPECT_EQ(Player1.PosY, 494);
    UpdateCollisions();  // past the line: put on it
    EXPECT_EQ(Player1.PosY, 500);
    EXPECT_EQ(Player1.Action, 33);
    EXPECT_EQ(Player1.InAction, 1);
    EXPECT_EQ(FrameWaitMul, 4);
    EXPECT_EQ(Player2.WinCount, 0);  // the lose pose still runs
    EXPECT_EQ(Player2.Action, 0);

    LosePoseEnds();
    UpdateCollisions();
    EXPECT_EQ(Player2.WinCount, 1);
    EXPECT_EQ(Player2.Action, 32);
    EXPECT_EQ(Player2.InAction, 1);
    // 20 x 1000 / 10 + 0 seconds left + 800 x 10 x 20 / 10.
    EXPECT_EQ(Player2.Score, 2000 + 16000);
    EXPECT_EQ(Player1.SuperTimer, 0);
    EXPECT_EQ(Player1.EffectKind, 0);
    EXPECT_EQ(ComLevel, 10);  // player 2 below nine tenths: no computer-level step
    Player2.PoseFrameCounter = 1;  // the win pose's stepper has started
    for (int i = 0; i < 5; ++i) UpdateCollisions();
    EXPECT_EQ(Player2.WinCount, 1);
    EXPECT_EQ(Player2.Score, 18000);
    EXPECT_EQ(Player1.WinCount, 0);
}

// Who is beaten: out of life, or behind on life when time is up outside training; a tie at
// time-up, time left with life, or training never ends the fight.
TEST_F(FightEndingTest, WhoIsBeaten) {
    struct Case {
        int32_t mode, seconds, life1, life2;
        bool ends;
    } const cases[] = {
        {0, 40, 0, 1000, true},     {0, 40, 1, 1000, false},  {0, 99, 500, 800, true},
        {0, 99, 800, 800, false},   {0, 99, 900, 800, false}, {-1, 120, 100, 200, true},
        {-2, 99, 100, 800, false},  {-2, 40, 0, 800, true},   {3, 99, 1, 2, true},
    };
    for (const Case& c : cases) {
        SetUp();
        GameMode = c.mode;
        RoundSeconds = c.seconds;
        Player1.Life = c.life1;
        Player2.Life = c.life2;
        UpdateCollisions();
        EXPECT_EQ(Player1.Action == 33, c.ends) << c.mode << " " << c.seconds << " " << c.life1 << " " << c.life2;
    }
}

// A dead player 1 mid-action takes the lose pose unless it is being thrown (action 57, held, or
// player 2's throw motion runs); one still alive waits for its action to end.
TEST_F(FightEndingTest, LosePoseInterruptsAnActionOnlyWhenNotHeld) {
    struct Case {
        int32_t life, action, attached, motion;
        bool lies;
    } const cases[] = {{0, 8, 0, 0, true}, {0, 57, 0, 0, false}, {0, 8, 1, 0, false},
                       {0, 8, 0, 3, false}, {1, 8, 0, 0, false}};
    for (const Case& c : cases) {
        SetUp();
        RoundSeconds = 99;
        Player2.Life = 1000;
        Player1.Life = c.life;
        Player1.Action = c.action;
        Player1.InAction = 1;
        Player1.Attached = static_cast<uint8_t>(c.attached);
        Player2.MotionFrameCounter = c.motion;
        UpdateCollisions();
        EXPECT_EQ(Player1.Action == 33, c.lies) << c.life << " " << c.action << " " << c.attached << " " << c.motion;
        EXPECT_EQ(Player1.InAction, 1);
        EXPECT_EQ(FrameWaitMul, 4);
    }
}

// The match's round count: a win is counted only while the two win counts add up to less. The
// dojo's exits set it to 0 (no round scored), a duel's next round raises it, Init sets 1.
TEST_F(FightEndingTest, WinsCountOnlyBelowTheMatchRoundCount) {
    struct Case {
        int32_t match, wins1, wins2, after;
    } const cases[] = {{1, 0, 0, 1}, {0, 0, 0, 0}, {2, 0, 1, 2}, {2, 1, 1, 1}, {1, 1, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        MatchRound = c.match;
        Player1.WinCount = c.wins1;
        Player2.WinCount = c.wins2;
        Player1.Life = 0;
        UpdateCollisions();
        LosePoseEnds();
        UpdateCollisions();
        UpdateCollisions();
        EXPECT_EQ(Player2.WinCount, c.after) << c.match << " " << c.wins1 << " " << c.wins2;
    }
    MatchRound = 0;
    Init();
    EXPECT_EQ(MatchRound, 1);
}

// A human player 2 that wins with full life and time left against the computer: the level-ratio
// score, 20000 more, the computer level halfway up to its level and a level, attack and defence
// step; in the endless challenge no level step, but life back over the win pose.
TEST_F(FightEndingTest, FullLifeWinRewardsAndTheEndlessChallengesLife) {
    Player1.Life = 0;
    Player2.Level = 30;
    Player2.SaveData.Status = 30 * 10000000 + 10 * 100000 + 5 * 10000 + 7 * 100 + 8;  // LL 30, HP 10, V 5, AA 7, GG 8
    UpdateCollisions();
    LosePoseEnds();
    UpdateCollisions();
    EXPECT_EQ(Player2.WinCount, 1);
    // 10 x 1000 / 30 + 59 x 10 x 10 / 30 + 1000 x 10 x 10 / 30, then the full-life bonus.
    EXPECT_EQ(Player2.Score, 333 + 196 + 3333 + 20000);
    EXPECT_EQ(ComLevel, 20);
    EXPECT_EQ(Player2.Level, 31);
    EXPECT_EQ(Player2.Attack, 8);
    EXPECT_EQ(Player2.Defence, 9);

    SetUp();
    GameMode = 3;
    Player1.Life = 0;
    Player2.Life = 700;
    Player2.Action = 32;
    Player2.PoseFrameCounter = 3;
    UpdateCollisions();
    LosePoseEnds();
    UpdateCollisions();
    EXPECT_EQ(ComLevel, 10);
    EXPECT_EQ(Player2.Life, 700 + (100 - 40) * 4 / 8);
    // Past 100 seconds there is nothing to give back: the winner never loses life to its pose.
    RoundSeconds = 150;
    UpdateCollisions();
    EXPECT_EQ(Player2.Life, 730);
}

// A computer player 2 that beats a player-driven player 1 with nine tenths of its life or more
// lowers the computer level halfway to player 1's level, by 1 at least, never below 1.
TEST_F(FightEndingTest, ComputerWinnerLowersTheComputerLevel) {
    struct Case {
        int32_t com, level1, life2, after;
    } const cases[] = {{40, 10, 1000, 25}, {40, 10, 900, 25}, {40, 10, 899, 40}, {11, 10, 1000, 10}, {1, 10, 1000, 1}};
    for (const Case& c : cases) {
        SetUp();
        Player1.ControlDigits = 0;
        Player2.ControlDigits = 1;
        HumanSide = 1;
        ComLevel = c.com;
        Player1.Level = c.level1;
        Player2.Life = c.life2;
        Player1.Life = 0;
        UpdateCollisions();
        LosePoseEnds();
        UpdateCollisions();
        EXPECT_EQ(ComLevel, c.after) << c.com << " " << c.level1 << " " << c.life2;
        EXPECT_EQ(Player2.Score, 0);  // a computer winner scores nothing
    }
}
}  // namespace
}  // namespace round_test
