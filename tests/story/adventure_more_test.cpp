/*
 * Exercises single adventure helpers against globals: the alternative item drawer on lying and
 * thrown objects, the save file picked for a reloaded side, the intro and entry positions, an
 * opponent swap step, gym menu movement and the status screen draw. The fixture builds on
 * StoryTest, makes side 1 the human (player 1 digits 0, player 2 digits 1) at story stage 0, and
 * clears the item objects before and after each test. Each test caches the pattern files it needs,
 * calls one function and checks the globals it changed.
 */
#include "objects/ItemObjects.h"
#include "state/EnemySlots.h"
#include "state/Zoom.h"
#include "story/Adventure.h"
#include "story/Dialogue.h"
#include "story/EventScript.h"
#include "story/Gym.h"
#include "story/ItemDrawAlt.h"
#include "story/Reload.h"
#include "story/StoryFixture.h"

using namespace story_test;

namespace {

class AdventureMoreTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        ResetItemObjects();
        HumanSide = 1;
        Player1.ControlDigits = 0;
        Player2.ControlDigits = 1;
        StoryStage = 0;
    }
    // The item objects are cleared while the base fixture's cache and screen still exist.
    void TearDown() override {
        ResetItemObjects();
        StoryTest::TearDown();
    }
};

// Code 7 has two lying frames cached, so three draws go 1, 2, 1.
TEST_F(AdventureMoreTest, TheAlternativeItemDrawerLoopsLyingItemsAndFreesThrownOnes) {
    Cache("common\\I0\\stage\\7_pt_001.txt", "0 0 0 0 10 10 1.0 0 0 0");
    Cache("common\\I0\\stage\\7_pt_002.txt", "0 0 0 0 10 10 1.0 0 0 0");
    Cache("common\\I0\\stage\\7_Movept_001.txt", "3 -2 0 0 10 10 1.0 0 0 0");
    ItemObjectTable[2].Code = 7;
    ItemObjectTable[2].Pos = {100, 200};
    for (int i = 0; i < 3; ++i) DrawItemObjectAlt(2);
    EXPECT_EQ(ItemObjectTable[2].Frame, 1) << "frames 1, 2, then back to 1";
    EXPECT_EQ(ItemObjectTable[2].Pos.X, 100) << "a lying item keeps its place";
    // A large frame with no pattern file also returns to frame 1.
    ItemObjectTable[2].Frame = 32766;
    DrawItemObjectAlt(2);
    EXPECT_EQ(ItemObjectTable[2].Frame, 1);
    // Thrown code 30007 with the pattern "3 -2" and PushStep 8 moves from (100, 200) to (106,
    // 196). With no frame 2 pattern the next draw frees the slot. Code 70001 has no pattern files
    // at all and is freed on its first draw.
    PushStep = 8;
    ItemObjectTable[3].Code = 30007;
    ItemObjectTable[3].Pos = {100, 200};
    DrawItemObjectAlt(3);
    EXPECT_EQ(ItemObjectTable[3].Pos.X, 106);
    EXPECT_EQ(ItemObjectTable[3].Pos.Y, 196);
    DrawItemObjectAlt(3);
    EXPECT_EQ(ItemObjectTable[3].Code, 0) << "no frame 2: the thrown object is gone";
    ItemObjectTable[4].Code = 70001;
    DrawItemObjectAlt(4);
    EXPECT_EQ(ItemObjectTable[4].Code, 0);
}

// A damaged thrown-object pattern line with steps near the int range moves the object to the
// range's edge, never past it (found by the drama fuzz target: the step overflowed).
TEST_F(AdventureMoreTest, FarItemPatternStepsStopAtTheRangeEdge) {
    // With steps at the int extremes, the position saturates at INT32_MAX / INT32_MIN instead of
    // wrapping. Facing -1 turns the x step around, so X then lands at INT32_MIN.
    Cache("common\\I0\\stage\\7_Movept_001.txt", "2147483647 -2147483648 0 0 2147483647 -2147483648 1.0 0 0 0");
    PushStep = 12;
    ItemObjectTable[3].Code = 30007;
    ItemObjectTable[3].Pos = {100, 200};
    DrawItemObjectAlt(3);
    EXPECT_EQ(ItemObjectTable[3].Pos.X, INT32_MAX);
    EXPECT_EQ(ItemObjectTable[3].Pos.Y, INT32_MIN);
    ItemObjectTable[3].Facing = -1;
    ItemObjectTable[3].Frame = 0;
    DrawItemObjectAlt(3);
    EXPECT_EQ(ItemObjectTable[3].Pos.X, INT32_MIN);
}

// A computer side (digits 1) in mode 0 uses ComLevel: 12 gives "com_012.sav". Mode -1 uses the
// side's own Level (40). A human side uses SaveName. DummyMode 1 goes back to the level-based
// computer file.
TEST_F(AdventureMoreTest, TheReloadedSideReadsItsSaveByControlAndMode) {
    char name[64];
    GameMode = 0;
    ComLevel = 12;
    Player2.Level = 40;
    ReloadSaveName(2, name, sizeof name);
    EXPECT_STREQ(name, "com_012.sav");
    GameMode = -1;
    ReloadSaveName(2, name, sizeof name);
    EXPECT_STREQ(name, "com_040.sav");
    Player2.ControlDigits = 0;
    std::snprintf(SaveName, sizeof SaveName, "%s", "mine.sav");
    ReloadSaveName(2, name, sizeof name);
    EXPECT_STREQ(name, "mine.sav");
    Player2.DummyMode = 1;
    ReloadSaveName(2, name, sizeof name);
    EXPECT_STREQ(name, "com_040.sav");
}

// Only action 47 on pose frame 1 at stage 7 moves the fighter, to the screen centre x 512 and
// centre y 384 plus 210. Pose frame 2, or stage 9, leaves PosX at 5.
TEST_F(AdventureMoreTest, TheIntroPositionIsSetOnceAtItsLocations) {
    SetupScreenGeometry(1024, 768);
    Player1.Action = 47;
    Player1.PoseFrameCounter = 1;
    Player1.PosX = 5;
    StoryStage = 7;
    SetIntroPosition();
    EXPECT_EQ(Player1.PosX, 512);
    EXPECT_EQ(Player1.PosY, 384 + 210);
    Player1.PosX = 5;
    Player1.PoseFrameCounter = 2;
    SetIntroPosition();
    EXPECT_EQ(Player1.PosX, 5);
    Player1.PoseFrameCounter = 1;
    StoryStage = 9;
    SetIntroPosition();
    EXPECT_EQ(Player1.PosX, 5);
}

// At EventStep 3, with player 2 in action 94, the swap gives player 2 action 47, sets FightStarted
// to 2 and marks player 1's action done.
TEST_F(AdventureMoreTest, AnOpponentSwapBringsTheNextFighterIn) {
    FightStarted = 1;
    Player2.Action = 94;
    Player2.FighterNo = 4;
    Player2.DownFrameCounter = 1;
    EventStep = 3;
    StepOpponentSwap(3, 4);
    EXPECT_EQ(Player2.Action, 47);
    EXPECT_EQ(FightStarted, 2);
    EXPECT_EQ(Player1.ActionDone, 1);
    bool bonus = false;
    // The bonus item can sit in any slot, so the whole table is scanned for code 53.
    for (const ItemObject& it : ItemObjectTable) bonus = bonus || it.Code == 53;
    EXPECT_TRUE(bonus) << "the time bonus at the knock-down";
    // Another step does nothing but the bonus test.
    Player2.Action = 94;
    // Step 5 does not match EventStep 3, so the action stays 94.
    StepOpponentSwap(5, 9);
    EXPECT_EQ(Player2.Action, 94);
}

// Fighter 13, with player 1 facing -1, enters at screen width plus 500 facing 1. Fighter 2 is left
// at (0, 0).
TEST_F(AdventureMoreTest, EntrancePositions) {
    Player1.Facing = -1;
    Player2.FighterNo = 13;
    SetEntryPosition(2);
    EXPECT_EQ(Player2.PosX, 1024 + 500);
    EXPECT_EQ(Player2.Facing, 1);
    Player2.FighterNo = 2;
    Player1.Facing = 1;
    SetEntryPosition(2);
    EXPECT_EQ(Player2.PosX, 0);
    EXPECT_EQ(Player2.PosY, 0);
}

// Small punch is bound to 81, and SameStickHeld 0 makes each stick value count as a fresh move.
TEST_F(AdventureMoreTest, GymMovesWrapAndSkipItemsWithoutExplanations) {
    Player1.ButtonConfig[BtnSmallPunch] = 81;
    Player1.SameStickHeld = 0;
    GymMenu = 1;
    // Up from item 1 wraps to the value 224, and down from there wraps back to 1.
    Player1.Stick = 34; // up from item 1
    GymShop();
    EXPECT_EQ(GymMenu, 224);
    Player1.Stick = 19; // down from item 24
    GymShop();
    EXPECT_EQ(GymMenu, 1);
    GymMenu = 8;
    // Items 9 through 18 are skipped in both directions.
    Player1.Stick = 19; // no status explanation of item 9: on to 19
    GymShop();
    EXPECT_EQ(GymMenu, 19);
    Player1.Stick = 34; // and back up over 9..18 to item 8
    GymShop();
    EXPECT_EQ(GymMenu, 8);
    // The stick is cleared so later code sees no held direction.
    Player1.Stick = 0;
}

// Draws the status screen for menu 219 with a packed Status value, inside a batch on a fresh
// device. The test passes if the draw returns, and the device is destroyed before the end.
TEST_F(AdventureMoreTest, TheStatusScreenDrawsItsRowsWithoutData) {
    ASSERT_TRUE(platform::CreateDevice(1024, 768));
    GymMenu = 219;
    GymWork.Status = 12345678;
    platform::BeginBatch();
    DrawStatusScreen();
    platform::EndBatch();
    platform::DestroyDevice();
    SUCCEED();
}

} // namespace
