// The option dialogs: their procedures driven through the dialog models, and the per-tick pumps
// with scripted keys and pads.
#include <gtest/gtest.h>

#include "flow/Dialogs.h"
#include "flow/Save.h"
#include "flow/records_fixture.h"
#include "harness/Harness.h"
#include "platform/Dialog.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "platform/Thread.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include "resources/Dialogs.h"
#include "shell/Sound.h"

namespace {

using platform::DialogHandle;

platform::WindowHandle MainWindowHandleForTests() { return platform::MainWindow(); }

const char* kTemplate = "initial\r\n010050000\r\n000000000\r\n000000000\r\n000000000\r\n000000000\r\n"
                        "000000000\r\n000000000\r\n000000000\r\n000000000\r\n";

class DialogTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        ResetDialogs();
        platform::ClearDialogsOpenedLog();
        platform::input::ScriptEnable(true);
        platform::input::ScriptReset();
        pSPad = nullptr;
        pFPad = nullptr;
    }
    void TearDown() override {
        ResetDialogs();
        platform::input::ScriptReset();
        platform::input::ScriptEnable(false);
        pSPad = nullptr;
        pFPad = nullptr;
        RecordsTest::TearDown();
    }
    DialogHandle Open(const char* name, DialogProcFn proc, intptr_t param = 0) {
        EXPECT_EQ(DialogBoxParam(name, nullptr, proc, param), 0); // no window: it stays open
        const DialogHandle h = platform::FindOpenDialog(name);
        EXPECT_NE(h, 0u);
        return h;
    }
    static void Key(int vk, bool down) { platform::input::ScriptKey(vk, down); }
    static void Release() { platform::input::ScriptReleaseAllKeys(); }
    // The player confirms the dialog: Enter, which its pump reads, or a click on OK.
    static void Confirm(DialogHandle h, bool byEnter, void (*pump)(DialogHandle)) {
        if (byEnter) {
            Key(0x0D, true);
            pump(h);
            Release();
        } else {
            platform::DialogClick(h, platform::IdDlgOk);
        }
    }
    static std::string Text(DialogHandle h, int32_t id) { return platform::GetDlgItemText(h, id); }
};

// ------------------------------------------------------------------ MYDLG
TEST_F(DialogTest, KeyCaptureWaitsOneTickThenStoresBeforeOk) {
    const DialogHandle h = Open("MYDLG", MyDlgProc);
    EXPECT_EQ(ButtonDlgOpen.load(), 1);
    EXPECT_EQ(Text(h, IDC_P1_OK_EDIT), "Q");       // keyboard player: one character
    EXPECT_EQ(Text(h, IDC_P2_OK_EDIT), "102");     // pad codes as numbers
    Key('K', true);
    DialogPumps();                                 // the tick right after opening: no scan
    EXPECT_EQ(Text(h, IDC_P1_OK_EDIT), "Q");
    EXPECT_EQ(Player1.ButtonConfig[BtnSmallPunch], 'Q');
    DialogPumps();                                 // K held: captured at once
    EXPECT_EQ(Text(h, IDC_P1_OK_EDIT), "K");
    EXPECT_EQ(Player1.ButtonConfig[BtnSmallPunch], 'K');
    EXPECT_FALSE(Exists("common/config/config.xxx")); // nothing written before OK

    platform::DialogClick(h, platform::IdDlgOk);
    EXPECT_FALSE(platform::DialogIsOpen(h));
    EXPECT_EQ(platform::DialogResult(h), 1);
    EXPECT_EQ(ButtonDlgOpen.load(), 0);
    EXPECT_EQ(DlgJustOpened.load(), 1);
    EXPECT_EQ(Bytes("common/config/config.xxx"), flowtext::ToCrLf(ButtonConfigText(false)));
    EXPECT_NE(Bytes("common/config/config.xxx").find("KAWS Z"), std::string::npos);
}

TEST_F(DialogTest, CancelKeepsTheFileButTheCapturedCodeStaysInForce) {
    WriteButtonConfig();
    const std::string before = Bytes("common/config/config.xxx");
    const DialogHandle h = Open("MYDLG", MyDlgProc);
    platform::DialogClick(h, IDC_P1_CANCEL_RADIO);
    EXPECT_EQ(DlgCaptureField.load(), 2);
    EXPECT_TRUE(platform::IsDlgButtonChecked(h, IDC_P1_CANCEL_RADIO));
    DlgJustOpened = 0;
    Key('R', true);
    DialogPumps();
    EXPECT_EQ(Text(h, IDC_P1_CANCEL_EDIT), "R");
    EXPECT_EQ(Player1.ButtonConfig[BtnSmallKick], 'R');
    platform::DialogClick(h, platform::IdDlgCancel);
    EXPECT_EQ(platform::DialogResult(h), 2);
    EXPECT_EQ(Bytes("common/config/config.xxx"), before);
    EXPECT_EQ(Player1.ButtonConfig[BtnSmallKick], 'R');
}

TEST_F(DialogTest, KeyScanTakesTheLastHeldLetterOrTheSpaceBar) {
    struct Case {
        std::vector<int> keys;
        int32_t code;
    } cases[] = {
        {{'Z', ' '}, 'Z'},        // Z is tested last
        {{'A', ' '}, ' '},        // the space bar beats every letter but Z
        {{'C', 'M'}, 'M'},        // the last held letter in alphabetical order
        {{}, 'Q'},                // nothing held: the code stays
    };
    for (const auto& c : cases) {
        ResetDialogs();
        Player1.ButtonConfig[BtnSmallPunch] = 'Q';
        const DialogHandle h = Open("MYDLG", MyDlgProc);
        DlgJustOpened = 0;
        Release();
        for (int k : c.keys) Key(k, true);
        IdleDlg(h);
        EXPECT_EQ(Player1.ButtonConfig[BtnSmallPunch], c.code);
        EXPECT_EQ(Player1.Button, 0);
        Release();
    }
}

TEST_F(DialogTest, EscapeCancelsAndEnterConfirmsFromTheKeyboardPump) {
    const DialogHandle h = Open("MYDLG", MyDlgProc);
    DlgJustOpened = 0;
    Key(0x0D, true);
    IdleDlg(h);
    EXPECT_EQ(platform::DialogResult(h), 1);
    EXPECT_TRUE(Exists("common/config/config.xxx"));
    Release();
    const DialogHandle h2 = Open("MYDLG", MyDlgProc);
    Key(0x1B, true);
    IdleDlg(h2);
    EXPECT_EQ(platform::DialogResult(h2), 2);
}

TEST_F(DialogTest, OkReadsTheEditsUpperCasingKeysAndRangeCheckingPadCodes) {
    struct Case {
        const char* p1Ok;
        const char* p2Ok;
        int32_t p1Code, p2Code;
    } cases[] = {
        {"q", "107", 'Q', 107},     // a typed letter is stored as its key
        {"w", "131", 'W', 131},
        {"", "99", 'Q', 102},       // empty / below the pad range: unchanged
        {"!", "132", 'Q', 102},     // no key / above the range: unchanged
        {"k", "abc", 'K', 102},
    };
    for (const auto& c : cases) {
        ResetFighters();
        ResetDialogs();
        const DialogHandle h = Open("MYDLG", MyDlgProc);
        platform::DialogType(h, IDC_P1_OK_EDIT, c.p1Ok);
        platform::DialogType(h, IDC_P2_OK_EDIT, c.p2Ok);
        platform::DialogClick(h, platform::IdDlgOk);
        EXPECT_EQ(Player1.ButtonConfig[BtnSmallPunch], c.p1Code) << c.p1Ok;
        EXPECT_EQ(Player2.ButtonConfig[BtnSmallPunch], c.p2Code) << c.p2Ok;
    }
}

// Player 1's keys follow player 2's last number in the button file as raw characters, so a digit
// as the first of them would read back as part of that number. A digit is refused as player 1's
// OK key (by OK and by Enter) and taken as the cancel key; one key (or pad button) for both OK and
// cancel is refused too, since every press of it would be both answers to the continue prompt.
// What the dialog takes reads back from the file as it was taken, player 2's keys included.
TEST_F(DialogTest, KeysTheDialogTakesReadBackFromTheButtonFile) {
    struct Case {
        const char* ok;
        const char* cancel;
        const char* p2ok;      // player 2's edits (nullptr: left as they are)
        const char* p2cancel;
        const char* refusal;   // nullptr: taken
        int32_t okCode, cancelCode;
    } cases[] = {
        {"1", "a", nullptr, nullptr, "A digit cannot be player 1's cut/OK key.", 'Q', 'A'},
        {"0", "", nullptr, nullptr, "A digit cannot be player 1's cut/OK key.", 'Q', 'A'},
        {"k", "7", nullptr, nullptr, nullptr, 'K', '7'},
        {" ", "9", nullptr, nullptr, nullptr, ' ', '9'},
        {"z", "z", nullptr, nullptr, "Player 1's cut/OK and cancel cannot be one key.", 'Q', 'A'},
        {"z", "Z", nullptr, nullptr, "Player 1's cut/OK and cancel cannot be one key.", 'Q', 'A'},
        {"q", "", nullptr, nullptr, nullptr, 'Q', 'A'},
        {"a", "", nullptr, nullptr, "Player 1's cut/OK and cancel cannot be one key.", 'Q', 'A'},
        {"k", "l", "104", "104", "Player 2's OK and cancel cannot be one button.", 'Q', 'A'},
        {"k", "l", "101", "100", nullptr, 'K', 'L'},
    };
    for (const auto& c : cases) {
        for (const bool byEnter : {false, true}) {
            SCOPED_TRACE(testing::Message() << "\"" << c.ok << "\" / \"" << c.cancel << "\""
                                            << (c.p2ok ? " with player 2's " : "") << (c.p2ok ? c.p2ok : "")
                                            << (c.p2ok ? "/" : "") << (c.p2cancel ? c.p2cancel : "")
                                            << (byEnter ? " by Enter" : " by OK"));
            ResetFighters();
            ResetDialogs();
            std::filesystem::remove("common/config/config.xxx");
            platform::headless::ClearMessageBoxes();
            int32_t p2[6];
            for (int i = 0; i < 6; ++i) p2[i] = Player2.ButtonConfig[i];
            const DialogHandle h = Open("MYDLG", MyDlgProc);
            platform::DialogType(h, IDC_P1_OK_EDIT, c.ok);
            platform::DialogType(h, IDC_P1_CANCEL_EDIT, c.cancel);
            if (c.p2ok) platform::DialogType(h, IDC_P2_OK_EDIT, c.p2ok);
            if (c.p2cancel) platform::DialogType(h, IDC_P2_CANCEL_EDIT, c.p2cancel);
            Confirm(h, byEnter, IdleDlg);
            const bool taken = c.refusal == nullptr;
            EXPECT_EQ(platform::DialogIsOpen(h), !taken);
            EXPECT_EQ(Player1.ButtonConfig[BtnSmallPunch], c.okCode);
            EXPECT_EQ(Player1.ButtonConfig[BtnSmallKick], c.cancelCode);
            if (!taken) {
                ASSERT_EQ(Boxes().size(), 1u);
                EXPECT_EQ(Boxes()[0].caption, "invalid key");
                EXPECT_EQ(Boxes()[0].text, c.refusal);
                EXPECT_FALSE(Exists("common/config/config.xxx"));
                for (int i = 0; i < 6; ++i) EXPECT_EQ(Player2.ButtonConfig[i], p2[i]) << "player 2, entry " << i;
                platform::DialogClick(h, platform::IdDlgCancel);
                continue;
            }
            if (c.p2ok) {
                p2[BtnSmallPunch] = std::atoi(c.p2ok);
                p2[BtnSmallKick] = std::atoi(c.p2cancel);
            }
            EXPECT_TRUE(Boxes().empty());
            int32_t p1[6];
            for (int i = 0; i < 6; ++i) p1[i] = Player1.ButtonConfig[i];
            ResetFighters();
            Player1.ButtonConfig[BtnSmallPunch] = 'X';
            ASSERT_TRUE(ReadButtonConfig());
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(Player1.ButtonConfig[i], p1[i]) << "player 1, entry " << i;
                EXPECT_EQ(Player2.ButtonConfig[i], p2[i]) << "player 2, entry " << i;
            }
        }
    }
}

TEST_F(DialogTest, PadPumpsCaptureTheHighestButtonAndFlipRowsWithTheStick) {
    platform::input::ScriptPadCount(2);
    PadDevice p2Pad, p1Pad;
    p2Pad.Index = 0;
    p1Pad.Index = 1;
    pSPad = &p2Pad;
    pFPad = &p1Pad;
    const DialogHandle h = Open("MYDLG", MyDlgProc);
    EXPECT_EQ(Text(h, IDC_P1_OK_EDIT), "81"); // player 1 on a pad: numbers

    platform::input::PadState s;
    s.buttons[2] = s.buttons[5] = 0x80;
    platform::input::ScriptPad(1, s);
    DialogPumps(); // player 1's pad: the first tick only clears the flag
    EXPECT_EQ(DlgJustOpened.load(), 0);
    DialogPumps();
    EXPECT_EQ(Text(h, IDC_P1_OK_EDIT), "105");
    EXPECT_EQ(Player1.ButtonConfig[BtnSmallPunch], 105);

    // Player 2's pad scans from the first tick; holding the stick up flips the row every tick.
    platform::input::PadState up;
    up.y = -1000;
    up.buttons[0] = 0x80;
    platform::input::ScriptPad(0, up);
    platform::input::ScriptPad(1, platform::input::PadState{});
    IdleDlgStick1(h);
    EXPECT_EQ(DlgStickCaptureField.load(), 2);
    EXPECT_TRUE(platform::IsDlgButtonChecked(h, IDC_P2_CANCEL_RADIO));
    EXPECT_EQ(Player2.ButtonConfig[BtnSmallKick], 100);
    IdleDlgStick1(h);
    EXPECT_EQ(DlgStickCaptureField.load(), 1);
    EXPECT_EQ(Text(h, IDC_P2_OK_EDIT), "100");
    up.y = 999; // not at the extreme: neutral
    up.hat = 18000;
    platform::input::ScriptPad(0, up);
    IdleDlgStick1(h);
    EXPECT_EQ(DlgStickCaptureField.load(), 2); // the hat's south flips too
}

TEST_F(DialogTest, LostPadIsReacquiredABoundedNumberOfTimes) {
    platform::input::ScriptPadCount(1);
    PadDevice pad;
    pad.Index = 0;
    pSPad = &pad;
    AppActive = 1;
    const DialogHandle h = Open("MYDLG", MyDlgProc);
    platform::input::ScriptPadLost(0, 1000000);
    IdleDlgStick1(h); // returns: no endless re-acquisition
    EXPECT_EQ(Player2.ButtonConfig[BtnSmallPunch], 102);
}

// ------------------------------------------------------------------ MYDLG2
TEST_F(DialogTest, PaletteSaveUpdatesPresetsOnlyForPresetNames) {
    const DialogHandle h = Open("MYDLG2", MyDlgProc2);
    EXPECT_EQ(ColourDlgOpen.load(), 1);
    EXPECT_EQ(Text(h, IDC_EDIT_1004), std::to_string(static_cast<int32_t>(Player1.TintA)));
    const int32_t slot1[4] = {PaletteTable[1][0], PaletteTable[1][1], PaletteTable[1][2], PaletteTable[1][3]};

    platform::DialogType(h, IDC_COMBO_2P, "mine.xxx");
    for (int i = 0; i < 4; ++i) platform::DialogType(h, IDC_P1_OK_EDIT + i, std::to_string(10 + i).c_str());
    platform::DialogClick(h, IDC_SAVE_2P);
    EXPECT_EQ(Bytes("palette/mine.xxx"), "10\r\n11\r\n12\r\n13");
    EXPECT_EQ(Player2.TintR, 11);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PaletteTable[1][i], slot1[i]);

    platform::DialogType(h, IDC_COMBO_2P, "SKcolor.xxx");
    platform::DialogClick(h, IDC_SAVE_2P);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PaletteTable[1][i], 10 + i);
}

TEST_F(DialogTest, PaletteLoadFillsTheSideAndReportsMissingOrUnsafeNames) {
    Put("palette/red.xxx", "255 200 10 20");
    const DialogHandle h = Open("MYDLG2", MyDlgProc2);
    EXPECT_EQ(platform::ComboEntries(h, IDC_COMBO_1P), std::vector<std::string>{"red.xxx"});
    EXPECT_EQ(Text(h, IDC_COMBO_1P), "red.xxx");
    platform::DialogClick(h, IDC_LOAD_1P);
    EXPECT_EQ(Player1.TintR, 200);
    EXPECT_EQ(Text(h, IDC_EDIT_1005), "200");

    const int32_t tintBefore = Player2.TintR;
    for (const char* name : {"gone.xxx", "..\\..\\speed.xxx", "a/b.xxx"}) {
        platform::headless::ClearMessageBoxes();
        platform::DialogType(h, IDC_COMBO_2P, name);
        platform::DialogClick(h, IDC_LOAD_2P);
        ASSERT_EQ(Boxes().size(), 1u) << name;
        EXPECT_EQ(Boxes()[0].caption, "can't read in MyDlgProc2");
        EXPECT_EQ(Player2.TintR, tintBefore);
    }
    platform::headless::ClearMessageBoxes();
    platform::DialogType(h, IDC_COMBO_2P, "..\\out.xxx");
    platform::DialogClick(h, IDC_SAVE_2P);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].caption, "can't write MyDlgProc2");
    EXPECT_FALSE(Exists("out.xxx"));

    // OK takes all eight edits and makes the colours the base tint; Enter in the pump does too.
    platform::DialogType(h, IDC_EDIT_1005, "77");
    Key(0x0D, true);
    IdleDlg2(h);
    EXPECT_EQ(platform::DialogResult(h), 1);
    EXPECT_EQ(Player1.TintR, 77);
    EXPECT_EQ(Player1.BaseTintR, 77);
    EXPECT_EQ(ColourDlgOpen.load(), 0);
}

// ------------------------------------------------------------------ MYDLG3
TEST_F(DialogTest, SpeedChangesOnlyOnOkAndIsWritten) {
    Put("common/config/speed.xxx", "5\r\n1\r\ndefault.sav\r\n0\r\n");
    GameSpeed = 4;
    DialogHandle h = Open("MYDLG3", MyDlgProc3);
    EXPECT_EQ(GameSpeed.load(), 5);
    EXPECT_EQ(platform::GetScrollPos(h, IDC_SPEED_BAR), 5);
    EXPECT_EQ(DataDlgOpen.load(), 1);
    platform::DialogScroll(h, IDC_SPEED_BAR, platform::SbPageRight);
    platform::DialogScroll(h, IDC_SPEED_BAR, platform::SbLineRight);
    EXPECT_EQ(platform::GetScrollPos(h, IDC_SPEED_BAR), 8);
    EXPECT_EQ(GameSpeed.load(), 5);
    platform::DialogScroll(h, IDC_SPEED_BAR, platform::SbThumbTrack, 40);
    EXPECT_EQ(PendingSpeed.load(), 10); // clamped
    platform::DialogScroll(h, IDC_BGM_BAR, platform::SbThumbTrack, 4000);
    EXPECT_EQ(BgmVolume.load(), 4000); // at once
    platform::DialogClick(h, platform::IdDlgCancel);
    EXPECT_EQ(GameSpeed.load(), 5);
    EXPECT_EQ(BgmVolume.load(), 4000);
    EXPECT_EQ(DataDlgOpen.load(), 0);

    h = Open("MYDLG3", MyDlgProc3);
    platform::DialogScroll(h, IDC_SPEED_BAR, platform::SbLineLeft);
    platform::DialogClick(h, platform::IdDlgOk);
    EXPECT_EQ(GameSpeed.load(), 4);
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "4\r\n1\r\ndefault.sav\r\n0\r\n");
}

TEST_F(DialogTest, UnreadableMasterVolumeStillMarksTheDialogOpen) {
    const bool performance = pPerformance.load();
    pPerformance = false;
    const DialogHandle h = Open("MYDLG3", MyDlgProc3);
    pPerformance = performance;
    EXPECT_EQ(DataDlgOpen.load(), 1);
    EXPECT_FALSE(platform::ScrollRangeSet(h, IDC_MAIN_BAR));
    bool found = false;
    for (const auto& b : Boxes()) found |= b.caption == "MyDlgPcoc3";
    EXPECT_TRUE(found);
    // Enter reaches it through the data pump and confirms.
    Key(0x0D, true);
    DialogPumps();
    EXPECT_EQ(platform::DialogResult(h), 1);
    EXPECT_EQ(DataDlgOpen.load(), 0);
}

// ------------------------------------------------------------------ MYDLG4
// Opened from the menu the dialog only chooses a save, wherever the title's cursor stands; only
// the dialog of a new game starts an existing save afresh, and only after the player's yes: the
// one to NEW GAME's question, or the dialog's own where NEW GAME asked none.
TEST_F(DialogTest, OnlyANewGamesDialogStartsAnExistingSaveAfresh) {
    Put("common/config/initial.sav", kTemplate);
    const std::string progress = "hero\r\n011150000\r\n000000123\r\n000000000\r\n000000000\r\n000000000\r\n"
                                 "000000000\r\n000000000\r\n000000000\r\n000000000\r\n";
    struct Case {
        intptr_t how;
        int32_t mode;
        const char* typed;
        int answer;      // to the dialog's own question, when it asks one
        bool asked;
        bool kept;
        bool taken;      // the dialog closed with the save chosen
    } cases[] = {
        {DataDlgChoose, 0, "default.sav", 0, false, true, true},
        {DataDlgChoose, 0, "default", 0, false, true, true},  // typed without its extension: the same save
        {DataDlgChoose, 2, "default.sav", 0, false, true, true},   // the cursor on NEW GAME
        {DataDlgChoose, 12, "default", 0, false, true, true},      // the named save was missing
        {DataDlgNewGameConfirmed, 2, "default.sav", 0, false, false, true},
        {DataDlgNewGameAsk, 12, "default", platform::IdYes, true, false, true},
        {DataDlgNewGameAsk, 12, "default.sav", platform::IdNo, true, true, false},
    };
    for (const auto& c : cases) {
        // OK clicked, or Enter pressed: the pump's Enter takes the save only through the dialog's
        // OK, so a question declined there takes nothing either way.
        for (const bool byEnter : {false, true}) {
            SCOPED_TRACE(testing::Message() << "opened " << c.how << ", mode " << c.mode << ", " << c.typed
                                            << (byEnter ? " by Enter" : " by OK"));
            Put("common/save/default.sav", progress);
            std::filesystem::remove("common/config/speed.xxx");
            GameMode = c.mode;
            std::snprintf(SaveName, sizeof SaveName, "%s", "other.sav");
            platform::headless::ClearMessageBoxes();
            const DialogHandle h = Open("MYDLG4", MyDlgProc4, c.how);
            EXPECT_EQ(DataDlgOpen.load(), 1);
            platform::DialogType(h, IDC_COMBO_2P, c.typed);
            if (c.answer != 0) platform::headless::PushMessageBoxAnswer(c.answer);
            Confirm(h, byEnter, IdleDlg4);
            EXPECT_EQ(Boxes().size(), c.asked ? 1u : 0u);
            if (c.asked && !Boxes().empty()) {
                EXPECT_EQ(Boxes()[0].text, "Start default.sav afresh? Its progress will be lost.");
            }
            EXPECT_EQ(Bytes("common/save/default.sav") == progress, c.kept);
            EXPECT_EQ(platform::DialogIsOpen(h), !c.taken);
            EXPECT_STREQ(SaveName, c.taken ? "default.sav" : "other.sav");
            EXPECT_EQ(Bytes("common/config/speed.xxx").find("default.sav") != std::string::npos, c.taken);
            if (!c.taken) {
                // CANCEL then: the save chosen before stays the save.
                platform::DialogClick(h, platform::IdDlgCancel);
                EXPECT_STREQ(SaveName, "other.sav");
            }
            EXPECT_EQ(DataDlgOpen.load(), 0);
        }
    }
    GameMode = 0;
}

// A new game's dialog never asks about a save that did not exist: it is made from the template.
TEST_F(DialogTest, ANewGamesDialogMakesAMissingSaveWithoutAsking) {
    Put("common/config/initial.sav", kTemplate);
    for (intptr_t how : {DataDlgNewGameConfirmed, DataDlgNewGameAsk}) {
        platform::headless::ClearMessageBoxes();
        std::filesystem::remove("common/save/new.sav");
        const DialogHandle h = Open("MYDLG4", MyDlgProc4, how);
        platform::DialogType(h, IDC_COMBO_2P, "new");
        Key(0x0D, true);
        IdleDlg4(h);  // Enter: made by the pump, then taken by the dialog's OK
        Release();
        EXPECT_FALSE(platform::DialogIsOpen(h)) << how;
        EXPECT_TRUE(Boxes().empty()) << how;
        EXPECT_EQ(Bytes("common/save/new.sav"), kTemplate);
        EXPECT_STREQ(SaveName, "new.sav");
    }
}

// The game's own working copies of a loaded save lie in the save folder while a game runs; the
// dialog neither lists them nor takes their names, however typed, by OK or by Enter. Names the
// settings file cannot hold (white space) are refused the same way and not listed.
TEST_F(DialogTest, ScratchCopiesAndNamesTheSettingsCannotHoldAreNoSave) {
    Put("common/config/initial.sav", kTemplate);
    const std::string scratch = "x\r\n000000001\r\n";
    Put("common/save/Ftemporary.sav", scratch);
    Put("common/save/Stemporary.sav", scratch);
    Put("common/save/b.sav", kTemplate);
    Put("common/save/my save.sav", kTemplate);
    std::snprintf(SaveName, sizeof SaveName, "%s", "b.sav");
    const DialogHandle listed = Open("MYDLG4", MyDlgProc4);
    EXPECT_EQ(platform::ComboEntries(listed, IDC_COMBO_2P), std::vector<std::string>{"b.sav"});
    platform::DialogClick(listed, platform::IdDlgCancel);

    struct Case {
        const char* typed;
        const char* message;
    } cases[] = {
        {"Stemporary.sav", "Stemporary.sav is the game's own working file. Choose another name."},
        {"Ftemporary.sav", "Ftemporary.sav is the game's own working file. Choose another name."},
        {"Stemporary", "Stemporary.sav is the game's own working file. Choose another name."},
        {"stemporary.SAV", "stemporary.SAV is the game's own working file. Choose another name."},
        {"FTEMPORARY", "FTEMPORARY.sav is the game's own working file. Choose another name."},
        {"my save", "A save name cannot contain spaces."},
        {"my save.sav", "A save name cannot contain spaces."},
        {" lead", "A save name cannot contain spaces."},
    };
    for (const auto& c : cases) {
        for (const bool byEnter : {false, true}) {
            for (intptr_t how : {DataDlgChoose, DataDlgNewGameConfirmed}) {
                SCOPED_TRACE(testing::Message() << c.typed << (byEnter ? " by Enter" : " by OK") << ", opened " << how);
                platform::headless::ClearMessageBoxes();
                const DialogHandle h = Open("MYDLG4", MyDlgProc4, how);
                platform::DialogType(h, IDC_COMBO_2P, c.typed);
                Confirm(h, byEnter, IdleDlg4);
                EXPECT_TRUE(platform::DialogIsOpen(h));
                ASSERT_EQ(Boxes().size(), 1u);
                EXPECT_EQ(Boxes()[0].caption, "invalid save name");
                EXPECT_EQ(Boxes()[0].text, c.message);
                EXPECT_STREQ(SaveName, "b.sav");
                platform::DialogClick(h, platform::IdDlgCancel);
            }
        }
    }
    EXPECT_EQ(Bytes("common/save/Ftemporary.sav"), scratch);
    EXPECT_EQ(Bytes("common/save/Stemporary.sav"), scratch);
    EXPECT_EQ(Bytes("common/config/speed.xxx"), "");
}

// A save the list offers is the save taken, whatever the case of its ending; a name typed in
// another case takes the listed save, as the disk finds it.
TEST_F(DialogTest, TheListedSaveIsTheSaveTaken) {
    Put("common/config/initial.sav", kTemplate);
    const std::string hero = "hero\r\n011150000\r\n000000123\r\n000000000\r\n000000000\r\n000000000\r\n"
                             "000000000\r\n000000000\r\n000000000\r\n000000000\r\n";
    Put("common/save/Hero.SAV", hero);
    Put("common/save/b.sav", kTemplate);
    struct Case {
        const char* typed;  // nullptr: the listed entry as it stands
        const char* taken;
    } cases[] = {
        {nullptr, "Hero.SAV"},
        {"Hero.SAV", "Hero.SAV"},
        {"hero.sav", "Hero.SAV"},
        {"HERO", "Hero.SAV"},
        {"B.Sav", "b.sav"},
        {"hero.SAV", "hero.SAV"},  // a save of exactly that name beside it is that save
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed ? c.typed : "listed");
        if (std::string(c.taken) == "hero.SAV") Put("common/save/hero.SAV", kTemplate);
        std::snprintf(SaveName, sizeof SaveName, "%s", "Hero.SAV");
        const DialogHandle h = Open("MYDLG4", MyDlgProc4);
        EXPECT_EQ(platform::ComboEntries(h, IDC_COMBO_2P).size(), std::string(c.taken) == "hero.SAV" ? 3u : 2u);
        EXPECT_EQ(Text(h, IDC_COMBO_2P), "Hero.SAV");
        if (c.typed) platform::DialogType(h, IDC_COMBO_2P, c.typed);
        platform::DialogClick(h, platform::IdDlgOk);
        EXPECT_FALSE(platform::DialogIsOpen(h));
        EXPECT_STREQ(SaveName, c.taken);
    }
    EXPECT_EQ(Bytes("common/save/Hero.SAV"), hero);
    EXPECT_EQ(std::vector<std::string>(platform::ListFiles("common\\save\\*")),
              (std::vector<std::string>{"Hero.SAV", "b.sav", "hero.SAV"}));
}

TEST_F(DialogTest, NewSaveNamesGetTheExtensionAndUnsafeNamesAreRefused) {
    Put("common/config/initial.sav", kTemplate);
    Put("common/save/b.sav", kTemplate);
    DialogHandle h = Open("MYDLG4", MyDlgProc4);
    EXPECT_EQ(platform::ComboEntries(h, IDC_COMBO_2P), std::vector<std::string>{"b.sav"});
    platform::DialogType(h, IDC_COMBO_2P, "Fresh");
    platform::DialogClick(h, platform::IdDlgOk);
    EXPECT_STREQ(SaveName, "Fresh.sav");
    EXPECT_EQ(Bytes("common/save/Fresh.sav"), kTemplate);
    EXPECT_NE(Bytes("common/config/speed.xxx").find("Fresh.sav"), std::string::npos);
    // An ending in capitals is the extension too: the save keeps the name as typed.
    h = Open("MYDLG4", MyDlgProc4);
    platform::DialogType(h, IDC_COMBO_2P, "Loud.SAV");
    platform::DialogClick(h, platform::IdDlgOk);
    EXPECT_STREQ(SaveName, "Loud.SAV");
    EXPECT_EQ(Bytes("common/save/Loud.SAV"), kTemplate);

    for (const char* bad : {"..\\config\\config", "a/b", "", "x012345678901234567890123456789012345678901234567890"}) {
        h = Open("MYDLG4", MyDlgProc4);
        platform::DialogType(h, IDC_COMBO_2P, bad);
        platform::headless::ClearMessageBoxes();
        platform::DialogClick(h, platform::IdDlgOk);
        EXPECT_TRUE(platform::DialogIsOpen(h)) << bad;
        // The box names the refused name, or asks for one when none was typed.
        ASSERT_EQ(Boxes().size(), 1u) << bad;
        EXPECT_EQ(Boxes()[0].caption, "invalid save name");
        EXPECT_EQ(Boxes()[0].text, bad[0] != 0 ? std::string(bad) : std::string("Type a name for the save.")) << bad;
        EXPECT_STREQ(SaveName, "Loud.SAV");
        platform::DialogClick(h, platform::IdDlgCancel);
        EXPECT_EQ(platform::DialogResult(h), 2);
    }
}

TEST_F(DialogTest, MissingTemplateStillSwitchesTheSave) {
    DialogHandle h = Open("MYDLG4", MyDlgProc4);
    platform::DialogType(h, IDC_COMBO_2P, "lone");
    Key(0x0D, true);
    IdleDlg4(h);
    EXPECT_EQ(platform::DialogResult(h), 1);
    EXPECT_STREQ(SaveName, "lone.sav");
    EXPECT_FALSE(Exists("common/save/lone.sav"));
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0].caption, "can't read in IdleDlg4");
}

TEST_F(DialogTest, EnterWithTheSpeedDialogLeavesTheSaveName) {
    Put("common/config/speed.xxx", "6\r\n0\r\nkeep.sav\r\n0\r\n");
    std::snprintf(SaveName, sizeof SaveName, "%s", "keep.sav");
    const DialogHandle h = Open("MYDLG3", MyDlgProc3);
    platform::DialogScroll(h, IDC_SPEED_BAR, platform::SbLineRight);
    Key(0x0D, true);
    IdleDlg4(h);
    EXPECT_EQ(platform::DialogResult(h), 1);
    EXPECT_EQ(GameSpeed.load(), 7);
    EXPECT_STREQ(SaveName, "keep.sav");
}

// ------------------------------------------------------------------ resources
TEST(DialogResources, EveryControlOfTheFourDialogsIsThere) {
    struct Case {
        const char* name;
        std::vector<int32_t> ids;
    } cases[] = {
        {"MYDLG", {1014, 1015, 1000, 1001, 1020, 1021, 1006, 1007, 1, 2}},
        {"MYDLG2", {1034, 1036, 1038, 1000, 1001, 1002, 1003, 1037, 1039, 1040, 1004, 1005, 1006, 1007, 1, 2}},
        {"MYDLG3", {1043, 1052, 1051, 1, 2}},
        {"MYDLG4", {1034, 1, 2}},
    };
    for (const auto& c : cases) {
        const platform::DialogDef* d = LoadDialogResource(c.name);
        ASSERT_NE(d, nullptr) << c.name;
        std::vector<int32_t> ids;
        for (size_t i = 0; i < d->controlCount; ++i)
            if (d->controls[i].id != -1) ids.push_back(d->controls[i].id);
        EXPECT_EQ(ids, c.ids) << c.name;
    }
    EXPECT_EQ(LoadDialogResource("NOPE"), nullptr);
}

// ------------------------------------------------------------------ whole program
TEST(DialogThread, F1OpensTheButtonDialogAndTheTitlePumpsCaptureAKey) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.RunUntil([] { return ThreadFunc5Running(); }, 2000));
    game.RunTicks(2);
    game.KeyDown(platform::VkF1);
    game.Pump();
    game.KeyUp(platform::VkF1);
    const DialogHandle h = platform::FindOpenDialog("MYDLG");
    ASSERT_NE(h, 0u);
    EXPECT_EQ(ButtonDlgOpen.load(), 1);
    // The title thread's pumps: the first tick after opening only clears the opening flag.
    EXPECT_EQ(game.RunTicks(2), 2);
    EXPECT_EQ(DlgJustOpened.load(), 0);
    EXPECT_EQ(platform::GetDlgItemText(h, IDC_P1_OK_EDIT), "Q");

    // Holding K for a tick writes it into edit 1000 and makes it the OK code at once.
    game.KeyDown('K');
    EXPECT_EQ(game.RunTicks(2), 2);
    game.KeyUp('K');
    EXPECT_EQ(game.RunTicks(2), 2);
    EXPECT_EQ(platform::GetDlgItemText(h, IDC_P1_OK_EDIT), "K");
    EXPECT_EQ(Player1.ButtonConfig[BtnSmallPunch], 'K');
    EXPECT_TRUE(platform::DialogIsOpen(h));

    // Esc held reaches the dialog through the pump: it is cancelled, the title stays.
    game.KeyDown(platform::VkEscape);
    ASSERT_TRUE(game.RunUntil([h] { return !platform::DialogIsOpen(h); }, 200));
    game.KeyUp(platform::VkEscape);
    EXPECT_EQ(platform::DialogResult(h), 2);
    EXPECT_EQ(ButtonDlgOpen.load(), 0);
}

TEST(DialogThread, ModeThreadRequestWaitsForTheWindowThreadAndEndsOnQuit) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    std::atomic<intptr_t> result{99};
    platform::Thread asker;
    asker.Start([&] {
        result = DialogBoxParam("MYDLG3", MainWindowHandleForTests(), MyDlgProc3, 0);
        return 0u;
    });
    ASSERT_TRUE(game.RunUntil([] { return platform::FindOpenDialog("MYDLG3") != 0; }, 2000));
    EXPECT_EQ(result.load(), 99); // still waiting
    platform::DialogClick(platform::FindOpenDialog("MYDLG3"), platform::IdDlgCancel);
    ASSERT_TRUE(asker.Wait(5000));
    EXPECT_EQ(result.load(), 2);

    // A quit request ends a waiting request even when nobody closes the dialog.
    platform::Thread asker2;
    asker2.Start([&] {
        result = DialogBoxParam("MYDLG4", MainWindowHandleForTests(), MyDlgProc4, 0);
        return 0u;
    });
    ASSERT_TRUE(game.RunUntil([] { return platform::FindOpenDialog("MYDLG4") != 0; }, 2000));
    QuitRequested = 1;
    ASSERT_TRUE(asker2.Wait(5000));
    EXPECT_EQ(result.load(), -1);
    EXPECT_EQ(platform::OpenDialogCount(), 0);
    EXPECT_EQ(DataDlgOpen.load(), 0);
}

// A message box asked from a mode thread is opened by the window thread, which goes on serving
// frames while the asker waits; Esc and Enter answer it there (No / Yes), and a quit request
// ends a box nobody answers with Esc's answer.
TEST(DialogThread, ABoxFromAModeThreadIsAnsweredByTheKeysOnTheWindowThread) {
    harness::HeadlessGame game;
    ASSERT_TRUE(game.Start());
    // The game's quit check, as opening a game dialog installs it.
    platform::SetDialogAbortCheck([] { return QuitRequested.load() != 0; });
    struct Case {
        uint32_t key;  // 0: nobody answers, the game quits
        int answer;
    } const cases[] = {{platform::VkEscape, platform::IdNo}, {platform::vk::Return, platform::IdYes}, {0, platform::IdNo}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key);
        std::atomic<int> result{99};
        platform::Thread asker;
        asker.Start([&] {
            result = platform::detail::ShowDrawnBox("Are you sure to start new game?", "Initialize\x81\x48", platform::MbYesNo);
            return 0u;
        });
        ASSERT_TRUE(game.RunUntil([] { return platform::FindOpenDialog(platform::kMessageBoxDialogName) != 0; }, 2000));
        const uint64_t paints = game.Paints();
        EXPECT_EQ(game.RunTicks(3), 3) << "the frames go on while the box is open";
        EXPECT_GT(game.Paints(), paints);
        EXPECT_EQ(result.load(), 99) << "still waiting";
        if (c.key != 0) {
            game.KeyDown(c.key);
            ASSERT_TRUE(game.RunUntil([] { return platform::FindOpenDialog(platform::kMessageBoxDialogName) == 0; }, 200));
            game.KeyUp(c.key);
        } else {
            QuitRequested = 1;
        }
        ASSERT_TRUE(asker.Wait(5000));
        EXPECT_EQ(result.load(), c.answer) << "key " << c.key;
    }
}

} // namespace
