// The round tick, driven directly with scripted keys and the manual clock: the spawn of the
// lead enemy, a clear and its confirmation, the time-out and the continue prompt, the item drop,
// and the fighter's ground line.
#include "territory/RoundFixture.h"

#include "shell/Input.h"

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

// The prompt answers only a press the player makes after seeing it. Q and A are also cut
// buttons, so a player who cut with one of them held reaches the loss still holding it. The
// round is lost by its clock: the test drives the clock past the limit and a drawn frame steps
// the round clock, as the window thread's frames do. The player has one full gauge (a new
// round's own). `firstRead` is the tick, counted from the one on which the prompt opens, whose
// read first sees the button down; kHeldFromTheCut holds it from before the loss. A button down
// on the opening tick's read, or before, was down before the prompt opened: it answers nothing
// until it is let go and pressed again. A press first seen later answers at once. Player 2 plays on the
// first pad, whose small punch and small kick are its buttons 3 and 1.
TEST_F(RoundTickTest, ThePromptTakesOnlyAPressMadeWhileItShows) {
    OpenDevice();
    // The head-up display steps the round clock where it draws the clock's digits.
    HudImageInfo = platform::GetTextureInfo(HudTexture);
    struct Restore {
        ~Restore() {
            HudImageInfo = {};
            HumanSide = 1;
            ResetInput();
        }
    } restore;
    platform::input::ScriptPadCount(1);
    InitDirectInput();
    ASSERT_NE(pSPad.load(), nullptr);

    constexpr int kHeldFromTheCut = -1;
    struct Case {
        int side;
        bool yes;  // small punch (Yes), else small kick (No)
        int firstRead;
        bool answersAtOnce;
    };
    const Case cases[] = {
        {1, true, kHeldFromTheCut, false}, {1, false, kHeldFromTheCut, false}, {1, true, 0, false},
        {1, false, 0, false},              {1, true, 1, true},                 {1, false, 1, true},
        {1, true, 3, true},                {2, true, kHeldFromTheCut, false},  {2, false, kHeldFromTheCut, false},
        {2, true, 1, true},
    };
    auto hold = [](int side, bool yes, bool down) {
        if (side == 1) {
            Key(yes ? kPunch : kKick, down);
            return;
        }
        platform::input::PadState pad;
        if (down) pad.buttons[yes ? 2 : 0] = 0x80;
        platform::input::ScriptPad(0, pad);
    };
    // The ticks from the time-out to the prompt's opening, measured with no button held.
    int opensAfter = -1;
    for (int pass = -1; pass < static_cast<int>(std::size(cases)); ++pass) {
        const bool measuring = pass < 0;
        const Case c = measuring ? Case{1, true, 1000, true} : cases[pass];
        SCOPED_TRACE(testing::Message() << (measuring ? "measuring " : "") << "player " << c.side
                                        << (c.yes ? " yes" : " no") << ", first read " << c.firstRead);
        HumanSide = c.side;
        FighterState& h = Fighter(c.side);
        RoundCount = 1;
        SetupRound();
        ASSERT_EQ(h.Gauge, h.MaxLife);
        Tick();
        const bool held = c.firstRead == kHeldFromTheCut;
        if (held) hold(c.side, c.yes, true);
        for (int i = 0; i < 5; ++i) Tick();

        platform::ClockAdvance(static_cast<uint32_t>(TimeLimit) * 1000u);
        DrawFrame();
        ASSERT_EQ(RoundSeconds, TimeLimit);
        RoundTickResult r = RoundTickResult::Continue;
        int tick = 0;
        for (; tick < 300 && MessageWindow1.Shown == 0 && r == RoundTickResult::Continue; ++tick) {
            if (c.firstRead == 0 && tick == opensAfter) hold(c.side, c.yes, true);
            r = Tick();
            ASSERT_TRUE(ContinueFlag) << "the prompt was answered at tick " << tick << " before it showed";
        }
        ASSERT_NE(MessageWindow1.Shown, 0) << "no prompt";
        ASSERT_EQ(r, RoundTickResult::Continue);
        if (measuring) {
            opensAfter = tick - 1;
            Press(kPunch);
            Press(kPunch);
            ASSERT_EQ(ContinueFlag, 0);
            continue;
        }
        if (c.firstRead == 0) {
            ASSERT_EQ(tick - 1, opensAfter) << "the prompt opened on another tick than measured";
        }
        // The ticks after the opening up to the first read; then the button stays down a while.
        for (int k = 1; k <= c.firstRead; ++k) {
            if (k == c.firstRead) hold(c.side, c.yes, true);
            r = Tick();
        }
        for (int k = 0; k < 20 && ContinueFlag && r == RoundTickResult::Continue; ++k) r = Tick();
        if (!c.answersAtOnce) {
            ASSERT_EQ(ContinueFlag, 1) << "a button down before the prompt showed answered it";
            ASSERT_NE(MessageWindow1.Shown, 0);
            EXPECT_EQ(h.Gauge, h.MaxLife);
            // Let go: still nothing. Pressed again: the answer.
            hold(c.side, c.yes, false);
            for (int k = 0; k < 3; ++k) r = Tick();
            ASSERT_EQ(ContinueFlag, 1);
            hold(c.side, c.yes, true);
            r = Tick();
        }
        hold(c.side, c.yes, false);
        EXPECT_EQ(ContinueFlag, 0);
        EXPECT_EQ(MessageWindow1.Shown, 0);
        if (c.yes) {
            // Yes: the round goes on, and the continue took the gauge.
            EXPECT_EQ(r, RoundTickResult::Continue);
            EXPECT_EQ(h.Gauge, 0);
            EXPECT_EQ(Tick(), RoundTickResult::Continue);
            EXPECT_NE(h.Action, 33);
        } else {
            // No: the round is given up and the lose story follows.
            EXPECT_EQ(r, RoundTickResult::EndOfSet);
            EXPECT_EQ(LoseDramaNo, 1);
            EXPECT_EQ(h.Gauge, h.MaxLife);
        }
    }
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
