// The scene folder, the set's result and the event script's page (run on the test thread, or
// inside a mode-thread handle where the running thread matters).
#include <cstring>

#include "fighter/StatusTimers.h"
#include "mode_fixture.h"
#include "state/SceneRecords.h"
#include "state/StageObjects.h"
#include "story/DramaState.h"
#include "story/EventActor.h"
#include "story/NewGame.h"
#include "story/Reload.h"
#include "render/StagePictures.h"
#include "shell/TextWindow.h"

namespace {

// Test fixture for the scene and drama tests. A control digit of 0 marks a side as player-driven,
// so side 1 (folder "3A") is the single human side and side 2 (folder "5A") is not. The defaults
// make a plain NextDramaPage call read as a set side 1 can win: 1 win needed, life 100 on both
// sides, 10 of the 99 seconds used, and round 2, since round 1 never turns a page.
class SceneFolderTest : public ModeTest {
protected:
    void SetUp() override {
        ModeTest::SetUp();
        std::strcpy(Player1.SceneFolder, "3A");
        std::strcpy(Player2.SceneFolder, "5A");
        Player1.ControlDigits = 0;
        Player2.ControlDigits = 1;
        HumanSide = 1;
        WinsNeeded = 1;
        Player1.Life = 100;
        Player2.Life = 100;
        RoundCount = 2;
        TimeLimit = 99;
        RoundSeconds = 10;
    }
    // Runs fn on the thread of a mode handle, so that handle counts as running meanwhile.
    void RunAs(platform::Thread& handle, std::function<void()> fn) {
        handle.Start([fn] {
            fn();
            return 1u;
        });
        // Waiting here means everything fn wrote is in place before the assertions after RunAs
        // read it, and the handle is no longer running afterwards.
        handle.Wait();
    }
};

// The human side's set result is 32 for a win and 33 for a loss. It needs WinCount to reach
// WinsNeeded and life above 0. In mode 0 it also needs RoundSeconds below TimeLimit: 99 of 99
// counts as time up, unless the side's Action is 50.
TEST_F(SceneFolderTest, ResultOfTheSetForTheHumanSide) {
    const struct {
        int32_t mode, wins, life, action, seconds, result;
    } cases[] = {
        {0, 1, 100, 0, 10, 32},  // won
        {0, 0, 100, 0, 10, 33},  // too few wins
        {0, 1, 0, 0, 10, 33},    // no life left
        {0, 1, 100, 0, 99, 33},  // time up in the story mode ...
        {0, 1, 100, 50, 99, 32}, // ... but not while the side's action is 50
        {2, 1, 100, 0, 99, 32},  // time counts only in mode 0
    };
    // Each row sets every input it varies. Nothing else is reset between rows, so the table
    // depends on the fixture's defaults for the rest.
    for (const auto& c : cases) {
        GameMode = c.mode;
        Player1.WinCount = c.wins;
        Player1.Life = c.life;
        Player1.Action = c.action;
        RoundSeconds = c.seconds;
        NextDramaPage();
        EXPECT_EQ(ResultCode, c.result) << c.mode << " " << c.wins << " " << c.life << " " << c.action;
        // The drama folder is the human side's folder whatever the result.
        EXPECT_STREQ(DramaFolder, "3A");
    }
}

// LoseDramaNo 203 without the unlock bit plays losedrama0 and clears LoseDramaNo to 0. With
// UnlockBits 1, the same number names losedrama3.
TEST_F(SceneFolderTest, LostSetNamesTheLoseDrama) {
    Player1.WinCount = 0;
    LoseDramaNo = 203;
    UnlockBits = 0;
    NextDramaPage();
    EXPECT_EQ(ResultCode, 33);
    EXPECT_EQ(LoseDramaNo, 0);
    EXPECT_STREQ(DramaName, "losedrama0");
    UnlockBits = 1;
    LoseDramaNo = 203;
    Player1.Form = 1;
    NextDramaPage();
    EXPECT_STREQ(DramaName, "losedrama3");
    EXPECT_EQ(DramaFolderNo, 0); // a chosen lose drama plays from form 0
}

// Item bit 0x800000 turns even a won story set (result 32) into a lose drama. Its number comes
// from FrameRandom, not from DramaNo 3.
TEST_F(SceneFolderTest, ExtraPackWinnerSeesALoseDramaByTheTicksRandomNumber) {
    GameMode = 0;
    Player1.WinCount = 1;
    Player1.FighterNo = 1;
    Player1.SaveData.ItemBits = 0x800000;
    FrameRandom = 13; // 13 % 9 + 1 = 5
    DramaNo = 3;
    NextDramaPage();
    EXPECT_EQ(ResultCode, 32);
    EXPECT_STREQ(DramaFolder, "3A");
    EXPECT_STREQ(DramaName, "losedrama5");
}

// In mode 3, round 26 names windrama2 and plays from folder 0. Round 27 names windrama0 and plays
// from the form's folder, here folder 1.
TEST_F(SceneFolderTest, WinDramaNamesOutsideTheStory) {
    Player1.WinCount = 1;
    GameMode = 3;
    RoundCount = 26;
    NextDramaPage();
    EXPECT_STREQ(DramaName, "windrama2");
    EXPECT_EQ(DramaFolderNo, 0);
    RoundCount = 27;
    Player1.Form = 1;
    NextDramaPage();
    EXPECT_STREQ(DramaName, "windrama0");
    EXPECT_EQ(DramaFolderNo, 1);
}

// A won story set with DramaNo 4 opens drama4. Page 001 is cached, so the OK press turns to page 1
// and StartAllowed stays 0. The attack file's first number, 7, becomes EventPicFrames.
TEST_F(SceneFolderTest, PageTurnsOnlyWhileTheNextPageExistsAndNeverInTheFirstRound) {
    GameMode = 0;
    Player1.WinCount = 1;
    DramaNo = 4;
    CacheText("3A0\\drama4_001.txt", "page one;");
    CacheText("3A0\\drama4_attack.txt", "7 1 1");
    // Queues a press of the small punch, the button read as OK here.
    harness::ReadKeyPress('Q');
    NextDramaPage();
    EXPECT_STREQ(DramaName, "drama4");
    EXPECT_EQ(DramaPage, 1);
    EXPECT_EQ(StartAllowed, 0);
    EXPECT_EQ(EventPicFrames, 7);
    // The page after is missing: the script runs out.
    NextDramaPage();
    // No page 002 is cached, so the page stays at 1 and StartAllowed opens the start instead.
    EXPECT_EQ(DramaPage, 1);
    EXPECT_EQ(StartAllowed, 1);
    EXPECT_EQ(EventPicFrames, 0 + 7); // the attack file still gives the count
    // In the first round the OK button never turns a page.
    StartAllowed = 0;
    DramaPage = 0;
    // In round 1 the same press only sets StartAllowed to 1, leaving DramaPage at 0.
    RoundCount = 1;
    NextDramaPage();
    EXPECT_EQ(DramaPage, 0);
    EXPECT_EQ(StartAllowed, 1);
    // A page still being typed is completed instead.
    StartAllowed = 0;
    // A loaded page that is not complete is finished rather than turned: PageTextTyped jumps to at
    // least 1000 and StartAllowed stays 0.
    PageTextLoaded = 1;
    PageTextComplete = 0;
    NextDramaPage();
    EXPECT_EQ(StartAllowed, 0);
    EXPECT_GE(PageTextTyped, 1000);
    // A held button turns nothing.
    PageTextLoaded = 0;
    // A button still held from before counts as no press, so nothing changes.
    Player1.SameButtonHeld = 1;
    NextDramaPage();
    EXPECT_EQ(StartAllowed, 0);
}

// A lost set's page turn: the next lose-drama page, the end of the script, and the extra pack's
// restart on its own variant (event actor 0 shown again).
TEST_F(SceneFolderTest, LostSetPageTurnTable) {
    // Each row gives its inputs (loseNo to complete, plus the cached files) and then the expected
    // outputs. In the row "extra pack restarts on its variant", LoseDramaNo 300 with item bit
    // 0x800000 and form 1 finds losedrama3_attack.txt. Page and StartAllowed stay 0, LoseDramaNo
    // becomes 3, DOc[0] becomes 1, and EventPicNo/EventPicTick become 1/0.
    const struct Row {
        const char* what;
        int32_t loseNo, unlock, itemBits, form, loaded, complete;
        const char* files[2];
        int32_t page, allowed, loseAfter, folderNo, doc0, picNo, picTick;
        const char* name;
    } rows[] = {
        {"next page exists", 2, 1, 0, 0, 0, 0, {"3A0\\losedrama2_001.txt", nullptr}, 1, 0, 2, 0, 0, 9, 5, "losedrama2"},
        {"chosen drama runs out", 2, 1, 0, 0, 0, 0, {nullptr, nullptr}, 0, 1, 2, 0, 0, 9, 5, "losedrama2"},
        {"extra pack restarts on its variant", 300, 1, 0x800000, 1, 0, 0, {"3A0\\losedrama3_attack.txt", nullptr}, 0, 0, 3, 0, 1, 1, 0, "losedrama3"},
        {"extra pack without the variant ends", 300, 1, 0x800000, 1, 0, 0, {nullptr, nullptr}, 0, 1, 3, 0, 0, 9, 5, "losedrama3"},
        {"extra pack, drama 0 forced without the unlock", 300, 0, 0x800000, 0, 0, 0, {"3A0\\losedrama0_attack.txt", nullptr}, 0, 0, 0, 0, 1, 1, 0, "losedrama0"},
        {"no extra pack ends", 0, 1, 0, 1, 0, 0, {nullptr, nullptr}, 0, 1, 0, 1, 0, 9, 5, "losedrama0"},
        {"complete page turns", 2, 1, 0, 0, 1, 1, {"3A0\\losedrama2_001.txt", nullptr}, 1, 0, 2, 0, 0, 9, 5, "losedrama2"},
        {"page still typed is completed", 2, 1, 0, 0, 1, 0, {"3A0\\losedrama2_001.txt", nullptr}, 0, 0, 2, 0, 0, 9, 5, "losedrama2"},
    };
    for (const Row& r : rows) {
        // Clearing the cache means each row finds only the files it names.
        ClearFileCache();
        for (const char* f : r.files)
            if (f) CacheText(f, "x;");
        GameMode = 0;
        Player1.WinCount = 0;  // lost
        Player1.Form = r.form;
        Player1.SaveData.ItemBits = r.itemBits;
        UnlockBits = r.unlock;
        LoseDramaNo = r.loseNo;
        DramaPage = 0;
        StartAllowed = 0;
        std::strcpy(PageText, "a page;");
        PageTextLoaded = r.loaded;
        PageTextComplete = r.complete;
        PageTextTyped = 1;
        // DOc[0] 0, EventPicNo 9 and EventPicTick 5 act as markers: rows that do not restart on a
        // variant expect them unchanged.
        DOc[0] = 0;
        EventPicNo = 9;
        EventPicTick = 5;
        harness::ReadKeyPress(0);    // nothing held,
        harness::ReadKeyPress('Q');  // then a press of the small punch of its own
        NextDramaPage();
        EXPECT_EQ(ResultCode, 33) << r.what;
        EXPECT_EQ(DramaPage, r.page) << r.what;
        EXPECT_EQ(StartAllowed, r.allowed) << r.what;
        EXPECT_EQ(LoseDramaNo, r.loseAfter) << r.what;
        EXPECT_EQ(DramaFolderNo, r.folderNo) << r.what;
        EXPECT_EQ(DOc[0], r.doc0) << r.what;
        EXPECT_EQ(EventPicNo, r.picNo) << r.what;
        EXPECT_EQ(EventPicTick, r.picTick) << r.what;
        EXPECT_STREQ(DramaName, r.name) << r.what;
        // For a page still being typed, the count must reach at least strlen("a page;") - 1 = 6.
        if (r.loaded && !r.complete) {
            EXPECT_GE(PageTextTyped, static_cast<int32_t>(std::strlen(PageText)) - 1) << r.what;
        }
    }
}

// A won set outside the story mode: the win drama's pages, by round in the endless challenge.
TEST_F(SceneFolderTest, WonSetPageTurnOutsideTheStoryTable) {
    // Mode 2 is a new game and mode 3 the endless challenge. Unlike a lost set, a won set turns
    // the page even while its text is still being typed. In round 26 only windrama2 counts, so
    // caching windrama0 alone ends the script with StartAllowed 1. Round 1 plays windrama0 from
    // folder 0 although the form is 1.
    const struct Row {
        const char* what;
        int32_t mode, round, form, loaded, complete;
        const char* file;
        int32_t page, allowed;
    } rows[] = {
        {"new game: next page", 2, 2, 0, 0, 0, "3A0\\windrama0_001.txt", 1, 0},
        {"new game: runs out", 2, 2, 0, 0, 0, nullptr, 0, 1},
        {"page still typed turns all the same", 2, 2, 0, 1, 0, "3A0\\windrama0_001.txt", 1, 0},
        {"challenge round 26: drama by round", 3, 26, 1, 0, 0, "3A0\\windrama2_001.txt", 1, 0},
        {"challenge round 26 without it", 3, 26, 1, 0, 0, "3A0\\windrama0_001.txt", 0, 1},
        {"challenge round 27: form's folder", 3, 27, 1, 0, 0, "3A1\\windrama0_001.txt", 1, 0},
        {"challenge round 1 is a round counted by 25", 3, 1, 1, 0, 0, "3A0\\windrama0_001.txt", 1, 0},
    };
    for (const Row& r : rows) {
        ClearFileCache();
        if (r.file) CacheText(r.file, "x;");
        GameMode = r.mode;
        RoundCount = r.round;
        Player1.WinCount = 1;  // won
        Player1.Form = r.form;
        Player1.FighterNo = 3;
        DramaPage = 0;
        StartAllowed = 0;
        std::strcpy(PageText, "a page;");
        PageTextLoaded = r.loaded;
        PageTextComplete = r.complete;
        harness::ReadKeyPress(0);    // nothing held,
        harness::ReadKeyPress('Q');  // then a press of the small punch of its own
        NextDramaPage();
        EXPECT_EQ(ResultCode, 32) << r.what;
        EXPECT_EQ(DramaPage, r.page) << r.what;
        EXPECT_EQ(StartAllowed, r.allowed) << r.what;
    }
}

// With no attack file cached, EventPicFrames falls back to 1.
TEST_F(SceneFolderTest, MissingAttackFileGivesOneFrame) {
    Player1.WinCount = 1;
    NextDramaPage();
    EXPECT_EQ(EventPicFrames, 1);
}

// With both sides non-player-driven and HumanSide 0, no side's result is read as the human's. With
// no winner, the result is 0, DramaNo drops from 9 to 0 and the folder is side 1's "3A". Once side
// 2 has a win, the result is 32 and the folder is the winner's "5A".
TEST_F(SceneFolderTest, NoSingleHumanSide) {
    Player1.ControlDigits = 1;
    Player2.ControlDigits = 1;
    HumanSide = 0;
    Player1.WinCount = 0;
    Player2.WinCount = 0;
    DramaNo = 9;
    NextDramaPage();
    EXPECT_EQ(ResultCode, 0);
    EXPECT_STREQ(DramaFolder, "3A");
    EXPECT_EQ(DramaNo, 0);
    Player2.WinCount = 1;
    NextDramaPage();
    EXPECT_EQ(ResultCode, 32);
    EXPECT_STREQ(DramaFolder, "5A");
}

// The status screen with HumanSide 2 shows side 2's folder "5A" and remembers the previous folder.
// StoryStage -1 switches to the map folder "M". With neither rule applying, the folder stays but
// the kind becomes "stage".
TEST_F(SceneFolderTest, StatusScreenAndStageMapFolders) {
    FStatusScreen = 1;
    HumanSide = 2;
    SetSceneFolder();
    EXPECT_STREQ(StageFolder, "5A");
    EXPECT_STREQ(SceneKind, "status");
    EXPECT_STREQ(PrevStageFolder, "common\\titleback");
    StoryStage = -1;
    SetSceneFolder();
    EXPECT_STREQ(StageFolder, "M");
    EXPECT_STREQ(PrevStageFolder, "5A");
    StoryStage = 0;
    FStatusScreen = 0;
    SetSceneFolder();
    EXPECT_STREQ(StageFolder, "M") << "no rule applies: the folder stays";
    EXPECT_STREQ(SceneKind, "stage");
}

// The thread running the calls chooses the scene. On hThread5 every folder is the title background
// and the script is "stand", whatever the result. On hThread6 with UnlockBits 0, the stage is side
// 1's "3A", the kind is "drama0" and the script is "stage" from "memories".
TEST_F(SceneFolderTest, ThreadTitleAndGalleryNameTheirOwnScripts) {
    Player1.WinCount = 0; // whatever the result
    RunAs(hThread5, [] {
        SetSceneFolder();
        NextDramaPage();
    });
    EXPECT_STREQ(StageFolder, "common\\titleback");
    EXPECT_STREQ(DramaFolder, "common\\titleback");
    EXPECT_STREQ(DramaName, "stand");
    UnlockBits = 0;
    RunAs(hThread6, [] {
        SetSceneFolder();
        NextDramaPage();
    });
    EXPECT_STREQ(StageFolder, "3A");
    EXPECT_STREQ(SceneKind, "drama0");
    EXPECT_STREQ(DramaFolder, "memories");
    EXPECT_STREQ(DramaName, "stage");
}

// On hThread4, with no player-driven side the round's stage "9A" is kept. With side 2
// player-driven, its folder "5A" is used, and DramaNo 100 switches the stage to "event". On
// hThread8 in mode 2, the loading status reads side 2's folder and gives result 0.
TEST_F(SceneFolderTest, ThreadStoryRoomAndLoadingStatus) {
    std::strcpy(StageFolder, "9A");
    Player1.ControlDigits = 1;
    Player2.ControlDigits = 1;
    RunAs(hThread4, [] { SetSceneFolder(); });
    EXPECT_STREQ(StageFolder, "9A") << "no player-driven side: the round's stage stays";
    EXPECT_STREQ(SceneKind, "room");
    Player2.ControlDigits = 0;
    RunAs(hThread4, [] { SetSceneFolder(); });
    EXPECT_STREQ(StageFolder, "5A");
    DramaNo = 100;
    RunAs(hThread4, [] { SetSceneFolder(); });
    EXPECT_STREQ(StageFolder, "event");

    DramaNo = 0;
    GameMode = 2;
    Player1.ControlDigits = 1;
    RunAs(hThread8, [] { NextDramaPage(); });
    EXPECT_STREQ(DramaFolder, "5A");
    EXPECT_STREQ(DramaName, "status");
    EXPECT_EQ(ResultCode, 0);
}

// With UnlockBits 0, the clock values 21004, 21003 and 21006 pick fighters 10, 2 and 7. Each pick
// raises DramaNo by 1 and resets DramaPage to 0. UnlockBits 8 changes the pick at 21004 to fighter
// 5.
TEST_F(SceneFolderTest, PickChallengerForTheEndlessChallenge) {
    GameMode = 3;
    UnlockBits = 0;
    const struct {
        int64_t seconds;
        int32_t fighter;
    } cases[] = {{21 * 1000 + 4, 10}, {21 * 1000 + 3, 2}, {21 * 1000 + 6, 7}};
    for (const auto& c : cases) {
        platform::ClockSetSeconds(c.seconds);
        const int32_t drama = DramaNo;
        PickChallenger();
        EXPECT_EQ(Player2.FighterNo, c.fighter);
        EXPECT_EQ(DramaNo, drama + 1);
        EXPECT_EQ(DramaPage, 0);
    }
    UnlockBits = 8;
    platform::ClockSetSeconds(21 * 1000 + 4);
    PickChallenger();
    EXPECT_EQ(Player2.FighterNo, 5);
}

// Scanning rooms 1 and 2 with these two files marks slots 3 and 37 with Kind 1. Every other slot
// ends at 0, including slot 4, preset to 9.
TEST_F(SceneFolderTest, ScanStageObjectsMarksSlotsByTheirFiles) {
    std::strcpy(StageFolder, "7A");
    RoomNo = 1;
    NeighbourRoomNo = 2;
    CacheText("7A0\\stage\\103A_103A_001.txt", "1");
    CacheText("7A0\\stage\\205A_205A_001.txt", "1");
    StageObjectTable[4].Kind = 9;
    ScanStageObjects(1);
    ScanStageObjects(2);
    for (int slot = 0; slot < 64; ++slot)
        EXPECT_EQ(StageObjectTable[slot].Kind, (slot == 3 || slot == 37) ? 1 : 0) << slot;
}

TEST_F(SceneFolderTest, CheckRoundEndMarksAKnockOut) {
    KoState = 0;
    Player2.Life = 0;
    CheckRoundEnd();
    EXPECT_NE(KoState, 0);
    ResetStatusTimers();
}

// The file name joins DramaFolder, DramaFolderNo, DramaName and EventPicNo as three digits. With
// third field 0 the offsets are expected to move by the first two fields (5 + 10 = 15, 5 - 4 = 1).
// With third field 1 they are set to them (7, 8).
TEST_F(SceneFolderTest, PlaceDramaPictureMovesByItsFile) {
    std::strcpy(DramaFolder, "3A");
    std::strcpy(DramaName, "drama1");
    DramaFolderNo = 0;
    EventPicNo = 2;
    DramaPicOffsetX = 5;
    DramaPicOffsetY = 5;
    PlaceDramaPicture(); // no file: nothing moves
    EXPECT_EQ(DramaPicOffsetX, 5);
    WriteDataFile("3A0/drama1_pt_002.txt", "10 -4 0 1.5 0\r\n");
    PlaceDramaPicture();
    EXPECT_EQ(DramaPicOffsetX, 15);
    EXPECT_EQ(DramaPicOffsetY, 1);
    WriteDataFile("3A0/drama1_pt_002.txt", "7 8 1 1.0 0\r\n");
    PlaceDramaPicture();
    EXPECT_EQ(DramaPicOffsetX, 7);
    EXPECT_EQ(DramaPicOffsetY, 8);
}

} // namespace
