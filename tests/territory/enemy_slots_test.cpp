// Filling enemy slots, per-kind constants and the names and attack values of enemy actions.
#include <cstring>
#include <string>

#include "TerritoryFixture.h"
#include "fighter/Zoom.h"
#include "flow/Config.h"
#include "state/Camera.h"
#include "shell/FileCache.h"

using namespace territory_test;

namespace {

class EnemySlotsTest : public TerritoryTest {
protected:
    void SetUp() override {
        TerritoryTest::SetUp();
        ResetFileCache();
        UnlockBits = 0;
    }
    void TearDown() override {
        ResetFileCache();
        UnlockBits = 0;
        TerritoryTest::TearDown();
    }
    static void Cache(const char* path, const std::string& text) {
        std::shared_ptr<FileBlock> b = NewFileBlock(static_cast<int32_t>(text.size()));
        std::memcpy(b->Data, text.data(), text.size());
        ASSERT_TRUE(CacheFile(path, b));
    }
};

TEST_F(EnemySlotsTest, SpawnFillsFreeSlotsUpToTheCountOfTheKind) {
    struct Case { int32_t slot0; int32_t count; int32_t want[5]; int32_t result; const char* what; };
    const Case cases[] = {
        {0, 1, {21, 0, 0, 0, 0}, 1, "empty: the first slot"},
        {21, 2, {21, 21, 0, 0, 0}, 1, "slot 0 holds the kind: count 2 fills slot 1 only"},
        {22, 2, {22, 21, 21, 0, 0}, 1, "slot 0 holds another kind: the next two"},
        {21, 1, {21, 0, 0, 0, 0}, 0, "count 1 with the kind already there: nothing"},
    };
    for (const Case& c : cases) {
        ResetEnemySlots();
        EnemySlots[0].Kind = c.slot0;
        EXPECT_EQ(SpawnEnemies(21, 200, 512, 384, 0.5f, c.count), c.result) << c.what;
        for (int i = 0; i < 5; ++i) EXPECT_EQ(EnemySlots[i].Kind, c.want[i]) << c.what << " slot " << i;
    }
}

TEST_F(EnemySlotsTest, SpawnedEnemyStartsInItsIntroWithFullLife) {
    Player1.Facing = 1;
    ASSERT_EQ(SpawnEnemies(121, 12000, 300, 200, 0.5f, 1), 1);
    const EnemySlot& e = EnemySlots[0];
    EXPECT_EQ(e.Life, 99999999);  // maximum and current 9999
    EXPECT_EQ(e.Action, 47);
    EXPECT_EQ(e.Facing, -1);
    EXPECT_EQ(e.Pos.X, 300);
    EXPECT_EQ(e.Pos.Y, 200);
    EXPECT_EQ(e.Height, 80);        // fighter 21's constants, form 1
    EXPECT_EQ(e.Speed, 9);
    EXPECT_EQ(e.Scale, 50);         // 100 x ScaleX (1) x 0.5
    ResetEnemySlots();
    SpawnEnemies(21, 200, 0, 0, 0.5f, 1);
    EXPECT_EQ(EnemySlots[0].Life, 200 * 10000 + 200);
}

TEST_F(EnemySlotsTest, KindConstantsByStageWidth) {
    struct Case { int32_t kind; int32_t stageWidth; int32_t scale, height, speed; };
    const Case cases[] = {{1, 800, 240, 150, 10}, {1, 1000, 120, 150, 10}, {22, 2000, 200, 100, 9}, {125, 800, 125, 125, 0}};
    for (const Case& c : cases) {
        StageWidth = c.stageWidth;
        EnemySlots[2].Kind = c.kind;
        SetEnemyKindData(2);
        EXPECT_EQ(EnemySlots[2].Scale, c.scale) << c.kind;
        EXPECT_EQ(EnemySlots[2].Height, c.height) << c.kind;
        EXPECT_EQ(EnemySlots[2].Speed, c.speed) << c.kind;
    }
    // A number outside the table leaves the previous values.
    EnemySlots[2].Kind = 26;
    SetEnemyKindData(2);
    EXPECT_EQ(EnemySlots[2].Height, 125);
}

// The ground line: each product divided on its own (truncating toward zero), the picture height
// taken at the scale after the screen factor, then converted to the screen in floating point.
TEST_F(EnemySlotsTest, GroundLineFromTheCameraFloorAndBodyHeight) {
    struct Case { int32_t cameraY; int32_t groundY; const char* what; };
    // ScreenHeight 900, zoom 30, stage scale 100, floor 60, fighter 21 (height 80) at scale 150:
    // 900 + (400 - cameraY) x 2 x 100 / 30 - 60 x 100 / 30 - 80 x 150 / 30, then x 900 / 768.
    const Case cases[] = {
        {393, 405, "camera 7 above home: 900 + 46 - 200 - 400 = 346 -> 405.47"},
        {407, 297, "camera 7 below home: 900 - 46 - 200 - 400 = 254 -> 297.66"},
        {400, 351, "camera at home: 300 -> 351.56"},
    };
    for (const Case& c : cases) {
        ResetEnemySlots();
        ScreenHeight = 900;
        LogicalHeight = 768;
        ScaleX = 1.5f;
        StageWidth = 800;
        CameraHomeY = 400;
        CameraY = c.cameraY;
        StageScale = 100;
        ZoomDenominator = 30;
        FloorMargin = 60;
        EnemySlots[0].Kind = 21;
        SetEnemyKindData(0);
        EXPECT_EQ(EnemySlots[0].Scale, 150) << c.what;
        EXPECT_EQ(EnemySlots[0].GroundY, c.groundY) << c.what;
    }
    ResetZoom();
    ResetCamera();
    ResetScreen();
}

TEST_F(EnemySlotsTest, ActionNamesAndSubstitutions) {
    struct Case { int32_t kind, action, facing, life; const char* name; int32_t actionAfter; };
    const Case cases[] = {
        {22, 5, 1, 50, "mdamage", 5},
        {22, 33, 1, 0, "lose", 33},
        {22, 33, 1, 5, "lose1", 33},
        {22, 1, 1, 50, "fwalk", 1},
        {22, 1, -1, 50, "bwalk", 1},
        {22, 2, -1, 50, "fwalk", 2},
        {22, 49, 1, 50, "win3", 49},
        {22, 72, 1, 50, "specialI", 72},
        {22, 41, 1, 50, "jmk", 41},
        {22, 99, 1, 50, "stand", 99},
        {21, 27, 1, 50, "sp", 7},       // fighter 21 folds its attacks into "sp"
        {21, 40, 1, 50, "jsp", 37},
        {21, 51, 1, 50, "block", 51},
        {11, 30, 1, 50, "mp", 8},
        {24, 44, 1, 50, "ldamage", 6},
        {24, 14, 1, 50, "sp", 7},        // locked: the special becomes "sp"
        {25, 8, 1, 50, "stand", 0},
        {25, 7, 1, 50, "sp", 7},
    };
    for (const Case& c : cases) {
        ResetEnemySlots();
        EnemySlot& e = EnemySlots[0];
        e.Kind = c.kind;
        e.Action = c.action;
        e.Facing = c.facing;
        e.Life = 100 * 10000 + c.life;
        e.Pos.Y = 300;
        e.GroundY = 300;
        // The named file exists, so no fallback applies.
        char path[64];
        std::snprintf(path, sizeof path, "%dA%d\\%s_attack.txt", c.kind % 100, c.kind / 100, c.name);
        Cache(path, "1 2 3 4 5 6 7 8 9");
        SetEnemyActionName(0);
        EXPECT_STREQ(e.ActionName, c.name) << c.kind << "/" << c.action;
        EXPECT_EQ(e.Action, c.actionAfter) << c.kind << "/" << c.action;
        ResetFileCache();
    }
    UnlockBits = 1;
    ResetEnemySlots();
    EnemySlots[0].Kind = 24;
    EnemySlots[0].Action = 14;
    SetEnemyActionName(0);
    EXPECT_EQ(EnemySlots[0].Action, 14);
}

TEST_F(EnemySlotsTest, AttackFileFallbackFrameCountAndAttackValues) {
    EnemySlot& e = EnemySlots[0];
    e.Kind = 22;
    e.Action = 72;  // "specialI" has no file: falls back to "sp"
    e.Frame = 1;
    e.FrameCount = 4;
    Cache("22A0\\sp_attack.txt", "3 1 2 40 0 5 6 2 12\r\n");
    SetEnemyActionName(0);
    EXPECT_STREQ(e.ActionName, "sp");
    EXPECT_EQ(e.FrameCount, 12);
    EXPECT_EQ(e.AttackData[EnemyStrength], 3);
    EXPECT_EQ(e.AttackData[EnemyDamage], 40);
    EXPECT_EQ(e.AttackData[EnemyHoldFlag], 0);     // 5 is not 1
    EXPECT_EQ(e.AttackData[EnemyCounterFlag], 0);  // 2 is not 1
    EXPECT_EQ(e.AttackData[EnemyEffectKind], 6);
    // Past frame 1 the values stay; with no file at all the frame count stays too, and at
    // frame 1 strength, damage and effect kind are cleared.
    ResetFileCache();
    e.Frame = 2;
    SetEnemyActionName(0);
    EXPECT_EQ(e.FrameCount, 12);
    EXPECT_EQ(e.AttackData[EnemyDamage], 40);
    e.Frame = 1;
    SetEnemyActionName(0);
    EXPECT_EQ(e.AttackData[EnemyStrength], 0);
    EXPECT_EQ(e.AttackData[EnemyDamage], 0);
    EXPECT_EQ(e.AttackData[EnemyEffectKind], 0);
    EXPECT_EQ(e.AttackData[EnemyAttackKind], 1);
}

TEST_F(EnemySlotsTest, LoadEnemyKindsFreesTheSlotsItLoads) {
    Player1.FighterNo = 3;
    Player2.FighterNo = 1;
    EnemySlots[0].Kind = 21;
    EnemySlots[1].Kind = 122;
    EnemySlots[3].Kind = 23;  // after the first free slot: untouched
    LoadEnemyKinds();  // no packs on disk: nothing is cached, nothing fails
    EXPECT_EQ(EnemySlots[0].Kind, 0);
    EXPECT_EQ(EnemySlots[1].Kind, 0);
    EXPECT_EQ(EnemySlots[3].Kind, 23);
}

} // namespace
