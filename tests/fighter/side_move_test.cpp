// Side-view movement of the older duel: walking, knock-back with the corner rule, pushing apart,
// facing, gravity and the old automatic guard.
#include "MotionFixture.h"

#include "fighter/Jumps.h"
#include "fighter/SideMove.h"

namespace {

class SideMove : public MotionTest {
protected:
    // Both fighters standing on their ground lines at default speed.
    void Stand(int32_t x1, int32_t x2) {
        for (FighterState* f : {&Player1, &Player2}) {
            f->GroundY = 600;
            f->PosY = 600;
            f->WalkSpeed = 12;
            f->DefaultWalkSpeed = 12;
            f->Life = 100;
            f->Action = 0;
        }
        Player1.PosX = x1;
        Player2.PosX = x2;
    }
};

TEST_F(SideMove, WalkingStopsAtTheEdgeMarginOnBothSides) {
    for (int side : {1, 2}) {
        ResetAll();
        Stand(500, 500);
        FighterState& f = Fighter(side);
        const bool right = side == 1;
        f.Action = right ? 2 : 1;
        f.PosX = right ? 900 : 1024 - 900;
        SideViewMove(side);
        EXPECT_EQ(f.PosX, right ? 924 : 1024 - 924);
        SideViewMove(side);
        EXPECT_EQ(f.PosX, right ? 948 : 1024 - 948);
        SideViewMove(side);
        EXPECT_EQ(f.PosX, right ? 972 : 1024 - 972);
        SideViewMove(side);  // 996 would be within 10 of the margin: stops on it
        EXPECT_EQ(f.PosX, right ? 1024 - EdgeMargin : EdgeMargin);
    }
}

TEST_F(SideMove, KnockBackAgainstAnEdgeMovesTheAttackerAndScrollsMirrored) {
    for (int side : {2, 1}) {
        ResetAll();
        const bool right = side == 2;  // the victim stands against the right / left edge
        Stand(0, 0);
        FighterState& v = Fighter(side);
        FighterState& a = OtherFighter(side);
        v.PosX = right ? 1000 : 24;
        a.PosX = right ? 800 : 224;
        v.Action = 5;
        v.HitFrameCounter = 2;
        v.StunLength = 8;
        a.PushDirection = right ? 1 : -1;
        CameraX = 512;
        SideViewMove(side);
        EXPECT_EQ(v.PosX, right ? 1000 : 24);
        EXPECT_EQ(a.PosX, right ? 776 : 248);   // PushStep x StunLength / 4 = 24
        EXPECT_EQ(CameraX, right ? 536 : 488);  // (PushStep x 1024 / 1000) x 8 / 4
    }
}

TEST_F(SideMove, KnockBackAwayFromTheEdgesSlidesTheVictim) {
    Stand(400, 600);
    Player2.Action = 5;
    Player2.HitFrameCounter = 1;
    Player2.StunLength = 4;
    Player1.PushDirection = 1;
    SideViewMove(2);
    EXPECT_EQ(Player2.PosX, 600 + (12 / 4) * 4);
    EXPECT_EQ(Player1.PosX, 400);
}

TEST_F(SideMove, PushApartWithinReach) {
    struct Case {
        int32_t number, x1, x2, e1, e2;
    };
    const Case cases[] = {
        {3, 460, 540, 448, 552},  // 80 apart, reach 90
        {3, 455, 545, 443, 557},  // exactly 90
        {3, 450, 541, 450, 541},  // 91: too far
        {2, 455, 545, 455, 545},  // fighter 2: reach 80
        {2, 460, 540, 448, 552},
        {3, 540, 460, 552, 448},  // mirrored order
    };
    for (const Case& c : cases) {
        ResetAll();
        Stand(c.x1, c.x2);
        Player2.FighterNo = c.number;
        PushApart();
        EXPECT_EQ(Player1.PosX, c.e1) << c.number << " " << c.x1 << " " << c.x2;
        EXPECT_EQ(Player2.PosX, c.e2) << c.number << " " << c.x1 << " " << c.x2;
    }
    // A default speed of 0 does not divide by zero.
    ResetAll();
    Stand(460, 540);
    Player1.DefaultWalkSpeed = 0;
    Player1.WalkSpeed = 1;
    PushApart();
    EXPECT_EQ(Player1.PosX, 448);
}

TEST_F(SideMove, DuelFacingWaitsForTheLandingUnlessBlocking) {
    SceneStyle = 69;
    Stand(300, 700);
    Player1.Facing = 1;  // looking away from player 2
    Player1.PosY = 400;  // in mid-air
    Player1.JumpCounters[0] = 6;
    FaceEachOther();
    EXPECT_EQ(Player1.Facing, 1);
    Player1.Action = 51;
    FaceEachOther();
    EXPECT_EQ(Player1.Facing, -1);
    Player1.Action = 0;
    Player1.Facing = 1;
    Player1.PosY = 600;  // landed
    FaceEachOther();
    EXPECT_EQ(Player1.Facing, -1);
    EXPECT_EQ(Player2.Facing, 1);
}

TEST_F(SideMove, OutsideTheDuelOnlyWalkingTurns) {
    Stand(300, 700);
    Player2.Facing = -1;
    Player2.Action = 1;  // walking toward stick code 1 turns it to +1 and plays the switch
    FaceEachOther();
    EXPECT_EQ(Player2.Facing, 1);
    EXPECT_EQ(Player2.Action, 85);
    EXPECT_EQ(Player1.Facing, 1);  // standing: unchanged
}

TEST_F(SideMove, WalkerRunsTheJumpAndGravityLands) {
    Stand(300, 700);
    Player1.WalkSpeed = 5;
    Player1.Action = 34;
    std::vector<int32_t> ys;
    for (int i = 0; i < 12 && (ys.empty() || Player1.PosY < 600); ++i) {
        FMove();
        ys.push_back(Player1.PosY);
    }
    EXPECT_EQ(ys[0], 565);
    EXPECT_EQ(ys[3], 526);
    EXPECT_EQ(ys.back(), 600);
    EXPECT_EQ(Player1.JumpKind, 34);

    // A standing fighter left in the air starts falling from the apex.
    ResetAll();
    Stand(300, 700);
    Player2.PosY = 500;
    SMove();
    EXPECT_EQ(Player2.Action, 34);
    EXPECT_EQ(Player2.JumpCounters[0], 5);
    EXPECT_EQ(Player2.PosY, 500 + 50);  // min(600 x 90 / 100, 50)
}

TEST_F(SideMove, AutoGuardRequestsGuardAwayFromTheAttacker) {
    Stand(500, 700);
    Player2.FrameCounter = 3;  // attacking
    Player2.Action = 7;
    Player1.Stick = 1;  // away from player 2 on its right
    FAutoGuardOld();
    EXPECT_EQ(Player1.RequestedAction, 3);
    Player1.RequestedAction = 0;
    Player1.Stick = 20;
    FAutoGuardOld();
    EXPECT_EQ(Player1.RequestedAction, 22);
    Player1.RequestedAction = 0;
    Player2.PosX = 900;  // 400 apart: out of reach
    FAutoGuardOld();
    EXPECT_EQ(Player1.RequestedAction, 0);
}

TEST_F(SideMove, EdgePushBackOfAGuard) {
    Stand(1000, 800);
    Player1.Action = 3;
    Player2.AttackConnected = 1;
    Player2.Strength = 5;
    CameraX = 500;
    FPushBackAtEdge();
    EXPECT_EQ(Player2.PosX, 790);
    EXPECT_EQ(CameraX, 510);
    Player1.PosX = 500;
    Player2.Facing = -1;
    FPushBackAtEdge();
    EXPECT_EQ(Player1.PosX, 510);
}

}  // namespace
