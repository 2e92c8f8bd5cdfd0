// The game's writers (settings, buttons, saves, palettes, a new save from the template, the
// files a quit writes) land in the data folder the game runs in, whatever characters or length
// that folder's path has, and nowhere else.
#include <gtest/gtest.h>

#include "flow/Dialogs.h"
#include "flow/Save.h"
#include "flow/records_fixture.h"
#include "platform/Dialog.h"
#include "platform/Input.h"
#include "resources/Dialogs.h"

#include <atomic>
#include <map>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kTemplate = "initial\r\n010050000\r\n000000000\r\n000000000\r\n000000000\r\n000000000\r\n"
                        "000000000\r\n000000000\r\n000000000\r\n000000000\r\n";
const char* kHero = "hero\r\n030150303\r\n000000000\r\n000000000\r\n000000024\r\n000011000\r\n"
                    "000000000\r\n000000000\r\n000000000\r\n000000000\r\n";
const char* kButtons = "102\r\n100\r\n103\r\n101\r\n105\r\n104QAWS Z";

class DataFolderTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetDialogs();
        platform::input::ScriptEnable(true);
        platform::input::ScriptReset();
        pSPad = nullptr;
        top_ = fs::current_path();
    }
    void TearDown() override {
        ResetDialogs();
        platform::input::ScriptReset();
        platform::input::ScriptEnable(false);
        fs::current_path(top_);
        RecordsTest::TearDown();
    }

    // A folder under the test's own, `total` bytes long as a whole path (names of at most 200
    // bytes each, as a file system allows).
    std::string LongFolder(size_t total, char letter) const {
        std::string rel;
        size_t len = top_.string().size();
        while (len < total) {
            const size_t part = total - len > 1 ? std::min<size_t>(200, total - len - 1) : 1;
            if (!rel.empty()) rel += "/";
            rel += std::string(part, letter);
            len += part + 1;
        }
        return rel;
    }

    // Every regular file under the test folder outside `except`, with its bytes.
    std::map<std::string, std::string> FilesOutside(const fs::path& except) const {
        std::map<std::string, std::string> out;
        for (auto it = fs::recursive_directory_iterator(top_); it != fs::recursive_directory_iterator(); ++it) {
            if (it->path() == except) {
                it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file()) out[it->path().string()] = Bytes(it->path().string());
        }
        return out;
    }

    static std::set<std::string> Names(const fs::path& dir) {
        std::set<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
        return out;
    }

    fs::path top_;
};

// The data folder's name (disk bytes, UTF-8), and the folders its name could be confused with
// once spelled in the game's own text: ¥ becomes the path separator, a wave dash comes back as a
// fullwidth tilde. A write that lands in one of those is lost to the player.
TEST_F(DataFolderTest, EveryWriterLandsInTheDataFolderWhateverItsPath) {
    struct Case {
        const char* what;
        std::string folder;
        std::vector<std::string> decoys;
    };
    const std::vector<Case> cases = {
        {"plain", "plain", {}},
        // Spelled exactly in the game's text, though its second byte there is a backslash.
        {"kanji", "\xE8\xA1\xA8\xE7\xA4\xBA", {}},
        {"e acute", "T\xC3\xA9l\xC3\xA9" "chargements/caf\xC3\xA9", {}},
        {"en dash and emoji", "run \xE2\x80\x93 \xF0\x9F\x8D\x83", {}},
        {"yen sign", "yen\xC2\xA5sub", {"yen/sub"}},
        {"wave dash", "wave\xE3\x80\x9C" "dash", {"wave\xEF\xBD\x9E" "dash"}},
        {"300-byte path", LongFolder(300, 'M'), {}},
        {"700-byte path", LongFolder(700, 'L'), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::current_path(top_);
        for (const std::string& d : c.decoys)
            for (const char* sub : {"common/config", "common/save", "palette"}) fs::create_directories(fs::path(d) / sub);
        const fs::path data = top_ / c.folder;
        for (const char* sub : {"common/config", "common/save", "palette"}) fs::create_directories(data / sub);
        const auto outsideBefore = FilesOutside(data);
        fs::current_path(data);
        platform::headless::ClearMessageBoxes();

        Put("common/config/speed.xxx", "7\r\n0\r\nmine.sav\r\n3\r\n");
        Put("common/config/config.xxx", kButtons);
        Put("common/config/initial.sav", kTemplate);
        Put("common/save/mine.sav", kHero);

        // Start of a game: the settings are read from the data folder.
        GameSpeed = 4;
        Init();
        EXPECT_EQ(GameSpeed.load(), 7);

        // The settings and the buttons.
        std::snprintf(SaveName, sizeof SaveName, "%s", "mine.sav");
        GameSpeed = 5;
        EXPECT_TRUE(WriteSpeedFile("MyDlgProc3"));
        EXPECT_EQ(Bytes("common/config/speed.xxx"), "5\r\n0\r\nmine.sav\r\n3\r\n");
        Player1.ButtonConfig[0] = 'E';
        EXPECT_TRUE(WriteButtonConfig());
        EXPECT_EQ(Bytes("common/config/config.xxx"), "102\r\n100\r\n103\r\n101\r\n105\r\n104EAWS Z");

        // A save point: load, progress, save.
        Player1.FighterNo = 1;
        Fload("mine.sav");
        EXPECT_TRUE(Exists("common/save/Ftemporary.sav"));
        Player1.Level = 9;
        Fsave("mine.sav");
        EXPECT_EQ(Bytes("common/save/mine.sav").substr(0, 8), "hero\r\n09");
        EXPECT_FALSE(Exists("common/save/Ftemporary.sav"));

        // The colour dialog's SAVE.
        platform::DialogHandle h = 0;
        EXPECT_EQ(DialogBoxParam("MYDLG2", nullptr, MyDlgProc2, 0), 0);
        h = platform::FindOpenDialog("MYDLG2");
        platform::DialogType(h, IDC_COMBO_2P, "mine.xxx");
        for (int i = 0; i < 4; ++i) platform::DialogType(h, IDC_P1_OK_EDIT + i, std::to_string(10 + i).c_str());
        platform::DialogClick(h, IDC_SAVE_2P);
        EXPECT_EQ(Bytes("palette/mine.xxx"), "10\r\n11\r\n12\r\n13");
        platform::DialogClick(h, platform::IdDlgCancel);

        // The save dialog makes a new save from the template.
        EXPECT_EQ(DialogBoxParam("MYDLG4", nullptr, MyDlgProc4, 0), 0);
        h = platform::FindOpenDialog("MYDLG4");
        platform::DialogType(h, IDC_COMBO_2P, "fresh");
        platform::DialogClick(h, platform::IdDlgOk);
        EXPECT_EQ(Bytes("common/save/fresh.sav"), kTemplate);
        EXPECT_EQ(Bytes("common/config/speed.xxx"), "5\r\n0\r\nfresh.sav\r\n3\r\n");

        // Quitting writes the settings and clears the working copies.
        Put("common/save/Ftemporary.sav", kHero);
        Put("common/save/Stemporary.sav", kHero);
        GameSpeed = 6;
        SaveAtQuit();
        EXPECT_EQ(Bytes("common/config/speed.xxx"), "6\r\n0\r\nfresh.sav\r\n3\r\n");
        EXPECT_FALSE(Exists("common/save/Ftemporary.sav"));
        EXPECT_FALSE(Exists("common/save/Stemporary.sav"));

        // Nothing went wrong, nothing was left behind, nothing landed anywhere else.
        for (const auto& b : Boxes()) ADD_FAILURE() << "box: " << b.text << " / " << b.caption;
        EXPECT_EQ(Names("common/config"), (std::set<std::string>{"config.xxx", "initial.sav", "speed.xxx"}));
        EXPECT_EQ(Names("common/save"), (std::set<std::string>{"fresh.sav", "mine.sav"}));
        EXPECT_EQ(Names("palette"), (std::set<std::string>{"mine.xxx"}));
        EXPECT_EQ(Names("."), (std::set<std::string>{"common", "palette"}));
        EXPECT_EQ(FilesOutside(data), outsideBefore);
    }
}

} // namespace

namespace {

// The window thread's dialogs and a mode thread's save point write the speed file at the same
// time: neither reports a failure, and the file is always one writer's whole text.
TEST_F(DataFolderTest, SpeedFileWritersOnTwoThreadsBothSucceed) {
    std::snprintf(SaveName, sizeof SaveName, "%s", "mine.sav");
    GameSpeed = 5;
    RefreshBaseDir();
    const std::string expected = "5\r\n0\r\nmine.sav\r\n0\r\n";
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (const char* caption : {"MyDlgProc3", "Fsave"}) {
        writers.emplace_back([&failed, caption] {
            for (int i = 0; i < 25; ++i)
                if (!WriteSpeedFile(caption)) failed.fetch_add(1);
        });
    }
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failed.load(), 0);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Bytes("common/config/speed.xxx"), expected);
    EXPECT_EQ(Names("common/config"), std::set<std::string>{"speed.xxx"});
}

} // namespace
