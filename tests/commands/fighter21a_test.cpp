// Fighter 21A's commands on both sides: a row per branch, and the fighter's own rules with the
// differences of player 2's side.
#include <algorithm>

#include "commands/CommandFixture.h"

namespace command_test {
namespace {

struct BranchCase {
    const char* name;
    std::initializer_list<int32_t> motion;  // directions as read facing +1; the last carries the button
    Btn button;
    bool air;
    int32_t gauge;        // bars
    int32_t action;       // expected Action
    int32_t gaugeAfter;   // bars x 1000 + remainder
};

class Fighter21ATest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        Use("21A");
        Me().CancelPhase = 1;
        Neutral();
    }
    void Play(const BranchCase& bc) {
        Me().Gauge = Bars(bc.gauge);
        if (bc.air) Air();
        const int n = static_cast<int>(bc.motion.size());
        int i = 0;
        for (int32_t s : bc.motion) {
            if (++i < n)
                Tick(Dir(s));
            else
                Tick(Dir(s), bc.button);
        }
    }
};

TEST_P(Fighter21ATest, EachBranchOnItsMotion) {
    const BranchCase cases[] = {
        {"special C in the air: down, fwd", {19, 1}, Btn::SPBP, true, 0, 15, 0},
        {"special C as EX", {19, 1}, Btn::SPBP, true, 2, 15, 1000},
        {"special B in the air: fwd, down, down-fwd", {1, 19, 20}, Btn::SPBP, true, 0, 14, 0},
        {"special D in the air with a bar", {19, 1, 19, 1}, Btn::SPBP, true, 1, 16, 1000},
        {"special D refused below a bar", {19, 1, 19, 1}, Btn::SPBP, true, 0, 0, 0},
        // A quick down, back is [19 2] (special E) or a held back [2]; the super wants the back
        // and the down well before the down-fwd.
        {"super on the ground: down, back, down-fwd", {19, 2, 0, 0, 0, 0, 20}, Btn::SPBP, false, 2, 4, 1000},
        {"special F with a bar", {19, 1, 19, 1}, Btn::SKBK, false, 1, 56, 1000},
        {"special 7: down, back with a kick", {19, 2}, Btn::SKBK, false, 0, 81, 0},
        {"special 7 as EX pays a bar", {19, 2}, Btn::SKBK, false, 1, 81, 0},
        {"on the ground down, fwd with a punch does nothing", {19, 1}, Btn::SPBP, false, 0, 0, 0},
    };
    for (const BranchCase& bc : cases) {
        for (int32_t facing : {1, -1}) {
            SetUp();
            Me().Facing = facing;
            Play(bc);
            EXPECT_EQ(Me().Action, bc.action) << bc.name << " facing " << facing;
            EXPECT_EQ(Me().Gauge, bc.gaugeAfter) << bc.name << " facing " << facing;
        }
    }
}

TEST_P(Fighter21ATest, SpecialEIsAnAerialMoveOnlyForPlayerTwo) {
    Play({"", {19, 2}, Btn::SPBP, false, 0, 0, 0});
    EXPECT_EQ(Me().Action, SideNo() == 1 ? 55 : 0);
    SetUp();
    Play({"", {19, 2}, Btn::SPBP, true, 0, 0, 0});
    EXPECT_EQ(Me().Action, 55);
    EXPECT_EQ(Me().InAction, 1);
}

TEST_P(Fighter21ATest, GuardCancelCostsHalfABarAndOneMoreAtItsFirstFrame) {
    Me().Action = 3;
    Me().InAction = 1;
    Me().CancelPhase = 0;
    Me().Gauge = Bars(2);
    Motion({1, 19});
    Tick(Dir(20), Btn::SPBP);
    EXPECT_EQ(Me().Action, 55);
    EXPECT_EQ(Me().InAction, 0);
    EXPECT_EQ(Me().GuardCancel, 1);
    EXPECT_EQ(Me().Gauge, Bars(2) - kMaxLife / 2);
    Me().PrevAction = 55;
    Me().FrameCounter = 1;
    Tick(0);
    EXPECT_EQ(Me().Gauge, Bars(1) - kMaxLife / 2);
    // Short of half a bar in the guard pose: nothing, and no later branch of the pattern.
    SetUp();
    Me().Action = 22;
    Me().InAction = 1;
    Me().Gauge = kMaxLife / 2 - 1;
    Motion({1, 19});
    Tick(Dir(20), Btn::SPBP);
    EXPECT_EQ(Me().Action, 22);
    EXPECT_EQ(Me().GuardCancel, 0);
}

TEST_P(Fighter21ATest, TheSuperNeedsTheGroundTwoBarsAndNoCallUnderWay) {
    struct Case {
        bool air;
        int32_t gauge, optionCounter;
        bool fires;
    } cases[] = {{false, 2000, 0, true}, {false, 1999, 0, false}, {true, 3000, 0, false}, {false, 3000, -5050, false}};
    for (const Case& c : cases) {
        SetUp();
        Me().Gauge = c.gauge;
        Me().OptionCounter = c.optionCounter;
        if (c.air) Air();
        Motion({19, 2, 0, 0, 0, 0});
        Tick(Dir(20), Btn::SPBP);
        EXPECT_EQ(Me().Action == 4, c.fires) << c.air << " " << c.gauge << " " << c.optionCounter;
        if (c.fires) {
            EXPECT_EQ(Me().Gauge, c.gauge - kMaxLife);
            EXPECT_EQ(Me().OptionCounter, -5050);
        }
    }
}

TEST_P(Fighter21ATest, SpecialDIsPaidAtItsFirstFrame) {
    Me().Gauge = Bars(1);
    Air();
    Motion({19, 1, 19});
    Tick(Dir(1), Btn::SPBP);
    EXPECT_EQ(Me().Action, 16);
    EXPECT_EQ(Me().Gauge, Bars(1));
    Me().PrevAction = 16;
    Me().FrameCounter = 1;
    Tick(0);
    EXPECT_EQ(Me().Gauge, 0);
    Tick(0);  // each call that finds frame 1 pays; the gauge stays at 0
    EXPECT_EQ(Me().Gauge, 0);
}

TEST_P(Fighter21ATest, SpecialFIsPaidAtFrameEight) {
    Me().Gauge = Bars(2);
    Motion({19, 1, 19});
    Tick(Dir(1), Btn::SKBK);
    EXPECT_EQ(Me().Action, 56);
    Me().PrevAction = 56;
    for (int32_t frame : {1, 7, 8}) {
        Me().FrameCounter = frame;
        Tick(0);
    }
    EXPECT_EQ(Me().Gauge, Bars(1));
}

TEST_P(Fighter21ATest, FollowUpsOfAConnectedSpecialA) {
    struct Case {
        int32_t lastHit, action, oppNo, unlock;
        bool fires;
    } cases[] = {
        {13, 13, 3, 1, true}, {13, 0, 3, 1, false /* player 1 only */}, {7, 13, 3, 1, false},
        {13, 13, 2, 1, false}, {13, 13, 3, 0, false},
    };
    for (Btn b : {Btn::SPBP, Btn::SKBK}) {
        for (const Case& c : cases) {
            SetUp();
            Me().LastHitAttack = c.lastHit;
            Me().Action = c.action;
            Me().PrevAction = c.action;
            Me().InAction = 1;
            Opp().FighterNo = c.oppNo;
            UnlockBits = c.unlock;
            Motion({1, 20});
            Tick(Dir(19), b);
            const bool fires = c.fires || (SideNo() == 2 && c.lastHit == 13 && c.oppNo == 3 && c.unlock);
            const int32_t want = b == Btn::SPBP ? 71 : 72;
            EXPECT_EQ(Me().Action == want, fires) << c.lastHit << " " << c.action << " " << c.oppNo;
            if (fires) {
                EXPECT_EQ(Me().FrameCounter, 0);  // frame 1, then restarted as a new action
            }
        }
    }
}

TEST_P(Fighter21ATest, DrainingGrabHealsOnFramesSixAndNine) {
    Me().Life = 500;
    Opp().PosX = Me().PosX + 100;
    Tick(Dir(2), Btn::SPBP);
    EXPECT_EQ(Me().Action, 13);
    EXPECT_EQ(Me().InAction, 1);
    Me().PrevAction = 13;
    Me().Damage = 41;
    const int32_t gain = SideNo() == 1 ? 20 : 41;
    for (int32_t frame : {5, 6, 7, 9}) {
        Me().FrameCounter = frame;
        Tick(0);
    }
    EXPECT_EQ(Me().Life, 500 + 2 * gain);
    // Out of range, or with an even cancel phase, it does not start.
    SetUp();
    Opp().PosX = Me().PosX + 200;
    Tick(Dir(2), Btn::SPBP);
    EXPECT_EQ(Me().Action, 0);
    SetUp();
    Me().CancelPhase = 2;
    Opp().PosX = Me().PosX + 10;
    Tick(Dir(1), Btn::SPBP);
    EXPECT_EQ(Me().Action, 0);
}

// The drain stops at MaxLife: a grab near or at full life tops the life up and no further, and
// a negative damage (a damaged attack file) neither heals nor hurts the grabbing fighter.
TEST_P(Fighter21ATest, DrainingGrabNeverRaisesLifePastItsMaximum) {
    const struct {
        int32_t life, damage, after;
    } cases[] = {
        {kMaxLife, 41, kMaxLife},        // full life stays full
        {kMaxLife - 5, 41, kMaxLife},    // topped up to the maximum on frame 6, nothing on 9
        {kMaxLife - 30, 41, kMaxLife},   // player 1 gains 20 + 10 of its 20 + 20
        {kMaxLife - 100, -41, kMaxLife - 100},
        {kMaxLife + 7, 41, kMaxLife + 7},  // a life already above the maximum is not lowered
    };
    for (const auto& k : cases) {
        SetUp();
        Me().Life = k.life;
        Opp().PosX = Me().PosX + 100;
        Tick(Dir(2), Btn::SPBP);
        ASSERT_EQ(Me().Action, 13);
        Me().PrevAction = 13;
        Me().Damage = k.damage;
        for (int32_t frame : {5, 6, 7, 9}) {
            Me().FrameCounter = frame;
            Tick(0);
            EXPECT_LE(Me().Life, std::max(k.life, kMaxLife)) << k.life << " " << k.damage << " frame " << frame;
        }
        EXPECT_EQ(Me().Life, k.after) << k.life << " " << k.damage;
    }
}

TEST_P(Fighter21ATest, TappingStepsTurnsRunsAndEnds) {
    Me().Facing = -1;
    Me().Action = 8;
    Me().InAction = 1;
    Tick(1);
    Tick(0);
    Tick(1);
    EXPECT_EQ(Me().Facing, 1);
    EXPECT_EQ(Me().Action, 62);
    EXPECT_EQ(Me().SpecialPower, 3);
    // Holding the direction starts the step over at its frame 7 (once the tap has left the
    // four newest entries, the held direction is judged).
    Me().PrevAction = 62;
    Tick(1);
    Tick(1);
    Me().FrameCounter = 7;
    Tick(1);
    EXPECT_EQ(Me().FrameCounter, 0);
    // Letting go ends it; player 2 keeps InAction.
    Me().InAction = 1;
    Tick(0);
    EXPECT_EQ(Me().Action, 0);
    EXPECT_EQ(Me().InAction, SideNo() == 1 ? 0 : 1);
}

TEST_P(Fighter21ATest, ASecondAirJumpIsRefused) {
    Air();
    Me().CancelPhase = 1;
    Tick(34);
    Tick(0);
    Tick(34);
    EXPECT_EQ(Me().Action, 78);
    EXPECT_EQ(Me().AirJumpUsed, 1);
    Me().Action = 34;
    Tick(0);
    Tick(35);
    EXPECT_EQ(Me().Action, 34);
}

TEST_P(Fighter21ATest, HighJumpsAndTheirCancelPrice) {
    Tick(0);
    Tick(20);
    Tick(36);
    EXPECT_EQ(Me().Action, 61);
    SetUp();
    // Not free: only while the opponent reels, paying half a bar.
    Me().InAction = 1;
    Me().Gauge = Bars(1);
    Me().HitReaction = 2;
    Opp().HitFrameCounter = 3;
    Tick(0);
    Tick(19);
    Tick(34);
    EXPECT_EQ(Me().Action, 59);
    EXPECT_EQ(Me().InAction, 0);
    EXPECT_EQ(Me().Gauge, kMaxLife / 2);
}

INSTANTIATE_TEST_SUITE_P(BothSides, Fighter21ATest, ::testing::Values(1, 2), SideName);

}  // namespace
}  // namespace command_test
