// Frame steppers, reactions, repeat tables, throws, guard and fall: frame sequences over ticks.
#include "fighter/Actions.h"
#include "objects/ItemCounts.h"

#include "FighterFixture.h"

using namespace fighter_test;

namespace {

// Each test starts from cleared globals and side-view stage values; Run then drives player 1 tick
// by tick and returns the frame shown after each tick, so expected vectors are read one entry per
// tick.
class StepperTest : public FighterTest {
protected:
    // Fresh runs after the base setup, so the four stage values below are the ones every test
    // starts with.
    void SetUp() override {
        FighterTest::SetUp();
        Fresh();
    }
    // Clean globals with the side-view values of these tests.
    static void Fresh() {
        // ResetAll comes first so nothing from an earlier case carries over; the values set after
        // it are what the expectations rely on, such as the fall cap of 90 per tick at StageScale
        // 100.
        ResetAll();
        EdgeMargin = 70;
        PushStep = 5;
        ZoomDenominator = 100;
        StageScale = 100;
    }

    // Runs `ticks` ticks of player 1's repeat tables (optionally haste) and animation and
    // returns the frame shown in each.
    std::vector<int32_t> Run(int ticks, bool repeats = false, bool haste = false) {
        // Within a tick the order is repeat tables, then haste, then animation, and FrameNo is
        // read only after FAnimate, so each entry is the frame left by that tick's step.
        std::vector<int32_t> frames;
        for (int t = 0; t < ticks; ++t) {
            if (repeats) RepeatFrames();
            if (haste) CountHaste();
            FAnimate();
            frames.push_back(Player1.FrameNo);
            // The check comes after the push, so the finishing tick's frame is recorded and the
            // vector can be shorter than `ticks`; for example, a 5-frame attack run for 10 ticks
            // yields 5 entries.
            if (Player1.InAction == 0 && stopWhenDone) break;
        }
        return frames;
    }
    // Tests of looping actions clear this so Run always covers every requested tick.
    bool stopWhenDone = true;

    // Frames are cached under folder "3A0", and PrevAction is cleared; the crouch case overrides
    // PrevAction afterwards to enter from a jump.
    void StartAction(int32_t action, const char* name, int frames) {
        CacheAction("3A0", name, frames);
        SetName(Player1, name);
        Player1.Action = action;
        Player1.PrevAction = 0;
        Player1.FrameCount = frames;
    }
};

using V = std::vector<int32_t>;

// Cases trace the stretch: 6 frames over stun 10 holds frame 4 for five ticks so the run lasts 10
// ticks; 10 frames over stun 4 jumps from 2 to 9 so the last two frames still show; 4 over 4 plays
// straight through.
TEST_F(StepperTest, HitReactionStretchesFramesOverTheStun) {
    struct Case {
        int32_t frames, stun;
        V expected;
    } cases[] = {{6, 10, {1, 2, 3, 4, 4, 4, 4, 4, 5, 6}}, {10, 4, {1, 2, 9, 10}}, {4, 4, {1, 2, 3, 4}}};
    for (const Case& c : cases) {
        // Fresh per case keeps the previous reaction's counters out of the next one.
        Fresh();
        StartAction(5, "mdamage", c.frames);
        Player1.StunLength = c.stun;
        // Run(40) ends early once InAction drops to 0, so the vector length equals the stun in
        // every case.
        EXPECT_EQ(Run(40), c.expected) << c.frames << "/" << c.stun;
        EXPECT_EQ(Player1.InAction, 0);
        EXPECT_EQ(Player1.FinishedAction, 5);
        EXPECT_EQ(Player1.DefenceBuffTimer, 20);
    }
}

// Trace for 12 frames and stun 20: frames 1 to 6 take one tick each, frame 7 holds for ticks 7 to
// 27, and frames 8 to 12 take ticks 28 to 32, which gives 32 ticks.
TEST_F(StepperTest, KnockDownLiesForTheStunThenGetsUp) {
    StartAction(6, "ldamage", 12);
    Player1.StunLength = 20;
    Player1.PosY = Player1.GroundY;
    Player1.Trail.TrailPos[3].Y = Player1.PosY; // no bounce
    const V frames = Run(60);
    ASSERT_EQ(frames.size(), 32u);
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(frames[k - 1], k);
    for (int k = 7; k <= 27; ++k) EXPECT_EQ(frames[k - 1], 7) << k;
    for (int k = 28; k <= 32; ++k) EXPECT_EQ(frames[k - 1], k - 20) << k;
    EXPECT_EQ(Player1.DownFrameCounter, 0);
    EXPECT_EQ(Player1.Invulnerable, 0);
}

// The trail point 30 above the ground makes the landing bounce; DownFrameCounter and PrevAction at
// 6 resume the knock-down mid-way instead of starting it fresh.
TEST_F(StepperTest, KnockDownBouncesWhenTheTrailWasHigher) {
    StartAction(6, "ldamage", 12);
    Player1.StunLength = 20;
    Player1.PosY = Player1.GroundY;
    Player1.Trail.TrailPos[3].Y = Player1.PosY - 30;
    Player1.DownFrameCounter = 6;
    Player1.PrevAction = 6;
    Player1.CancelPhase = 0;
    FAnimate();
    // Ground reached at k = 7 = N - L: player 1 sets cancel phase 4 there, so no bounce yet.
    EXPECT_EQ(Player1.CancelPhase, 4);
    // Clearing the cancel phase lets the second tick take the bounce, which moves both
    // DownFrameCounter and FrameNo back to 4 and sets cancel phase 2.
    Player1.CancelPhase = 0;
    FAnimate();
    EXPECT_EQ(Player1.DownFrameCounter, 4);
    EXPECT_EQ(Player1.FrameNo, 4);
    EXPECT_EQ(Player1.CancelPhase, 2);
}

// Player 2's push direction sends player 1 sliding; frame 2 holds during the slide and the
// position ends pinned at 954.
TEST_F(StepperTest, SideBlowSlidesToTheEdgeAndIsPinned) {
    StartAction(44, "sldamage", 8);
    Player1.StunLength = 10;
    Player1.PosX = 500;
    Player2.PushDirection = 1;
    const V frames = Run(40);
    ASSERT_GE(frames.size(), 3u);
    EXPECT_EQ(frames[0], 1);
    EXPECT_EQ(frames[1], 2);
    EXPECT_EQ(frames[2], 2);
    EXPECT_EQ(Player1.PosX, 954);
    // Every tick of the slide moves 45: 500 + 45 (frame 1) + 45 per tick after.
    Fresh();
    StartAction(44, "sldamage", 8);
    Player1.StunLength = 10;
    Player1.PosX = 500;
    Player2.PushDirection = 1;
    // The second run records frame and position every tick so the moment of pinning can be
    // checked.
    V seq;
    std::vector<int32_t> pos;
    for (int t = 0; t < 16; ++t) {
        FAnimate();
        seq.push_back(Player1.FrameNo);
        pos.push_back(Player1.PosX);
    }
    for (int t = 0; t < 11; ++t) EXPECT_EQ(pos[t], 500 + 45 * (t + 1)) << t; // 995 passes the zone
    // At tick 11 the slide would reach 1040, but the position is pinned at 954; only then do
    // frames advance again, 3, 4, 5, and hold at 5.
    EXPECT_EQ(pos[11], 954);
    EXPECT_EQ(seq[11], 3);
    EXPECT_EQ(seq[12], 4);
    EXPECT_EQ(seq[13], 5);
    EXPECT_EQ(seq[14], 5);
}

// The table attached to frame 6 sends the animation back to 4 twice, so frames 4 to 6 play three
// times; the 8-frame action then ends after 14 ticks.
TEST_F(StepperTest, RepeatFileLoopsBack) {
    StartAction(7, "sp", 8);
    CacheBytes("3A0\\sp_repeat_006.txt", "3 2");
    EXPECT_EQ(Run(15, true), (V{1, 2, 3, 4, 5, 6, 4, 5, 6, 4, 5, 6, 7, 8}));
}

// With SpecialPower 2 the table at frame 2 jumps straight to 9; with SpecialPower 3 the same table
// is ignored and frames run on.
TEST_F(StepperTest, ForwardSkipOnlyForSmallButtonSpecials) {
    StartAction(13, "specialA", 12);
    CacheBytes("3A0\\specialA_repeat_002.txt", "8 1");
    Player1.SpecialPower = 2;
    V frames = Run(4, true);
    EXPECT_EQ(frames, (V{1, 2, 9, 10}));

    Fresh();
    StartAction(13, "specialA", 12);
    CacheBytes("3A0\\specialA_repeat_002.txt", "8 1");
    Player1.SpecialPower = 3;
    EXPECT_EQ(Run(4, true), (V{1, 2, 3, 4}));
}

// The skip to frame 9 is taken only while the opponent is idle; actions 5 and 44 are the hit
// reactions used elsewhere in this file, and 51 blocks it too.
TEST_F(StepperTest, HoldFlagSkipsOnlyWhenNobodyIsReached) {
    struct Case {
        int32_t opponentAction;
        bool skips;
    } cases[] = {{0, true}, {5, false}, {51, false}, {44, false}};
    for (const Case& c : cases) {
        Fresh();
        StartAction(8, "mp", 12);
        CacheBytes("3A0\\mp_repeat_002.txt", "8 1");
        Player1.SpecialPower = 3;
        Player1.HoldFlag = 1;
        Player2.Action = c.opponentAction;
        const V frames = Run(3, true);
        EXPECT_EQ(frames[2], c.skips ? 9 : 3) << c.opponentAction;
    }
}

// An occupied enemy slot (Kind 22) in action 24 blocks the skip, leaving frames 1, 2, 3.
TEST_F(StepperTest, HoldFlagSkipIsCancelledByAReactingEnemy) {
    StartAction(8, "mp", 12);
    CacheBytes("3A0\\mp_repeat_002.txt", "8 1");
    Player1.HoldFlag = 1;
    EnemySlots[3].Kind = 22;
    EnemySlots[3].Action = 24;
    EXPECT_EQ(Run(3, true), (V{1, 2, 3}));
    EnemySlots[3].Kind = 0; // a free slot does not count
    Fresh();
    StartAction(8, "mp", 12);
    CacheBytes("3A0\\mp_repeat_002.txt", "8 1");
    Player1.HoldFlag = 1;
    // Only Action is set here, so the slot keeps the Kind that Fresh left, and the skip to 9 shows
    // that the action alone does not block it.
    EnemySlots[3].Action = 24;
    EXPECT_EQ(Run(3, true), (V{1, 2, 9}));
}

TEST_F(StepperTest, CountAboveHundredSkipsEvenWhenCancelled) {
    StartAction(13, "specialA", 12);
    CacheBytes("3A0\\specialA_repeat_002.txt", "8 101");
    Player1.SpecialPower = 3; // would cancel the skip (RepeatCount 100) ...
    EXPECT_EQ(Run(3, true), (V{1, 2, 9})); // ... but 100 is still below the count
}

// With the ground reached and stun 2, the table at frame 2 leaves the shown frames at 1 to 5 in
// order.
TEST_F(StepperTest, RepeatFileOfAKnockDownMovesAnIdleCounter) {
    StartAction(6, "ldamage", 12);
    Player1.StunLength = 2;
    Player1.PosY = Player1.GroundY;
    CacheBytes("3A0\\ldamage_repeat_002.txt", "1 3");
    const V frames = Run(5, true);
    EXPECT_EQ(frames, (V{1, 2, 3, 4, 5})) << "action 6 steps DownFrameCounter; the table moves FrameCounter";
}

// SlowPhase 1 makes the table at frame 2 go unread, so frames 1 to 4 play in order.
TEST_F(StepperTest, HeldSlowMotionTickReadsNoRepeatFile) {
    StartAction(7, "sp", 8);
    CacheBytes("3A0\\sp_repeat_002.txt", "1 5");
    Player1.SlowPhase = 1;
    EXPECT_EQ(Run(4, true), (V{1, 2, 3, 4}));
}

// A negative SlowTimer with CountHaste skips frames 2 and 6, so 8 frames play in 6 ticks.
TEST_F(StepperTest, HasteSkipsFramesOfAnAttack) {
    StartAction(7, "sp", 8);
    Player1.SlowTimer = -50;
    EXPECT_EQ(Run(10, false, true), (V{1, 3, 4, 5, 7, 8}));
}

// A 5-frame attack shows each frame once, then records action 7 as finished and returns
// FrameCounter to 0.
TEST_F(StepperTest, GenericStepperEndsAnAttack) {
    StartAction(7, "sp", 5);
    EXPECT_EQ(Run(10), (V{1, 2, 3, 4, 5}));
    EXPECT_EQ(Player1.FinishedAction, 7);
    EXPECT_EQ(Player1.FrameCounter, 0);
}

// The first FAnimate shows frame 1; a slow-step counter of 3 then keeps frame 2 for four ticks and
// counts down to 0 before frame 3.
TEST_F(StepperTest, SlowStepHoldsAFrameForFourTicks) {
    StartAction(7, "sp", 8);
    FAnimate();
    Player1.SlowStepCounter = 3;
    const V frames = Run(5);
    EXPECT_EQ(frames, (V{2, 2, 2, 2, 3}));
    EXPECT_EQ(Player1.SlowStepCounter, 0);
}

// Already on the ground, the landing ends in its first tick.
TEST_F(StepperTest, LandingEndsOnTheGround) {
    StartAction(58, "land", 8);
    Player1.PosY = Player1.GroundY;
    EXPECT_EQ(Run(5), (V{1}));
    EXPECT_EQ(Player1.InAction, 0);
}

// Walking loops back after frame 5 of 6, while the crouch loop runs through all 6 frames.
TEST_F(StepperTest, LoopsAndCrouch) {
    stopWhenDone = false;
    StartAction(1, "fwalk", 6);
    EXPECT_EQ(Run(8), (V{1, 2, 3, 4, 5, 1, 2, 3}));
    Fresh();
    StartAction(19, "crouch", 6);
    EXPECT_EQ(Run(8), (V{1, 2, 3, 4, 5, 6, 1, 2}));
    // Crouch entered straight from a jump is animated by the stand stepper.
    Fresh();
    StartAction(19, "crouch", 6);
    Player1.PosY = Player1.GroundY;
    // The stand stepper clears PrevAction 35 in the first tick.
    Player1.PrevAction = 35;
    FAnimate();
    EXPECT_EQ(Player1.PrevAction, 0);
}

// With HumanSide 1, player 1 holds frame 1 until player 2 reports ActionDone; it then plays 2 to
// 4, holds 4, and sets its own ActionDone.
TEST_F(StepperTest, IntroWaitsForTheOtherFighter) {
    stopWhenDone = false;
    StartAction(47, "intro", 4);
    HumanSide = 1;
    EXPECT_EQ(Run(3), (V{1, 1, 1}));
    Player2.ActionDone = 1;
    EXPECT_EQ(Run(4), (V{2, 3, 4, 4}));
    EXPECT_EQ(Player1.ActionDone, 1);
    EXPECT_EQ(Player1.InAction, 0);
}

// Attack data 10 puts player 2 into held action 94, and player 1 takes the opponent's apex and
// scale, keeping its own apex in SavedApexY; once the attack data is cleared, the next tick
// restores 120.
TEST_F(StepperTest, GrabTakesTheOpponentsApexAndSize) {
    StartAction(8, "mp", 4);
    Player1.CurrentAttack[1] = 10;
    Player1.ApexY = 120;
    Player2.ApexY = 90;
    Player2.Scale = 80;
    FAnimate();
    EXPECT_EQ(Player2.Action, 94);
    EXPECT_EQ(Player2.HeldByGrab, 1);
    EXPECT_EQ(Player1.ApexY, 90);
    EXPECT_EQ(Player1.SavedApexY, 120);
    EXPECT_EQ(Player1.Scale, 80);
    Player1.CurrentAttack[1] = 0;
    Player1.PrevAction = 0;
    FAnimate();
    EXPECT_EQ(Player1.ApexY, 120);
}

// Traces for fighter 5A: action 38 in form 0 brings 1205 or 1203 to 1200; action 56 with one item
// 34 adds 20 and uses the item; in form 1, action 7 leaves the counter and action 37 takes 1;
// action 4 with item 35 sets 1200 from 0.
TEST_F(StepperTest, AmmunitionOfFighter5A) {
    struct Case {
        int32_t action, form, counter, item34, item35, expected, item34After;
    } cases[] = {
        {38, 0, 1205, 0, 0, 1200, 0}, {38, 0, 1203, 0, 0, 1200, 0}, {56, 0, 1200, 1, 0, 1220, 0},
        {7, 1, 1205, 0, 0, 1205, 0},  {37, 1, 1205, 0, 0, 1204, 0}, {4, 0, 0, 0, 1, 1200, 0},
    };
    for (const Case& c : cases) {
        Fresh();
        std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "5A");
        // The picture folder carries the form digit, for example "5A0" for form 0.
        const std::string folder = "5A" + std::to_string(c.form);
        const char* name = FixedActionName(c.action);
        CacheAction(folder, name, 1);
        SetName(Player1, name);
        Player1.Form = c.form;
        Player1.Action = c.action;
        Player1.FrameCount = 1;
        Player1.FighterCounter = c.counter;
        // Item counts are set before the tick, and item 34 is checked again afterwards to see
        // whether the action used it.
        ChangeItemCount(34, c.item34, 1);
        ChangeItemCount(35, c.item35, 1);
        FAnimate();
        EXPECT_EQ(Player1.FighterCounter, c.expected) << c.action << " " << c.counter;
        EXPECT_EQ(GetItemCount(34, 1), c.item34After);
    }
}

// Opponent strength 9 makes the guard finish on the fourth tick, 9 / 2 = 4 in integer division,
// with GuardFrameCounter back to 0.
TEST_F(StepperTest, GuardLastsHalfTheStrength) {
    StartAction(3, "gard", 3);
    Player2.Strength = 9;
    for (int tick = 1; tick <= 4; ++tick) {
        EXPECT_NE(Player1.FinishedAction, 3) << tick;
        FAnimate();
    }
    EXPECT_EQ(Player1.FinishedAction, 3);
    EXPECT_EQ(Player1.GuardFrameCounter, 0);
}

TEST_F(StepperTest, ThrowWaitRunsOutToVanishAndLowersTheThrowWeight) {
    // Two ticks of the 2-frame wait move ThrowPhase to 4, and two ticks of the vanish action end
    // the throw.
    StartAction(17, "throwAWAIT", 2);
    CacheAction("3A0", "throwAVANISH", 2);
    Player1.ThrowPhase = 2;
    Player1.ThrowCode = 101;
    Player1.ControlDigits = 23031; // computer side, tactic 3 running, throw weight 2
    FAnimate();
    FAnimate();
    EXPECT_EQ(Player1.ThrowPhase, 4);
    SetName(Player1, "throwAVANISH");
    FAnimate();
    FAnimate();
    EXPECT_EQ(Player1.ThrowPhase, 0);
    EXPECT_EQ(Player1.InAction, 0);
    EXPECT_EQ(Player1.ControlDigits, 13001); // throw weight 2 -> 1, tens digit cleared
}

// Player 2 in action 67 does not count its own frames; SAnimate copies player 1's frame number,
// and a thrower frame of 6, past the 4 cached frames, drops it to frame 1 while it stays held.
TEST_F(StepperTest, HeldFighterFollowsTheThrowersFrames) {
    UnlockBits = 1;
    CacheAction("2A0", "throw1HIT1", 4);
    Player2.Action = 67;
    Player2.PrevAction = 67;
    Player2.FrameCount = 4;
    Player2.Form = 1; // pictures still come from form 0
    SetName(Player2, "throw1HIT1");
    Player1.FrameNo = 3;
    SAnimate();
    EXPECT_EQ(Player2.FrameNo, 3);
    EXPECT_STREQ(Player2.FramePath, "2A0\\throw1HIT1_003.abdc");
    Player1.FrameNo = 6;
    SAnimate();
    EXPECT_EQ(Player2.FrameNo, 1);
    EXPECT_EQ(Player2.HeldByGrab, 1);
}

// While attached, the swung fighter holds its last frame 3 and stays in the action.
TEST_F(StepperTest, SwungFighterHoldsTheLastFrameWhileAttached) {
    StartAction(45, "swinged", 3);
    Player1.Attached = 1;
    stopWhenDone = false;
    const V frames = Run(6);
    EXPECT_EQ(frames, (V{1, 2, 3, 3, 3, 3}));
    EXPECT_EQ(Player1.InAction, 1);
}

TEST_F(StepperTest, FallLandsOnTheGroundLineWithDamage) {
    // A drop of more than 329 reached in the tenth tick: 4 tenths, stun 8, action 23.
    StartAction(87, "fall", 4);
    Player1.MaxLife = 1000;
    Player1.Life = 1000;
    Player1.PosY = 0;
    // Drops of 25, then 90 per tick (the cap at StageScale 100): 745 after nine ticks, 835 after ten.
    Player1.GroundY = 800;
    int tick = 0;
    while (Player1.Action == 87 && tick < 40) {
        FAnimate();
        ++tick;
        EXPECT_LE(Player1.PosY, Player1.GroundY) << "a fall never passes the ground line";
    }
    // Ten ticks match the drop trace; the landing is placed on the ground line instead of 835.
    EXPECT_EQ(tick, 10);
    // A loss of 4 tenths of MaxLife 1000 is 400, leaving 600.
    EXPECT_EQ(Player1.Life, 600);
    EXPECT_EQ(Player1.StunLength, 8);
    EXPECT_EQ(Player1.Action, 23);
    EXPECT_EQ(Player2.SparkPoint[1], Player1.GroundY);
}

// A shrunk fighter counts its time in the air larger: at size 50 a drop of more than 329 lands
// hard in its fifth tick, before the loss of (j - 6) tenths has turned positive. The landing
// still jars, but it never heals, let alone past the maximum.
TEST_F(StepperTest, AShrunkFightersEarlyHardLandingNeverHeals) {
    // One life at the maximum and one below it, so an unchanged life cannot come from capping.
    for (int32_t life : {1000, 700}) {
        Fresh();
        StartAction(87, "fall", 4);
        Player1.Scale = 50;
        Player1.MaxLife = 1000;
        Player1.Life = life;
        Player1.PosY = 0;
        // Drops of 25, then 90 per tick: 295 after four ticks, the ground line at 360 in the fifth.
        Player1.GroundY = 360;
        int tick = 0;
        while (Player1.Action == 87 && tick < 40) {
            FAnimate();
            ++tick;
        }
        // The hard landing arrives in tick 5 with stun 3, and the life value is the one the case
        // started with.
        EXPECT_EQ(tick, 5);
        EXPECT_EQ(Player1.Action, 23);
        EXPECT_EQ(Player1.StunLength, 3);
        EXPECT_EQ(Player1.Life, life);
    }
}

// Scale 0 on the ground still ends the fall in one tick instead of dividing by zero.
TEST_F(StepperTest, FallWithScaleZeroDoesNotDivideByZero) {
    StartAction(87, "fall", 4);
    Player1.Scale = 0;
    Player1.OnGround = 1;
    Player1.PosY = Player1.GroundY;
    FAnimate();
    EXPECT_EQ(Player1.InAction, 0);
}

// When player 1 is hit by a 4A with AttackBonus 1 in action 8, player 2's first option starts at
// phase 1 with letter 65, 'A'.
TEST_F(StepperTest, FollowUpOf4AStartsItsCompanion) {
    StartAction(5, "mdamage", 4);
    Player1.StunLength = 4;
    std::snprintf(Player2.FighterId, sizeof Player2.FighterId, "4A");
    Player2.AttackBonus = 1;
    Player2.Action = 8;
    FAnimate();
    EXPECT_EQ(Player2.Opt1Phase, 1);
    EXPECT_EQ(Player2.Opt1Letter, 65);
}

// After one standing tick the shadow height is 16; a name with no cached frames keeps both the
// previous texture and that shadow.
TEST_F(StepperTest, StandMissingFrameKeepsPictureAndShadow) {
    CacheAction("3A0", "stand", 2);
    SetName(Player1, "stand");
    Player1.FrameCount = 2;
    Player1.PosY = Player1.GroundY;
    FAnimate();
    const int32_t shadow = Player1.ShadowHeight;
    EXPECT_EQ(shadow, 16);
    platform::Texture* before = Player1.FrameTexture.load();
    SetName(Player1, "nothing");
    FAnimate();
    EXPECT_EQ(Player1.FrameTexture.load(), before);
    EXPECT_EQ(Player1.ShadowHeight, shadow);
}

// With the round thread stopped and no stand picture cached, the search still returns and leaves a
// number from 1 to 21.
TEST_F(StepperTest, PreviewSearchEndsWhenNoFighterHasAPicture) {
    SetRoundThreadRunning(false);
    SetName(Player1, "stand");
    Player1.PosY = Player1.GroundY;
    Player1.ControlDigits = 1; // a computer side: every number is selectable
    FAnimate();                // must return although no stand picture exists anywhere
    EXPECT_GE(Player1.FighterNo, 1);
    EXPECT_LE(Player1.FighterNo, 21);

    // Only 7A0 has a picture, so stepping upwards from 5 passes 6 and stops at 7.
    CachePicture("7A0\\stand_001.abdc");
    Player1.FighterNo = 5;
    Player1.Stick = 1; // upwards through the numbers
    FAnimate();
    EXPECT_EQ(Player1.FighterNo, 7);
    EXPECT_NE(Player1.FrameTexture.load(), nullptr);
}

} // namespace
