// The round tick, driven directly with scripted keys and the manual clock: the spawn of the
// lead enemy, a clear and its confirmation, the time-out and the continue prompt, the item drop,
// and the fighter's ground line.
#include "territory/RoundFixture.h"

namespace round_test {
namespace {

constexpr int kRight = platform::vk::Right, kDown = platform::vk::Down, kUp = platform::vk::Up;
constexpr int kPunch = 'Q', kKick = 'A';

class RoundTickTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        WritePictures(10);
        SetupRound();
    }
    static RoundTickResult Tick() { return RoundTick(nullptr); }
    // One tick with the key held, one with it released: a fresh press.
    static void Press(int vk) {
        Key(vk, true);
        Tick();
        Key(vk, false);
        Tick();
    }
};

TEST_F(RoundTickTest, FirstTickSpawnsTheLeadEnemyAtTheCentre) {
    ClearPercent = 0;
    EXPECT_EQ(Tick(), RoundTickResult::Continue);
    ASSERT_TRUE(EnemySlotInUse(0));
    EXPECT_EQ(EnemySlots[0].Kind, 21);
    EXPECT_EQ(EnemySlots[0].Life, 2000200);
    EXPECT_EQ(ClearPercent, 40);
    EXPECT_NEAR(Teki.X, ScreenWidth / 2, 8);
    EXPECT_NEAR(Teki.Y, ScreenHeight / 2, 8);
    EXPECT_FALSE(EnemySlotInUse(1));
    // The whole field remains: the enemy is drawn at full size.
    EXPECT_EQ(EnemySlots[0].Scale, CalcTerritoryArea(MyPoint_head) * 100 /
                                       ((FieldRight - FieldLeft) * (FieldBottom - FieldTop)));
    // The tick leaves the round lock free.
    EXPECT_TRUE(RoundLock.try_lock());
    RoundLock.unlock();
}

TEST_F(RoundTickTest, ClearThresholdShrinksOverABlockAndTheSecondEnemyComesLate) {
    const int32_t want[5] = {40, 32, 24, 16, 8};
    for (int r = 1; r <= 5; ++r) {
        ResetEnemySlots();
        RoundCount = r;
        Tick();
        EXPECT_EQ(ClearPercent, want[r - 1]) << "round " << r;
    }
    // Half a minute into the fourth round of a block the second enemy joins, halfway between
    // the cursor and the territory's first point; never in the first three rounds.
    for (int r : {3, 4}) {
        ResetEnemySlots();
        RoundCount = r;
        Tick();
        RoundSeconds = 30;
        Tick();
        EXPECT_EQ(EnemySlotInUse(1), r == 4) << "round " << r;
        RoundSeconds = 0;
    }
}

// The lead enemy is held in the right part; a line down from the top edge at x >= 616 leaves
// less than 40 % to it and clears the round. Two fresh presses of small punch skip the fade and
// start round 2 on the next pictures.
TEST_F(RoundTickTest, ClosingToTheThresholdAndTwoPressesStartTheNextRound) {
    Tick();  // the spawn
    // A time stop of the out-of-play side keeps the enemy where it is put.
    Player2.Freeze = 1;
    Teki = {1000, 384};
    EnemySlots[0].Pos.X = 1000;
    EnemySlots[0].Pos.Y = 384;

    Key(kRight, true);
    for (int i = 0; i < 400 && CursorX < 616; ++i) Tick();
    Key(kRight, false);
    ASSERT_GE(CursorX, 616);
    Key(kPunch, true);
    Key(kDown, true);
    for (int i = 0; i < 600 && ClearFade == 0; ++i) Tick();
    Key(kDown, false);
    Key(kPunch, false);
    ASSERT_NE(ClearFade, 0) << "cursor " << CursorX << "," << CursorY;
    EXPECT_LE(static_cast<int64_t>(CalcTerritoryArea(MyPoint_head)) * 100,
              static_cast<int64_t>(FieldRight - FieldLeft) * (FieldBottom - FieldTop) * 40);
    Tick();
    EXPECT_EQ(EnemySlots[0].Life % 10000, 0);  // lives held at 0 during the fade

    Player2.Freeze = 0;
    ClearFade = 1;
    Press(kPunch);
    EXPECT_EQ(ClearFade, 255);
    EXPECT_EQ(RoundCount, 1);
    Press(kPunch);
    EXPECT_EQ(RoundCount, 2);
    EXPECT_STREQ(FieldPicture, "pic\\p02.ppm");
    EXPECT_STREQ(RewardPicture, "pic\\p03.ppm");
    EXPECT_EQ(ClearFade, 0);
}

TEST_F(RoundTickTest, TheEndOfABlockEndsTheSet) {
    RoundCount = 5;
    SetupRound();
    Tick();
    ClearFade = 255;
    Key(kPunch, true);
    EXPECT_EQ(Tick(), RoundTickResult::EndOfSet);
    EXPECT_EQ(RoundCount, 6);
    EXPECT_EQ(Player1.WinCount, WinsNeeded);
    EXPECT_EQ(Player1.Scale, 114);
    EXPECT_NE(DramaFlags & (1 << (2 - 1)), 0);  // drama 2 of block 1
}

TEST_F(RoundTickTest, RunningOutOfTimeShowsTheContinuePrompt) {
    Tick();
    RoundSeconds = TimeLimit;
    bool shown = false;
    for (int i = 0; i < 200 && !shown; ++i) {
        Tick();
        EXPECT_EQ(ContinueFlag, 1);
        shown = MessageWindow1.Shown != 0;
    }
    ASSERT_TRUE(shown);
    EXPECT_EQ(Player1.Action, 33);
    EXPECT_EQ(Player2.WinCount, WinsNeeded);
    std::string text;
    {
        std::lock_guard<std::mutex> lock(TextWindowLock);
        text = MessageWindow1.Text;
    }
    EXPECT_EQ(text, "Continue?    Yes'Q' No'A'");
    EXPECT_EQ(MessageWindow1.FontSize, 26);
    EXPECT_EQ(MessageWindow1.Right, 90 + 26 * static_cast<int32_t>(text.size()));
    EXPECT_EQ(MessageWindow1.Green, 255);

    // Yes with a gauge of exactly one continue: the round goes on with the territory kept.
    // No frame is drawn in between (nothing advances the clock but the round itself): the
    // continued round must not time out again at once.
    Player1.Gauge = Player1.MaxLife.load();
    Key(kPunch, true);
    Tick();
    Key(kPunch, false);
    EXPECT_EQ(ContinueFlag, 0);
    EXPECT_EQ(MessageWindow1.Shown, 0);
    EXPECT_EQ(Player1.Gauge, 0);
    EXPECT_NE(MyPoint_head, nullptr);
    EXPECT_EQ(RoundSeconds, 0);
    Tick();
    EXPECT_EQ(ContinueFlag, 0);
    EXPECT_NE(Player1.Action, 33);
}

// With player 2 as the human the prompt names its pad buttons, numbered from 1.
TEST_F(RoundTickTest, ContinuePromptOfPlayerTwoNamesPadButtons) {
    HumanSide = 2;
    Tick();
    Player2.Life = 0;
    for (int i = 0; i < 200 && MessageWindow1.Shown == 0; ++i) Tick();
    ASSERT_NE(MessageWindow1.Shown, 0);
    std::lock_guard<std::mutex> lock(TextWindowLock);
    EXPECT_STREQ(MessageWindow1.Text, "Continue?    Yes'3' No'1'");
}

TEST_F(RoundTickTest, NoGaugeMeansNoContinueAndTheLoseStory) {
    Tick();
    Player1.Life = 0;
    RoundTickResult r = RoundTickResult::Continue;
    for (int i = 0; i < 200 && r == RoundTickResult::Continue; ++i) {
        Player1.Gauge = 0;
        r = Tick();
    }
    EXPECT_EQ(r, RoundTickResult::EndOfSet);
    EXPECT_EQ(ContinueFlag, 0);
    EXPECT_EQ(LoseDramaNo, 1);
    EXPECT_NE(DramaFlags & (1 << (12 - 1)), 0);
}

// The fighter stands on the cursor; its ground line is the position of the previous tick, so
// while the cursor runs up the border the ground line trails one tick behind.
TEST_F(RoundTickTest, GroundLineTrailsTheCursorByOneTick) {
    Tick();
    Player2.Freeze = 1;
    // Down the left edge first, then back up.
    CursorX = FieldLeft;
    CursorY = FieldTop + 7 * 40;
    Tick();
    const int32_t before = Player1.PosY;
    Key(kUp, true);
    Tick();
    Key(kUp, false);
    EXPECT_LT(CursorY, before);
    EXPECT_EQ(Player1.PosY, CursorY);
    EXPECT_EQ(Player1.GroundY, before);
}

TEST_F(RoundTickTest, ItemDroppedInACapturedPartVanishesAtOnce) {
    Tick();
    // Capture all but the top-left quarter.
    FreePointList(MyPoint_head);
    AddPoint(MyPoint_head, FieldLeft, FieldTop, 2);
    AddPoint(MyPoint_head, 504, FieldTop, 3);
    AddPoint(MyPoint_head, 504, 378, 0);
    AddPoint(MyPoint_head, FieldLeft, 378, 1);
    AddPoint(MyPoint_head, FieldLeft, FieldTop, 2);
    RoundSeconds = 17;
    int kept = 0, dropped = 0;
    for (int s = 0; s < 40; ++s) {
        platform::ClockSetSeconds(1700000000 + s);
        ItemObjectTable[1].Code = 0;
        Tick();
        if (ItemObjectTable[1].Code != 0) {
            ++kept;
            EXPECT_TRUE(IsInPolygon(MyPoint_head, ItemObjectTable[1].Pos.X, ItemObjectTable[1].Pos.Y));
        } else {
            ++dropped;
        }
    }
    EXPECT_GT(kept, 0);
    EXPECT_GT(dropped, 0);
    // At second 33 (16 of the cycle) an item lying inside stays unless the count is a multiple of 3.
    ItemObjectTable[1] = ItemObject{};
    ItemObjectTable[1].Code = 32;
    ItemObjectTable[1].Pos = {100, 100};
    RoundSeconds = 16 + 17;
    Tick();
    EXPECT_EQ(ItemObjectTable[1].Code, 0);  // 33 is a multiple of 3
    ItemObjectTable[1].Code = 32;
    RoundSeconds = 16;
    Tick();
    EXPECT_EQ(ItemObjectTable[1].Code, 32);
}

TEST_F(RoundTickTest, EscapeLeavesForTheTitleAndAQuitEndsTheLoop) {
    Key(platform::vk::Escape, true);
    EXPECT_EQ(Tick(), RoundTickResult::ToTitle);
    Key(platform::vk::Escape, false);
    QuitRequested = 1;
    EXPECT_EQ(Tick(), RoundTickResult::Quit);
    QuitRequested = 0;
}

}  // namespace
}  // namespace round_test
