/*
 * Checks the adventure rules one function at a time: start locations by fighter, the map graph and
 * its arrows, map entry and the computer level, room changes that bank stage objects and stack the
 * stage, unlocks and their file write, new locations and item drops, gym purchases, balloon sizes,
 * encounters and enemy spawns, the message confirm wait and the follow camera. The fixture adds to
 * StoryTest by resetting rooms, items and stage objects. It also sets the human on side 1, room 0
 * with no neighbour (-1), stage 0 and mode 0. Event steps are checked by their last two digits
 * (EventStep % 100).
 */
#include "objects/ItemObjects.h"
#include "flow/TextIo.h"
#include "platform/Clock.h"
#include "state/Camera.h"
#include "state/EnemySlots.h"
#include "state/StageObjects.h"
#include "state/Zoom.h"
#include "story/Adventure.h"
#include "story/AdventureMap.h"
#include "story/Dialogue.h"
#include "story/Encounters.h"
#include "story/EventScript.h"
#include "story/Gym.h"
#include "story/Rooms.h"
#include "story/StoryFixture.h"
#include "story/Unlocks.h"

using namespace story_test;

namespace {

class AdventureTest : public StoryTest {
protected:
    void SetUp() override {
        StoryTest::SetUp();
        ResetRooms();
        ResetItemObjects();
        ResetStageObjects();
        HumanSide = 1;
        Player1.ControlDigits = 0;
        Player2.ControlDigits = 1;
        RoomNo = 0;
        NeighbourRoomNo = -1;
        StoryStage = 0;
        GameMode = 0;
    }
    void TearDown() override {
        ResetItemObjects();
        ResetStageObjects();
        StoryTest::TearDown();
    }
};

// InitStoryStage overwrites the pre-filled flags and items. For example, fighter 12 gets stage
// flags 0x100 and stage 9, fighter 3 gets 0x1 and stage 1, and every case ends with item bits 1.
TEST_F(AdventureTest, StartLocationsAndNames) {
    struct Case {
        int32_t fighter, flags, stage;
    } cases[] = {{12, 0x100, 9}, {5, 0x200, 10}, {8, 0x2, 2}, {18, 0x2, 2}, {3, 0x1, 1}};
    for (const Case& c : cases) {
        Player1.FighterNo = c.fighter;
        Player1.SaveData.ItemBits = 0x7FFF;
        Player1.SaveData.StageFlags = 0x3FFFF;
        InitStoryStage();
        EXPECT_EQ(Player1.SaveData.StageFlags, c.flags) << c.fighter;
        EXPECT_EQ(StoryStage, c.stage) << c.fighter;
        EXPECT_EQ(Player1.SaveData.ItemBits, 1) << c.fighter;
    }
    EXPECT_STREQ(LocationName(5), "地下１Ｆ");
    EXPECT_STREQ(LocationName(18), "廃ビル");
    // The bits for locations 17 and 18 are not adjacent (1 << 16 and 1 << 18).
    EXPECT_EQ(LocationBit(18), 0x40000);
    EXPECT_EQ(LocationBit(17), 0x10000);
    Player1.FighterNo = 8;
    UnlockBits = 0x40000;
    EXPECT_TRUE(GetFighterUnlockBit());
}

// MapMoveTarget returns the destination, or 0 when there is none. From 1, stick 35 reaches 5, but
// no stick leads from 5 back. From 10, three sticks each reach 11 and 1, and closing 11 makes its
// stick give 0.
TEST_F(AdventureTest, TheMapGraphAndItsOneWayPassages) {
    const int32_t onlyOneAndFive = LocationBit(1) | LocationBit(5);
    EXPECT_EQ(MapMoveTarget(1, 35, onlyOneAndFive), 5);
    for (int32_t stick : {0, 1, 2, 19, 20, 21, 34, 35, 36}) EXPECT_EQ(MapMoveTarget(5, stick, onlyOneAndFive), 0);
    const int32_t all = 0x7FFFF;
    for (int32_t stick : {2, 19, 21}) EXPECT_EQ(MapMoveTarget(10, stick, all), 11) << stick;
    for (int32_t stick : {1, 34, 35}) EXPECT_EQ(MapMoveTarget(10, stick, all), 1) << stick;
    EXPECT_EQ(MapMoveTarget(10, 2, all & ~LocationBit(11)), 0);
    // MapArrows fills the arrow codes and returns their count: two arrows (3, 7) at location 10,
    // and one (7) at location 1 when only 1 and 5 are open.
    int arrows[6];
    EXPECT_EQ(MapArrows(10, all, arrows), 2);
    EXPECT_EQ(arrows[0], 3);
    EXPECT_EQ(arrows[1], 7);
    EXPECT_EQ(MapArrows(1, onlyOneAndFive, arrows), 1);
    EXPECT_EQ(arrows[0], 7);
}

// With six locations open, StageMapEnter sets StoryStage to -6. A tick with no input keeps it
// there.
TEST_F(AdventureTest, TheMapMovesChoosesAndSetsTheLevel) {
    Player1.FighterNo = 12;
    Player1.Level = 10;
    Player1.Attack = 1;
    Player1.Defence = 1;
    Player1.SaveData.StageFlags = 0x3F; // six open
    Player1.ButtonConfig[BtnSmallPunch] = 81;
    StoryStage = 0;
    StageMapEnter();
    EXPECT_EQ(StoryStage, -6);
    EXPECT_EQ(ComLevel, 11); // 5 x 6 - 10 > 6 / 5: the level plus one fifth of the count
    // A move and its name.
    platform::ClockSetManual(true);
    Player1.Stick = 0;
    StageMapTick();
    EXPECT_EQ(StoryStage, -6);
    Player1.Stick = 0;
    // With both sides' actions done, the tick returns Chosen and StoryStage becomes 6.
    Player1.ActionDone = 1;
    Player2.ActionDone = 1;
    EXPECT_EQ(StageMapTick(), StageMapResult::Chosen);
    EXPECT_EQ(StoryStage, 6);
    platform::ClockSetManual(false);
}

// Rooms 11 and 12 have patterns, and room 11 has an object file. Starting left from room 12 makes
// 11 the room and 12 the neighbour, doubles the width from 1000 to 2000 and puts EventStep at
// 1000000 or above. Room 12's objects move up by 32 slots, so slot 3 goes to slot 35.
TEST_F(AdventureTest, ALeftStartFromRoom12BanksTheObjects) {
    SetScene("3A", 0, "drama2");
    std::snprintf(StageFolder, sizeof StageFolder, "%s", "7A");
    std::snprintf(SceneKind, sizeof SceneKind, "%s", "stage");
    Cache("7A0\\stage_1100pt_001.txt", "0 0 0 0 10 10 1.0 0 0");
    Cache("7A0\\stage_1200pt_001.txt", "0 0 0 0 10 10 1.0 0 0");
    Cache("7A0\\stage\\1100A_1100A_001.txt", "1");
    RoomNo = 12;
    StageWidth = 1000;
    StageObjectTable[3].Kind = 5;
    StageObjectTable[3].Frame = 7;
    ChangeScreen(4);
    EXPECT_EQ(RoomNo, 11);
    EXPECT_EQ(NeighbourRoomNo, 12);
    EXPECT_EQ(StageWidth, 2000);
    EXPECT_GE(EventStep, 1000000);
    EXPECT_EQ(StageObjectTable[35].Kind, 5) << "room 12's objects moved to slots 32..63";
    EXPECT_EQ(StageObjectTable[35].Frame, 7);
    EXPECT_EQ(StageObjectTable[0].Kind, 1) << "room 11's object scanned into slot 0";
    // Ending on the left room keeps room 11 and leaves slots 32..63.
    ChangeScreen(-4);
    EXPECT_EQ(RoomNo, 11);
    EXPECT_EQ(NeighbourRoomNo, -1);
    EXPECT_EQ(StageWidth, 1000);
    EXPECT_LT(EventStep, 1000000);
    EXPECT_EQ(StageObjectTable[35].Kind, 5);
    // A missing room changes nothing; an end with no transition does nothing.
    ChangeScreen(8);
    EXPECT_EQ(RoomNo, 11);
    ChangeScreen(-8);
    EXPECT_EQ(StageWidth, 1000);
}

// The height doubles from 750 to 1500 and the ground line moves down by 1500 (500 to 2000). The
// upper end then takes off 750, leaving 1250 against a height of 750.
TEST_F(AdventureTest, ADownStartAndAnUpperEndLeaveTheGroundLineARoomLower) {
    std::snprintf(StageFolder, sizeof StageFolder, "%s", "7A");
    std::snprintf(SceneKind, sizeof SceneKind, "%s", "stage");
    Cache("7A0\\stage_200pt_001.txt", "0");
    RoomNo = 12;
    StageHeight = 750;
    Player1.GroundY = 500;
    ChangeScreen(2);
    EXPECT_EQ(StageHeight, 1500);
    EXPECT_EQ(Player1.GroundY, 2000);
    ChangeScreen(-8);
    EXPECT_EQ(StageHeight, 750);
    EXPECT_EQ(Player1.GroundY, 1250);
}

TEST_F(AdventureTest, UnlocksAndTheirSpeedFile) {
    // The counter is a static local, so the captureless lambda can count through it. The raw
    // writer is put back to nullptr at the end.
    static int writes = 0;
    writes = 0;
    flowtext::SetRawWriterForTests([](const char*, const std::string&) {
        ++writes;
        return true;
    });
    GameMode = 0;
    StoryStage = 17;
    Player1.FighterNo = 8;
    UnlockBits = 1;
    // Mode 0 at stage 17 unlocks fighter 18 and returns 18, and asking again returns 0. A negative
    // argument removes the bit (8) and returns its number. The other modes listed change nothing,
    // so only the two real changes write the file.
    EXPECT_EQ(GetNewCharacter(18), 18);
    EXPECT_TRUE(FighterUnlocked(18));
    EXPECT_EQ(GetNewCharacter(18), 0) << "already unlocked";
    UnlockBits = UnlockBits | (1 << 8);
    EXPECT_EQ(GetNewCharacter(-8), 8);
    EXPECT_FALSE(FighterUnlocked(8));
    for (int32_t mode : {1, -3, 3, 2}) {
        GameMode = mode;
        EXPECT_EQ(GetNewCharacter(-5), 0) << mode;
        EXPECT_EQ(GetNewCharacter(20), 0) << mode;
    }
    EXPECT_FALSE(FighterUnlocked(5));
    EXPECT_EQ(writes, 2) << "the speed file is written only when a bit changed";
    flowtext::SetRawWriterForTests(nullptr);
}

// At EventStep 5, GetNewStage(5) opens location 17, moves the step to 6 and shows MessageWindow2.
// Called again at step 6, it does nothing.
TEST_F(AdventureTest, NewStagesAndDrops) {
    Player1.FighterNo = 7;
    Player2.FighterNo = 13;
    Player1.SaveData.StageFlags = 0x1000;
    StoryStage = 13;
    EventStep = 5;
    GetNewStage(5);
    EXPECT_TRUE(LocationOpen(17));
    EXPECT_EQ(EventStep % 100, 6);
    EXPECT_EQ(MessageWindow2.Shown.load(), 1);
    // Past its step nothing happens.
    GetNewStage(5);
    EXPECT_EQ(EventStep % 100, 6);
    // A mirror match drops the mirror on an odd FrameRandom.
    Player2.FighterNo = 7;
    FrameRandom = 3;
    const int32_t slot = DropItem(2);
    ASSERT_GT(slot, 0);
    EXPECT_EQ(ItemObjectTable[slot].Code, 52);
    FrameRandom = 4;
    ResetItemObjects();
    const int32_t own = DropItem(2);
    ASSERT_GT(own, 0);
    EXPECT_NE(ItemObjectTable[own].Code, 52);
}

TEST_F(AdventureTest, GymBuysAndSellsBackItemOne) {
    Player1.ButtonConfig[BtnSmallPunch] = 81;
    GymScore = 8000;
    GymWork = GymWorkRecord{};
    GymMenu = 201;
    // Each confirm is a fresh press of the small punch button (81, not held), followed by a
    // release.
    auto confirm = [] {
        Player1.Button = 81;
        Player1.SameButtonHeld = 0;
        GymShop();
        Player1.Button = 0;
    };
    // Buying item 1 takes the whole 8000. Confirming again sells it back for 5600, clears its
    // skill bit and keeps the menu at 201.
    confirm();
    EXPECT_EQ(GymScore, 0);
    EXPECT_NE(GymWork.Skills & 1, 0);
    confirm();
    EXPECT_EQ(GymScore, 5600);
    EXPECT_EQ(GymWork.Skills & 1, 0);
    EXPECT_EQ(GymMenu, 201) << "the phase stays 2";
    // Not enough score: nothing changes.
    GymScore = 100;
    confirm();
    EXPECT_EQ(GymScore, 100);
    EXPECT_EQ(GymWork.Skills & 1, 0);
}

TEST_F(AdventureTest, GymUpgradesAndLimits) {
    Player1.ButtonConfig[BtnSmallPunch] = 81;
    auto confirmOn = [](int32_t item) {
        GymMenu = 200 + item;
        Player1.Button = 81;
        Player1.SameButtonHeld = 0;
        GymShop();
        Player1.Button = 0;
    };
    GymWork = GymWorkRecord{};
    GymWork.Level = 5;
    GymWork.Hp = 2900;
    GymScore = 100000;
    // Item 19 adds HP from 2900 to 3000 and raises the level to 6. At 5000 HP nothing is added,
    // and the score stands at 80000 after both confirms.
    confirmOn(19);
    EXPECT_EQ(GymWork.Hp, 3000);
    EXPECT_EQ(GymWork.Level, 6);
    GymWork.Hp = 5000;
    confirmOn(19);
    EXPECT_EQ(GymWork.Hp, 5000);
    EXPECT_EQ(GymScore, 80000);
    // Item 21 takes Ap from 98 to its limit of 99 and raises the level to 7. The second confirm
    // leaves Ap at 99, with the score then at 60000.
    GymWork.Ap = 98;
    confirmOn(21);
    EXPECT_EQ(GymWork.Ap, 99);
    EXPECT_EQ(GymWork.Level, 7);
    confirmOn(21);
    EXPECT_EQ(GymWork.Ap, 99);
    EXPECT_EQ(GymScore, 60000);
    // Status packs the level times 10000000, HP times 1000 and Ap times 100.
    EXPECT_EQ(GymWork.Status, 7 * 10000000 + 5000 * 1000 + 0 + 99 * 100 + 0);
}

TEST_F(AdventureTest, DialogueBalloonsAndTheMissingItemLine) {
    // SetMessage returns the balloon height. For 34 or 35 characters it is 70 plus 2 x 26 x 2, and
    // for 70 characters it is 70 plus 2 x 26 x 3. The width grows from 34 x 15 to 36 x 15 when a
    // 35th character is added.
    EXPECT_EQ(SetMessage(std::string(34, 'a').c_str(), 2), 70 + 2 * 26 * 2);
    EXPECT_EQ(MessageWindow2.Right - MessageWindow2.Left, 34 * 15);
    EXPECT_EQ(SetMessage(std::string(35, 'a').c_str(), 1), 70 + 2 * 26 * 2);
    EXPECT_EQ(MessageWindow2.Right - MessageWindow2.Left, 36 * 15);
    EXPECT_EQ(SetMessage(std::string(70, 'a').c_str(), 1), 70 + 2 * 26 * 3);
    char line[1024];
    // With all 22 item bits held the line is empty, and with bit 0 missing a line naming the
    // missing item is written.
    MissingItemLine(line, sizeof line, 0x3FFFFF);
    EXPECT_STREQ(line, "");
    MissingItemLine(line, sizeof line, 0x3FFFFF & ~1);
    EXPECT_STREQ(line, "☆の鍵が、ない・・・");
    // Location 17 against fighter 8 with every item held: the all-held line in a right balloon.
    StoryStage = 17;
    Player1.FighterNo = 3;
    Player2.FighterNo = 8;
    Player1.SaveData.ItemBits = 0x3FFFFF;
    EXPECT_EQ(TalkBeforeBattle(), 2);
    // A pairing without a line advances the after-fight step all the same.
    Player1.FighterNo = 21;
    EventStep = 4;
    TalkAfterBattle(4);
    EXPECT_EQ(EventStep % 100, 5);
}

// At stage 17, fighter 3 at level 97 meets fighter 1, and ComLevel becomes 99.
TEST_F(AdventureTest, EncountersAndSpawns) {
    Player1.FighterNo = 3;
    Player2.FighterNo = 9;
    Player1.Level = 97;
    DramaNo = 7;
    StoryStage = 17;
    ChooseEncounter();
    EXPECT_EQ(Player2.FighterNo, 1);
    EXPECT_EQ(ComLevel, 99);
    EXPECT_EQ(DramaNo, 7) << "outside the story thread the drama stays";
    // A mirror match at location 13.
    StoryStage = 13;
    // At stage 13 with FrameRandom 2, the opponent is the human's own fighter 3.
    FrameRandom = 2;
    ChooseEncounter();
    EXPECT_EQ(Player2.FighterNo, 3);
    // Spawns: a kind sitting in slot 0 uses the count up.
    ResetEnemySlots();
    EnemySlots[0].Kind = 13;
    EXPECT_FALSE(SpawnEnemy(13, 200, 0, 10, 10, 1.0f, 1));
    EnemySlots[0].Kind = 0;
    EnemySlots[1].Kind = 13;
    EXPECT_TRUE(SpawnEnemy(13, 200, 0, 10, 10, 1.0f, 1));
    EXPECT_EQ(EnemySlots[0].Kind, 13);
    // A count of 0 spawns one enemy, not every free slot.
    ResetEnemySlots();
    EXPECT_TRUE(SpawnEnemy(22, 200, 0, 10, 10, 1.0f, 0));
    EXPECT_EQ(EnemySlots[1].Kind, 0);
    ResetEnemySlots();
}

// With no balloon the step passes at once. With a balloon shown, a confirm counts only when it is
// a new press: a held button (SameButtonHeld 1) keeps waiting. The release-then-press advances the
// step and hides the window (Shown 0).
TEST_F(AdventureTest, WaitMessageKeyNeedsAFreshConfirm) {
    EventStep = 3;
    WaitMessageKey(3);
    EXPECT_EQ(EventStep % 100, 4) << "no balloon: passes at once";
    OpenMessageWindow(MessageWindow2, 26, "ab", 0, 0, 100, 100, 0, 0, 0, 11);
    MessageWindow2.Shown = 2;
    WaitMessageKey(4);
    EXPECT_EQ(EventStep % 100, 4);
    Player1.RequestedAction = 7;
    Player1.SameButtonHeld = 1;
    WaitMessageKey(4);
    EXPECT_EQ(EventStep % 100, 4);
    Player1.SameButtonHeld = 0;
    WaitMessageKey(4);
    EXPECT_EQ(EventStep % 100, 5);
    EXPECT_EQ(MessageWindow2.Shown.load(), 0);
}

// With both sides in action 32, twenty calls bring the zoom denominator from 100 to 50 and keep
// CameraX between 256 and 768. With action 0, ten calls return it to 100 and centre the camera at
// 512.
TEST_F(AdventureTest, FollowCameraZoomsOnPosesAndStaysOnScreen) {
    ZoomDenominator = 100;
    StageScale = 100;
    Player1.Action = 32;
    Player2.Action = 32;
    for (int i = 0; i < 20; ++i) FollowCamera();
    EXPECT_EQ(ZoomDenominator, 50);
    EXPECT_GE(CameraX, 256);
    EXPECT_LE(CameraX, 768);
    Player1.Action = 0;
    Player2.Action = 0;
    for (int i = 0; i < 10; ++i) FollowCamera();
    EXPECT_EQ(ZoomDenominator, 100);
    EXPECT_EQ(CameraX, 512);
}

} // namespace
