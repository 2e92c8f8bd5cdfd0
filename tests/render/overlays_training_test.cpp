// The fight overlays (combo counter, magazine meter, damage remarks) and the training mode (the
// settings word edits, the read-out texts, the dummy's guard, the recorder, the refill).
#include "RenderFixture.h"

#include "render/Hud.h"
#include "render/Overlays.h"
#include "render/TrainingInfo.h"

namespace render_test {
namespace {

class OverlayTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ResetHud();
        HudTexture = PlainTexture(192, 600);
        HudImageInfo = platform::GetTextureInfo(HudTexture);
        StageWidth = 1024;
        HumanSide = 1;
        for (FighterState* f : {&Player1, &Player2}) {
            f->Action = 0;
            f->PrevAction = 0;
            f->ComboCount = 0;
            f->ComboDamage = 0;
            f->ComboShowTimer = 0;
            f->HitInProgress = 0;
        }
        OpenFrame(256, 192);
    }
    void TearDown() override {
        platform::SetDrawRecorder(nullptr);
        ResetHud();
        SceneTest::TearDown();
    }
    std::vector<platform::DrawRecord> Recorded(void (*draw)()) {
        std::vector<platform::DrawRecord> log;
        platform::SetDrawRecorder(&log);
        draw();
        platform::SetDrawRecorder(nullptr);
        return log;
    }
};

// While the opponent is in a hit state the counter shows 2 x the hits; 120 hits are written
// back as 99 with the long label; back in a neutral action a 5-hit combo shows 10 more frames
// and then ends.
TEST_F(OverlayTest, ComboCounterHoldsClampsAndEnds) {
    Player1.ComboCount = 12;
    Player2.PrevAction = 5;
    Player1.SparkPoint[0] = 40;
    Player1.SparkPoint[1] = 50;
    auto log = Recorded(DrawComboCounter);
    EXPECT_EQ(Player1.ComboShowTimer, 24);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0].src.left, 19 * 1);   // tens digit 1
    EXPECT_EQ(log[1].src.left, 19 * 2);   // units digit 2
    EXPECT_EQ(log[2].src.right, 45);      // the short label
    EXPECT_FLOAT_EQ(log[0].translation.x, 40.0f);

    Player1.ComboCount = 120;
    log = Recorded(DrawComboCounter);
    EXPECT_EQ(Player1.ComboCount, 99);
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[2].src.right, 143);     // the long label

    Player1.ComboCount = 5;
    Player1.ComboDamage = 77;
    Player2.PrevAction = 5;
    DrawComboCounter();
    Player2.PrevAction = 0;
    for (int i = 0; i < 9; ++i) {
        DrawComboCounter();
        EXPECT_EQ(Player1.ComboCount, 5) << i;
    }
    DrawComboCounter();
    EXPECT_EQ(Player1.ComboShowTimer, 0);
    EXPECT_EQ(Player1.ComboCount, 0);
    EXPECT_EQ(Player1.ComboDamage, 0);
}

// The magazine: 312 shows 12 twentieths of the strip; 325 is written back as 320 (full); 300
// shows nothing.
TEST_F(OverlayTest, MagazineMeterClampsInPlace) {
    std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "5A");
    Player1.FighterCounter = 312;
    auto log = Recorded(DrawAmmoMeter);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].src.right, 192 * 12 / 20);
    EXPECT_LT(log[0].scale.x, 0.0f);  // the human side's meter grows leftwards
    Player1.FighterCounter = 325;
    log = Recorded(DrawAmmoMeter);
    EXPECT_EQ(Player1.FighterCounter, 320);
    EXPECT_EQ(log[0].src.right, 192);
    Player1.FighterCounter = 300;
    log = Recorded(DrawAmmoMeter);
    EXPECT_EQ(log[0].src.right, 0);
    std::snprintf(Player1.FighterId, sizeof Player1.FighterId, "3A");
}

TEST(DamageText, RemarksByTheShareOfMaxLife) {
    struct Case {
        int32_t d;
        const char* p1;
        const char* p2;
    } cases[] = {
        {190, "190 damage", "190 damage"},
        {210, "210 damage\nnice combo!", "210 damage\nえぇですなぁ"},
        {260, "260 damage\nmonster!", "260 damage\n化物か!!"},
        {400, "400 damage\nOh My God!!", "400 damage\n神様!?"},
        {600, "", ""},
        {700, "700 damage\nincredible!!!", "700 damage\nえげつなぁ～"},
    };
    char text[96];
    for (const Case& c : cases) {
        DamageText(true, c.d, 1000, false, text, sizeof text);
        EXPECT_STREQ(text, c.p1) << c.d;
        DamageText(false, c.d, 1000, false, text, sizeof text);
        EXPECT_STREQ(text, c.p2) << c.d;
    }
    DamageText(true, 700, 1000, true, text, sizeof text);
    EXPECT_STREQ(text, "700 damage\nGardCancel");
}

// ------------------------------------------------------------------------------ training
TEST(TrainingWords, EditsWrapEachDigit) {
    struct Case {
        int32_t word, stick;
        bool kick, punch;
        int32_t want;
    } cases[] = {
        {161, 34, false, false, 151}, {111, 34, false, false, 171}, {171, 19, false, false, 111},
        {111, 19, false, false, 121}, {160, 1, false, false, 162},  {162, 1, false, false, 161},
        {162, 2, false, false, 160},  {160, 2, false, false, 161},  {61, 0, true, false, 961},
        {961, 0, true, false, 861},   {961, 0, false, true, 61},    {872, 0, false, true, 972},
        {61, 0, false, false, 61},    {61, 34, true, false, 51},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditDummySettings(c.word, c.stick, c.kick, c.punch), c.want) << c.word << " " << c.stick;
}

TEST(TrainingWords, ReadoutTexts) {
    char text[512];
    TrainingReadout(1, 61, text, sizeof text);
    EXPECT_STREQ(text, "1Pposition:change\n1Pmotion:1hit gard");
    TrainingReadout(2, 930, text, sizeof text);
    EXPECT_STREQ(text, "2Pposition:Vjump\n2Pmotion:no gard\n2Paction:ThrowAorThrowB");
    TrainingExplanation(10, false, text, sizeof text);
    EXPECT_STREQ(text, "常に立ちます\n\nPAUSE");
    TrainingExplanation(10, true, text, sizeof text);
    EXPECT_STREQ(text, "常に立ちます\nガードしません\n\nPAUSE");
}

class TrainingTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ResetTraining();
        for (FighterState* f : {&Player1, &Player2}) {
            f->Action = 0;
            f->PrevAction = 0;
            f->MaxLife = 1000;
            f->Life = 1000;
            f->Gauge = 5000;
            f->PosY = f->GroundY = 500;
            f->OnGround = 0;
            f->StunLength = 10;
            f->Stick = 0;
            f->Button = 0;
        }
        Player1.PosX = 600;  // the dummy stands right of player 2
        Player2.PosX = 300;
    }
};

// Word 61 (change, one-hit guard) hit on the ground guards crouching against all but an
// overhead, which it guards standing; word 11 guards standing; both return to their position
// stick after StunLength + 40 frames.
TEST_F(TrainingTest, OneHitGuardByAttackKind) {
    Player1.DummySettings = 61;
    Player1.PrevAction = 5;
    Player2.AttackKind = 0;
    FDummyControl(0);
    EXPECT_EQ(Player1.Stick, 21);  // down-back (back is right)
    Player2.AttackKind = 1;
    FDummyControl(0);
    EXPECT_EQ(Player1.Stick, 2);
    Player1.DummySettings = 11;
    Player2.AttackKind = 0;
    FDummyControl(0);
    EXPECT_EQ(Player1.Stick, 2);
    TrainingSide(1).DummyGuardCount = 51;
    FDummyControl(0);
    EXPECT_EQ(TrainingSide(1).DummyGuardCount, 0);
    EXPECT_EQ(Player1.Stick, 0);
}

TEST_F(TrainingTest, SpecialRequestsByTheRandomNumber) {
    Player1.DummySettings = 311;
    FDummyAction(4);
    EXPECT_EQ(Player1.RequestedAction, 13);
    FDummyAction(5);
    EXPECT_EQ(Player1.RequestedAction, 14);
    Player1.RequestedAction = 0;
    FDummyAction(-1);
    EXPECT_EQ(Player1.RequestedAction, 0);
}

// RecPlay records from slot 0 for 254 ticks, then plays back from slot 254 and on from 0.
TEST_F(TrainingTest, RecPlayRecordsThenLoops) {
    Player2.DummyMode = 1;
    Player2.DummySettings = 71;
    UpdateRecPlayState();
    EXPECT_EQ(Player2.DummyMode, 3);
    EXPECT_EQ(RecIndex, 0);
    for (int i = 0; i < 254; ++i) {
        Player1.Stick = i % 2 == 0 ? 2 : 1;
        RecordDummyInput();
        UpdateRecPlayState();
        EXPECT_EQ(Player1.Stick, 0);  // the human's input drives only the dummy
    }
    EXPECT_EQ(RecIndex, 254);
    EXPECT_EQ(Player2.DummyMode, 4);
    RecordedStick[254] = 36;
    RecordDummyInput();
    EXPECT_EQ(Player2.Stick, 36);
    EXPECT_EQ(RecIndex, 0);
    RecordDummyInput();
    EXPECT_EQ(Player2.Stick, 2);
    Player2.DummySettings = 61;
    UpdateRecPlayState();
    EXPECT_EQ(Player2.DummyMode, 1);
}

TEST_F(TrainingTest, RefillStopsAtMaxLife) {
    TrainingRefill = 1;
    Player1.Life = 995;
    Player1.Gauge = 0;
    RefillTrainingGauges();
    EXPECT_EQ(Player1.Life, 1000);
    EXPECT_EQ(Player1.Gauge, 20);
    EXPECT_EQ(Player1.Stamina, Player1.MaxStamina);
}

// The pause loop's edit: player 1's word from player 2's input while player 1 is the dummy.
TEST_F(TrainingTest, PauseEditUsesTheOtherPlayersInput) {
    Player1.DummyMode = 1;
    Player1.DummySettings = 61;
    Player2.Button = Player2.ButtonConfig[3];  // small kick
    Player2.SameButtonHeld = 0;
    Player2.SameStickHeld = 0;
    EditTrainingSettings();
    EXPECT_EQ(Player1.DummySettings, 961);
    Player2.SameButtonHeld = 1;  // held from the last tick: no edit
    EditTrainingSettings();
    EXPECT_EQ(Player1.DummySettings, 961);
}

}  // namespace
}  // namespace render_test
