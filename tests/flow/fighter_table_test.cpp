/*
 * Checks how fighter numbers become per-side stats, ground lines, colours, palettes, names, stage
 * choice, save-backed status screens, extra pack caching and off-lock effect sheet loading. Each
 * test starts from the fixture's post-Init camera and scale values, sets globals or player fields,
 * then calls one flow routine and reads back the shared state it wrote. The status-screen tests
 * depend on the load order: the F side loads first and hands over to the S side, and a later load
 * clears both flags. Timing checks use the platform clock, so the waits are exact multiples of the
 * frame wait.
 */
#include <unistd.h>

#include <fstream>
#include <thread>

#include "flow/FighterTable.h"
#include "flow/Save.h"
#include "platform/Files.h"
#include "platform/Graphics.h"
#include "state/SceneRecords.h"
#include "shell/Locks.h"
#include "shell/Screen.h"
#include "flow/records_fixture.h"
#include "shell/FileCache.h"
#include "state/Camera.h"

namespace {

// The fixture's values fix the ground formula's constants: screen height 768, margin 85 and zoom
// 70 appear directly in the expectations below.
class FighterTableTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        // The values right after Init: stage scale 100, zoom 70, camera at home, scale 1.
        StageScale = 100;
        ZoomDenominator = 70;
        FloorMargin = 60;
        CameraHomeY = 384;
        CameraY = 384;
    }
};

TEST_F(FighterTableTest, EveryFighterCodeGetsItsRowAndGroundLine) {
    // One expected table row per fighter number; id, scale, apex, walk speed and draw order must
    // all match what SetFighterParams writes.
    struct Row {
        int32_t no;
        const char* id;
        int32_t scale, apex, walk, order;
    };
    // Numbers 26, 0 and -7 fall outside the table and must get an empty id with the 100/100/4/0
    // fallback values.
    const Row rows[] = {
        {1, "1A", 110, 150, 8, 6},   {2, "2A", 98, 161, 7, 0},    {3, "3A", 60, 130, 5, 0},
        {4, "4A", 130, 141, 7, 0},   {5, "5A", 140, 102, 6, 0},   {6, "6A", 130, 115, 5, 3},
        {7, "7A", 125, 160, 7, 5},   {8, "8A", 135, 97, 7, 0},    {9, "9A", 110, 159, 7, 1},
        {10, "10A", 120, 142, 7, 0}, {11, "11A", 110, 67, 5, 1},  {12, "12A", 110, 190, 7, 1},
        {13, "13A", 100, 115, 6, 4}, {14, "14A", 120, 130, 7, 1}, {15, "15A", 140, 142, 8, 5},
        {16, "16A", 110, 119, 6, 0}, {17, "17A", 110, 40, 6, 0},  {18, "18A", 125, 150, 7, 2},
        {19, "19A", 110, 172, 7, 0}, {20, "20A", 110, 100, 6, 0}, {21, "21A", 110, 20, 6, 0},
        {22, "22A", 200, 100, 9, 3}, {23, "23A", 100, 100, 9, 3}, {24, "24A", 200, 100, 0, 0},
        {25, "25A", 125, 125, 0, 0}, {26, "", 100, 100, 4, 0},    {0, "", 100, 100, 4, 0},
        {-7, "", 100, 100, 4, 0},
    };
    // Each row is applied to both sides because fighter 1's scale depends on which side is human.
    for (const Row& r : rows) {
        for (int side = 1; side <= 2; ++side) {
            FighterState& f = Fighter(side);
            f.FighterNo = r.no;
            SetFighterParams(side);
            // Player 1 is the human side (HumanSide 1), so 1A is 110 there and 120 on side 2.
            const int32_t scale = (r.no == 1 && side == 2) ? 120 : r.scale;
            EXPECT_STREQ(f.FighterId, r.id) << r.no;
            EXPECT_EQ(f.Scale, scale) << r.no;
            EXPECT_EQ(f.ApexY, r.apex) << r.no;
            EXPECT_EQ(f.WalkSpeed, r.walk) << r.no;
            EXPECT_EQ(f.DefaultWalkSpeed, r.walk) << r.no;
            EXPECT_EQ(f.DrawOrder, r.order) << r.no;
            // Example for 1A on side 2: 768 - 85 - 150 * 120 / 70 = 683 - 257 = 426, using integer
            // division.
            EXPECT_EQ(f.GroundY, 768 - 85 - r.apex * scale / 70) << r.no << " side " << side;
        }
    }
    // Worked case: 130 * 60 / 70 = 111, and 768 - 85 - 111 = 572.
    Player1.FighterNo = 3;
    SetFighterParams(1);
    EXPECT_EQ(Player1.GroundY, 572);
}

// The screen scale multiplies scale and walk speed (140 to 210, 6 to 9) and is applied to the
// ground line both before and after the apex term.
TEST_F(FighterTableTest, ScreenScaleAndCameraEnterTheFormula) {
    SetupScreenGeometry(1536, 1152);
    ASSERT_FLOAT_EQ(ScaleX, 1.5f);
    Player1.FighterNo = 5;
    SetFighterParams(1);
    EXPECT_EQ(Player1.Scale, 210);
    EXPECT_EQ(Player1.WalkSpeed, 9);
    // g = trunc(768 * 1.5 - 85) - 102 * 210 / 70 = 1067 - 306; GroundY = trunc(761 * 1.5).
    EXPECT_EQ(Player1.GroundY, 1141);

    // The camera offset is scaled by StageScale over the zoom: 2 * 30 * 100 / 70 = 85, so the
    // ground sits at 564 instead of 479.
    SetupScreenGeometry(1024, 768);
    CameraY = 354;  // camera 30 above home: the ground moves down by 2 * 30 * 100 / 70
    SetFighterParams(1);
    EXPECT_EQ(Player1.GroundY, 768 - 85 - 102 * 140 / 70 + 85);
}

// HumanSide 0 behaves like side 1 here: only HumanSide 2 moves the smaller 110 scale to player 2.
TEST_F(FighterTableTest, FighterOneIsSmallerOnTheHumansSide) {
    Player1.FighterNo = 1;
    Player2.FighterNo = 1;
    for (int human : {0, 1, 2}) {
        HumanSide = human;
        SetFighterParams(1);
        SetFighterParams(2);
        EXPECT_EQ(Player1.Scale, human <= 1 ? 110 : 120) << human;
        EXPECT_EQ(Player2.Scale, human <= 1 ? 120 : 110) << human;
    }
}

// Two computer-controlled sides get the same preset picked from the clock, so player 1's and
// player 2's channels share the values 255 and 181.
TEST_F(FighterTableTest, ComputerSidesShareAPresetAndTwinsGetTheComplement) {
    Player1.FighterNo = 4;
    Player2.FighterNo = 7;
    Player1.ControlDigits = 1;
    Player2.DummyMode = 1;
    platform::ClockSetSeconds(1700000002);  // slot 2
    PickFighterColours();
    EXPECT_EQ(Player1.TintA, 255);
    EXPECT_EQ(Player1.TintG, 181);
    EXPECT_EQ(Player2.TintB, 181);
    EXPECT_EQ(Player2.BaseTintR, 255);

    // A human and a computer on the same fighter get complementary colours.
    ResetFighters();
    Player1.FighterNo = 9;
    Player2.FighterNo = 9;
    Player2.ControlDigits = 1;
    Player1.TintA = 255;
    Player1.TintR = 10;
    Player1.TintG = 20;
    Player1.TintB = 30;
    // The twin's colours are 255 minus player 1's: alpha 255 gives 0 and red 10 gives 245. Player
    // 1's own tint must stay as it was.
    platform::ClockSetSeconds(1700000001);  // slot 1
    PickFighterColours();
    EXPECT_EQ(Player2.TintA, 0);
    EXPECT_EQ(Player2.TintR, 245);
    EXPECT_EQ(Player2.TintG, 235);
    EXPECT_EQ(Player2.TintB, 225);
    EXPECT_EQ(Player2.BaseTintB, 225);
    EXPECT_EQ(Player1.TintR, 10);
}

// Each palette row is read from its own file; a row whose file is missing is reset to its default,
// which overwrites the planted 99.
TEST_F(FighterTableTest, PalettesFallBackToTheirDefaults) {
    Put("palette/SKcolor.xxx", "1\r\n2\r\n3\r\n4");
    PaletteTable[0][1] = 99;
    LoadPaletteTable();
    EXPECT_EQ(PaletteTable[1][0], 1);
    EXPECT_EQ(PaletteTable[1][3], 4);
    EXPECT_EQ(PaletteTable[0][1], 0);  // missing file: default
    EXPECT_EQ(PaletteTable[7][2], 255);
}

// Fighters 3 and 8 share one display name. Every name must be a single token of at most 19
// characters with no whitespace.
TEST_F(FighterTableTest, DisplayNamesAndStage) {
    EXPECT_STREQ(FighterDisplayName(3), FighterDisplayName(8));
    for (int n = 1; n <= 23; ++n) {
        const std::string name = FighterDisplayName(n);
        EXPECT_FALSE(name.empty()) << n;
        EXPECT_LE(name.size(), 19u) << n;
        EXPECT_EQ(name.find_first_of(" \t\r\n"), std::string::npos) << n;
    }
    Player2.FighterNo = 24;
    GetFighterName(2);
    EXPECT_STREQ(Player2.SaveData.Name, "");

    // SelectStage saves the current folder as the previous one before switching to 1A with its
    // size, neighbour and time limit.
    std::snprintf(StageFolder, sizeof StageFolder, "%s", "common\\titleback");
    SelectStage();
    EXPECT_STREQ(PrevStageFolder, "common\\titleback");
    EXPECT_STREQ(StageFolder, "1A");
    EXPECT_EQ(StageWidth, 1000);
    EXPECT_EQ(StageHeight, 750);
    EXPECT_EQ(NeighbourRoomNo, -1);
    EXPECT_EQ(TimeLimit, 250);
}

// Each side's record comes from default.sav, read in blocks of ten lines. The first load leaves
// the S status screen pending; the second load closes both flags and returns the stage to 1A.
TEST_F(FighterTableTest, StatusScreenHandsOverAndEndsWithValidRecords) {
    Put("common/save/default.sav",
        "A\r\n010150101\r\n000000003\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
        "B\r\n020250202\r\n000000003\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    Player1.FighterNo = 2;
    std::snprintf(Player1.SceneFolder, sizeof Player1.SceneFolder, "%s", "2A");
    Player2.FighterNo = 5;
    Player2.ControlDigits = 1;
    std::snprintf(Player2.SceneFolder, sizeof Player2.SceneFolder, "%s", "5A");
    ComLevel = 3;
    const uint32_t start = platform::TimeMs();

    LoadFighterSet("2A", 0);
    EXPECT_EQ(Player1.Level, 2);
    EXPECT_FALSE(FStatusScreen);
    EXPECT_TRUE(SStatusScreen);
    EXPECT_STREQ(StageFolder, "2A");
    // One pass of the wait: FrameWaitMs x FrameWaitMul, plus the load's own FrameWaitMs.
    EXPECT_EQ(platform::TimeMs() - start, 40u * 4u + 40u);

    LoadFighterSet("5A", 0);
    EXPECT_EQ(Player2.SaveData.Status, 30150303);
    EXPECT_FALSE(FStatusScreen);
    EXPECT_FALSE(SStatusScreen);
    EXPECT_STREQ(StageFolder, "1A");
}

TEST_F(FighterTableTest, HumanWithoutASaveGetsOneMadeAndTheWaitEnds) {
    Put("common/config/initial.sav",
        "Fresh\r\n010150101\r\n000000000\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    Player1.FighterNo = 1;
    std::snprintf(Player1.SceneFolder, sizeof Player1.SceneFolder, "%s", "1A");
    std::snprintf(SaveName, sizeof SaveName, "%s", "new.sav");
    LoadFighterSet("1A", 0);
    EXPECT_TRUE(Exists("common/save/new.sav"));
    EXPECT_EQ(Player1.SaveData.Status, 10150101);
    EXPECT_STREQ(Player1.SaveData.Name, "Fresh");
    EXPECT_TRUE(SStatusScreen);
}

TEST_F(FighterTableTest, StatusWaitIsBoundedWhenNoRecordCanBeMade) {
    // No save, no template: the record stays empty; the wait gives up after its bound.
    Player1.FighterNo = 1;
    std::snprintf(Player1.SceneFolder, sizeof Player1.SceneFolder, "%s", "1A");
    const uint32_t start = platform::TimeMs();
    LoadFighterSet("1A", 0);
    // The elapsed time grows with kStatusWaitPasses, so a record that never appears costs a fixed
    // time instead of looping forever.
    EXPECT_EQ(platform::TimeMs() - start, 40u * 4u * kStatusWaitPasses + 40u);
    EXPECT_TRUE(SStatusScreen);
}

TEST_F(FighterTableTest, ExtraPackSetsFollowTheFighters) {
    // A pack set 4 of 17A (the unlocked extra) holds one member; it is cached only with bit 0.
    std::filesystem::create_directories("17A0");
    Put("17A0/H3dataP.abdc", "hello");
    Put("17A0/H3guidP.xxx", "extra.txt 5\r\n");
    Put("common/save/default.sav", "A\r\n010150101\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n");
    // The cache is cleared so that a block left by an earlier test cannot satisfy the lookups.
    ClearFileCache();
    Player1.FighterNo = 17;
    std::snprintf(Player1.SceneFolder, sizeof Player1.SceneFolder, "%s", "17A");
    LoadFighterSet("17A", 0);
    EXPECT_EQ(FindCachedBlock("17A0\\extra.txt"), nullptr);
    UnlockBits = 1;
    // Both status flags are reset so the second load runs the full hand-over again, this time with
    // unlock bit 0 set.
    FStatusScreen = 0;
    SStatusScreen = 0;
    LoadFighterSet("17A", 0);
    auto block = FindCachedBlock("17A0\\extra.txt");
    ASSERT_NE(block, nullptr);
    // The block's Header holds the data length, here the 5 given in the guide file.
    EXPECT_EQ(std::string(block->Data, static_cast<size_t>(block->Header)), "hello");
    ClearFileCache();
}

}  // namespace

// The effect sheet is decoded while the frame may hold the render lock; only its store waits for
// the lock.
TEST_F(FighterTableTest, EffectSheetIsDecodedOutsideTheRenderLock) {
    std::filesystem::create_directories("common/effect");
    // The sheet is a binary P6 image two pixels wide and one high, which the Width check below
    // relies on.
    std::ofstream("common/effect/effect_001.abdc", std::ios::binary) << std::string("P6 2 1 255\n") +
                                                                          std::string("\x10\x20\x30\x40\x50\x60", 6);
    std::snprintf(BaseDir, sizeof BaseDir, "%s", platform::CurrentDirectory().c_str());
    {
        std::lock_guard<SceneLock> render(RenderLock);
        // The existing sheet is released under the lock, so the texture count starts without it.
        platform::ReleaseTexture(EffectSheetTexture);
    }
    const size_t before = platform::LiveTextureCount();
    std::thread loader;
    bool decodedWhileHeld = false;
    {
        std::lock_guard<SceneLock> frame(RenderLock); // a frame being drawn
        loader = std::thread(LoadEffectSheet);
        // Polls for up to about 2 seconds, in 1 ms sleeps, for a new live texture while this
        // thread still holds the lock.
        for (int i = 0; i < 2000 && !decodedWhileHeld; ++i) {
            decodedWhileHeld = platform::LiveTextureCount() > before;
            if (!decodedWhileHeld) ::usleep(1000);
        }
        EXPECT_EQ(EffectSheetTexture, nullptr); // not stored while the frame holds the lock
    }
    // Joining after the lock is dropped lets the loader finish its store; joining inside the scope
    // would wait forever.
    loader.join();
    EXPECT_TRUE(decodedWhileHeld);
    ASSERT_NE(EffectSheetTexture, nullptr);
    EXPECT_EQ(EffectSheetInfo.Width, 2u);
    // The test's own texture is released under the render lock, as at the start.
    std::lock_guard<SceneLock> render(RenderLock);
    platform::ReleaseTexture(EffectSheetTexture);
}
