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
    void TearDown() override {
        HudImageInfo = {};
        HumanSide = 1;
        ResetInput();
        RoundTest::TearDown();
    }
    // One pad attached: player 2's.
    static void AttachPlayerTwosPad() {
        platform::input::ScriptPadCount(1);
        InitDirectInput();
        ASSERT_NE(pSPad.load(), nullptr);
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
    OpenDevice();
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
    // A frame shows the fade; the next tick's read is the first that can answer it.
    DrawFrame();
    Tick();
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
    OpenDevice();
    RoundCount = 5;
    SetupRound();
    Tick();
    ClearFade = 255;
    // The tick that finds the fade, a frame that shows it, and the tick whose read is the first
    // that can answer it.
    Tick();
    DrawFrame();
    Tick();
    Key(kPunch, true);
    EXPECT_EQ(Tick(), RoundTickResult::EndOfSet);
    EXPECT_EQ(RoundCount, 6);
    EXPECT_EQ(Player1.WinCount, WinsNeeded);
    EXPECT_EQ(Player1.Scale, 114);
    EXPECT_NE(DramaFlags & (1 << (2 - 1)), 0);  // drama 2 of block 1
}

// After a clear the fade takes only a press of small punch made after the fade was first on
// screen, each step a press of its own: Q is also the cut button, so the player may reach the
// clear still holding it, or tap it as the line closes. The tick that closes the line sets the
// fade going (here set as that cut would); a frame is drawn after every tick, as the window
// thread draws one per tick, and the fade moves on with each.
TEST_F(RoundTickTest, TheClearTakesOnlyAPressMadeWhileItsFadeShows) {
    OpenDevice();
    constexpr int kEnter = platform::vk::Return;
    struct Case {
        const char* what;
        std::vector<int> heldFromTheCut;
        bool tappedAsTheLineCloses;  // Q down on the read of the tick after the closing cut only
        int tappedBeside;            // another key pressed and let go once the fade shows (0: none)
    };
    const Case cases[] = {
        {"Q held from the cut", {kPunch}, false, 0},
        {"Enter held from the cut", {kEnter}, false, 0},
        {"Q held from the cut, W pressed and let go", {kPunch}, false, 'W'},
        {"Enter held from the cut, A pressed and let go", {kEnter}, false, kKick},
        {"Q tapped as the line closes", {}, true, 0},
        {"nothing held", {}, false, 0},
    };
    auto tick = [this] {
        Tick();
        DrawFrame();
    };
    auto hold = [](const std::vector<int>& keys, bool down) {
        for (const int k : keys) Key(k, down);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RoundCount = 1;
        SetupRound();
        tick();
        hold(c.heldFromTheCut, true);
        tick();
        ClearFade = 1;  // the closing cut of this tick
        if (c.tappedAsTheLineCloses) Key(kPunch, true);
        Tick();
        if (c.tappedAsTheLineCloses) Key(kPunch, false);
        DrawFrame();  // the fade's first frame
        ASSERT_GT(ClearFade, 1);
        tick();
        if (c.tappedBeside != 0) {
            Key(c.tappedBeside, true);
            tick();
            Key(c.tappedBeside, false);
        }
        for (int k = 0; k < 4; ++k) tick();
        if (ClearFade >= 255 || RoundCount != 1) {
            ADD_FAILURE() << "a key down before the fade showed answered it";
            hold(c.heldFromTheCut, false);
            continue;
        }

        // Everything let go, small punch pressed: the fade ends at once; held, nothing more; let
        // go and pressed again: the next round.
        hold(c.heldFromTheCut, false);
        tick();
        EXPECT_LT(ClearFade, 255);
        Key(kPunch, true);
        tick();
        EXPECT_EQ(ClearFade, 255);
        for (int k = 0; k < 3; ++k) tick();
        EXPECT_EQ(RoundCount, 1) << "a held Q went on to the next round";
        Key(kPunch, false);
        tick();
        Key(kPunch, true);
        tick();
        Key(kPunch, false);
        EXPECT_EQ(RoundCount, 2);
        EXPECT_EQ(ClearFade, 0);
    }
}

// A reward picture that will not load (a story picture taken as the fourth round's reward that
// does not decode) leaves nothing to fade in: the field itself fades out, one step a drawn frame,
// and Q, then Q again, go on to the next round as after any clear.
TEST_F(RoundTickTest, TheClearGoesOnWithoutARewardPicture) {
    OpenDevice();
    for (const char* name : {"drama1_001", "drama1_002", "drama2_001", "drama2_002"})
        Write(std::string("3A0/") + name + ".abdc", "not a picture at all");
    RoundCount = 4;
    SetupRound();
    ASSERT_NE(std::strstr(RewardPicture, "3A0\\drama"), nullptr) << RewardPicture;
    auto tick = [this] {
        Tick();
        DrawFrame();
    };
    tick();
    ClearFade = 1;  // the closing cut of this tick
    tick();
    ASSERT_EQ(StageTexture, nullptr) << "the reward picture loaded after all";
    EXPECT_GT(ClearFade, 1) << "the fade did not run without a reward";
    const uint32_t midFade = Px(ScreenWidth / 2, ScreenHeight / 2);
    for (int k = 0; k < 3; ++k) tick();
    EXPECT_EQ(RoundCount, 4);
    Key(kPunch, true);
    tick();
    Key(kPunch, false);
    EXPECT_EQ(ClearFade, 255);
    tick();
    EXPECT_EQ(Px(ScreenWidth / 2, ScreenHeight / 2), 0u) << "the field did not fade out";
    EXPECT_NE(midFade, 0u);
    Key(kPunch, true);
    tick();
    Key(kPunch, false);
    EXPECT_EQ(RoundCount, 5) << "the round never went on";
    EXPECT_EQ(ClearFade, 0);
}

// The prompt is on screen once a frame has been presented after it opened, whatever that frame
// could draw of it: without the head-up display's picture its text is not drawn, and the player,
// who knows the keys, still answers it. A button file can give one key both answers (the same key
// for the small punch and the small kick, or the small kick on Enter, which gives the small punch
// too): a press of it answers Yes, the round's own order, never nothing.
TEST_F(RoundTickTest, ThePromptIsAnsweredWhateverItCanDrawAndWhateverTheKeysGive) {
    OpenDevice();
    ASSERT_NO_FATAL_FAILURE(AttachPlayerTwosPad());
    constexpr int kEnter = platform::vk::Return;
    enum Answer { kYes, kNo };
    struct Case {
        const char* what;
        bool hud;
        int side;
        int32_t smallPunch, smallKick;  // the configured codes
        int pressed;                    // a key (player 1) or pad button (player 2)
        Answer answer;
    };
    const Case cases[] = {
        {"no HUD picture: Q", false, 1, 'Q', 'A', 'Q', kYes},
        {"no HUD picture: A", false, 1, 'Q', 'A', 'A', kNo},
        {"no HUD picture: the pad's small kick", false, 2, 102, 100, 0, kNo},
        {"one key for both", true, 1, 'Q', 'Q', 'Q', kYes},
        {"the small kick on Enter: Enter", true, 1, 'Q', kEnter, kEnter, kYes},
        {"the small kick on Enter: Q", true, 1, 'Q', kEnter, 'Q', kYes},
        {"one pad button for both", true, 2, 102, 102, 2, kYes},
    };
    platform::Texture* const hud = HudTexture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HudTexture = c.hud ? hud : nullptr;
        HumanSide = c.side;
        FighterState& h = Fighter(c.side);
        RoundCount = 1;
        SetupRound();
        ASSERT_EQ(h.Gauge, h.MaxLife);
        // As a button file gives them (the set-up has read the file).
        h.ButtonConfig[BtnSmallPunch] = c.smallPunch;
        h.ButtonConfig[BtnSmallKick] = c.smallKick;
        auto press = [&](bool down) {
            if (c.side == 1) {
                Key(c.pressed, down);
            } else {
                platform::input::PadState pad;
                pad.buttons[c.pressed] = down ? 0x80 : 0;
                platform::input::ScriptPad(0, pad);
            }
        };
        auto tick = [this] {
            const RoundTickResult r = Tick();
            DrawFrame();
            return r;
        };
        tick();
        h.Life = 0;
        for (int t = 0; t < 300 && MessageWindow1.Shown == 0; ++t) tick();
        ASSERT_NE(MessageWindow1.Shown, 0) << "no prompt";
        for (int t = 0; t < 3; ++t) tick();
        ASSERT_EQ(ContinueFlag, 1);
        press(true);
        RoundTickResult r = tick();
        for (int t = 0; t < 3 && ContinueFlag; ++t) r = tick();
        press(false);
        EXPECT_EQ(ContinueFlag, 0) << "the prompt was never answered";
        if (c.answer == kYes) {
            EXPECT_EQ(h.Gauge, 0) << "not a continue";
        } else {
            EXPECT_EQ(r, RoundTickResult::EndOfSet) << "not given up";
            EXPECT_EQ(h.Gauge, h.MaxLife);
        }
        h.Life = h.MaxLife.load();
    }
    HudTexture = hud;
}

TEST_F(RoundTickTest, RunningOutOfTimeShowsTheContinuePrompt) {
    OpenDevice();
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

    // Yes with a gauge of exactly one continue: the round goes on with the territory kept. A
    // frame shows the question before the player answers; no other frame is drawn (nothing
    // advances the clock but the round itself): the continued round must not time out again at
    // once.
    Player1.Gauge = Player1.MaxLife.load();
    DrawFrame();
    Tick();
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

// The prompt answers only a press the player makes after seeing it, key by key (or pad button by
// pad button), never a change of the button code. Q and A are also cut buttons, so a player who
// cut with one of them held reaches the loss still holding it. The round is lost by its clock:
// the test drives the clock past the limit, and after every tick a frame is drawn, as the window
// thread draws one per tick: it steps the round clock and types the prompt. The player has one
// full gauge (a new round's own). Ticks are counted from the one that opens the prompt (0); its
// first frame follows, so a press first read on tick 1 was made before the question could be
// seen, and one first read on tick 2 after. Player 2 plays on the first pad, whose small punch,
// small kick and big punch are its buttons 2, 0 and 3.
TEST_F(RoundTickTest, ThePromptTakesOnlyAPressMadeWhileItShows) {
    OpenDevice();
    // The head-up display steps the round clock where it draws the clock's digits.
    HudImageInfo = platform::GetTextureInfo(HudTexture);
    ASSERT_NO_FATAL_FAILURE(AttachPlayerTwosPad());

    constexpr int kEnter = platform::vk::Return;
    constexpr int kPadPunch = 2, kPadKick = 0, kPadBigPunch = 3;
    enum Answer { kNone, kYes, kNo };
    struct Case {
        const char* what;
        int side;
        std::vector<int> heldFromTheCut;  // keys (player 1) or pad buttons (player 2)
        int firstRead;                    // the tick whose read first finds `pressed` down
        std::vector<int> pressed;
        bool letGoBeforeTheRead;          // pressed and let go before that read (a tap)
        std::vector<int> letGoAfter;      // let go a tick after that read, the rest still held
        Answer answer;                    // by the tick after that read
    };
    const Case cases[] = {
        {"Q held from the cut", 1, {kPunch}, 1, {}, false, {}, kNone},
        {"A held from the cut", 1, {kKick}, 1, {}, false, {}, kNone},
        {"Q pressed as the prompt opens", 1, {}, 0, {kPunch}, false, {}, kNone},
        {"Q tapped before the prompt was seen", 1, {}, 1, {kPunch}, true, {}, kNone},
        {"Q pressed before the prompt was seen", 1, {}, 1, {kPunch}, false, {}, kNone},
        {"Q pressed after the prompt was seen", 1, {}, 2, {kPunch}, false, {}, kYes},
        {"A pressed after the prompt was seen", 1, {}, 2, {kKick}, false, {}, kNo},
        {"Q tapped a while after", 1, {}, 6, {kPunch}, true, {}, kYes},
        {"Q held from the cut, A pressed and let go", 1, {kPunch}, 3, {kKick}, false, {kKick}, kNo},
        {"Q held from the cut, W pressed and let go", 1, {kPunch}, 3, {'W'}, false, {'W'}, kNone},
        {"Enter held from the cut, W pressed and let go", 1, {kEnter}, 3, {'W'}, false, {'W'}, kNone},
        {"A held from the cut, Q pressed", 1, {kKick}, 3, {kPunch}, false, {}, kYes},
        {"Q and A pressed together", 1, {}, 3, {kPunch, kKick}, false, {}, kNone},
        {"pad: small punch held from the cut", 2, {kPadPunch}, 1, {}, false, {}, kNone},
        {"pad: small kick held from the cut", 2, {kPadKick}, 1, {}, false, {}, kNone},
        {"pad: small punch pressed before the prompt was seen", 2, {}, 1, {kPadPunch}, false, {}, kNone},
        {"pad: small punch pressed after the prompt was seen", 2, {}, 2, {kPadPunch}, false, {}, kYes},
        {"pad: small punch held from the cut, small kick pressed and let go", 2, {kPadPunch}, 3, {kPadKick}, false,
         {kPadKick}, kNo},
        {"pad: small punch held from the cut, big punch pressed and let go", 2, {kPadPunch}, 3, {kPadBigPunch}, false,
         {kPadBigPunch}, kNone},
    };
    platform::input::PadState pad;
    auto hold = [&pad](int side, const std::vector<int>& buttons, bool down) {
        for (const int b : buttons) {
            if (side == 1) Key(b, down);
            else pad.buttons[b] = down ? 0x80 : 0;
        }
        if (side == 2) platform::input::ScriptPad(0, pad);
    };
    auto tick = [this] {
        const RoundTickResult r = Tick();
        DrawFrame();
        return r;
    };
    // The ticks from the time-out to the prompt's opening, measured with no button held.
    int opensAfter = -1;
    for (int pass = -1; pass < static_cast<int>(std::size(cases)); ++pass) {
        const bool measuring = pass < 0;
        const Case c = measuring ? Case{"measuring", 1, {}, 1000, {}, false, {}, kNone} : cases[pass];
        SCOPED_TRACE(c.what);
        HumanSide = c.side;
        FighterState& h = Fighter(c.side);
        pad = {};
        RoundCount = 1;
        SetupRound();
        ASSERT_EQ(h.Gauge, h.MaxLife);
        tick();
        hold(c.side, c.heldFromTheCut, true);
        for (int i = 0; i < 5; ++i) tick();

        platform::ClockAdvance(static_cast<uint32_t>(TimeLimit) * 1000u);
        DrawFrame();
        ASSERT_EQ(RoundSeconds, TimeLimit);
        auto press = [&] {
            hold(c.side, c.pressed, true);
            if (c.letGoBeforeTheRead) hold(c.side, c.pressed, false);
        };
        RoundTickResult r = RoundTickResult::Continue;
        int t = 0;
        for (; t < 300 && MessageWindow1.Shown == 0 && r == RoundTickResult::Continue; ++t) {
            if (c.firstRead == 0 && t == opensAfter) press();
            r = tick();
            ASSERT_TRUE(ContinueFlag) << "the prompt was answered at tick " << t << " before it showed";
        }
        ASSERT_NE(MessageWindow1.Shown, 0) << "no prompt";
        ASSERT_EQ(r, RoundTickResult::Continue);
        if (measuring) {
            opensAfter = t - 1;
            hold(1, {kPunch}, false);
            for (int k = 0; k < 3; ++k) tick();
            hold(1, {kPunch}, true);
            tick();
            hold(1, {kPunch}, false);
            ASSERT_EQ(ContinueFlag, 0) << "a press after the prompt was seen did not answer";
            continue;
        }
        if (c.firstRead == 0) {
            ASSERT_EQ(t - 1, opensAfter) << "the prompt opened on another tick than measured";
        }
        // The ticks after the opening up to the first read, and the one after it.
        for (int k = 1; k <= c.firstRead + 1 && ContinueFlag; ++k) {
            if (k == c.firstRead) press();
            if (k == c.firstRead + 1) hold(c.side, c.letGoAfter, false);
            r = tick();
        }
        if (c.answer == kNone) {
            for (int k = 0; k < 20 && ContinueFlag; ++k) r = tick();
            ASSERT_EQ(ContinueFlag, 1) << "a button down before the prompt was seen answered it";
            ASSERT_NE(MessageWindow1.Shown, 0);
            EXPECT_EQ(h.Gauge, h.MaxLife);
            // Everything let go: still nothing. Small punch pressed again: Yes.
            hold(c.side, c.heldFromTheCut, false);
            hold(c.side, c.pressed, false);
            for (int k = 0; k < 3; ++k) r = tick();
            ASSERT_EQ(ContinueFlag, 1);
            hold(c.side, {c.side == 1 ? kPunch : kPadPunch}, true);
            r = tick();
        }
        hold(c.side, c.heldFromTheCut, false);
        hold(c.side, c.pressed, false);
        hold(c.side, {c.side == 1 ? kPunch : kPadPunch}, false);
        EXPECT_EQ(ContinueFlag, 0) << "no answer";
        EXPECT_EQ(MessageWindow1.Shown, 0);
        if (c.answer != kNo) {
            // Yes: the round goes on, and the continue took the gauge.
            EXPECT_EQ(r, RoundTickResult::Continue);
            EXPECT_EQ(h.Gauge, 0);
            EXPECT_EQ(tick(), RoundTickResult::Continue);
            EXPECT_NE(h.Action, 33);
        } else {
            // No: the round is given up and the lose story follows.
            EXPECT_EQ(r, RoundTickResult::EndOfSet);
            EXPECT_EQ(LoseDramaNo, 1);
            EXPECT_EQ(h.Gauge, h.MaxLife);
        }
    }
}

// A player who mashes Q (about twelve taps a second, the game ticking about thirteen times a
// second) as the round is lost and stops when the prompt opens: those taps answer nothing, the
// prompt does not answer itself a while later, and a fresh Q continues within a few ticks, not
// seconds later behind a line of old taps.
TEST_F(RoundTickTest, AFreshPressAfterMashingAnswersThePromptAtOnce) {
    OpenDevice();
    constexpr uint32_t kTickMs = 77, kTapDownMs = 40, kTapUpMs = 43;
    uint32_t now = 0, nextTick = 0, nextTap = 0;
    bool down = false;
    // Runs the clock on by ms, tapping Q while `mash` holds, with a tick and its frame every kTickMs.
    auto run = [&](uint32_t ms, bool mash) {
        for (const uint32_t end = now + ms; now < end; ++now) {
            if (mash && now >= nextTap) {
                down = !down;
                Key(kPunch, down);
                nextTap = now + (down ? kTapDownMs : kTapUpMs);
            }
            if (now >= nextTick) {
                Tick();
                DrawFrame();
                nextTick = now + kTickMs;
            }
            platform::ClockAdvance(1);
        }
        if (!mash && down) {
            Key(kPunch, false);
            down = false;
        }
    };
    run(2000, true);
    Player1.Life = 0;
    for (int i = 0; i < 100 && MessageWindow1.Shown == 0; ++i) run(kTickMs, true);
    ASSERT_NE(MessageWindow1.Shown, 0) << "no prompt";
    run(1000, false);
    ASSERT_EQ(ContinueFlag, 1) << "the mashing answered the prompt";
    ASSERT_EQ(Player1.Gauge, Player1.MaxLife);
    Key(kPunch, true);
    run(80, false);
    Key(kPunch, false);
    for (int i = 0; i < 3 && ContinueFlag; ++i) run(kTickMs, false);
    EXPECT_EQ(ContinueFlag, 0) << "a fresh Q was not read within a few ticks";
    EXPECT_EQ(Player1.Gauge, 0);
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
