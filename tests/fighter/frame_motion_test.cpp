// Frame motion lines: the per-tick size change, the grab zoom and the side-view frame motion.
#include "MotionFixture.h"

#include "fighter/FrameMotion.h"
#include "objects/ItemCounts.h"

namespace {

class FrameMotionTest : public MotionTest {
protected:
    // Puts a fighter on frame 1 of an action whose motion line is `line`.
    void OnFrame(int side, const char* action, const std::string& line, int32_t frame = 1) {
        FighterState& f = Fighter(side);
        SetActionName(f, action);
        f.FrameNo = frame;
        char path[200];
        BuildMotionLinePath(side, path, sizeof path);
        CacheText(path, line);
    }
};

TEST_F(FrameMotionTest, PathNamesFighterFormActionAndFrame) {
    std::snprintf(Player2.FighterId, sizeof Player2.FighterId, "12A");
    Player2.Form = 1;
    SetActionName(Player2, "specialA");
    Player2.FrameNo = 7;
    char path[200];
    BuildMotionLinePath(2, path, sizeof path);
    EXPECT_STREQ(path, "12A1\\specialA_pt_007.txt");
}

TEST_F(FrameMotionTest, ScaleDeltasAddUpAndRestoreOnStand) {
    for (int side : {1, 2}) {
        ResetAll();
        FighterState& f = Fighter(side);
        f.Action = 7;
        OnFrame(side, "sp", "0 0 0 0 10\r\n");
        for (int tick = 1; tick <= 3; ++tick) {
            f.FrameCounter = tick;
            FrameScale(side);
        }
        EXPECT_EQ(f.Scale, 130);
        EXPECT_EQ(f.SavedScale, 100);
        // The next stand frame (no motion line) brings the size back.
        f.Action = 0;
        SetActionName(f, "stand");
        FrameScale(side);
        EXPECT_EQ(f.Scale, 100);
        EXPECT_EQ(f.SavedScale, 0);
    }
}

// A damaged motion line whose size step is near the 32-bit limit (found by the fighter-file
// fuzz target) makes the size stop at the limit instead of wrapping round.
TEST_F(FrameMotionTest, HugeScaleStepsStopAtTheLimit) {
    const struct {
        const char* line;
        int32_t scale;
    } cases[] = {{"0 0 0 0 99999999999", INT32_MAX}, {"0 0 0 0 2147483647", INT32_MAX},
                 {"0 0 0 0 -99999999999", INT32_MIN}};
    for (const auto& c : cases) {
        ResetAll();
        FighterState& f = Player1;
        f.Action = 7;
        f.FrameCounter = 1;
        OnFrame(1, "sp", c.line);
        FrameScale(1);
        FrameScale(1);
        EXPECT_EQ(f.Scale, c.scale) << c.line;
    }
}

TEST_F(FrameMotionTest, ScaleUnderSlowDownAndHitStopHold) {
    FighterState& f = Player1;
    f.Action = 7;
    f.FrameCounter = 2;
    OnFrame(1, "sp", "0 0 0 0 10");
    f.SlowTimer = 50;
    FrameScale(1);
    FrameScale(1);
    EXPECT_EQ(f.Scale, 110);

    ResetAll();
    f.Action = 7;
    f.FrameCounter = 2;
    f.SlowStepCounter = 2003;  // a hit-stop hold that started on frame 2
    OnFrame(1, "sp", "0 0 0 0 10");
    for (int i = 0; i < 5; ++i) FrameScale(1);
    EXPECT_EQ(f.Scale, 110);
    EXPECT_EQ(f.SavedScale, 100);

    f.SlowStepCounter = 5003;  // held from another frame: nothing changes
    f.Scale = 100;
    FrameScale(1);
    EXPECT_EQ(f.Scale, 100);
}

// Deltas from a data file add up tick after tick: the size and the apex never wrap around.
TEST_F(FrameMotionTest, HugeScaleDeltasAreHeldWithin32Bits) {
    const struct {
        const char* line;
        int32_t slowTimer, slowStep, scale;
    } cases[] = {
        {"0 0 0 0 2147483647", 0, 0, INT32_MAX},
        {"0 0 0 0 -2147483648", 0, 0, INT32_MIN},
        {"0 0 0 0 2147483647", 5, 0, INT32_MAX},    // half a delta under slow-down
        {"0 0 0 0 -2147483647", 5, 0, INT32_MIN},
        {"0 0 0 0 2147483647", 0, 2003, INT32_MAX}, // hit-stop hold: saved size plus the delta
        {"0 0 0 0 99999999999", 0, 0, INT32_MAX},   // a number beyond 32 bits in the file
    };
    for (const auto& c : cases) {
        ResetAll();
        FighterState& f = Player1;
        f.Action = 7;
        f.FighterNo = 4;
        f.ApexY = 300;
        f.FrameCounter = 2;
        f.SlowTimer = c.slowTimer;
        f.SlowStepCounter = c.slowStep;
        OnFrame(1, "sp", c.line);
        for (int tick = 0; tick < 4; ++tick) FrameScale(1);
        EXPECT_EQ(f.Scale, c.scale) << c.line << " slow " << c.slowTimer << " hold " << c.slowStep;
        EXPECT_EQ(f.SavedScale, 100) << c.line;
    }
}

TEST_F(FrameMotionTest, FighterOneNeverChangesItsApex) {
    for (int32_t number : {1, 4}) {
        ResetAll();
        FighterState& f = Player2;
        f.FighterNo = number;
        f.Action = 7;
        f.FrameCounter = 1;
        f.ApexY = 200;
        OnFrame(2, "sp", "0 0 0 0 100");
        FrameScale(2);
        EXPECT_EQ(f.Scale, 200);
        EXPECT_EQ(f.ApexY, number == 1 ? 200 : 100);  // 200 x 100 / 200 keeps the ground line
        f.Action = 5;
        FrameScale(2);
        EXPECT_EQ(f.ApexY, 200);
        EXPECT_EQ(f.SavedApexY, 0);
    }
}

TEST_F(FrameMotionTest, GrabZoomEasesTowardTheTarget) {
    struct Case {
        int32_t target, start;
        std::vector<int32_t> zooms;
    };
    const Case cases[] = {
        {70, 100, {97, 95, 93, 91, 89, 88, 87, 86, 85, 84, 83, 82, 81, 80, 79, 79, 79}},
        {70, 60, {70, 70}},
        {150, 100, {105, 109, 113}},
        {150, 145, {145, 145}},  // within 9 from below: the gap / 10 is 0
        {150, 160, {150}},
    };
    for (int side : {1, 2}) {
        for (const Case& c : cases) {
            ResetAll();
            FighterState& f = Fighter(side);
            OtherFighter(side).HeldByGrab = 1;
            f.Action = 17;
            f.FrameCounter = 3;
            OnFrame(side, "throwA", "0 0 0 0 " + std::to_string(c.target));
            ZoomDenominator = c.start;
            for (size_t i = 0; i < c.zooms.size(); ++i) {
                FrameScale(side);
                EXPECT_EQ(ZoomDenominator, c.zooms[i]) << "target " << c.target << " from " << c.start << " call " << i;
            }
            EXPECT_EQ(f.SavedScale, c.target * 1000 + 100);
            EXPECT_EQ(f.Scale, 100);
        }
    }
    // Eased far enough from 150 toward 141.
    ResetAll();
    Player2.HeldByGrab = 1;
    Player1.Action = 17;
    Player1.FrameCounter = 3;
    OnFrame(1, "throwA", "0 0 0 0 150");
    for (int i = 0; i < 40; ++i) FrameScale(1);
    EXPECT_EQ(ZoomDenominator, 141);
}

TEST_F(FrameMotionTest, NonPositiveGrabTargetNeverZeroesTheZoom) {
    for (const char* line : {"0 0 0 0 -50", "0 0 0 0 -1"}) {
        ResetAll();
        Player2.HeldByGrab = 1;
        Player1.Action = 17;
        Player1.FrameCounter = 3;
        OnFrame(1, "throwA", line);
        ZoomDenominator = 100;
        for (int i = 0; i < 200; ++i) {
            FrameScale(1);
            ASSERT_GE(ZoomDenominator, 1) << line;
        }
        EXPECT_EQ(ZoomDenominator, 10);  // eased from above to within 9 of the smallest target
        // The size saved beside the target is still the fighter's own.
        Player1.Action = 0;
        SetActionName(Player1, "stand");
        FrameScale(1);
        EXPECT_EQ(Player1.Scale, 100);
    }
}

TEST_F(FrameMotionTest, NoLineChangesNothing) {
    FighterState& f = Player1;
    f.Action = 7;
    f.FrameCounter = 3;
    SetActionName(f, "sp");
    f.PosX = 321;
    f.PosY = 222;
    FrameScale(1);
    FrameMotion(1);
    EXPECT_EQ(f.Scale, 100);
    EXPECT_EQ(f.SavedScale, 0);
    EXPECT_EQ(f.PosX, 321);
    EXPECT_EQ(f.PosY, 222);
    EXPECT_EQ(ZoomDenominator, 100);
}

TEST_F(FrameMotionTest, MotionMovesByFacingAndMirrorsBetweenSides) {
    // Outside the duel k = (S x 5 / Z) x max(Scale, 114) / 114 = 5.
    for (int side : {1, 2}) {
        ResetAll();
        FighterState& f = Fighter(side);
        f.Facing = side == 1 ? 1 : -1;
        f.PosX = side == 1 ? 400 : 1024 - 400;
        f.PosY = 500;
        f.WalkSpeed = 4;
        f.Action = 7;
        OnFrame(side, "sp", "-3 2 9 0");
        FrameMotion(side);
        EXPECT_EQ(f.PosX, side == 1 ? 400 - 15 : 1024 - 400 + 15) << "side " << side;
        EXPECT_EQ(f.PosY, 510);
        EXPECT_EQ(f.AttackKind, 9);
    }
}

TEST_F(FrameMotionTest, MotionEdgesIntroAndThrown) {
    FighterState& f = Player1;
    f.Facing = 1;
    f.WalkSpeed = 12;
    f.PosX = 20;
    f.Action = 7;
    OnFrame(1, "sp", "-10 0");
    FrameMotion(1);
    EXPECT_EQ(f.PosX, 0);  // never left of the screen

    f.FighterNo = 14;
    f.Action = 13;
    f.PosX = 20;
    FrameMotion(1);
    EXPECT_EQ(f.PosX, EdgeMargin);

    // Intro: the human side (player 1 with HumanSide 1) goes to LogicalWidth - dx.
    f.Action = 47;
    OnFrame(1, "intro", "200 300");
    FrameMotion(1);
    EXPECT_EQ(f.PosX, 824);
    EXPECT_EQ(f.PosY, 300);
    Player2.Action = 47;
    Player2.PosX = 5;
    OnFrame(2, "intro", "200 0");
    Player2.PosY = 77;
    FrameMotion(2);
    EXPECT_EQ(Player2.PosX, 200);
    EXPECT_EQ(Player2.PosY, 77);

    // Thrown: placed relative to the thrower.
    Player2.Action = 57;
    Player1.PosX = 600;
    Player1.PosY = 400;
    OnFrame(2, "throwed", "-20 15");
    FrameMotion(2);
    EXPECT_EQ(Player2.PosX, 580);
    EXPECT_EQ(Player2.PosY, 415);
}

TEST_F(FrameMotionTest, EventsOfTheFrame) {
    FighterState& f = Player1;
    f.Action = 7;
    f.MaxLife = 1000;
    f.WalkSpeed = 5;
    OnFrame(1, "sp", "0 0 0 4");
    FrameMotion(1);
    EXPECT_EQ(f.WalkSpeed, 7);
    EXPECT_EQ(f.SlowTimer, -200);
    OnFrame(1, "sp", "0 0 0 5");
    FrameMotion(1);
    EXPECT_EQ(f.AttackBonus, 10);
    EXPECT_EQ(f.AttackBuffTimer, 150);
    OnFrame(1, "sp", "0 0 0 7");
    FrameMotion(1);
    EXPECT_EQ(f.SuperEffectTimer, 2000);
    EXPECT_EQ(Player2.EffectKind, 8);
    f.Gauge = 345;
    Player2.Action = 36;
    Player2.JumpCounters[2] = 4;
    Player2.JumpKind = 36;
    OnFrame(1, "sp", "0 0 0 1");
    FrameMotion(1);
    EXPECT_EQ(f.Freeze, 345);
    EXPECT_EQ(Player2.Action, 0);
    EXPECT_EQ(Player2.JumpCounters[2], 0);
    EXPECT_EQ(Player2.JumpKind, 0);
}

TEST_F(FrameMotionTest, OptionSpawnsByAttackKind) {
    // Kind 8 calls companion B into the first free slot.
    FighterState& f = Player1;
    f.Action = 7;
    OnFrame(1, "sp", "0 0 8");
    FrameMotion(1);
    EXPECT_EQ(f.Opt1Phase, 1);
    EXPECT_EQ(f.Opt1Letter, 'B');
    EXPECT_EQ(f.Opt2Phase, 0);  // slot 1 is appearing: slot 2 waits

    // Fighter 5 pays 100 ammunition per call and refills from item 35.
    ResetAll();
    f.FighterNo = 5;
    f.FighterCounter = 150;
    f.Action = 7;
    ChangeItemCount(35, 2, 1);
    OnFrame(1, "sp", "0 0 6");
    FrameMotion(1);
    EXPECT_EQ(f.Opt1Letter, 'D');
    EXPECT_EQ(f.FighterCounter, 50 + 1200);
    EXPECT_EQ(GetItemCount(35, 1), 1);

    // Player 2 calls E on kind 6 as well (player 1 on kind 11): with D refused for want of
    // ammunition, player 2's kind 6 still brings E, at no cost; player 1's brings nothing.
    for (int side : {1, 2}) {
        ResetAll();
        FighterState& g = Fighter(side);
        g.FighterNo = 5;
        g.FighterCounter = 50;
        g.Action = 7;
        g.MoveCode = 3;  // fills every empty slot
        OnFrame(side, "sp", "0 0 6");
        FrameMotion(side);
        EXPECT_EQ(g.Opt1Phase, side == 2 ? 1 : 0);
        EXPECT_EQ(g.Opt2Phase, side == 2 ? 1 : 0);
        if (side == 2) {
            EXPECT_EQ(g.Opt1Letter, 'E');
        }
        EXPECT_EQ(g.FighterCounter, 50);
    }
}

TEST_F(FrameMotionTest, OptionTimerAsksForASecondCopy) {
    FighterState& f = Player1;
    f.Opt1Phase = 2;
    f.Opt1Letter = 'C';
    f.Opt1Timer = 721;
    FrameMotion(1);
    EXPECT_EQ(f.Opt1Timer, 720);
    EXPECT_EQ(f.Opt2Phase, 1);
    EXPECT_EQ(f.Opt2Letter, 'C');
    EXPECT_EQ(f.Opt2Timer, 0);
    f.Opt1Timer = 725;
    f.HitFrameCounter = 2;  // hit: both timers stop
    FrameMotion(1);
    EXPECT_EQ(f.Opt1Timer, 0);
}

}  // namespace
