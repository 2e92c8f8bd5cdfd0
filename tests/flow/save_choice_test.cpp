// Which save the player plays on, and when a save is started afresh, as a player reaches it: the
// whole program headless on the sample data, the title's keys and the right-click menu's DATA
// command, the save dialog clicked and typed into as a person does.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "flow/Dialogs.h"
#include "flow/ModeThreads.h"
#include "harness/Fixtures.h"
#include "harness/Harness.h"
#include "mode_fixture.h"
#include "platform/Dialog.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "resources/Dialogs.h"
#include "resources/Menus.h"
#include "state/ConfigValues.h"
#include "state/GameFlags.h"

namespace {

using SaveChoiceTest = SampleGameTest;

std::string Bytes(const std::string& rel) {
    std::ifstream in(rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// The sample's fresh save with the first fighter's name changed: a save with progress of its own.
std::string SaveWithProgress(const char* name) {
    const std::string fresh = Bytes("common/config/initial.sav");
    return name + fresh.substr(fresh.find('\r'));
}

void SetSettingsSave(const char* name) {
    WriteDataFile("common/config/speed.xxx", std::string("4\r\n0\r\n") + name + "\r\n0\r\n");
}

bool OnTitle() { return ThreadFunc5Running() && ModeLoopsRunning() == 1 && !ThreadFuncRunning(); }

platform::DialogHandle DataDialog() { return platform::FindOpenDialog("MYDLG4"); }

// The game started with the save the settings name gone: the title offers only NEW GAME, and Q
// there opens its save dialog at once.
void StartToNewGamesDialog(harness::HeadlessGame& game) {
    SetSettingsSave("gone.sav");
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.RunUntil(OnTitle, 20000));
    game.RunTicks(3);
    ASSERT_EQ(GameMode, 12);
    game.KeyDown('Q');
    ASSERT_TRUE(game.RunUntil([] { return DataDialog() != 0; }, 20000));
    game.KeyUp('Q');
}

// The right-click menu's DATA command; true once the dialog is open.
bool OpenDataFromTheMenu(harness::HeadlessGame& game) {
    game.Command(IDM_LOAD_SAVE);
    return game.RunUntil([] { return DataDialog() != 0; }, 2000);
}

// Up held until the title's cursor is on NEW GAME.
bool CursorToNewGame(harness::HeadlessGame& game) {
    game.KeyDown(platform::vk::Up);
    const bool on = game.RunUntil([] { return GameMode == 2; }, 20000);
    game.KeyUp(platform::vk::Up);
    game.RunTicks(2);
    return on;
}

// The title's DATA command chooses a save, wherever the cursor stands and whatever the title
// could find: OK on an existing save makes it the current save and leaves it as it is.
TEST_F(SaveChoiceTest, TheMenusDataOnlyChoosesASave) {
    struct Case {
        const char* settings;  // the save the settings name at the start
        bool toNewGame;        // the cursor moved up onto NEW GAME first
        const char* typed;     // nullptr: OK on the save the dialog shows
        const char* taken;
    } const cases[] = {
        {"default.sav", true, "mine.sav", "mine.sav"},
        {"default.sav", true, nullptr, "default.sav"},
        {"gone.sav", false, nullptr, "default.sav"},  // only NEW GAME shown; the first save listed
        {"gone.sav", false, "mine", "mine.sav"},
    };
    const std::string veteran = SaveWithProgress("Veteran");
    const std::string mine = SaveWithProgress("Mine");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "settings " << c.settings << ", typed " << (c.typed ? c.typed : "-"));
        WriteDataFile("common/save/default.sav", veteran);
        WriteDataFile("common/save/mine.sav", mine);
        SetSettingsSave(c.settings);
        harness::HeadlessGame game;
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.RunUntil(OnTitle, 20000));
        game.RunTicks(3);
        EXPECT_EQ(GameMode, c.toNewGame || std::string(c.settings) == "default.sav" ? 0 : 12);
        if (c.toNewGame) {
            ASSERT_TRUE(CursorToNewGame(game));
        }

        ASSERT_TRUE(OpenDataFromTheMenu(game));
        const platform::DialogHandle h = DataDialog();
        EXPECT_EQ(platform::ComboEntries(h, IDC_COMBO_2P), (std::vector<std::string>{"default.sav", "mine.sav"}));
        if (c.typed) platform::DialogType(h, IDC_COMBO_2P, c.typed);
        platform::DialogClick(h, platform::IdDlgOk);
        game.RunTicks(2);
        EXPECT_FALSE(platform::DialogIsOpen(h));
        EXPECT_STREQ(SaveName, c.taken);
        EXPECT_EQ(Bytes("common/save/default.sav"), veteran);
        EXPECT_EQ(Bytes("common/save/mine.sav"), mine);
        EXPECT_TRUE(game.MessageBoxes().empty());
    }
}

// With the save the settings name gone, the title shows only NEW GAME and NEW GAME asks nothing:
// its save dialog asks before it starts an existing save afresh. No keeps the save and the
// dialog; yes starts that save from the template and the new game goes on.
TEST_F(SaveChoiceTest, NewGameWithoutASaveToContinueAsksBeforeReplacingOne) {
    const std::string veteran = SaveWithProgress("Veteran");
    WriteDataFile("common/save/default.sav", veteran);
    harness::HeadlessGame game;
    ASSERT_NO_FATAL_FAILURE(StartToNewGamesDialog(game));
    EXPECT_TRUE(game.MessageBoxes().empty()) << "NEW GAME asks nothing here";
    const platform::DialogHandle h = DataDialog();
    EXPECT_EQ(platform::GetDlgItemText(h, IDC_COMBO_2P), "default.sav");

    game.AnswerMessageBox(platform::IdNo);
    platform::DialogClick(h, platform::IdDlgOk);
    game.RunIterations(5);
    ASSERT_EQ(game.MessageBoxes().size(), 1u);
    EXPECT_EQ(game.MessageBoxes()[0].text, "Start default.sav afresh? Its progress will be lost.");
    EXPECT_TRUE(platform::DialogIsOpen(h));
    EXPECT_EQ(Bytes("common/save/default.sav"), veteran);

    game.AnswerMessageBox(platform::IdYes);
    platform::DialogClick(h, platform::IdDlgOk);
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc8Running(); }, 20000));
    EXPECT_EQ(game.MessageBoxes().size(), 2u);
    EXPECT_EQ(Bytes("common/save/default.sav"), Bytes("common/config/initial.sav"));
    EXPECT_STREQ(SaveName, "default.sav");
}

// Enter in that dialog on another save that exists asks the same question; No there takes
// nothing, so CANCEL goes on with the save NEW GAME chose (`default.sav`), and the typed save
// keeps its progress.
TEST_F(SaveChoiceTest, EnterOnASaveThenNoAndCancelGoesOnWithTheSaveChosenBefore) {
    const std::string veteran = SaveWithProgress("Veteran");
    const std::string mine = SaveWithProgress("Mine");
    WriteDataFile("common/save/default.sav", veteran);
    WriteDataFile("common/save/mine.sav", mine);
    harness::HeadlessGame game;
    ASSERT_NO_FATAL_FAILURE(StartToNewGamesDialog(game));
    game.RunIterations(3);  // the title waits in NEW GAME while its dialog is open: no ticks
    const platform::DialogHandle h = DataDialog();
    platform::DialogType(h, IDC_COMBO_2P, "mine.sav");
    game.AnswerMessageBox(platform::IdNo);
    game.KeyDown(platform::vk::Return);
    ASSERT_TRUE(game.RunUntil([&game] { return !game.MessageBoxes().empty(); }, 20000));
    game.KeyUp(platform::vk::Return);
    game.RunIterations(3);
    ASSERT_EQ(game.MessageBoxes().size(), 1u);
    EXPECT_EQ(game.MessageBoxes()[0].text, "Start mine.sav afresh? Its progress will be lost.");
    EXPECT_TRUE(platform::DialogIsOpen(h));
    EXPECT_STREQ(SaveName, "default.sav");

    platform::DialogClick(h, platform::IdDlgCancel);
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc8Running(); }, 20000));
    EXPECT_STREQ(SaveName, "default.sav");
    EXPECT_NE(Bytes("common/config/speed.xxx").find("default.sav"), std::string::npos);
    EXPECT_EQ(Bytes("common/save/mine.sav"), mine);
    EXPECT_EQ(Bytes("common/save/default.sav"), veteran);
    EXPECT_EQ(game.MessageBoxes().size(), 1u);
}

// While a game runs the game's working copies of the loaded save lie in the save folder. The
// save dialog neither lists them nor takes one: the save chosen before stays chosen, and after
// the game the title still offers it.
TEST_F(SaveChoiceTest, TheWorkingCopiesOfARunningGameAreNoSave) {
    {
        harness::HeadlessGame game;
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.RunUntil(OnTitle, 20000));
        game.RunTicks(3);
        game.KeyDown('Q');
        ASSERT_TRUE(game.RunUntil([] { return ThreadFunc8Running(); }, 20000));
        game.KeyUp('Q');
        ASSERT_TRUE(game.RunUntil(
            [] {
                return std::filesystem::exists("common/save/Ftemporary.sav") &&
                       std::filesystem::exists("common/save/Stemporary.sav");
            },
            20000));

        ASSERT_TRUE(OpenDataFromTheMenu(game));
        const platform::DialogHandle h = DataDialog();
        EXPECT_EQ(platform::ComboEntries(h, IDC_COMBO_2P), std::vector<std::string>{"default.sav"});
        for (const char* typed : {"Stemporary.sav", "stemporary.SAV", "Ftemporary"}) {
            SCOPED_TRACE(typed);
            const size_t before = game.MessageBoxes().size();
            platform::DialogType(h, IDC_COMBO_2P, typed);
            platform::DialogClick(h, platform::IdDlgOk);
            game.RunIterations(3);
            EXPECT_TRUE(platform::DialogIsOpen(h));
            ASSERT_EQ(game.MessageBoxes().size(), before + 1);
            EXPECT_EQ(game.MessageBoxes().back().caption, "invalid save name");
            EXPECT_STREQ(SaveName, "default.sav");
        }
        platform::DialogClick(h, platform::IdDlgCancel);
        game.RunTicks(2);
        game.Close();
        ASSERT_TRUE(game.RunUntilEnded(20000));
    }
    EXPECT_FALSE(std::filesystem::exists("common/save/Ftemporary.sav"));
    EXPECT_NE(Bytes("common/config/speed.xxx").find("default.sav"), std::string::npos);

    harness::HeadlessGame again;
    ASSERT_TRUE(again.Start());
    ASSERT_TRUE(again.RunUntil(OnTitle, 20000));
    again.RunTicks(3);
    EXPECT_EQ(GameMode, 0) << "the next start offers the save to continue";
}

} // namespace
