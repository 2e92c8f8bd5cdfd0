// The camera zoom: target rules, latch, rescale of positions, ground lines and push unit.
#include "MotionFixture.h"

#include <atomic>
#include <thread>

namespace {

class Zoom : public MotionTest {
protected:
    // Two grounded fighters in the duel scene.
    void Duel(int32_t x1, int32_t x2) {
        SceneStyle = 69;
        Player1.Action = 0;
        Player2.Action = 0;
        Player1.Life = 100;
        Player2.Life = 100;
        Player1.PosX = x1;
        Player2.PosX = x2;
        Player1.OnGround = 1;
        Player2.OnGround = 1;
    }
};

TEST_F(Zoom, RescaleMovesPositionsAwayFromTheCentre) {
    Duel(300, 700);
    Player1.ThrowPhase = 3;  // a throw finish zooms in by 2
    Player1.CurrentAttack[1] = 7;
    ZoomDenominator = 100;
    UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 98);
    EXPECT_EQ(Player1.PosX, 296);
    EXPECT_EQ(Player2.PosX, 704);
    EXPECT_EQ(FrameWaitMul, 10);

    // A fighter at 500 stays; a side blow of magnitude 5 is not moved.
    ResetAll();
    Duel(500, 700);
    Player2.SideBlowCounter = -5;
    Player1.ThrowPhase = 3;
    Player1.CurrentAttack[1] = 7;
    UpdateZoom();
    EXPECT_EQ(Player1.PosX, 500);
    EXPECT_EQ(Player2.PosX, 700);
}

TEST_F(Zoom, RescaleMovesOptionSlotsItemsAndStageObjects) {
    Duel(300, 700);
    Player1.ThrowPhase = 3;
    Player1.CurrentAttack[1] = 7;
    Player2.Opt1Phase = 2;
    Player2.Opt1Pos[0] = 600;
    Player2.Opt2Pos[0] = 600;  // phase 0: stays
    ItemObjectTable[3].Code = 20005;  // beyond 9999: stays
    ItemObjectTable[3].Pos = {100, 100};
    ItemObjectTable[4].Code = 5;
    ItemObjectTable[4].Pos = {400, 475};
    CameraX = 512;
    CameraY = 384;
    StageObjectTable[1].Kind = 3;
    StageObjectTable[1].Anchor = {612, 484};
    StageObjectTable[1].FloorY = 284;
    UpdateZoom();
    EXPECT_EQ(Player2.Opt1Pos[0], 602);
    EXPECT_EQ(Player2.Opt2Pos[0], 600);
    EXPECT_EQ(ItemObjectTable[3].Pos.X, 100);
    EXPECT_EQ(ItemObjectTable[4].Pos.X, 398);
    EXPECT_EQ(ItemObjectTable[4].Pos.Y, 477);
    EXPECT_EQ(StageObjectTable[1].Anchor.X, 614);
    EXPECT_EQ(StageObjectTable[1].Anchor.Y, 486);
    EXPECT_EQ(StageObjectTable[1].FloorY, 282);
}

TEST_F(Zoom, CloseZoomWithinReachFarZoomBeyond) {
    // D = dx^2 + 250000 < 640^2 while |dx| <= 399.
    Duel(300, 699);
    ZoomDenominator = 100;
    UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 100);

    ResetAll();
    Duel(300, 700);
    std::vector<int32_t> seen;
    for (int i = 0; i < 12; ++i) {
        UpdateZoom();
        seen.push_back(ZoomDenominator);
        Player1.PosX = 300;  // keep the distance while the zoom rescales
        Player2.PosX = 700;
    }
    EXPECT_EQ(seen.front(), 102);
    EXPECT_EQ(seen[9], 120);
    EXPECT_EQ(seen.back(), 120);
    EXPECT_EQ(ZoomState, 0);  // released once 120 is reached
}

TEST_F(Zoom, KnockOutZoomStepsByFive) {
    Duel(450, 550);
    Player2.Life = 0;
    Player1.PoseFrameCounter = 3;
    ZoomDenominator = 100;
    for (int i = 0; i < 20; ++i) UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 60);

    ZoomDenominator = 63;
    ZoomState = 0;
    for (int i = 0; i < 3; ++i) UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 58);
}

TEST_F(Zoom, SpecialDZoomsInAndHoldsTheLatch) {
    Duel(450, 550);
    Player2.Action = 16;
    Player2.EffectKind = 2;
    Player2.FrameCount = 20;
    Player2.FrameCounter = 1;
    ZoomDenominator = 100;
    UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 96);
    EXPECT_EQ(ZoomState, -5);
    for (int i = 0; i < 20; ++i) UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 62);
    EXPECT_EQ(ZoomState, -5);
    Player2.Action = 0;  // the action ended: the latch is released, the zoom eases back
    Player2.EffectKind = 0;
    UpdateZoom();
    EXPECT_EQ(ZoomState, 0);
}

TEST_F(Zoom, EndingShowSetsThreeHundredAndRescales) {
    Duel(300, 700);
    DramaNo = 100;
    UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 300);
    EXPECT_EQ(Player1.PosX, 700);  // 300 - (200 x -200) / 100
    EXPECT_EQ(Player2.PosX, 300);
}

TEST_F(Zoom, SingleFighterRules) {
    // Win pose: toward 70 by 5.
    Player1.Action = 32;
    Player2.Action = 94;
    ZoomDenominator = 80;
    UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 75);
    UpdateZoom();
    UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 70);

    // Otherwise widen toward 150 by 10.
    Player1.Action = 0;
    ZoomDenominator = 140;
    UpdateZoom();
    UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 150);

    // The computer side's intro pulls it back toward 100.
    HumanSide = 1;
    Player2.Action = 47;
    ZoomDenominator = 105;
    UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 100);
    EXPECT_EQ(ZoomState, 0);
}

TEST_F(Zoom, GroundLinesAndPushStep) {
    Duel(450, 550);
    Player1.ApexY = 111;
    Player1.Scale = 100;
    Player1.PosY = 600;  // below the old ground line: follows the new one
    Player1.GroundY = 500;
    Player1.JumpFrameCounter = 4;
    Player2.ApexY = 100;
    Player2.Action = 89;  // hanging: keeps its height
    Player2.PosY = 600;
    Player2.GroundY = 500;
    EnemySlots[2].Kind = 103;
    EnemySlots[2].Height = 200;
    EnemySlots[2].Scale = 50;
    CameraY = 300;
    ZoomDenominator = 120;  // duel far zoom: stays at 120 -> no change, camera not home
    Player1.PosX = 100;
    Player2.PosX = 900;
    UpdateZoom();
    EXPECT_EQ(ZoomDenominator, 120);
    EXPECT_EQ(CameraHomeY, 768 - (750 * 120 / 100) / 4);
    EXPECT_EQ(Player1.GroundY, 500);  // unchanged: Z did not move and the camera is not home

    ZoomDenominator = 100;  // close again: d changes, ground lines recomputed
    Player1.PosX = 450;
    Player2.PosX = 550;
    Player1.ThrowPhase = 3;
    Player1.CurrentAttack[1] = 7;
    UpdateZoom();
    const int32_t z = 98;
    EXPECT_EQ(ZoomDenominator, z);
    const int32_t home = CameraHomeY;
    EXPECT_EQ(home, 768 - (750 * z / 100) / 4);
    const int32_t g1 = 768 - 60 * 100 / z - 111 * 100 / z + (home - 300) * 2 * 100 / z;
    EXPECT_EQ(Player1.GroundY, g1);
    EXPECT_EQ(Player1.PosY, g1);
    EXPECT_EQ(Player1.JumpFrameCounter, 0);
    EXPECT_EQ(Player2.PosY, 600);
    EXPECT_EQ(EnemySlots[2].GroundY, 768 - 60 * 100 / z - 200 * 50 / z + (home - 300) * 2 * 100 / z);
    EXPECT_EQ(PushStep, 100 * 12 / z);
}

// The window thread zooms every painted frame while a mode thread moves the fighters under
// ZoomLock: no move is lost to a rescale and the run stays clean under the thread sanitizer.
TEST_F(Zoom, ThreadZoomWhileTheModeThreadMoves) {
    SceneStyle = 1;  // single-fighter rules: the zoom keeps moving between 150 and lower
    Player1.Action = 0;
    Player2.Action = 0;
    Player1.PosX = 500;  // stays at the centre whatever the zoom
    std::atomic<bool> done{false};
    std::thread window([&] {
        while (!done.load()) UpdateZoom();
    });
    for (int i = 0; i < 2000; ++i) {
        std::lock_guard<std::mutex> guard(ZoomLock);
        Player1.PosY = Player1.PosY + 1;
        if (i % 100 == 0) ZoomDenominator = 100;
    }
    done = true;
    window.join();
    EXPECT_EQ(Player1.PosX, 500);
    EXPECT_GE(ZoomDenominator, 100);
    EXPECT_LE(ZoomDenominator, 150);
}

}  // namespace
