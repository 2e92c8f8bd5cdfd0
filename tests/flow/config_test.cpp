/*
 * Checks the button file (config.xxx, or config2.xxx while player 1 has a pad) and the four-line
 * speed file: their exact bytes, how values are parsed, and the message box with a caption that
 * reports each failed read or write. Init reads both files and then resets round state, so its
 * tests prepare the files with Put before calling it. Save names taken from the speed file are
 * filtered before they reach SaveName, and several tests check the fighters, camera, lists and
 * textures that Init leaves behind.
 */
#include "flow/records_fixture.h"

namespace {

// Player 2's six numbers, one per line, in file order for slots 0, 3, 1, 4, 5, 2, followed by
// player 1's six characters with no separator in the same slot order, so Q goes to slot 0, A to 3,
// W to 1, S to 4, space to 5 and Z to 2.
const std::string kDefaultConfig = "102\r\n100\r\n103\r\n101\r\n105\r\n104QAWS Z";

class ConfigTest : public RecordsTest {};

// The arrays are indexed by ButtonConfig slot, not by file order; for example, file values 102
// then 100 land in slots 0 and 3.
void ExpectKeyboardDefaults() {
    const int32_t p1[6] = {'Q', 'W', 'Z', 'A', 'S', ' '};
    const int32_t p2[6] = {102, 103, 104, 100, 101, 105};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(Player1.ButtonConfig[i], p1[i]) << i;
        EXPECT_EQ(Player2.ButtonConfig[i], p2[i]) << i;
    }
}

// A missing button file gives exactly one box captioned "Init", and the built-in keys stay in
// place.
TEST_F(ConfigTest, MissingButtonFileShowsOneBoxAndKeepsDefaults) {
    Put("common/config/speed.xxx", "4\r\n0\r\ndefault.sav\r\n0\r\n");
    Init();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "can't open config.xxx");
    EXPECT_EQ(boxes[0].caption, "Init");
    ExpectKeyboardDefaults();
    EXPECT_FALSE(Exists("common/config/config.xxx"));  // reading creates nothing
}

// A missing speed file leaves GameSpeed at the value it had before Init.
TEST_F(ConfigTest, MissingSpeedFileIsReportedAndValuesStay) {
    Put("common/config/config.xxx", kDefaultConfig);
    GameSpeed = 6;
    Init();
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "can't open speed.xxx");
    EXPECT_EQ(boxes[0].caption, "Init");
    EXPECT_EQ(GameSpeed, 6);
}

TEST_F(ConfigTest, DefaultsAreWrittenByteForByteAndReadBack) {
    // Without a pad only the keyboard file is written.
    ASSERT_TRUE(WriteButtonConfig());
    EXPECT_EQ(Bytes("common/config/config.xxx"), kDefaultConfig);
    EXPECT_FALSE(Exists("common/config/config2.xxx"));

    // The changed keys are overwritten by the read, which proves every slot came from the file.
    Player1.ButtonConfig[0] = 'K';
    Player2.ButtonConfig[5] = 131;
    ASSERT_TRUE(ReadButtonConfig());
    ExpectKeyboardDefaults();
}

TEST_F(ConfigTest, EachCharacterFieldTakesTheVeryNextCharacter) {
    // A line break after the sixth number is read as player 1's small punch (code 10), and
    // everything after it shifts by one.
    Put("common/config/config.xxx", "102\r\n100\r\n103\r\n101\r\n105\r\n104\r\nQAWS Z");
    // Each character field takes the next byte with no skipping of line breaks.
    ASSERT_TRUE(ReadButtonConfig());
    EXPECT_EQ(Player2.ButtonConfig[2], 104);
    EXPECT_EQ(Player1.ButtonConfig[0], '\n');  // SP
    EXPECT_EQ(Player1.ButtonConfig[3], 'Q');   // SK
    EXPECT_EQ(Player1.ButtonConfig[1], 'A');   // BP
    EXPECT_EQ(Player1.ButtonConfig[4], 'W');   // BK
    EXPECT_EQ(Player1.ButtonConfig[5], 'S');   // option
    EXPECT_EQ(Player1.ButtonConfig[2], ' ');   // pause

    // A space key is stored and read back as a raw space.
    Player1.ButtonConfig[5] = ' ';
    Player1.ButtonConfig[2] = ' ';
    // The write stores player 1's keys as raw characters, so a space read back is a space.
    ASSERT_TRUE(WriteButtonConfig());
    Player1.ButtonConfig[2] = 'X';
    ASSERT_TRUE(ReadButtonConfig());
    EXPECT_EQ(Player1.ButtonConfig[2], ' ');
}

// Parsing stops at the "x": 120 and 121 reach slots 0 and 3, and every later slot, including
// player 1's characters, keeps its default.
TEST_F(ConfigTest, UnreadableValueLeavesItAndTheRestUnchanged) {
    Put("common/config/config.xxx", "120\r\n121\r\nx\r\n101\r\n105\r\n104QAWS Z");
    ASSERT_TRUE(ReadButtonConfig());
    EXPECT_EQ(Player2.ButtonConfig[0], 120);
    EXPECT_EQ(Player2.ButtonConfig[3], 121);
    EXPECT_EQ(Player2.ButtonConfig[1], 103);  // unchanged from here on
    EXPECT_EQ(Player2.ButtonConfig[4], 101);
    EXPECT_EQ(Player1.ButtonConfig[0], 'Q');
}

// Each file keeps its own keys: writing with a pad leaves the keyboard file's bytes unchanged.
TEST_F(ConfigTest, PlayerOnePadSwitchesToConfig2AndEachKeepsItsOwn) {
    ASSERT_TRUE(WriteButtonConfig());  // keyboard file with the defaults
    PadDevice pad{};
    pFPad = &pad;
    EXPECT_STREQ(ButtonFileName(), "common\\config\\config2.xxx");
    const int32_t padCodes[6] = {100, 101, 102, 103, 104, 105};
    for (int i = 0; i < 6; ++i) Player1.ButtonConfig[i] = padCodes[i];
    ASSERT_TRUE(WriteButtonConfig());
    // The pad file stores player 1 as six numeric lines in the same slot order, so codes 100 to
    // 105 in slots 0 to 5 are written as 100, 103, 101, 104, 105, 102.
    EXPECT_EQ(Bytes("common/config/config2.xxx"),
              "102\r\n100\r\n103\r\n101\r\n105\r\n104\r\n100\r\n103\r\n101\r\n104\r\n105\r\n102");
    EXPECT_EQ(Bytes("common/config/config.xxx"), kDefaultConfig);

    for (int i = 0; i < 6; ++i) Player1.ButtonConfig[i] = 0;
    ASSERT_TRUE(ReadButtonConfig());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Player1.ButtonConfig[i], padCodes[i]) << i;

    // Without a pad, the read goes back to the keyboard file and its defaults.
    pFPad = nullptr;
    ASSERT_TRUE(ReadButtonConfig());
    ExpectKeyboardDefaults();
}

// Speed is kept within 1 to 10: 0 and -3 become 1, 15 becomes 10, and 7 stays. Line two becomes
// UnlockBits, line four becomes DramaFlags, and no box appears.
TEST_F(ConfigTest, SpeedIsClampedAndLineFourBecomesDramaFlagsAtEveryInit) {
    Put("common/config/config.xxx", kDefaultConfig);
    struct Case {
        int speed;
        int expected;
    };
    for (const Case c : {Case{0, 1}, Case{15, 10}, Case{7, 7}, Case{-3, 1}}) {
        Put("common/config/speed.xxx", std::to_string(c.speed) + "\r\n1\r\nother.sav\r\n77\r\n");
        DramaFlags = 0;
        Init();
        EXPECT_EQ(GameSpeed, c.expected) << c.speed;
        EXPECT_EQ(UnlockBits, 1);
        EXPECT_EQ(DramaFlags, 77);
        EXPECT_STREQ(SaveName, "default.sav");  // Init drops the name
    }
    EXPECT_TRUE(Boxes().empty());
}

// Line three is skipped whatever its length, even 5000 characters, without shifting the lines
// after it.
TEST_F(ConfigTest, InitSkipsANameTokenOfAnyLengthBeforeLineFour) {
    Put("common/config/config.xxx", kDefaultConfig);
    // The dropped name token may be far longer than a save name; the fourth number still counts.
    for (size_t len : {size_t{1}, size_t{55}, size_t{5000}}) {
        Put("common/config/speed.xxx", "6\r\n2\r\n" + std::string(len, 'n') + "\r\n123\r\n");
        DramaFlags = 0;
        Init();
        EXPECT_EQ(GameSpeed, 6) << len;
        EXPECT_EQ(UnlockBits, 2) << len;
        EXPECT_EQ(DramaFlags, 123) << len;
    }
}

// The argument is the caption used if the write fails; all three writers put speed, unlock bits
// and the save name on the first three lines.
TEST_F(ConfigTest, SpeedFileWritersWriteFourLines) {
    GameSpeed = 5;
    UnlockBits = 1;
    std::snprintf(SaveName, sizeof SaveName, "%s", "mine.sav");
    ProgressValue = 12;
    DramaFlags = 40;
    ASSERT_TRUE(WriteSpeedFile("Fsave"));
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "5\r\n1\r\nmine.sav\r\n40\r\n");
    ProgressValue = 90;
    ASSERT_TRUE(WriteSpeedFile("Fsave"));
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "5\r\n1\r\nmine.sav\r\n90\r\n");
    // A new game always writes 1 on the fourth line.
    ASSERT_TRUE(WriteSpeedFileNewGame("commandSecret"));
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "5\r\n1\r\nmine.sav\r\n1\r\n");

    // The dialog's reader takes the first two lines only.
    int32_t speed = 0, unlock = 0;
    ASSERT_TRUE(ReadSpeedDialog(speed, unlock));
    EXPECT_EQ(speed, 5);
    EXPECT_EQ(unlock, 1);
}

// The raw writer hook makes the write fail; the old file stays byte for byte, and a single box
// carries the caller's caption.
TEST_F(ConfigTest, FailedSpeedWriteKeepsTheOldFileAndSaysSo) {
    Put("common/config/speed.xxx", "3\r\n0\r\nold.sav\r\n2\r\n");
    // The disk refuses the write.
    flowtext::SetRawWriterForTests([](const char*, const std::string&) { return false; });
    EXPECT_FALSE(WriteSpeedFile("MyDlgProc3"));
    // The hook is cleared before the checks so later writes go to the real writer.
    flowtext::SetRawWriterForTests(nullptr);
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "3\r\n0\r\nold.sav\r\n2\r\n");
    const auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "can't write speed.xxx");
    EXPECT_EQ(boxes[0].caption, "MyDlgProc3");
}

// Plain names are accepted in any letter case; anything with a separator, a drive colon, "..", too
// many characters, or one of the working-copy names is refused.
TEST_F(ConfigTest, InitialLoadTakesOnlyPlainSaveNames) {
    struct Case {
        const char* token;
        const char* expected;
    };
    const Case cases[] = {
        {"mine.sav", "mine.sav"},
        {"..\\..\\evil.sav", "default.sav"},
        {"sub/evil.sav", "default.sav"},
        {"..", "default.sav"},
        {"c:evil.sav", "default.sav"},
        // 60 characters: longer than the name buffer, refused rather than cut.
        {"abcdefghijabcdefghijabcdefghijabcdefghijabcdefghijabcdefghij", "default.sav"},
        // The game's own working copies of a loaded save are never a save, in any case.
        {"Stemporary.sav", "default.sav"},
        {"Ftemporary.sav", "default.sav"},
        {"stemporary.SAV", "default.sav"},
        {"Hero.SAV", "Hero.SAV"},
    };
    for (const Case& c : cases) {
        // SaveName is reset before each case so a refused token shows as default.sav.
        std::snprintf(SaveName, sizeof SaveName, "%s", "default.sav");
        Put("common/config/speed.xxx", std::string("4\r\n0\r\n") + c.token + "\r\n0\r\n");
        ASSERT_TRUE(ReadSpeedInitialLoad());
        EXPECT_STREQ(SaveName, c.expected) << c.token;
    }
    // A Shift-JIS name whose trail byte is 0x5C is one character, not a separator.
    EXPECT_TRUE(IsValidSaveName("\x95\x5C.sav"));
    // An empty name is refused.
    EXPECT_FALSE(IsValidSaveName(""));
}

// Init with GameMode 2 resets control digits, tint, action and the round values, places both
// fighters, and clears the trail's attack and stem entries.
TEST_F(ConfigTest, InitResetsRoundStateAndPlacesFighters) {
    Put("common/config/config.xxx", kDefaultConfig);
    Put("common/config/speed.xxx", "4\r\n0\r\ndefault.sav\r\n0\r\n");
    Player1.ControlDigits = 54321;
    Player2.ControlDigits = 1230;
    Player1.BaseTintR = 3200;
    Player1.BaseTintG = 17;
    Player1.Action = 44;
    Player1.Armour = 20;
    Player1.MaxStamina = 300;
    Player1.MaxLife = 900;
    Player1.Gauge = 1;
    Player2.Gauge = 5;
    Player1.PosX = 11;
    Player1.PosY = 22;
    Player1.Trail.TrailAttack[3][2] = 9;
    std::snprintf(Player1.Trail.TrailStem[2], sizeof Player1.Trail.TrailStem[2], "%s", "x");
    GameMode = 2;
    Init();
    EXPECT_EQ(Player1.ControlDigits, 1);
    EXPECT_EQ(Player2.ControlDigits, 0);
    EXPECT_EQ(Player1.TintR, 200);
    EXPECT_EQ(Player1.TintG, 17);
    EXPECT_EQ(Player1.Action, 0);
    EXPECT_EQ(Player1.Armour, 200);
    EXPECT_EQ(Player1.Stamina, 300);
    EXPECT_EQ(Player1.Life, 900);
    EXPECT_EQ(Player1.Gauge, 900);
    EXPECT_EQ(Player2.Gauge, 5);
    EXPECT_EQ(Player1.DummySettings, 61);
    EXPECT_EQ(Player1.OnGround, 1);
    // The trail rests at the position from before the fighters were placed.
    EXPECT_EQ(Player1.Trail.TrailPos[1].X, 11);
    EXPECT_EQ(Player1.Trail.TrailPos[10].Y, 22);
    EXPECT_EQ(Player1.Trail.TrailAttack[3][2], 0);
    EXPECT_STREQ(Player1.Trail.TrailStem[2], "");
    // Camera and stage.
    EXPECT_EQ(ZoomDenominator, 70);
    EXPECT_EQ(StageScale, 100);
    EXPECT_EQ(EdgeMargin, 42);
    EXPECT_EQ(PushStep, 12);
    EXPECT_EQ(FrameWaitMul, 2);
    // Positions: player 1 on the left facing right.
    EXPECT_EQ(Player1.PosX, 256);
    EXPECT_EQ(Player1.Facing, 1);
    EXPECT_EQ(Player2.PosX, 768);
    EXPECT_EQ(Player2.Facing, -1);
    EXPECT_EQ(Player1.PosY, Player1.GroundY);
    EXPECT_EQ(Player1.GroundY, 572);  // fighter 3A
}

// A human player 2 takes the left starting place and faces right, with player 1 moved to the
// right.
TEST_F(ConfigTest, HumanPlayerTwoStartsOnTheLeft) {
    Put("common/config/config.xxx", kDefaultConfig);
    Put("common/config/speed.xxx", "4\r\n0\r\ndefault.sav\r\n0\r\n");
    HumanSide = 2;
    Init();
    EXPECT_EQ(Player2.PosX, 256);
    EXPECT_EQ(Player2.Facing, 1);
    EXPECT_EQ(Player1.PosX, 768);
    EXPECT_EQ(Player1.Facing, -1);
}

// In GameMode 0, life carries over into the next Init; after a continue, life is refilled and
// actions reset, while position and facing stay.
TEST_F(ConfigTest, StoryLifeCarriesOverUnlessContinuing) {
    Put("common/config/config.xxx", kDefaultConfig);
    Put("common/config/speed.xxx", "4\r\n0\r\ndefault.sav\r\n0\r\n");
    GameMode = 0;
    Player1.MaxLife = 500;
    Player1.Life = 120;
    Player1.PosX = 333;
    Player1.Facing = -1;
    Player1.Action = 5;
    Init();
    EXPECT_EQ(Player1.Life, 120);  // carried over
    EXPECT_EQ(Player1.PosX, 256);

    // After a continue: life refilled, actions reset, positions and facing kept.
    Player1.PosX = 333;
    Player1.Facing = -1;
    Player1.Action = 5;
    ContinueFlag = 1;
    Init();
    EXPECT_EQ(Player1.Life, 500);
    EXPECT_EQ(Player1.Action, 0);
    EXPECT_EQ(Player1.PosX, 333);
    EXPECT_EQ(Player1.Facing, -1);
}

}  // namespace

#include "objects/ItemObjects.h"
#include "objects/OptionObjects.h"
#include "platform/Graphics.h"
#include "story/DramaState.h"
#include "story/StoryProgress.h"
#include "story/Talk.h"
#include "state/EnemySlots.h"

namespace {

// The slot, the two-entry option list, the two-node talk list, an effect texture and the voice
// path are all prepared so Init's cleanup of each can be checked.
TEST_F(ConfigTest, InitClearsSlotsListsAndEffectTextures) {
    Put("common/config/config.xxx", kDefaultConfig);
    Put("common/config/speed.xxx", "4\r\n0\r\ndefault.sav\r\n0\r\n");
    EnemySlots[2].Kind = 105;
    EnemySlots[2].Action = 6;
    EnemySlots[2].Life = 20000;
    AddOption(&EnemyOptionList, "3A0", 'B', 0, 0, 100.0f, 0, 1, 0);
    AddOption(&EnemyOptionList, "3A0", 'B', 0, 0, 100.0f, 0, 1, 0);
    Talk_head = new TalkNode;
    Talk_head->Next = new TalkNode;
    Talk_head->Next->Prev = Talk_head;
    const uint32_t px = 0xFFFFFFFFu;
    // The count is taken before the texture is created, so returning to it shows that Init
    // released that texture.
    const size_t before = platform::LiveTextureCount();
    Player2.EffectTextures[0] = platform::CreateTextureFromPixels(&px, 1, 1);
    std::snprintf(Player1.LastVoicePath, sizeof Player1.LastVoicePath, "%s", "3A0\\sp_001.ot");

    Init();
    EXPECT_EQ(EnemySlots[2].Kind, 0);
    EXPECT_EQ(EnemySlots[2].Action, 0);
    EXPECT_EQ(EnemySlots[2].Life, 0);
    EXPECT_EQ(EnemyOptionList, nullptr);
    EXPECT_EQ(Talk_head, nullptr);  // the whole talk list goes with its head
    EXPECT_EQ(Player2.EffectTextures[0].load(), nullptr);
    EXPECT_EQ(platform::LiveTextureCount(), before);
    EXPECT_STREQ(Player1.LastVoicePath, "");
    // DeleteTalk frees any list still left if the expectation above fails.
    DeleteTalk(&Talk_head);
}

}  // namespace
