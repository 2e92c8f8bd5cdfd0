// Stage objects: the frame line, the name of an object, its placement through the camera, its
// colours, and the composer's passes behind and in front of the fighters. No game mode makes
// stage objects: the slots are set up here.
#include "RenderFixture.h"

#include "render/Scene.h"
#include "render/StageObjects.h"

namespace render_test {
namespace {

class StageObjectTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SetFolder("18A", "stage");
        SetStagePicture(PlainTexture(64, 64));
        CameraX = 512;
        CameraY = 384;
        SongNo = 0;
        RoomNo = 0;
        NeighbourRoomNo = -1;
        for (FighterState* f : {&Player1, &Player2}) f->Freeze = 0;
        OpenFrame(256, 192);
    }
    void TearDown() override {
        platform::SetDrawRecorder(nullptr);
        ResetStageObjects();
        SceneTest::TearDown();
    }
    // Object slot in state W at frame 2 of stage 18A, with its frame line.
    void Object(int slot, const char* line, int kind = 2, int frame = 2, int room = 0) {
        StageObject& o = StageObjectTable[slot];
        o.Kind = kind;
        o.Frame = frame;
        char path[96];
        std::snprintf(path, sizeof path, "18A0\\stage\\%d%c_pt_%03d.txt", StageObjectNumber(slot, room),
                      kStageObjectLetters[kind - 1], frame);
        CacheBytes(path, line);
    }
    std::vector<platform::DrawRecord> Draw(int slot, int room = 0) {
        std::vector<platform::DrawRecord> log;
        platform::SetDrawRecorder(&log);
        DrawStageObject(slot, room);
        platform::SetDrawRecorder(nullptr);
        return log;
    }
};

TEST(ObjectLine, TenNumbersWithDefaultsAndNoOverread) {
    ObjectLine line;
    EXPECT_EQ(ParseObjectLine("1 2 3 4 5 6 1.5 30 3 7", 22, line), 10);
    EXPECT_EQ(line.Motion, 7);
    EXPECT_FLOAT_EQ(line.Scale, 1.5f);
    ObjectLine shortLine;
    const char bytes[] = {'4', ' ', '5', '9'};  // not terminated: only the first three bytes count
    EXPECT_EQ(ParseObjectLine(bytes, 3, shortLine), 2);
    EXPECT_EQ(shortLine.Y, 5);
    EXPECT_FLOAT_EQ(shortLine.Scale, 1.0f);
    ObjectLine wild;
    ParseObjectLine("0 0 0 0 99999999999 5 nan 0 0 0", 31, wild);
    EXPECT_FLOAT_EQ(wild.Scale, 1.0f);
    EXPECT_LE(wild.Right, 1000000);
}

// The name is the object number (room x 100 + slot mod 32) and the state letter: slot 35 of
// room 12 is object 1203.
TEST_F(StageObjectTest, NameFromRoomSlotAndState) {
    Object(35, "0 0 0 0 8 8 1.0 0 0 0", 2, 2, 12);
    const auto log = Draw(35, 12);
    EXPECT_STREQ(StageObjectTable[35].Name, "1203W");
    EXPECT_EQ(log.size(), 1u);
}

// A missing frame file draws nothing and changes nothing but the name.
TEST_F(StageObjectTest, MissingFrameFileDrawsNothing) {
    StageObjectTable[3].Kind = 2;
    StageObjectTable[3].Frame = 9;
    StageObjectTable[3].ScreenPos = {7.0f, 8.0f};
    EXPECT_TRUE(Draw(3).empty());
    EXPECT_FLOAT_EQ(StageObjectTable[3].ScreenPos.X, 7.0f);
}

// A placed object is seen through the camera: (X + half view - CameraX) x zoom, and its place is
// kept in ScreenPos; facing -1 mirrors it and moves the turning centre left.
TEST_F(StageObjectTest, PlacementThroughTheCameraAndFacing) {
    Object(3, "600 300 0 0 20 10 1.0 0 0 0");
    auto log = Draw(3);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_FLOAT_EQ(log[0].translation.x, 600.0f + 512.0f - 512.0f);
    EXPECT_FLOAT_EQ(log[0].translation.y, 300.0f + 384.0f - 384.0f);
    EXPECT_FLOAT_EQ(StageObjectTable[3].ScreenPos.X, 600.0f);
    StageObjectTable[3].Facing = -1;
    log = Draw(3);
    EXPECT_FLOAT_EQ(log[0].scale.x, -1.0f);
    EXPECT_FLOAT_EQ(log[0].centre.x, -20.0f);
    EXPECT_FLOAT_EQ(log[0].centre.y, 10.0f);
    // A moving object stands at its ScreenPos.
    Object(4, "3 -2 0 0 20 10 1.0 0 0 1");
    StageObjectTable[4].ScreenPos = {40.0f, 50.0f};
    log = Draw(4);
    EXPECT_FLOAT_EQ(log[0].translation.x, 40.0f);
}

// Colours: Depth 2 struck is (255, 85, 85); Depth 0 struck keeps red and loses two thirds of
// green and blue; in the debug state the contacts tint the object.
TEST_F(StageObjectTest, ColoursOfDepthHitFlashAndDebugContacts) {
    Object(5, "0 0 0 0 8 8 1.0 0 0 0");
    StageObjectTable[5].Depth = 2;
    StageObjectTable[5].MaxHitPoints = -100;
    EXPECT_EQ(Draw(5)[0].argb, MakeArgb(255, 255, 85, 85));
    StageObjectTable[5].Depth = 0;
    SceneTintG = 240;
    SceneTintB = 99;
    EXPECT_EQ(Draw(5)[0].argb, MakeArgb(255, 255, 80, 33));
    SceneTintG = SceneTintB = 255;
    StageObjectTable[5].MaxHitPoints = 100;
    SongNo = -1;
    StageObjectTable[5].ContactP1 = -51;
    EXPECT_EQ(Draw(5)[0].argb, MakeArgb(255, 255, 255, 255));
    StageObjectTable[5].ContactP1 = -1;
    EXPECT_EQ(Draw(5)[0].argb, MakeArgb(255, 0, 0, 255));
    StageObjectTable[3].ContactP1 = -2;  // two slots before: red
    EXPECT_EQ(Draw(5)[0].argb, MakeArgb(255, 255, 0, 0));
    SongNo = 0;
}

// The composer's passes: an even Depth behind the fighters, an odd one in front; a blocked
// contact (-3) brings an even object to the front; nothing while every Kind is 0.
TEST_F(StageObjectTest, ComposerPassesBehindAndInFront) {
    InitialLoaded = 1;
    RoomScene = 0;
    HumanSide = 1;
    Player1.Action = kActionNone;
    Player2.Action = kActionNone;
    Object(0, "0 0 0 0 8 8 1.0 0 1 0");
    Object(1, "0 0 0 0 9 9 1.0 0 0 0");
    StageObjectTable[0].Depth = 1;  // in front
    StageObjectTable[1].Depth = 0;  // behind
    std::vector<platform::DrawRecord> log;
    platform::SetDrawRecorder(&log);
    DrawScene();
    platform::SetDrawRecorder(nullptr);
    std::vector<int> widths;
    for (const platform::DrawRecord& r : log)
        if (r.texture == StageTexture && r.src.right - r.src.left < 10) widths.push_back(r.src.right);
    EXPECT_EQ(widths, (std::vector<int>{9, 8}));

    StageObjectTable[1].ContactP1 = -3;
    log.clear();
    platform::SetDrawRecorder(&log);
    DrawScene();
    platform::SetDrawRecorder(nullptr);
    widths.clear();
    for (const platform::DrawRecord& r : log)
        if (r.texture == StageTexture && r.src.right - r.src.left < 10) widths.push_back(r.src.right);
    EXPECT_EQ(widths, (std::vector<int>{8, 9}));  // now both in the front pass, in slot order

    ResetStageObjects();
    log.clear();
    platform::SetDrawRecorder(&log);
    DrawScene();
    platform::SetDrawRecorder(nullptr);
    for (const platform::DrawRecord& r : log) EXPECT_FALSE(r.texture == StageTexture && r.src.right < 10);
}

}  // namespace
}  // namespace render_test
