// Stage-object utilities.
#include "ObjectsFixture.h"
#include "state/SceneState.h"
#include "objects/StageObjectUtils.h"
#include "platform/Clock.h"

using namespace objects_test;

namespace {

class StageObjectTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        ResetStageObjects();
        ResetStageObjectUtils();
        PushStep = 5;
        RoomNo = 1;
        std::snprintf(StageFolder, sizeof StageFolder, "3A");
    }
    void TearDown() override {
        platform::ClockSetManual(false);
        ObjectsTest::TearDown();
    }
};

TEST_F(StageObjectTest, ClearBoxTablesZeroesAllThreeTables) {
    Player1.Boxes[2][3] = 7;
    Player2.Boxes[0][0] = -1;
    StageObjectBoxes[4][1] = 9;
    ClearBoxTables();
    for (int b = 0; b < 5; ++b)
        for (int v = 0; v < 4; ++v) {
            EXPECT_EQ(Player1.Boxes[b][v], 0);
            EXPECT_EQ(Player2.Boxes[b][v], 0);
            EXPECT_EQ(StageObjectBoxes[b][v], 0);
        }
}

TEST_F(StageObjectTest, ShakeMovesBySecondAndHoldsDuringATimeStop) {
    platform::ClockSetManual(true, 1000, 7);
    StageObjectTable[3].Facing = -1;
    StageObjectTable[3].Anchor = {100, 100};
    ShakeStageObject(3, 5);
    EXPECT_EQ(StageObjectTable[3].Anchor.X, 97);
    EXPECT_EQ(StageObjectTable[3].Anchor.Y, 101);
    Player2.Freeze = 1;
    ShakeStageObject(3, 5);
    EXPECT_EQ(StageObjectTable[3].Anchor.X, 97);
}

// An object a damaged frame line sent to the int range's edge shakes no further than the edge
// (found by the stage-object fuzz target: the shake overflowed).
TEST_F(StageObjectTest, ShakeAtTheRangeEdgeStaysInRange) {
    platform::ClockSetManual(true, 1000, 7);  // second 7: x moves by 3 x facing, y by +1
    StageObjectTable[3].Facing = 1;
    StageObjectTable[3].Anchor = {INT32_MAX - 1, INT32_MAX};
    ShakeStageObject(3, 5);
    EXPECT_EQ(StageObjectTable[3].Anchor.X, INT32_MAX);
    EXPECT_EQ(StageObjectTable[3].Anchor.Y, INT32_MAX);
}

TEST_F(StageObjectTest, StepStageObjectEndsVanishingObjectsAndFallsBackToWait) {
    // No box files: kind W with one frame.
    StageObjectTable[0].Kind = 1;
    StepStageObject(0);
    EXPECT_EQ(StageObjectTable[0].Kind, 2);
    EXPECT_STREQ(StageObjectTable[0].Name, "100W");
    EXPECT_EQ(StageObjectTable[0].FrameCount, 1);
    // A V object at the end of its cycle is gone.
    CacheText("3A0\\stage\\101V_101V_001.txt", "0");
    CacheText("3A0\\stage\\101V_101V_002.txt", "0");
    StageObjectTable[1].Kind = 4;
    StepStageObject(1);
    EXPECT_EQ(StageObjectTable[1].FrameCount, 2);
    EXPECT_EQ(StageObjectTable[1].Kind, 4);
    StepStageObject(1);
    EXPECT_EQ(StageObjectTable[1].Kind, 0);
}

} // namespace

// An attack file at the int range's edge: the hit points of an object whose maximum is kept
// negative, and a frame count at the least int, stay in the range instead of wrapping.
TEST_F(StageObjectTest, AttackFileAtTheRangeEdgeStaysInRange) {
    CacheText("3A0\\stage\\102A_102A_001.txt", "0");
    CacheText("3A0\\stage\\102A_attack.txt", "0 0 0 0 0 0 0 0 -2147483648 -2147483648");
    StageObjectTable[2].Kind = 1;
    StageObjectTable[2].MaxHitPoints = -5;
    StepStageObject(2);
    EXPECT_EQ(StageObjectTable[2].MaxHitPoints, INT32_MAX);
    EXPECT_EQ(StageObjectTable[2].HitPoints, INT32_MIN);
}
