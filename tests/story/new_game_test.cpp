#include "flow/Dialogs.h"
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

TEST_F(NewGameTest, NoLeavesEverythingAsItWas) {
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
