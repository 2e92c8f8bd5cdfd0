// Fighter 1A's commands on both sides: one row per branch, then its own rules.
#include "commands/CommandFixture.h"
#include "state/DramaState.h"

namespace command_test {
namespace {

// No Fresh helper here: each case calls SetUp and Use("1A") itself before setting the state it
// tests.
class Fighter1ATest : public CommandTest {};


TEST_P(Fighter1ATest, EachBranchOnItsMotion) {
    // Here the guard cancel's price is checked as half of kMaxLife, not as a fixed 500.
    const int32_t half = kMaxLife / 2;
    // Payments differ by branch: special A's EX takes a bar (2000 to 1000), special C takes
    // nothing at 1999 but at 2000 takes a bar with OptionCounter -5050, special D needs a bar but
    // keeps it for later, special G takes it at once, and the kick EX for special E takes 1000.
    RunRows("1A", {
        {"special A: 2 6", {19, 1}, Btn::SPBP, 13, [](CommandTest& t) { t.Gauge(2000); }, GaugeIs(1000)},
        {"special A: 1 6", {21, 1}, Btn::SPBP, 13},
        {"special A as an option call", {19, 1}, Btn::OPT, 0,
         nullptr, [](CommandTest& t) { EXPECT_EQ(t.Me().OptionCallCode, 43); }},
        {"special B: 6 2 3", {1, 19, 20}, Btn::SPBP, 14},
        {"guard cancel on 6 2 3 gives special A", {1, 19, 20}, Btn::SPBP, 13,
         [](CommandTest& t) { t.Guarding(); t.Gauge(1000); },
         [half](CommandTest& t) {
             EXPECT_EQ(t.Me().Gauge, 1000 - half);
             EXPECT_EQ(t.Me().InAction, 0);
             EXPECT_EQ(t.Me().GuardCancel, 1);
         }},
        {"special C: 2 4", {19, 2}, Btn::SPBP, 15, [](CommandTest& t) { t.Gauge(1999); }, GaugeIs(1999)},
        {"special C with the super riding on it", {19, 2}, Btn::SPBP, 15, [](CommandTest& t) { t.Gauge(2000); },
         [](CommandTest& t) {
             // The super riding on special C is shown only by the bar taken and OptionCounter set
             // to -5050.
             EXPECT_EQ(t.Me().Gauge, 1000);
             EXPECT_EQ(t.Me().OptionCounter, -5050);
         }},
        {"special D: 6 3 2 4 with a bar, paid later", {1, 20, 19, 2}, Btn::SPBP, 16,
         [](CommandTest& t) { t.Gauge(1000); }, GaugeIs(1000)},
        {"special D refused below a bar", {1, 20, 19, 2}, Btn::SPBP, 0, [](CommandTest& t) { t.Gauge(999); }},
        {"special G: 4 1 2 6, paid at once", {2, 21, 19, 1}, Btn::SPBP, 70, [](CommandTest& t) { t.Gauge(1000); },
         GaugeIs(0)},
        {"punch throw: 6 3 2", {1, 20, 19}, Btn::SPBP, 17, nullptr,
         [](CommandTest& t) {
             EXPECT_EQ(t.Me().ThrowPhase, 1);
             EXPECT_EQ(t.Me().ThrowCode, 1);
         }},
        {"special E: 2 6 with a kick (short EX)", {19, 1}, Btn::SKBK, 55, [](CommandTest& t) { t.Gauge(1000); },
         [](CommandTest& t) {
             // MoveCode 131 marks the kick EX, and PrevAction is reset to 0.
             EXPECT_EQ(t.Me().Gauge, 0);
             EXPECT_EQ(t.Me().MoveCode, 131);
             EXPECT_EQ(t.Me().PrevAction, 0);
         }},
        {"special I: 4 2 1 with both on the ground", {2, 19, 21}, Btn::SKBK, 72},
        {"special I refused with the opponent in the air", {2, 19, 21}, Btn::SKBK, 0,
         [](CommandTest& t) { t.Opp().PosY = kGround - 50; }},
        {"throw follow-up: 6 4 late in the throw against fighter 3", {1, 2}, Btn::SKBK, -1,
         [](CommandTest& t) {
             // Late in the throw: phase 3, MotionFrameCounter 15 of FrameCount 20, against fighter
             // number 3.
             t.Me().ThrowPhase = 3;
             t.Me().ThrowCode = 1;
             t.Me().FrameCount = 20;
             t.Me().MotionFrameCounter = 15;
             t.Opp().FighterNo = 3;
         },
         [](CommandTest& t) {
             // Forward then back at that point switches ThrowCode to 194 and restarts
             // MotionFrameCounter at 0.
             EXPECT_EQ(t.Me().ThrowCode, 194);
             EXPECT_EQ(t.Me().MotionFrameCounter, 0);
         }},
        {"step: 6 5 6", {1, 0, 1}, Btn::None, 62, nullptr, nullptr, 3, true, 1},
        {"back step: 4 5 4", {2, 0, 2}, Btn::None, 63, nullptr, nullptr, 3, true, 2},
        {"high jump 61", {0, 20, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 61 by 5 2 7", {0, 19, 36}, Btn::None, 61, nullptr, nullptr, 3, false},
        {"high jump 60", {0, 21, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 60 by 5 2 9", {0, 19, 35}, Btn::None, 60, nullptr, nullptr, 3, false},
        {"high jump 59", {0, 19, 34}, Btn::None, 59, nullptr, nullptr, 3, false},
        {"air jump 78", {34, 0, 34}, Btn::None, 78, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
        {"air jump 79", {35, 0, 35}, Btn::None, 79, [](CommandTest& t) { t.Air(); }, nullptr, 3, false},
    });
}

TEST_P(Fighter1ATest, LoseDramaThrowByTheOpponentsPose) {
    struct Case {
        int32_t oppAction, action, drama;
    } cases[] = {{44, 56, 4}, {6, 73, 7}, {24, 71, 2}, {23, 71, 9}};
    for (const Case& k : cases) {
        // SetUp again per case, so DramaNo, LoseDramaNo and UnlockBits start fresh each time.
        SetUp();
        Use("1A");
        Me().CancelPhase = 1;
        Neutral();
        UnlockBits = 1;
        Opp().FighterNo = 3;
        Opp().PosX = Me().PosX + 150;
        Opp().Action = k.oppAction;
        Opp().DownFrameCounter = 2;
        DramaNo = 0;
        LoseDramaNo = 0;
        Motion({19});
        // One down entry before this tick makes down then back on the kick chord, with the
        // opponent on the floor (DownFrameCounter 2) 150 pixels away.
        Tick(Dir(2), Btn::SKBK);
        EXPECT_EQ(Me().Action, k.action) << k.oppAction;
        // Player 1 writes DramaNo and player 2 LoseDramaNo: opponent action 44 gives 56 and drama
        // 4, 6 gives 73 and 7, 24 gives 71 and 2, 23 gives 71 and 9.
        EXPECT_EQ(SideNo() == 1 ? DramaNo : LoseDramaNo, k.drama);
    }
    // Too far, or without the extra content: nothing.
    for (int variant = 0; variant < 2; ++variant) {
        SetUp();
        Use("1A");
        Me().CancelPhase = 1;
        Neutral();
        // Variant 0 keeps the unlock but stands 151 pixels off, one past 150; variant 1 stands 100
        // off with UnlockBits 0.
        UnlockBits = variant == 0 ? 1 : 0;
        Opp().FighterNo = 3;
        Opp().PosX = Me().PosX + (variant == 0 ? 151 : 100);
        Opp().DownFrameCounter = 2;
        Motion({19});
        Tick(Dir(2), Btn::SKBK);
        EXPECT_EQ(Me().Action, 0);
    }
}

TEST_P(Fighter1ATest, GModeComboComesFirstAndNeedsOneBar) {
    Use("1A");
    Me().CancelPhase = 1;
    Neutral();
    Me().Variant = 13;
    Me().Gauge = Bars(1);
    Motion({19});
    // In variant 13 with one bar, down then forward on punch and kick starts the super (4) with
    // SuperTimer 100 and EffectKind 3, and takes the bar: 1000 to 0.
    Tick(1, Btn::SPSK);
    EXPECT_EQ(Me().Action, 4);
    EXPECT_EQ(Me().SuperTimer, 100);
    EXPECT_EQ(Me().EffectKind, 3);
    EXPECT_EQ(Me().Gauge, 0);
    // Against a held opponent while reeling: special 1, and each further call pays a bar.
    SetUp();
    Use("1A");
    Neutral();
    Me().Gauge = Bars(3);
    Opp().Action = 94;
    Me().HitFrameCounter = 4;
    // Opponent in action 94 and this fighter reeling (HitFrameCounter 4): the chord starts action
    // 81 with Spnum 1 and EffectKind 4, three bars to two.
    Tick(0, Btn::BPBK);
    EXPECT_EQ(Me().Action, 81);
    EXPECT_EQ(Me().Spnum, 1);
    EXPECT_EQ(Me().EffectKind, 4);
    EXPECT_EQ(Me().Gauge, Bars(2));
    Me().PrevAction = 81;
    Me().Action = 5;
    // A held chord with PrevAction 81 leaves action 5 running but still takes a bar (two to one),
    // and DefenceBuffTimer stays 0.
    Tick(0, Btn::BPBK, true);
    EXPECT_EQ(Me().Action, 5);
    EXPECT_EQ(Me().Gauge, Bars(1));
    EXPECT_EQ(Me().DefenceBuffTimer, 0);
}

TEST_P(Fighter1ATest, ChordThrowTurnsTowardTheStick) {
    Use("1A");
    Me().CancelPhase = 1;
    Neutral();
    Me().Facing = -1;
    Opp().PosX = Me().PosX + 100;
    // Facing -1 with the opponent 100 pixels to the right, forward on the chord turns to 1, starts
    // action 18 with ThrowCode 92 and pulls the opponent to this fighter's PosX.
    Tick(1, Btn::SPBP);
    EXPECT_EQ(Me().Action, 18);
    EXPECT_EQ(Me().ThrowCode, 92);
    EXPECT_EQ(Me().Facing, 1);
    EXPECT_EQ(Opp().PosX, Me().PosX);
    // Held chord: no throw.
    SetUp();
    Use("1A");
    Me().CancelPhase = 1;
    Neutral();
    Opp().PosX = Me().PosX + 100;
    Tick(2, Btn::SPBP, true);
    EXPECT_NE(Me().Action, 18);
}

TEST_P(Fighter1ATest, SuperModeChainsFromTheLastHit) {
    struct Case {
        int32_t lastHit;
        Btn b;
        int32_t stick;  // relative to facing +1
        int32_t action;
    } cases[] = {{7, Btn::SP, 0, 8},   {10, Btn::SK, 19, 30}, {8, Btn::SP, 2, 15}, {8, Btn::SP, 1, 16},
                 {11, Btn::SP, 19, 14}, {27, Btn::SP, 0, 13}, {26, Btn::SP, 20, 14}, {29, Btn::SK, 0, 55},
                 {8, Btn::SK, 1, 18},  {8, Btn::SK, 0, 0}};
    for (const Case& k : cases) {
        SetUp();
        Use("1A");
        Neutral();
        Me().SuperTimer = 50;
        Me().LastHitAttack = k.lastHit;
        Me().WalkSpeed = 5;
        Opp().HitFrameCounter = 3;
        const int32_t x = Me().PosX;
        // With the opponent still reeling (HitFrameCounter 3), each button and stick picks an
        // action from the last hit: 7 with a punch gives 8, 10 with a kick and down gives 30, 29
        // with a kick gives 55, and 8 with a kick and no stick gives 0.
        Tick(k.stick, k.b);
        EXPECT_EQ(Me().Action, k.action) << k.lastHit << " " << k.stick;
        // PosX drops by 20 in every case, the one with action 0 as well, and InAction is always 1.
        EXPECT_EQ(Me().PosX, x - 20) << "one step forward";
        EXPECT_EQ(Me().InAction, 1);
    }
    // The opponent recovered: super mode ends.
    SetUp();
    Use("1A");
    Neutral();
    Me().SuperTimer = 50;
    Me().EffectKind = 4;
    // Without the opponent's HitFrameCounter set, SuperTimer and EffectKind both drop to 0.
    Tick(0);
    EXPECT_EQ(Me().SuperTimer, 0);
    EXPECT_EQ(Me().EffectKind, 0);
}

TEST_P(Fighter1ATest, ChainMotionsOnPlayerOnesSideOnly) {
    // 114: a punch before the last five frames adds 5 to the meter and restarts at frame 12;
    // in them it moves on to 115 and takes 30.
    Use("1A");
    Neutral();
    Me().ThrowCode = 114;
    Me().FrameCount = 30;
    Me().MotionFrameCounter = 10;
    Opp().Meter = 100;
    Tick(0, Btn::SP);
    if (SideNo() == 1) {
        EXPECT_EQ(Opp().Meter, 105);
        EXPECT_EQ(Me().MotionFrameCounter, 12);
        // 26 of 30 is inside the last five frames, so a punch moves ThrowCode to 115 and the meter
        // goes from 105 to 75.
        Me().MotionFrameCounter = 26;
        Tick(0, Btn::BP);
        EXPECT_EQ(Me().ThrowCode, 115);
        EXPECT_EQ(Opp().Meter, 75);
        // At the counter's top every late punch takes another 30.
        Me().ThrowCode = 127;
        Opp().PrevAction = 67;
        Me().MotionFrameCounter = 28;
        Tick(0, Btn::SP);
        EXPECT_EQ(Me().ThrowCode, 127);
        EXPECT_EQ(Opp().Meter, 45);
        // A kick holds the motion and stops the repeats until released.
        Me().ThrowCode = 120;
        // A kick sets MotionFrameCounter and the opponent's ThrownFrameCounter to 3 and
        // RepeatCount to 10000; releasing it puts RepeatCount back to 0.
        Tick(0, Btn::SK);
        EXPECT_EQ(Me().MotionFrameCounter, 3);
        EXPECT_EQ(Me().RepeatCount, 10000);
        EXPECT_EQ(Opp().ThrownFrameCounter, 3);
        Tick(0, Btn::None);
        EXPECT_EQ(Me().RepeatCount, 0);
    } else {
        // On player 2's side the punch changes neither the meter nor ThrowCode.
        EXPECT_EQ(Opp().Meter, 100);
        EXPECT_EQ(Me().ThrowCode, 114);
    }
}

TEST_P(Fighter1ATest, StepLoopsStopsAndJumps) {
    Use("1A");
    Neutral();
    Me().Action = 62;
    Me().PrevAction = 62;
    Me().FrameCount = 6;
    Me().FrameCounter = 5;
    // At frame 5 of 6, holding forward sends the step back to frame 0; back then turns it into 88.
    Tick(1);
    EXPECT_EQ(Me().FrameCounter, 0);
    Tick(2);
    EXPECT_EQ(Me().Action, 88);
    Me().Action = 62;
    Me().InAction = 1;
    // Stick 35 out of the step starts the high jump 60 and clears InAction.
    Tick(35);
    EXPECT_EQ(Me().Action, 60);
    EXPECT_EQ(Me().InAction, 0);
}

// Every test runs as player 1 and as player 2; the chain and drama tests check different values on
// each side.
INSTANTIATE_TEST_SUITE_P(BothSides, Fighter1ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
