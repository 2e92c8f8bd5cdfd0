/*
 * Defines four constant dialog templates and finds them by name: button configuration, colour
 * settings, speed and volume, and saved data. Each DialogDef carries its name, title, size, font
 * face and its control table. The table's length comes from the array itself through Count, so a
 * row added to a table needs no other edit. LoadDialogResource compares a requested name against
 * the four definitions.
 */
#include "resources/Dialogs.h"

#include <cstring>

using platform::ControlDef;
using platform::ControlKind;
using K = platform::ControlKind;

namespace {
// G marks the first control of a group, and the controls after it up to the next G join that
// group; radios 1014 and 1015 therefore form one choice.
constexpr uint32_t G = platform::CtlGroupStart;
constexpr uint32_t A = platform::CtlAutoScroll;
// Style shared by the combo boxes: an editable, sorted list with a vertical scroll bar.
constexpr uint32_t ComboStyle = platform::CtlEditable | platform::CtlSorted | platform::CtlVScroll;
const char* const kFont = "ＭＳ Ｐゴシック";

// The keyboard and stick halves each pair two radios with two edits. Id -1 marks group boxes and
// labels, and ids 1 and 2 are the OK and cancel buttons.
const ControlDef kButtonControls[] = {
    {K::GroupBox, -1, "KeyBoad", 13, 17, 98, 71, 0},
    {K::Radio, 1014, "cut/OK", 18, 33, 37, 10, G},
    {K::Radio, 1015, "cut/cancel", 18, 63, 47, 10, 0},
    {K::Edit, 1000, "", 66, 31, 40, 14, G | A},
    {K::Edit, 1001, "", 66, 61, 40, 14, A},
    {K::GroupBox, -1, "Game Stick", 119, 18, 98, 71, 0},
    {K::Radio, 1020, "cut/OK", 124, 33, 37, 10, G},
    {K::Radio, 1021, "cut/cancel", 124, 62, 47, 10, 0},
    {K::Edit, 1006, "", 171, 31, 40, 14, G | A},
    {K::Edit, 1007, "", 171, 60, 40, 14, A},
    {K::DefPushButton, 1, "OK", 111, 91, 50, 14, G},
    {K::PushButton, 2, "CANCEL", 167, 91, 50, 14, 0},
};

// The 2P column comes first, with edit ids 1000 to 1003 for alpha, red, green and blue; the 1P
// column uses 1004 to 1007 in the same order.
const ControlDef kColourControls[] = {
    {K::GroupBox, -1, "2P", 7, 7, 86, 172, 0},
    {K::Combo, 1034, "", 22, 25, 48, 153, ComboStyle | G},
    {K::PushButton, 1036, "LOAD", 22, 43, 48, 12, 0},
    {K::PushButton, 1038, "SAVE", 22, 61, 48, 12, 0},
    {K::Label, -1, "Alpha :", 12, 85, 30, 8, 0},
    {K::Edit, 1000, "", 44, 82, 40, 14, A},
    {K::Label, -1, "Red :", 12, 111, 30, 8, 0},
    {K::Edit, 1001, "", 44, 108, 40, 14, A},
    {K::Label, -1, "Green :", 12, 137, 30, 8, 0},
    {K::Edit, 1002, "", 44, 134, 40, 14, A},
    {K::Label, -1, "Blue :", 12, 163, 30, 8, 0},
    {K::Edit, 1003, "", 44, 160, 40, 14, A},
    {K::GroupBox, -1, "1P", 94, 7, 86, 172, 0},
    {K::Combo, 1037, "", 113, 25, 48, 154, ComboStyle | G},
    {K::PushButton, 1039, "LOAD", 113, 43, 48, 12, 0},
    {K::PushButton, 1040, "SAVE", 113, 61, 48, 12, 0},
    {K::Label, -1, "Alpha :", 99, 86, 30, 8, 0},
    {K::Edit, 1004, "", 131, 83, 40, 14, A},
    {K::Label, -1, "Red :", 99, 112, 30, 8, 0},
    {K::Edit, 1005, "", 131, 109, 40, 14, A},
    {K::Label, -1, "Green :", 99, 138, 30, 8, 0},
    {K::Edit, 1006, "", 131, 135, 40, 14, A},
    {K::Label, -1, "Blue :", 99, 164, 30, 8, 0},
    {K::Edit, 1007, "", 131, 161, 40, 14, A},
    {K::DefPushButton, 1, "OK", 7, 198, 50, 14, G},
    {K::PushButton, 2, "ｷｬﾝｾﾙ", 130, 198, 50, 14, 0},
};

// Holds three scroll bars, 1043 for game speed, 1052 for main sound and 1051 for BGM, each under
// its title with end labels below.
const ControlDef kSpeedControls[] = {
    {K::Label, -1, "game speed", 14, 19, 60, 8, 0},
    {K::HScroll, 1043, "", 14, 31, 100, 11, G},
    {K::Label, -1, "slow", 14, 44, 20, 8, 0},
    {K::Label, -1, "fast", 98, 44, 20, 8, 0},
    {K::Label, -1, "main sound", 14, 68, 60, 8, 0},
    {K::HScroll, 1052, "", 14, 80, 100, 11, G},
    {K::Label, -1, "min", 14, 93, 20, 8, 0},
    {K::Label, -1, "Max", 98, 93, 20, 8, 0},
    {K::Label, -1, "BGM", 14, 117, 60, 8, 0},
    {K::HScroll, 1051, "", 14, 129, 100, 11, G},
    {K::Label, -1, "min", 14, 142, 20, 8, 0},
    {K::Label, -1, "Max", 98, 142, 20, 8, 0},
    {K::DefPushButton, 1, "OK", 7, 159, 50, 14, G},
    {K::PushButton, 2, "CANCEL", 130, 159, 50, 14, 0},
};

// Holds a single combo box, 1034, the same id as the colour dialog's 2P combo, plus OK and cancel.
const ControlDef kDataControls[] = {
    {K::Label, -1, "AutoSaveData", 7, 7, 80, 8, 0},
    {K::Combo, 1034, "", 7, 25, 97, 67, ComboStyle | G},
    {K::DefPushButton, 1, "OK", 130, 25, 50, 14, G},
    {K::PushButton, 2, "CANCEL", 130, 42, 50, 14, 0},
};

// Returns the element count of a control table, worked out from the array type at compile time.
template <size_t N>
constexpr size_t Count(const ControlDef (&)[N]) { return N; }
} // namespace

const platform::DialogDef MYDLG = {"MYDLG", "Button Configuration", 231, 130, kFont, 9,
                                   kButtonControls, Count(kButtonControls)};
const platform::DialogDef MYDLG2 = {"MYDLG2", "カラー設定", 187, 224, kFont, 9,
                                    kColourControls, Count(kColourControls)};
const platform::DialogDef MYDLG3 = {"MYDLG3", "Speed & Volume", 187, 180, kFont, 9,
                                    kSpeedControls, Count(kSpeedControls)};
const platform::DialogDef MYDLG4 = {"MYDLG4", "DATA", 187, 67, kFont, 9, kDataControls,
                                    Count(kDataControls)};

// Compares the name exactly and case-sensitively against the four definitions in turn. A null or
// unknown name gives nullptr.
const platform::DialogDef* LoadDialogResource(const char* name) {
    if (!name) return nullptr;
    for (const platform::DialogDef* d : {&MYDLG, &MYDLG2, &MYDLG3, &MYDLG4})
        if (std::strcmp(d->name, name) == 0) return d;
    return nullptr;
}
