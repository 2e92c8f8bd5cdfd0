// Item counts, the item object table (adding, touches, the draw step), item pick-up and use.
#include "ObjectsFixture.h"
#include "combat/Boxes.h"
#include "state/ConfigValues.h"
#include "objects/ItemCounts.h"
#include "objects/ItemObjects.h"
#include "objects/Items.h"
#include "objects/SizeChange.h"
#include "state/DramaState.h"

using namespace objects_test;

namespace {

// Fixture with both sides at level 5, life 400 of 1000, stamina 100 of 305, gauge 0, and no item
// bits or counts. UnlockBits starts at 0 and TimeLimit at 100.
class ItemTest : public ObjectsTest {
protected:
    void SetUp() override {
        ObjectsTest::SetUp();
        ResetItemObjects();
        UnlockBits = 0;
        TimeLimit = 100;
        for (int side = 1; side <= 2; ++side) {
            FighterState& f = Fighter(side);
            f.SaveData.Status = 5 * 10000000 + 10 * 100000 + 3 * 10000 + 12 * 100 + 8; // LL 5, HH 10, V 3
            f.Level = 5;
            f.MaxLife = 1000;
            f.Life = 400;
            f.MaxStamina = 305;
            f.Stamina = 100;
            f.Gauge = 0;
            f.SaveData.ItemBits = 0;
            for (int32_t& w : f.SaveData.ItemCounts) w = 0;
        }
        // The territory round: the computer side stands out of play.
        Player1.Action = 0;
        Player2.Action = 94;
    }
    void TearDown() override {
        ResetItemObjects();
        ObjectsTest::TearDown();
    }
};

// Each count is one decimal digit of a word. With w[0] = 305, item 31 reads the ones digit (5), 32
// the tens (0) and 33 the hundreds (3). Side 3 reads 0.
TEST_F(ItemTest, CountDigitsAreReadAndChangedOnePlaceAtATime) {
    int32_t* w = Player1.SaveData.ItemCounts;
    w[0] = 305;
    struct Get {
        int32_t item, want;
    } const gets[] = {{31, 5}, {32, 0}, {33, 3}, {25, 5}, {67, 0}, {39, 0}};
    for (const Get& g : gets) EXPECT_EQ(GetItemCount(g.item, 1), g.want) << g.item;
    EXPECT_EQ(GetItemCount(31, 3), 0);

    w[0] = 8000 + 305; // item 34's digit is 8
    // Mode -1 adds: 8 + 3 = 11, clamped to 9. Mode 1 sets the digit.
    ChangeItemCount(34, 3, -1);
    EXPECT_EQ(GetItemCount(34, 1), 9) << "adding clamps at 9";
    EXPECT_EQ(w[0], 9305);
    ChangeItemCount(34, 4, 1);
    EXPECT_EQ(w[0], 4305) << "setting leaves the other digits alone";
    ChangeItemCount(34, 12, 1);
    EXPECT_EQ(w[0], 9305) << "a set above 9 is kept at 9 and never spills into item 35";
    ChangeItemCount(32, -1, -1);
    EXPECT_EQ(w[0], 9305) << "a 0 digit stays 0";
    // Item 40 is the ones digit of the second word, w[1].
    ChangeItemCount(40, 1, 1);
    EXPECT_EQ(w[1], 1);
    EXPECT_EQ(w[0], 9305);
    // Item 67, and mode 5 on item 40, leave the words as they were.
    ChangeItemCount(67, 1, 1);
    ChangeItemCount(40, 1, 5);
    EXPECT_EQ(w[1], 1);
}

// Returns the slot used, or -1. Searching starts at slot 1, and a kind already present earlier is
// refused.
TEST_F(ItemTest, AddItemObjectSkipsSlotZeroAndRefusesAKindAlreadyLyingEarlier) {
    EXPECT_EQ(AddItemObject(10, 20, 36), 1);
    EXPECT_EQ(ItemObjectTable[0].Code, 0);
    EXPECT_EQ(AddItemObject(10, 20, 36), -1);
    ResetItemObjects();
    ItemObjectTable[1].Code = 40;
    ItemObjectTable[5].Code = 36;
    EXPECT_EQ(AddItemObject(10, 20, 36), 2) << "the first free slot comes before the match";
    ResetItemObjects();
    ItemObjectTable[1].Code = 40;
    // A picked item keeps its kind in the last digits, so 10036 still blocks another 36.
    ItemObjectTable[2].Code = 10036; // a picked kind-36 item
    EXPECT_EQ(AddItemObject(10, 20, 36), -1);
    // Thrown objects take the facing of their thrower.
    ResetItemObjects();
    Player1.Facing = -1;
    const int32_t s = AddItemObject(0, 0, 30035);
    EXPECT_EQ(ItemObjectTable[s].Facing, -1);
    // The half of side 1 can use slot 0; a full table adds nothing.
    ResetItemObjects();
    // The last argument picks the side's half: side 1 starts at slot 0, side 2 at slot 32.
    AddItemObjectHalf(1, 2, 33, 1);
    EXPECT_EQ(ItemObjectTable[0].Code, 33);
    AddItemObjectHalf(1, 2, 33, 2);
    EXPECT_EQ(ItemObjectTable[32].Code, 33);
    for (ItemObject& it : ItemObjectTable) it.Code = 99;
    EXPECT_EQ(AddItemObject(0, 0, 36), -1);
}

// With Player2 in action 94, picking up uses most items at once. Item 32 heals 500 (400 to 900,
// then capped at 1000), and its bit is 32 - 31 = 1.
TEST_F(ItemTest, PickingUpItemsInTheTerritoryRoundUsesThemAtOnce) {
    ApplyItem(32, 1);
    EXPECT_EQ(Player1.Life, 900);
    EXPECT_NE(Player1.SaveData.ItemBits & (1 << 1), 0) << "the bit stays set after the use";
    ApplyItem(32, 1);
    EXPECT_EQ(Player1.Life, 1000) << "heals again, up to the maximum";

    // Item 53 adds 30 to TimeLimit and leaves no bit behind.
    ApplyItem(53, 1);
    EXPECT_EQ(TimeLimit, 130);
    EXPECT_EQ(Player1.SaveData.ItemBits & (1 << 22), 0);

    ApplyItem(52, 1);
    EXPECT_EQ(Player1.Gauge, 1000);
    ApplyItem(54, 1);
    EXPECT_EQ(UnlockBits & 1, 1);
    EXPECT_EQ(Player1.Meter, 100);
    ApplyItem(33, 1);
    EXPECT_NE(Player1.SaveData.ItemBits & (1 << 2), 0);
    EXPECT_EQ(Player1.Life, 1000) << "item 33 is only held, not used";
}

// Item 21 adds 100 to both MaxLife and Life and raises the HH digit of Status. The level follows
// only when HH reaches a multiple of 3.
TEST_F(ItemTest, StatusStepsAndAbilities) {
    Player1.Skills = 0;
    ApplyItem(21, 1);
    EXPECT_EQ(Player1.MaxLife, 1100);
    EXPECT_EQ(Player1.Life, 500);
    EXPECT_EQ(Player1.Level, 5) << "11 is no multiple of 3";
    ApplyItem(21, 1);
    EXPECT_EQ(Player1.Level, 6) << "12 is";
    EXPECT_EQ(Player1.SaveData.Status / 10000000, 6);
    ApplyItem(22, 1);
    // MaxStamina goes from 305 to 407.
    EXPECT_EQ(Player1.MaxStamina, 400 + 36 / 5);
    ApplyItem(7, 1);
    // Ability item 7 sets skill bit 6.
    EXPECT_NE(Player1.Skills & (1 << 6), 0);
    const int32_t before = Player1.Skills;
    Player1.PosX = 300;
    Player1.PosY = 200;
    // The fighter is moved to (300, 200) first, so the dropped replacement's position can be
    // checked.
    ApplyItem(7, 1);
    EXPECT_EQ(Player1.Skills, before);
    EXPECT_NE(ItemObjectTable[1].Code, 0) << "an ability already held drops a replacement";
    EXPECT_EQ(ItemObjectTable[1].Pos.X, 300);
}

// Item 41 starts a size change of 100600 and raises the walk speed from 5 to 7, keeping 5 as
// DefaultWalkSpeed.
TEST_F(ItemTest, UseItemEffects) {
    Player1.Scale = 100;
    Player1.WalkSpeed = 5;
    UseItem(41, 1);
    EXPECT_EQ(Player1.SizeChange, 100600);
    EXPECT_EQ(Player1.WalkSpeed, 7);
    EXPECT_EQ(Player1.DefaultWalkSpeed, 5);

    // 48: a running time stop is not started again, but the item is used up and fills the gauge.
    Player1.SaveData.ItemBits = 1 << (48 - 31);
    Player1.Freeze = 33;
    UseItem(48, 1);
    EXPECT_EQ(Player1.Freeze, 33);
    EXPECT_EQ(Player1.Gauge, 9000);
    EXPECT_EQ(Player1.SaveData.ItemBits, 0);

    // 49: fighter 2 keeps it; fighter 7's count becomes 1 and the pick-up adds one.
    Player1.FighterNo = 2;
    Player1.SaveData.ItemBits = 1 << (49 - 31);
    UseItem(49, 1);
    EXPECT_NE(Player1.SaveData.ItemBits, 0);
    // For fighter 2, item 49 adds an option object with pattern 37 to the player list.
    EXPECT_NE(PlayerOptionList, nullptr);
    EXPECT_EQ(PlayerOptionList->Pattern, 37);
    Player1.FighterNo = 7;
    // Fighter 7 picking up item 49 moves its count from 1 to 2, as the comment above states.
    ApplyItem(49, 1);
    EXPECT_EQ(GetItemCount(49, 1), 2);
    // Fighter 1 calls its companion in slot 1.
    Player1.FighterNo = 1;
    Player1.Opt1Phase = 0;
    UseItem(49, 1);
    EXPECT_EQ(Player1.Opt1Phase, 1);
    EXPECT_EQ(Player1.Opt1Letter, 'E');

    // 52: guard cancel.
    Player1.Gauge = 0;
    UseItem(52, 1);
    EXPECT_EQ(Player1.Gauge, 2000);
    EXPECT_EQ(Player1.Action, 4);
    EXPECT_EQ(Player1.OptionCounter, -5050);
}

// Kind 46 is lowered to 35 unless UnlockBits bit 5 is set; 26 becomes 33 and 36 is kept.
TEST_F(ItemTest, DowngradesAndShopCaps) {
    EXPECT_EQ(DowngradeItemKind(46), 35);
    UnlockBits = 1 << 5;
    EXPECT_EQ(DowngradeItemKind(46), 46);
    EXPECT_EQ(DowngradeItemKind(26), 33);
    EXPECT_EQ(DowngradeItemKind(36), 36);
    ProgressValue = 40;
    DramaFlags = 1 << 20;
    // Shop cap 4 lowers ProgressValue 40 to 31, copies it to ProgressCopy and ORs 331 into
    // DramaFlags. Cap 2 leaves 20 alone.
    CapShopValue(4);
    EXPECT_EQ(ProgressValue, 31);
    EXPECT_EQ(ProgressCopy, 31);
    EXPECT_EQ(DramaFlags, (1 << 20) | 331) << "dramas already seen stay seen";
    ProgressValue = 20;
    CapShopValue(2);
    EXPECT_EQ(ProgressValue, 20);
    // Returned to 0 so later tests start from zero values.
    ProgressValue = 0;
    DramaFlags = 0;
}

// A pattern line for kind 32 lying on the field: a 32 x 32 picture.
void LyingPattern() {
    // Lines for kind 32 lying and for kind 35's move and hit patterns. Only the hit line ends in
    // 1.
    CacheText("common\\I0\\stage\\32_pt_001.txt", "0 0 0 0 32 32 1.0 0 0 0");
    CacheText("common\\I0\\stage\\35_Hitpt_001.txt", "0 0 0 0 32 32 1.0 0 0 1");
    CacheText("common\\I0\\stage\\35_Movept_001.txt", "0 0 0 0 32 32 1.0 0 0 0");
}

// Player 1 standing at (x, y) with one body box covering its 40 x 80 picture's upper half.
void BodyAt(FighterState& f, int32_t x, int32_t y, const char* id) {
    std::snprintf(f.FighterId, sizeof f.FighterId, "%s", id);
    f.Form = 0;
    std::snprintf(f.ActionName, sizeof f.ActionName, "stand");
    f.FrameNo = 1;
    f.PosX = x;
    f.PosY = y;
    f.Facing = 1;
    f.Scale = 100;
    f.ImageInfo.Width = 40;
    f.ImageInfo.Height = 80;
    f.HitFrameCounter = f.DownFrameCounter = f.SideBlowCounter = f.SwingFrameCounter = 0;
    f.Action = 0;
}

TEST_F(ItemTest, TouchingALyingItemPicksItAndTheNextTickAppliesIt) {
    LyingPattern();
    // 5 boxes: attack box none, body box 0..40 x 0..40 (n = 80 / 16 + 1 = 6 boxes tested up to 4).
    CacheText("1A0\\stand_stand_001.txt", "-1 0 0 0 0 40 0 40 0 0 0 0 0 0 0 0 0 0 0 0");
    BodyAt(Player1, 500, 400, "1A");
    BodyAt(Player2, 900, 100, "2A");
    Player2.Action = 94;
    // The item lies 10 above the fighter at (500, 400), inside its body box.
    const int32_t slot = AddItemObject(500, 390, 32);
    ASSERT_EQ(slot, 1);
    UpdateItemObject(slot);
    // The first update only marks the pick: 10000 plus the kind.
    EXPECT_EQ(ItemObjectTable[slot].Code, 10032) << "picked by player 1";
    EXPECT_EQ(Player1.Life, 400) << "applied on the next tick";
    UpdateItemObject(slot);
    EXPECT_EQ(ItemObjectTable[slot].Code, 0);
    // The second update heals 500 and frees the slot.
    EXPECT_EQ(Player1.Life, 900);

    // A fighter in action 10 cannot pick up; neither can one far away.
    AddItemObject(500, 390, 32);
    // Action 10 blocks the pick-up even though the item lies at the same place as before.
    Player1.Action = 10;
    UpdateItemObject(1);
    EXPECT_EQ(ItemObjectTable[1].Code, 32);
    Player1.Action = 0;
    // Moved to x 100, far from the body at 500, so it is not touched.
    ItemObjectTable[1].Pos.X = 100;
    UpdateItemObject(1);
    EXPECT_EQ(ItemObjectTable[1].Code, 32);
}

TEST_F(ItemTest, AThrownObjectStrikesTheOtherPlayerAndRunsItsHitPattern) {
    LyingPattern();
    CacheText("2A0\\stand_stand_001.txt", "-1 0 0 0 0 40 0 40 0 0 0 0 0 0 0 0 0 0 0 0");
    BodyAt(Player1, 100, 100, "1A");
    BodyAt(Player2, 500, 400, "2A");
    Player1.Action = 0;
    Player2.MaxLife = 1000;
    Player2.Life = 1000;
    // A thrown kind 35, code 30035, lies on player 2's body.
    const int32_t slot = AddItemObject(500, 390, 30035);
    UpdateItemObject(slot);
    // On contact the code becomes 50035 with frame 0, player 2 loses 200 life and its action
    // becomes 43.
    EXPECT_EQ(ItemObjectTable[slot].Code, 50035);
    EXPECT_EQ(ItemObjectTable[slot].Frame, 0);
    EXPECT_EQ(Player2.Life, 800);
    EXPECT_EQ(Player2.Action, 43);
    // Its hit pattern has one line: the draw step ends it after that.
    DrawItemObject(slot);
    EXPECT_EQ(ItemObjectTable[slot].Code, 50035);
    DrawItemObject(slot);
    EXPECT_EQ(ItemObjectTable[slot].Code, 0);
}

// Hitting objects apply effects like the matching items, except that 60041 raises the walk speed
// from 5 to 6 instead of 7.
TEST_F(ItemTest, ItemObjectEffectsOfHittingObjects) {
    Player1.Scale = 100;
    Player1.WalkSpeed = 5;
    ItemObjectTable[3].Code = 60041;
    ApplyItemObjectEffect(3, 60041, 1);
    EXPECT_EQ(Player1.SizeChange, 100600);
    EXPECT_EQ(Player1.WalkSpeed, 6);
    ItemObjectTable[4].Code = 50036;
    ApplyItemObjectEffect(4, 50036, 2);
    // Kind 36 has no touch effect, so the object is marked spent, and the next draw clears it.
    EXPECT_EQ(ItemObjectTable[4].Code, 70036) << "no touch effect: spent";
    DrawItemObject(4);
    EXPECT_EQ(ItemObjectTable[4].Code, 0);
    ItemObjectTable[5].Code = 60032;
    Player1.Life = 100;
    // Code 60032 heals 500, from 100 to 600.
    ApplyItemObjectEffect(5, 60032, 1);
    EXPECT_EQ(Player1.Life, 600);
}

TEST_F(ItemTest, SizeChangeGrowsHoldsAndReturns) {
    Player1.Scale = 100;
    Player1.WalkSpeed = 5;
    // A growth: the scale rises by 20 per tick to 200, then takes one more step to 201. It holds
    // until SizeChange returns to 0 after 609 ticks in total, counting the first 6.
    StartSizeChange(1, true, 2);
    std::vector<int32_t> scales;
    for (int i = 0; i < 6; ++i) {
        UpdateSizeChange();
        scales.push_back(Player1.Scale);
    }
    EXPECT_EQ(scales, (std::vector<int32_t>{120, 140, 160, 180, 200, 201}));
    int ticks = 6;
    // The 2000-tick bound keeps the loop finite if SizeChange never returns to 0.
    while (Player1.SizeChange != 0 && ticks < 2000) {
        UpdateSizeChange();
        ++ticks;
    }
    EXPECT_EQ(ticks, 609);
    // A shrink: 5 per tick to 50 in 10 ticks, back by 10 per tick.
    Player1.Scale = 100;
    StartSizeChange(1, false, -2);
    for (int i = 0; i < 10; ++i) UpdateSizeChange();
    EXPECT_EQ(Player1.Scale, 50);
}

} // namespace

namespace {

TEST_F(ItemTest, PatternLinesWithFewValuesAndEmptyTouchBoxes) {
    // Eight values: the angle 1 is also the last value read, so the line cannot be touched...
    CacheText("common\\I0\\stage\\36_pt_001.txt", "0 0 0 0 32 32 1.0 1");
    ItemPatternLine line;
    // The eight-value line for kind 36 must still read, with the angle and NoTouch both taken from
    // its last value.
    ASSERT_TRUE(ReadItemPatternLine(0, 36, 1, line));
    EXPECT_EQ(line.Angle, 1);
    EXPECT_EQ(line.NoTouch, 1);
    // ...and a picture narrower than 2 pixels has an empty touch box: nobody picks it up.
    CacheText("common\\I0\\stage\\37_pt_001.txt", "0 0 0 0 1 1 1.0 0 0 0");
    CacheText("1A0\\stand_stand_001.txt", "-1 0 0 0 -100 100 -100 100 0 0 0 0 0 0 0 0 0 0 0 0");
    std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "1A");
    std::snprintf(Player1.ActionName, sizeof Player1.ActionName, "stand");
    Player1.FrameNo = 1;
    Player1.PosX = 500;
    Player1.PosY = 400;
    Player1.ImageInfo.Width = 40;
    Player1.ImageInfo.Height = 80;
    ItemObjectTable[4].Code = 37;
    ItemObjectTable[4].Pos = {500, 400};
    // The body box -100..100 covers the item, yet the 1 x 1 picture leaves it unpicked.
    UpdateItemObject(4);
    EXPECT_EQ(ItemObjectTable[4].Code, 37);
    // The called item of a side cannot be touched by that side in its own half.
    CacheText("common\\I0\\stage\\49_pt_001.txt", "0 0 0 0 32 32 1.0 0 0 0");
    // While Player1.OptionCallCode is 49, player 1 cannot pick a kind-49 item in its half.
    // Clearing the code lets the same update mark it 10049.
    Player1.OptionCallCode = 49;
    ItemObjectTable[5].Code = 49;
    ItemObjectTable[5].Pos = {500, 400};
    UpdateItemObject(5);
    EXPECT_EQ(ItemObjectTable[5].Code, 49);
    Player1.OptionCallCode = 0;
    UpdateItemObject(5);
    EXPECT_EQ(ItemObjectTable[5].Code, 10049);
}

TEST_F(ItemTest, DiscardingAnItemDropsItBehindTheFighter) {
    Player1.PosX = 500;
    Player1.PosY = 300;
    Player1.Facing = 1;
    Player1.SaveData.ItemBits = (1 << (36 - 31)) | (1 << (40 - 31));
    // Sets the count of 36 to 2, so one discard leaves 1.
    ChangeItemCount(36, 2, 1);
    RemoveRecordItem(36, 1);
    EXPECT_EQ(GetItemCount(36, 1), 1);
    EXPECT_EQ(ItemObjectTable[0].Code, 30036) << "a food item is thrown";
    // The fighter at x 500 facing 1 throws it to x 300, 200 behind it.
    EXPECT_EQ(ItemObjectTable[0].Pos.X, 300);
    RemoveRecordItem(40, 1);
    // Bit 9 (40 - 31) is cleared, and the item lies in the next slot as plain code 40.
    EXPECT_EQ(Player1.SaveData.ItemBits & (1 << 9), 0);
    EXPECT_EQ(ItemObjectTable[1].Code, 40) << "other items lie";
    Player1.Skills = 1 << 4;
    // Discarding ability 5 clears skill bit 4.
    RemoveRecordItem(5, 1);
    EXPECT_EQ(Player1.Skills, 0);
}

TEST_F(ItemTest, StoryStageOfAFighterByClearedStages) {
    struct Case {
        int32_t fighter, cleared, want;
    } const cases[] = {
        {1, 1, 7}, {13, 5, 17}, {3, 6, 4}, {5, 1, 10}, {5, 2, 4}, {18, 1, 2}, {12, 2, 18}, {12, 7, 7}, {12, 9, 1},
        {2, 1, 1}, {2, 0, 4},
    };
    // StoryStage is set to 4 for the table and reset to 0 at the end. The fighter comes from
    // Player1.FighterNo and the cleared count from the argument.
    StoryStage = 4;
    for (const Case& c : cases) {
        Player1.FighterNo = c.fighter;
        EXPECT_EQ(GetStoryStageOfFighter(c.cleared), c.want) << c.fighter << " " << c.cleared;
    }
    StoryStage = 0;
}

} // namespace
