// The dialog models: controls as their resources list them, the services the procedures use,
// posting to ended dialogs, and one laid-out frame of the view of each option dialog.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Dialog.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "resources/Dialogs.h"

namespace {

using namespace platform;

std::vector<uint32_t> g_messages;
intptr_t Recorder(DialogHandle, uint32_t msg, uintptr_t wParam, intptr_t) {
    g_messages.push_back(msg == DlgCommand ? 0x10000u + LoWord(wParam) : msg);
    return 1;
}

// Ends the dialog with OK or CANCEL, as the option dialogs' procedures do.
intptr_t EndsOnButtons(DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    Recorder(dlg, msg, wParam, lParam);
    if (msg == DlgCommand && (LoWord(wParam) == IdDlgOk || LoWord(wParam) == IdDlgCancel))
        EndDialog(dlg, static_cast<intptr_t>(LoWord(wParam)));
    return 1;
}

const ControlDef kControls[] = {
    {ControlKind::Radio, 10, "a", 0, 0, 10, 10, CtlGroupStart},
    {ControlKind::Radio, 11, "b", 0, 0, 10, 10, 0},
    {ControlKind::Radio, 12, "c", 0, 0, 10, 10, CtlGroupStart},
    {ControlKind::Edit, 20, "", 0, 0, 10, 10, 0},
    {ControlKind::Combo, 30, "", 0, 0, 10, 10, CtlSorted | CtlEditable},
    {ControlKind::HScroll, 40, "", 0, 0, 10, 10, 0},
    {ControlKind::PushButton, 2, "x", 0, 0, 10, 10, 0},
};
const DialogDef kTest = {"TESTDLG", "test", 100, 100, "", 9, kControls, sizeof kControls / sizeof kControls[0]};

struct DialogModel : ::testing::Test {
    void SetUp() override {
        CloseAllDialogs();
        g_messages.clear();
    }
    void TearDown() override { CloseAllDialogs(); }
    DialogHandle Open() {
        DialogBoxParam(kTest, nullptr, Recorder, 0); // no window: stays open
        return FindOpenDialog("TESTDLG");
    }
};

TEST_F(DialogModel, RadiosOfAGroupExcludeEachOtherButNotTheNextGroup) {
    const DialogHandle h = Open();
    ASSERT_NE(h, 0u);
    EXPECT_EQ(g_messages, std::vector<uint32_t>{DlgInitDialog});
    DialogClick(h, 12);
    DialogClick(h, 10);
    EXPECT_TRUE(IsDlgButtonChecked(h, 10));
    EXPECT_TRUE(IsDlgButtonChecked(h, 12)); // its own group
    DialogClick(h, 11);
    EXPECT_FALSE(IsDlgButtonChecked(h, 10));
    EXPECT_TRUE(IsDlgButtonChecked(h, 11));
    CheckRadioButton(h, 10, 12, 10);
    EXPECT_TRUE(IsDlgButtonChecked(h, 10));
    EXPECT_FALSE(IsDlgButtonChecked(h, 12));
}

TEST_F(DialogModel, SortedComboAndSelectionCopyTheText) {
    const DialogHandle h = Open();
    for (const char* n : {"b.sav", "C.sav", "a.sav"}) ComboAddString(h, 30, n);
    EXPECT_EQ(ComboEntries(h, 30), (std::vector<std::string>{"a.sav", "b.sav", "C.sav"}));
    EXPECT_EQ(ComboFindStringExact(h, 30, "C.sav"), 2);
    EXPECT_EQ(ComboFindStringExact(h, 30, "c.sav"), -1);
    DialogSelect(h, 30, 1);
    EXPECT_EQ(GetDlgItemText(h, 30), "b.sav");
    EXPECT_FALSE(ComboSetCurSel(h, 30, 7));
    EXPECT_EQ(ComboGetCurSel(h, 30), -1);
}

TEST_F(DialogModel, TextReadsNeverSplitADoubleByteCharacter) {
    const DialogHandle h = Open();
    SetDlgItemText(h, 20, "ab\x83\x5c" "cd"); // a Shift-JIS character whose trail byte is '\'
    char buf[4];
    EXPECT_EQ(GetDlgItemText(h, 20, buf, sizeof buf), 2u);
    EXPECT_STREQ(buf, "ab");
    char big[5];
    EXPECT_EQ(GetDlgItemText(h, 20, big, sizeof big), 4u);
    EXPECT_EQ(GetDlgItemText(h, 99), "");
}

TEST_F(DialogModel, ScrollPositionsStayInTheirRange) {
    const DialogHandle h = Open();
    EXPECT_FALSE(ScrollRangeSet(h, 40));
    SetScrollRange(h, 40, 1, 10);
    SetScrollPos(h, 40, 40);
    EXPECT_EQ(GetScrollPos(h, 40), 10);
    SetScrollPos(h, 40, -3);
    EXPECT_EQ(GetScrollPos(h, 40), 1);
}

TEST_F(DialogModel, EndedDialogsIgnorePostsAndKeepTheirResult) {
    const DialogHandle h = Open();
    PostDialogMessage(h, DlgCommand, 5);
    EXPECT_EQ(g_messages.back(), 0x10005u);
    EXPECT_TRUE(EndDialog(h, 2));
    EXPECT_FALSE(EndDialog(h, 1));
    EXPECT_EQ(DialogResult(h), 2);
    const size_t before = g_messages.size();
    PostDialogMessage(h, DlgCommand, 6);
    DialogClick(h, 10);
    EXPECT_EQ(g_messages.size(), before);
    EXPECT_EQ(OpenDialogCount(), 0);
}

TEST_F(DialogModel, EveryOptionDialogLaysOutInTheView) {
    for (const char* name : {"MYDLG", "MYDLG2", "MYDLG3", "MYDLG4"}) {
        CloseAllDialogs();
        const DialogDef* def = LoadDialogResource(name);
        ASSERT_NE(def, nullptr);
        DialogBoxParam(*def, nullptr, Recorder, 0);
        const DialogHandle h = FindOpenDialog(name);
        ASSERT_NE(h, 0u);
        SetDlgItemText(h, 1000, "Q");
        EXPECT_GT(LayOutDialogViewsForTests(1024, 768), 0) << name;
        EXPECT_TRUE(DialogIsOpen(h)); // drawing alone presses nothing
    }
}

// Each control of the option dialogs is wide enough for its text in the view's own font, no two
// controls overlap, and everything, a combo's open list included, stays inside its dialog.
TEST_F(DialogModel, OptionDialogControlsHoldTheirTexts) {
    for (const char* name : {"MYDLG", "MYDLG2", "MYDLG3", "MYDLG4"}) {
        CloseAllDialogs();
        const DialogDef* def = LoadDialogResource(name);
        ASSERT_NE(def, nullptr);
        DialogBoxParam(*def, nullptr, Recorder, 0);
        const DialogHandle h = FindOpenDialog(name);
        ASSERT_NE(h, 0u);
        // Entries as the pumps fill them: palette files, save files.
        for (const char* e : {"crimson.xxx", "default.xxx", "midnightblue.xxx"}) {
            ComboAddString(h, 1034, e);
            ComboAddString(h, 1037, e);
        }
        SetDlgItemText(h, 1034, "crimson.xxx");
        SetDlgItemText(h, 1037, "midnightblue.xxx");
        ASSERT_GT(LayOutDialogViewsForTests(1024, 768), 0) << name;
        const std::vector<DialogViewLayout> layouts = LastDialogViewLayouts();
        ASSERT_EQ(layouts.size(), 1u) << name;
        const DialogViewLayout& l = layouts[0];
        // The whole dialog on the smallest screen the game draws.
        EXPECT_LE(l.window.w, 1024.0f) << name;
        EXPECT_LE(l.window.h, 768.0f) << name;
        const auto inside = [&](const DialogViewLayout::Rect& r) {
            return r.x >= l.window.x - 0.5f && r.x + r.w <= l.window.x + l.window.w + 0.5f && r.y >= l.window.y - 0.5f &&
                   r.y + r.h <= l.window.y + l.window.h + 0.5f;
        };
        for (const DialogViewLayout::Item& it : l.items) {
            EXPECT_LE(it.needed, it.box.w + 0.5f) << name << " control " << it.id << " \"" << it.text << "\"";
            EXPECT_TRUE(inside(it.box)) << name << " control " << it.id;
            if (it.kind == ControlKind::Combo) {
                EXPECT_TRUE(inside(it.list)) << name << " combo " << it.id << "'s list";
                EXPECT_GT(it.list.w, 0.0f);
            }
        }
        for (size_t i = 0; i < l.items.size(); ++i) {
            for (size_t j = i + 1; j < l.items.size(); ++j) {
                const auto& a = l.items[i];
                const auto& b = l.items[j];
                if (a.kind == ControlKind::GroupBox || b.kind == ControlKind::GroupBox) continue;
                // A control's text reaches as far as it needs (a radio's caption beyond its box
                // would run under its neighbour).
                const float aw = std::max(a.box.w, a.needed), bw = std::max(b.box.w, b.needed);
                const bool overlap = a.box.x < b.box.x + bw && b.box.x < a.box.x + aw && a.box.y < b.box.y + b.box.h &&
                                     b.box.y < a.box.y + a.box.h;
                EXPECT_FALSE(overlap) << name << ": controls " << a.id << " and " << b.id;
            }
        }
    }
}

// A message box drawn by the view answers the keyboard as desktop boxes do: Enter and Space the
// default (first) button, Esc Cancel, else No, else OK, and a button's first letter that button.
// Other keys are not the box's and reach nobody.
TEST_F(DialogModel, MessageBoxAnswersTheKeyboardLikeADesktopBox) {
    struct Case {
        uint32_t flags;
        uint32_t key;
        intptr_t answer;  // 0: the box does not take the key
    } const cases[] = {
        {MbYesNo, vk::Return, IdYes},        {MbYesNo, vk::Space, IdYes},        {MbYesNo, vk::Escape, IdNo},
        {MbYesNo, 'Y', IdYes},               {MbYesNo, 'N', IdNo},               {MbYesNo, 'Q', 0},
        {MbYesNo, vk::Left, 0},              {MbOkCancel, vk::Escape, IdCancel}, {MbOkCancel, 'C', IdCancel},
        {MbOkCancel, 'O', IdOk},             {MbOk, vk::Escape, IdOk},           {MbOk, vk::Space, IdOk},
        {MbYesNoCancel, vk::Escape, IdCancel}, {MbYesNoCancel, 'N', IdNo},       {MbYesNoCancel, vk::Return, IdYes},
    };
    for (const Case& c : cases) {
        CloseAllDialogs();
        EXPECT_EQ(detail::ShowDrawnBox("Are you sure to start new game?", "Initialize\x81\x48", c.flags), 0);
        const DialogHandle h = FindOpenDialog(kMessageBoxDialogName);
        ASSERT_NE(h, 0u);
        const bool taken = detail::DialogKeyDown(c.key);
        EXPECT_EQ(taken, c.answer != 0) << "flags " << c.flags << " key " << c.key;
        EXPECT_EQ(DialogIsOpen(h), c.answer == 0) << "flags " << c.flags << " key " << c.key;
        EXPECT_EQ(DialogResult(h), c.answer) << "flags " << c.flags << " key " << c.key;
    }
}

// The box shows its Japanese text and caption whole, its buttons side by side inside it, the
// first one the default; a dialog under it takes no keys while it is open.
TEST_F(DialogModel, MessageBoxLaysOutItsTextAndButtons) {
    DialogBoxParam(*LoadDialogResource("MYDLG4"), nullptr, Recorder, 0);
    const DialogHandle under = FindOpenDialog("MYDLG4");
    const std::string text = "\x91\xBD\x8F\x64\x8B\x4E\x93\xAE\x82\xF0\x8A\x6D\x94\x46\x82\xB5\x82\xDC\x82\xB5\x82\xBD\n"
                             "second line of the box, somewhat longer than the first one";
    EXPECT_EQ(detail::ShowDrawnBox(text, "", MbYesNoCancel), 0);
    const DialogHandle box = FindOpenDialog(kMessageBoxDialogName);
    ASSERT_NE(box, 0u);
    ASSERT_GT(LayOutDialogViewsForTests(1024, 768), 0);
    const std::vector<DialogViewLayout> layouts = LastDialogViewLayouts();
    ASSERT_EQ(layouts.size(), 2u);
    const DialogViewLayout& l = layouts[1];
    EXPECT_EQ(l.name, kMessageBoxDialogName);
    ASSERT_EQ(l.items.size(), 4u);
    EXPECT_EQ(l.items[0].text, text);
    EXPECT_LE(l.items[0].needed, l.items[0].box.w + 0.5f);
    EXPECT_EQ(l.items[1].kind, ControlKind::DefPushButton);
    for (size_t i = 1; i < l.items.size(); ++i) {
        const DialogViewLayout::Rect& b = l.items[i].box;
        EXPECT_GE(b.y, l.items[0].box.y + l.items[0].box.h) << "button under the text";
        EXPECT_GE(b.x, l.window.x);
        EXPECT_LE(b.x + b.w, l.window.x + l.window.w);
        EXPECT_LE(b.y + b.h, l.window.y + l.window.h);
        if (i > 1) {
            EXPECT_GE(b.x, l.items[i - 1].box.x + l.items[i - 1].box.w) << "buttons side by side";
        }
    }
    // Enter belongs to the box, not to the dialog under it.
    EXPECT_TRUE(detail::DialogKeyDown(vk::Return));
    EXPECT_EQ(DialogResult(box), IdYes);
    EXPECT_TRUE(DialogIsOpen(under));
}

// Esc (or Enter) with a combo box's list open closes the list only; the next Esc cancels the
// dialog.
TEST_F(DialogModel, EscapeWithAComboListOpenClosesTheListOnly) {
    const DialogDef* def = LoadDialogResource("MYDLG4");
    DialogBoxParam(*def, nullptr, EndsOnButtons, 0);
    const DialogHandle h = FindOpenDialog("MYDLG4");
    ASSERT_NE(h, 0u);
    for (const char* e : {"default.sav", "second.sav"}) ComboAddString(h, 1034, e);
    for (uint32_t key : {static_cast<uint32_t>(vk::Escape), static_cast<uint32_t>(vk::Return)}) {
        DialogOpenList(h, 1034);
        ASSERT_GT(LayOutDialogViewsForTests(1024, 768), 0);
        ASSERT_TRUE(DialogListOpen(h, 1034));
        EXPECT_TRUE(detail::DialogKeyDown(key));
        EXPECT_TRUE(DialogIsOpen(h)) << "key " << key;
        EXPECT_FALSE(DialogListOpen(h, 1034));
        ASSERT_GT(LayOutDialogViewsForTests(1024, 768), 0);
        EXPECT_FALSE(DialogListOpen(h, 1034));
    }
    EXPECT_TRUE(detail::DialogKeyDown(vk::Escape));
    EXPECT_FALSE(DialogIsOpen(h));
    EXPECT_EQ(DialogResult(h), IdDlgCancel);
}

// A scroll bar shows its thumb, not its position as a number: the speed and volume dialog's bars
// hold internal units (the main sound bar stands at 10010 after start-up).
TEST_F(DialogModel, ScrollBarsShowNoNumber) {
    DialogBoxParam(*LoadDialogResource("MYDLG3"), nullptr, Recorder, 0);
    const DialogHandle h = FindOpenDialog("MYDLG3");
    ASSERT_NE(h, 0u);
    for (int32_t id : {1043, 1051, 1052}) SetScrollRange(h, id, 0, 11000);
    std::vector<int> drawn;
    for (int32_t pos : {10010, 7, 11000}) {
        for (int32_t id : {1043, 1051, 1052}) SetScrollPos(h, id, pos);
        drawn.push_back(LayOutDialogViewsForTests(1024, 768));
    }
    EXPECT_EQ(drawn[0], drawn[1]);
    EXPECT_EQ(drawn[0], drawn[2]);
}

// A long name typed into a combo box scrolls in its edit part: the dialog keeps its width and
// stays on the screen.
TEST_F(DialogModel, TypingALongNameKeepsTheDialogOnTheScreen) {
    DialogBoxParam(*LoadDialogResource("MYDLG2"), nullptr, Recorder, 0);
    const DialogHandle h = FindOpenDialog("MYDLG2");
    ASSERT_NE(h, 0u);
    for (const char* e : {"crimson.xxx", "sea.xxx"}) ComboAddString(h, 1034, e);
    ASSERT_GT(LayOutDialogViewsForTests(1024, 768), 0);
    const float before = LastDialogViewLayouts().at(0).window.w;
    DialogType(h, 1034, "a-very-long-palette-name-that-someone-typed-in-full.xxx");
    ASSERT_GT(LayOutDialogViewsForTests(1024, 768), 0);
    const DialogViewLayout l = LastDialogViewLayouts().at(0);
    EXPECT_EQ(l.window.w, before);
    EXPECT_LE(l.window.x + l.window.w, 1024.0f);
}

} // namespace
