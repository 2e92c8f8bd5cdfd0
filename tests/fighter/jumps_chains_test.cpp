// Jump trajectories of the side-view duel and the chain presses.
#include "MotionFixture.h"

#include "fighter/Chains.h"
#include "fighter/Jumps.h"

namespace {

class Jumps : public MotionTest {
protected:
    // A fighter of walk speed 5 standing at x on ground line 600, the opponent far away.
    FighterState& Jumper(int side, int32_t x) {
        FighterState& f = Fighter(side);
        f.WalkSpeed = 5;
        f.PosX = x;
        f.PosY = 600;
        f.GroundY = 600;
        f.OnGround = 0;
        OtherFighter(side).PosX = 512;
        return f;
    }
    // Vertical steps of n ticks of a kind (positive = down).
    std::vector<int32_t> Steps(int side, int32_t kind, int n) {
        FighterState& f = Fighter(side);
        std::vector<int32_t> out;
        for (int i = 0; i < n; ++i) {
            const int32_t y = f.PosY;
            JumpArc(side, kind);
            out.push_back(f.PosY - y);
        }
        return out;
    }
};

TEST_F(Jumps, VerticalJumpRisesThenFallsWithACap) {
    for (int side : {1, 2}) {
        ResetAll();
        FighterState& f = Jumper(side, 500);
        f.GroundY = 10000;  // let it fall past the start line
        EXPECT_EQ(Steps(side, 34, 11),
                  (std::vector<int32_t>{-35, -22, -12, -5, 5, 12, 22, 35, 46, 46, 46}));
        EXPECT_EQ(f.JumpKind, 34);
        EXPECT_EQ(f.JumpCounters[0], 11);
        EXPECT_EQ(f.PosX, 500);
    }
}

TEST_F(Jumps, LandsOnTheGroundLine) {
    FighterState& f = Jumper(1, 500);
    for (int i = 0; i < 20; ++i) FJumpArc34();
    EXPECT_EQ(f.PosY, 600);
}

TEST_F(Jumps, DiagonalJumpDriftsEachTickMirroredBetweenKinds) {
    for (int side : {1, 2}) {
        ResetAll();
        FighterState& f = Jumper(side, 500);
        EXPECT_EQ(Steps(side, 35, 5), (std::vector<int32_t>{-11, -7, -4, -1, 0}));
        EXPECT_EQ(f.PosX, 500 - 5 * 25);
        f.PosX = 500;
        f.PosY = 600;
        f.JumpCounters[2] = 0;
        EXPECT_EQ(Steps(side, 36, 5), (std::vector<int32_t>{-11, -7, -4, -1, 0}));
        EXPECT_EQ(f.PosX, 500 + 5 * 25);
    }
}

TEST_F(Jumps, HangsOnAnObjectAndAirJumpEnds) {
    FighterState& f = Jumper(2, 500);
    f.JumpCounters[1] = 5;  // rise done
    f.OnGround = 1;
    f.PosY = 400;
    SJumpArc35();
    EXPECT_EQ(f.PosY, 400);
    EXPECT_EQ(f.PosX, 500);  // no drift while held
    EXPECT_EQ(f.JumpKind, 35);
    f.JumpCounters[7] = 4;
    SJumpArc79();
    EXPECT_EQ(f.JumpKind, 0);
}

TEST_F(Jumps, LeftEdgeStopsAndScrollsWhileTheOpponentAllows) {
    struct Case {
        int32_t opponentX, opponentAction, cameraX;
        int32_t expectCamera;
    };
    // Camera step (WalkSpeed - 1) x S / Z x 3 / 5 = 2; left limit 250.
    const Case cases[] = {
        {500, 0, 400, 398},
        {1024 - 2 * 42, 0, 400, 400},  // opponent pressed against the other edge
        {1024 - 2 * 42, 33, 400, 398},  // unless it lies down
        {500, 0, 250, 250},            // camera already at its limit
    };
    for (const Case& c : cases) {
        ResetAll();
        FighterState& f = Jumper(1, 50);
        Player2.PosX = c.opponentX;
        Player2.Action = c.opponentAction;
        CameraX = c.cameraX;
        FJumpArc35();
        EXPECT_EQ(f.PosX, EdgeMargin);
        EXPECT_EQ(CameraX, c.expectCamera) << c.opponentX << " " << c.opponentAction;
    }
}

TEST_F(Jumps, ZoomFiftyDoublesEveryStep) {
    FighterState& f = Jumper(1, 500);
    ZoomDenominator = 50;
    EXPECT_EQ(Steps(1, 35, 2), (std::vector<int32_t>{-22, -14}));
    EXPECT_EQ(f.PosX, 500 - 2 * 50);
}

TEST_F(Jumps, DuelSpeedTermAndHighJumps) {
    SceneStyle = 69;
    FighterState& f = Jumper(1, 500);
    f.FighterNo = 4;  // a = WalkSpeed + 5 = 10; high jump uses a - 2 = 8
    // rise(1) = 64 x 81 x 2 / 140 = 74
    EXPECT_EQ(Steps(1, 59, 1), (std::vector<int32_t>{-74}));
    // kind 34 ignores the duel term: 25 x 25 x 8 / 140 = 35
    EXPECT_EQ(Steps(1, 34, 1), (std::vector<int32_t>{-35}));
}

class Chains : public MotionTest {
protected:
    // A fighter in a chain motion with FrameCount 20.
    FighterState& Chainer(int side, int32_t code, int32_t counter) {
        FighterState& f = Fighter(side);
        f.ThrowCode = code;
        f.MotionFrameCounter = counter;
        f.FrameCount = 20;
        OtherFighter(side).Meter = 100;
        return f;
    }
    static void Press(FighterState& f, int button, bool held = false) {
        f.Button = button < 0 ? 0 : f.ButtonConfig[button];
        f.SameButtonHeld = held ? 1 : 0;
    }
};

TEST_F(Chains, StepTableOnBothSides) {
    struct Case {
        int32_t code, counter;
        int button;  // index into ButtonConfig: 0 small punch, 1 big punch, 3 small kick, 4 big kick; -1 none
        bool held;
        int32_t expectCode, expectCounter, meterChange;
    };
    const Case cases[] = {
        {301, 7, 0, false, 302, 0, 0},
        {302, 15, 1, false, 303, 0, -25},
        {302, 14, 0, false, 302, 0, 5},
        {302, 15, 0, true, 302, 15, 0},   // held across ticks: nothing
        {303, 15, 0, false, 302, 0, 5},
        {303, 14, 0, false, 303, 14, 0},  // before the last five frames: nothing
        {302, 19, -1, false, 301, 1, 0},  // unanswered at F - 1
        {302, 18, -1, false, 302, 18, 0},
        {302, 15, 3, false, 302, 15, 0},  // a kick in the punch chain
        {401, 3, 4, false, 402, 0, 0},
        {402, 15, 3, false, 403, 0, -35},
        {402, 2, 4, false, 402, 0, 5},
        {403, 16, 4, false, 402, 0, 5},
        {402, 19, -1, false, 401, 1, 0},
        {402, 15, 0, false, 402, 15, 0},  // a punch in the kick chain
        {101, 15, 0, false, 101, 15, 0},  // other codes are not touched
    };
    for (int side : {1, 2}) {
        for (const Case& c : cases) {
            ResetAll();
            FighterState& f = Chainer(side, c.code, c.counter);
            Press(f, c.button, c.held);
            ChainPress(side);
            EXPECT_EQ(f.ThrowCode, c.expectCode) << "side " << side << " code " << c.code << " c " << c.counter;
            EXPECT_EQ(f.MotionFrameCounter, c.expectCounter) << "side " << side << " code " << c.code;
            EXPECT_EQ(OtherFighter(side).Meter, 100 + c.meterChange) << "side " << side << " code " << c.code;
        }
    }
}

TEST_F(Chains, CarryAGrabbedOpponentWithTheStick) {
    struct Case {
        int32_t stick, dx, dy;
    };
    const Case cases[] = {{2, 3, 0}, {1, -3, 0}, {34, 0, -3}, {19, 0, 3}, {36, 0, 0}, {0, 0, 0}};
    PushStep = 13;  // 13 / 4 = 3
    for (int side : {1, 2}) {
        for (const Case& c : cases) {
            FighterState& f = Fighter(side);
            f.PosX = 400;
            f.PosY = 300;
            f.Stick = c.stick;
            f.ControlDigits = 0;
            OtherFighter(side).HeldByGrab = 1;
            ChainPress(side);
            EXPECT_EQ(f.PosX, 400 + c.dx) << "stick " << c.stick;
            EXPECT_EQ(f.PosY, 300 + c.dy) << "stick " << c.stick;
            // A computer-driven side never carries.
            f.ControlDigits = 11;
            ChainPress(side);
            EXPECT_EQ(f.PosX, 400 + c.dx);
            OtherFighter(side).HeldByGrab = 0;
        }
    }
}

}  // namespace
