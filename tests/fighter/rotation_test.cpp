// Rotation centre, spin bands and the rotation of frame grip points.
#include "MotionFixture.h"

#include "fighter/Rotation.h"

namespace {

using Rotation = MotionTest;

TEST_F(Rotation, SpinBandsTurnWholeTurnsThenStop) {
    struct Case {
        int32_t spin;
        std::vector<int32_t> angles;  // Rotation after each tick; the spin is 0 after the last
    };
    const Case cases[] = {
        {6, {90, 180, 270, 0}},
        {-6, {-90, -180, -270, 0}},
        {12, {180, 360, 540, 0}},
        {1, {15}},
        {30, {450, 900, 1350, 0}},
    };
    for (int side : {1, 2}) {
        for (const Case& c : cases) {
            ResetAll();
            FighterState& f = Fighter(side);
            f.Spin = c.spin;
            for (size_t i = 0; i < c.angles.size(); ++i) {
                UpdateRotationCentre(side);
                EXPECT_EQ(f.Rotation, c.angles[i]) << "side " << side << " spin " << c.spin << " tick " << i;
            }
            if (c.angles.back() == 0) {
                EXPECT_EQ(f.Spin, 0);
            }
        }
    }
    EXPECT_EQ(SpinLimit(13), 1080);
    EXPECT_EQ(SpinLimit(-24), 1440);
}

TEST_F(Rotation, SpinOutsideEveryBandLeavesTheAngleButRecomputesTheCentre) {
    FighterState& f = Player1;
    f.Spin = 31;
    f.Rotation = 40;
    f.ImageInfo.Width = 200;
    f.ImageInfo.Height = 400;
    f.Scale = 100;
    for (int i = 0; i < 3; ++i) FUpdateRotationCentre();
    EXPECT_EQ(f.Rotation, 40);
    EXPECT_EQ(f.Spin, 31);
    EXPECT_FLOAT_EQ(f.RotationCentre[0], 100.0f);
    EXPECT_FLOAT_EQ(f.RotationCentre[1], 100.0f);
}

TEST_F(Rotation, CentreFollowsScaleZoomAndFacing) {
    FighterState& f = Player2;  // faces -1 at start
    f.ImageInfo.Width = 101;
    f.ImageInfo.Height = 300;
    f.Scale = 114;
    ZoomDenominator = 70;
    SUpdateRotationCentre();
    EXPECT_NEAR(f.RotationCentre[0], -101.0 * 114 / 70 / 2, 1e-3);  // no intermediate truncation
    EXPECT_NEAR(f.RotationCentre[1], 300.0 * 114 / 70 / 4, 1e-3);
    EXPECT_LT(f.RotationCentre[0], 0.0f);
}

TEST_F(Rotation, FramePointTurnsAboutTheQuarterCentre) {
    struct Case {
        int32_t facing, rotation, x, y, ex, ey;
    };
    // Centre (50, 25) of a 100 x 100 frame.
    const Case cases[] = {
        {1, 180, 60, 25, 40, 25},    // 10 right of the centre -> 10 left
        {-1, 540, 60, 25, 40, 25},   // (-540) % 360 = -180
        {1, 90, 60, 25, 50, 35},     // clockwise on screen: right -> below
        {-1, 90, 60, 25, 50, 15},    // mirrored facing turns the other way
        {1, 0, 77, 3, 77, 3},
        {1, 360, 60, 25, 60, 25},
    };
    for (int side : {1, 0}) {
        for (const Case& c : cases) {
            FighterState& f = side ? Player1 : Player2;
            f.ImageInfo.Width = 100;
            f.ImageInfo.Height = 100;
            f.Facing = c.facing;
            f.Rotation = c.rotation;
            int32_t x = c.x, y = c.y;
            RotateFramePoint(side, x, y);
            EXPECT_EQ(x, c.ex) << "facing " << c.facing << " rotation " << c.rotation;
            EXPECT_EQ(y, c.ey) << "facing " << c.facing << " rotation " << c.rotation;
        }
    }
}

TEST_F(Rotation, FramePointMapsHeldReactions) {
    const int32_t from[] = {24, 6, 43, 5, 7};
    const int32_t to[] = {23, 5, 23, 5, 7};
    for (int i = 0; i < 5; ++i) {
        Player2.Action = from[i];
        Player2.ImageInfo.Width = 10;
        Player2.ImageInfo.Height = 10;
        Player2.Rotation = 90;
        int32_t x = 5, y = 2;
        RotateFramePoint(0, x, y);
        EXPECT_EQ(Player2.Action, to[i]);
        EXPECT_EQ(Player1.Action, 0);  // the other side is untouched
    }
}

// A damaged grip file can hold a point at the edge of the int range: turned half a turn it lands
// at the other edge, neither wrapped round nor past it (the grip fuzz target found the overflow).
// Near points still turn as before.
TEST_F(Rotation, FarGripPointsStayInRange) {
    for (int side : {0, 1}) {
        FighterState& f = side ? Player1 : Player2;
        f.ImageInfo.Width = 100;
        f.ImageInfo.Height = 100;
        f.Facing = 1;
        f.Rotation = 180;
        int32_t x = INT32_MIN, y = INT32_MIN;
        RotateFramePoint(side, x, y);
        EXPECT_GT(x, 2147483000);
        EXPECT_GT(y, 2147483000);
        x = 60;
        y = 30;
        RotateFramePoint(side, x, y);
        EXPECT_NEAR(x, 40, 1);
        EXPECT_NEAR(y, 20, 1);
    }
}

}  // namespace
