#include "flow/Dialogs.h"
#include "flow/Save.h"
#include "flow/records_fixture.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "story/NewGame.h"
#include "story/StoryProgress.h"

namespace {

class NewGameTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        Put("common/config/speed.xxx", "7\r\n3\r\nmine.sav\r\n40\r\n");
        GameSpeed = 7;
        UnlockBits = 3;
        std::snprintf(SaveName, sizeof SaveName, "%s", "mine.sav");
        ProgressValue = 40;
        DramaFlags = 12;
        DojoCount = 5;
        DojoCursor = 6;
        platform::ClearDialogsOpenedLog();
    }
};

TEST_F(NewGameTest, YesResetsWritesOneOnTheFourthLineAndOpensTheSaveDialog) {
    GameMode = 2;
    platform::headless::PushMessageBoxAnswer(platform::IdYes);
    EXPECT_EQ(NewGame() & 0xFF, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "Are you sure to start new game?");
    EXPECT_EQ(Boxes()[0].caption, "Initialize？");
    EXPECT_EQ(GameSpeed, 4);
    EXPECT_EQ(UnlockBits, 9);
    EXPECT_STREQ(SaveName, "default.sav");
    EXPECT_EQ(ProgressValue, 0);
    EXPECT_EQ(DramaFlags, 0);
    EXPECT_EQ(DojoCount, 1);
    EXPECT_EQ(DojoCursor, 1);
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "4\r\n9\r\ndefault.sav\r\n1\r\n");
    EXPECT_EQ(platform::DialogsOpenedLog(), std::vector<std::string>{"MYDLG4"});
}

// What a game leaves in both fighter records and the story: a level-20 status, part of a gauge
// after a paid continue, a score, items, the intro pose gone and the round reached.
void LeaveAPlayedGame() {
    for (FighterState* f : {&Player1, &Player2}) {
        f->Level = 20;
        f->MaxLife = 1000;
        f->Life = 640;
        f->Gauge = 400;
        f->Skills = 0x7FFFF;
        f->MaxStamina = 580;
        f->Stamina = 120;
        f->Attack = 20;
        f->Defence = 20;
        f->Score = 12345;
        f->SaveData.ItemBits = 24;
        f->SaveData.StageFlags = 3;
        f->FighterCounter = 2;
        f->IntroPose = 0;
    }
    RoundCount = 4;
}

// A new game starts the story again from its first round.
TEST_F(NewGameTest, YesStartsTheStoryAgain) {
    LeaveAPlayedGame();
    GameMode = 2;
    platform::headless::PushMessageBoxAnswer(platform::IdYes);
    EXPECT_EQ(NewGame() & 0xFF, 1);
    EXPECT_EQ(RoundCount, 1);
}

// Every game starts the records again, so that the loading and the round set-up give its first
// round what a game right after the program's start has: one full gauge of the status it loads
// (not the gauge of the last game's larger status, nor the part of one that the last game's
// continue left), and the intro pose.
TEST_F(NewGameTest, AGameAfterAPlayedGameStartsFromItsSave) {
    LeaveAPlayedGame();
    RestartFighterPlay();
    // The title's set-up, the save of a level-1 fighter 3A loaded, the pre-round set-up.
    Init();
    {
        std::string save;
        for (int n = 1; n <= 3; ++n) save += "Fresh\r\n010150101\r\n000000003\r\n000000000\r\n000000000\r\n"
                                             "000000000\r\n000000000\r\n000000000\r\n000000000\r\n000000000\r\n";
        Put("common/save/default.sav", save);
    }
    Player1.FighterNo = 3;
    Player1.ControlDigits = 0;
    Fload("default.sav");
    Init();
    EXPECT_EQ(Player1.MaxLife, 100);
    EXPECT_EQ(Player1.Gauge, 100) << "one full gauge of the loaded status";
    EXPECT_NE(Player1.IntroPose, 0) << "the intro pose";
}

TEST_F(NewGameTest, NoLeavesEverythingAsItWas) {
    LeaveAPlayedGame();
    GameMode = 2;
    platform::headless::PushMessageBoxAnswer(platform::IdNo);
    EXPECT_EQ(NewGame() & 0xFF, 0);
    EXPECT_EQ(GameSpeed, 7);
    EXPECT_EQ(UnlockBits, 3);
    EXPECT_STREQ(SaveName, "mine.sav");
    EXPECT_EQ(ProgressValue, 40);
    EXPECT_EQ(DramaFlags, 12);
    EXPECT_EQ(DojoCount, 5);
    EXPECT_EQ(DojoCursor, 6);
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "7\r\n3\r\nmine.sav\r\n40\r\n");
    EXPECT_TRUE(platform::DialogsOpenedLog().empty());
    EXPECT_EQ(Player1.Gauge, 400);
    EXPECT_EQ(Player2.MaxLife, 1000);
    EXPECT_EQ(Player1.IntroPose, 0);
    EXPECT_EQ(RoundCount, 4);
}

TEST_F(NewGameTest, WithoutASaveNothingIsAsked) {
    GameMode = 12;
    EXPECT_EQ(NewGame() & 0xFF, 1);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "4\r\n9\r\ndefault.sav\r\n1\r\n");
    // The dojo cursor and the drama flags both come back from that line at the next start.
    DramaFlags = 0;
    DojoCursor = 0;
    Init();
    EXPECT_EQ(DramaFlags, 1);
    EXPECT_EQ(DojoCursor, 1);
}

TEST_F(NewGameTest, AnUnwritableSpeedFileIsReportedAndTheDialogStillOpens) {
    GameMode = 12;
    flowtext::SetRawWriterForTests([](const char*, const std::string&) { return false; });
    EXPECT_EQ(NewGame() & 0xFF, 1);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].text, "can't write speed.xxx");
    EXPECT_EQ(Boxes()[0].caption, "commandSecret");
    EXPECT_EQ(UnlockBits, 9);
    EXPECT_EQ(platform::DialogsOpenedLog(), std::vector<std::string>{"MYDLG4"});
    EXPECT_EQ(HasOwnDramaMusic(), 0);
}

} // namespace
