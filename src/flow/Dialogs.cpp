#include "flow/Dialogs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "state/FighterState.h"
#include "flow/Config.h"
#include "flow/FighterTable.h"
#include "flow/ModeThreads.h"
#include "flow/Save.h"
#include "flow/TextIo.h"
#include "platform/Files.h"
#include "platform/Input.h"
#include "platform/MessageBox.h"
#include "resources/Dialogs.h"
#include "shell/Device.h"
#include "shell/Input.h"
#include "shell/Screen.h"
#include "state/ModeFlags.h"
#include "shell/Sound.h"

std::atomic<platform::DialogHandle> hOptionDlg{0};
std::atomic<uint8_t> DlgJustOpened{0};
std::atomic<int32_t> DlgCaptureField{1};
std::atomic<int32_t> DlgStickCaptureField{1};
std::atomic<int32_t> PendingSpeed{4};

namespace {
using platform::DialogHandle;

constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;
constexpr int kVkSpace = 0x20;
// Bound of the pumps' re-acquisition of a lost pad.
constexpr int kAcquireTries = 5;
// The value of MYDLG3's main-volume bar: the master volume (hundredths of a decibel) + 10000.
int32_t g_mainBar = 10000;

void Box(const char* text, const char* caption) { platform::MessageBox(text, caption, platform::MbOk); }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

void SetEditInt(DialogHandle dlg, int32_t id, int32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%d", static_cast<int>(v));
    platform::SetDlgItemText(dlg, id, buf);
}

// "%d" from an edit of at most 8 characters; false when it yields no value.
bool ReadEditInt(DialogHandle dlg, int32_t id, int32_t& out) {
    char buf[9];
    platform::GetDlgItemText(dlg, id, buf, sizeof buf);
    const std::string text(buf);
    flowtext::Scanner in(text);
    int32_t v = 0;
    if (in.ReadInt(v) != flowtext::ScanResult::Ok) return false;
    out = v;
    return true;
}

// "%c" from an edit of at most 8 characters.
bool ReadEditChar(DialogHandle dlg, int32_t id, unsigned char& out) {
    char buf[9];
    if (platform::GetDlgItemText(dlg, id, buf, sizeof buf) == 0) return false;
    out = static_cast<unsigned char>(buf[0]);
    return true;
}

// ------------------------------------------------------------------ MYDLG
void FillButtonEdits(DialogHandle dlg) {
    SetEditInt(dlg, IDC_P2_OK_EDIT, Player2.ButtonConfig[BtnSmallPunch]);
    SetEditInt(dlg, IDC_P2_CANCEL_EDIT, Player2.ButtonConfig[BtnSmallKick]);
    if (pFPad.load()) {
        SetEditInt(dlg, IDC_P1_OK_EDIT, Player1.ButtonConfig[BtnSmallPunch]);
        SetEditInt(dlg, IDC_P1_CANCEL_EDIT, Player1.ButtonConfig[BtnSmallKick]);
    } else {
        for (int k = 0; k < 2; ++k) {
            const int32_t code = Player1.ButtonConfig[k == 0 ? BtnSmallPunch : BtnSmallKick];
            char buf[2] = {static_cast<char>(code), 0};
            platform::SetDlgItemText(dlg, k == 0 ? IDC_P1_OK_EDIT : IDC_P1_CANCEL_EDIT, buf);
        }
    }
}

void SelectCaptureField(DialogHandle dlg, int side, int field) {
    if (side == 1) {
        platform::CheckRadioButton(dlg, IDC_P1_OK_RADIO, IDC_P1_GROUP_LAST,
                                   field == 1 ? IDC_P1_OK_RADIO : IDC_P1_CANCEL_RADIO);
        DlgCaptureField = field;
    } else {
        platform::CheckRadioButton(dlg, IDC_P2_OK_RADIO, IDC_P2_GROUP_LAST,
                                   field == 1 ? IDC_P2_OK_RADIO : IDC_P2_CANCEL_RADIO);
        DlgStickCaptureField = field;
    }
}

// The codes the dialog's edits give each side's OK (small punch) and cancel (small kick): an edit
// that holds no usable code keeps the one configured now.
struct ButtonEditCodes {
    int32_t ok[3], cancel[3]; // by side (1, 2)
};

ButtonEditCodes ReadButtonEditCodes(DialogHandle dlg) {
    ButtonEditCodes out{};
    for (int side = 1; side <= 2; ++side) {
        out.ok[side] = Fighter(side).ButtonConfig[BtnSmallPunch];
        out.cancel[side] = Fighter(side).ButtonConfig[BtnSmallKick];
    }
    int32_t v = 0;
    if (ReadEditInt(dlg, IDC_P2_OK_EDIT, v) && IsPadCode(v)) out.ok[2] = v;
    if (ReadEditInt(dlg, IDC_P2_CANCEL_EDIT, v) && IsPadCode(v)) out.cancel[2] = v;
    if (pFPad.load()) {
        if (ReadEditInt(dlg, IDC_P1_OK_EDIT, v) && IsPadCode(v)) out.ok[1] = v;
        if (ReadEditInt(dlg, IDC_P1_CANCEL_EDIT, v) && IsPadCode(v)) out.cancel[1] = v;
    } else {
        unsigned char c = 0;
        if (ReadEditChar(dlg, IDC_P1_OK_EDIT, c) && KeyCodeOfChar(c) != 0) out.ok[1] = KeyCodeOfChar(c);
        if (ReadEditChar(dlg, IDC_P1_CANCEL_EDIT, c) && KeyCodeOfChar(c) != 0) out.cancel[1] = KeyCodeOfChar(c);
    }
    return out;
}

// Keys the dialog refuses instead of writing them, with a word; true (and said) when refused.
// - Player 1's keys follow player 2's last number in config.xxx as raw characters, so a digit as
//   the first of them (the OK key) would be read back as part of that number.
// - One key (or pad button) for both OK and cancel: every press of it would be both answers to a
//   question that takes one.
bool RefuseUnwritableKeys(DialogHandle dlg) {
    unsigned char c = 0;
    // config2.xxx holds numbers on lines of their own: a pad's codes have no digit to fear.
    if (!pFPad.load() && ReadEditChar(dlg, IDC_P1_OK_EDIT, c) && std::isdigit(c)) {
        Box("A digit cannot be player 1's cut/OK key.", "invalid key");
        return true;
    }
    const ButtonEditCodes codes = ReadButtonEditCodes(dlg);
    if (codes.ok[1] == codes.cancel[1]) {
        Box("Player 1's cut/OK and cancel cannot be one key.", "invalid key");
        return true;
    }
    if (codes.ok[2] == codes.cancel[2]) {
        Box("Player 2's OK and cancel cannot be one button.", "invalid key");
        return true;
    }
    return false;
}

void CloseButtonDialog(DialogHandle dlg, intptr_t result) {
    platform::EndDialog(dlg, result);
    ButtonDlgOpen = 0;
    DlgJustOpened = 1;
}

// ------------------------------------------------------------------ MYDLG2
struct TintSide {
    int side;
    int32_t combo, load, save, firstEdit;
};
constexpr TintSide kP1Tint{1, IDC_COMBO_1P, IDC_LOAD_1P, IDC_SAVE_1P, IDC_EDIT_1004};
constexpr TintSide kP2Tint{2, IDC_COMBO_2P, IDC_LOAD_2P, IDC_SAVE_2P, IDC_P1_OK_EDIT};

void FillTintEdits(DialogHandle dlg, const TintSide& t) {
    FighterState& f = Fighter(t.side);
    SetEditInt(dlg, t.firstEdit + 0, f.TintA);
    SetEditInt(dlg, t.firstEdit + 1, f.TintR);
    SetEditInt(dlg, t.firstEdit + 2, f.TintG);
    SetEditInt(dlg, t.firstEdit + 3, f.TintB);
}

// The four edits of a side into its tint (an edit with no value leaves that channel).
void ReadTintEdits(DialogHandle dlg, const TintSide& t, int32_t argb[4]) {
    FighterState& f = Fighter(t.side);
    argb[0] = f.TintA;
    argb[1] = f.TintR;
    argb[2] = f.TintG;
    argb[3] = f.TintB;
    for (int i = 0; i < 4; ++i) ReadEditInt(dlg, t.firstEdit + i, argb[i]);
}

void StoreTint(int side, const int32_t argb[4]) {
    FighterState& f = Fighter(side);
    f.TintA = argb[0];
    f.TintR = argb[1];
    f.TintG = argb[2];
    f.TintB = argb[3];
}

void TakeTintEditsAndBase(DialogHandle dlg) {
    for (const TintSide* t : {&kP1Tint, &kP2Tint}) {
        int32_t argb[4];
        ReadTintEdits(dlg, *t, argb);
        StoreTint(t->side, argb);
    }
    for (int side = 1; side <= 2; ++side) {
        FighterState& f = Fighter(side);
        f.BaseTintR = f.TintR;
        f.BaseTintG = f.TintG;
        f.BaseTintB = f.TintB;
    }
}

void LoadPalette(DialogHandle dlg, const TintSide& t) {
    char name[255];
    platform::GetDlgItemText(dlg, t.combo, name, sizeof name);
    int32_t argb[4];
    int got = 0;
    FighterState& f = Fighter(t.side);
    argb[0] = f.TintA;
    argb[1] = f.TintR;
    argb[2] = f.TintG;
    argb[3] = f.TintB;
    if (!ReadPaletteFile(name, argb, got)) {
        char path[300];
        std::snprintf(path, sizeof path, "palette\\%s", name);
        Box(path, "can't read in MyDlgProc2");
    } else {
        StoreTint(t.side, argb);
    }
    FillTintEdits(dlg, t);
}

void SavePalette(DialogHandle dlg, const TintSide& t) {
    char name[255];
    platform::GetDlgItemText(dlg, t.combo, name, sizeof name);
    int32_t argb[4];
    ReadTintEdits(dlg, t, argb);
    if (!WritePaletteFile(name, argb)) {
        char path[600];
        const std::string rel = std::string("palette\\") + name;
        if (!BaseDirPath(path, sizeof path, rel.c_str())) std::snprintf(path, sizeof path, "%s", rel.c_str());
        Box(path, "can't write MyDlgProc2");
        return;
    }
    StoreTint(t.side, argb);
    for (int slot = 0; slot < kPaletteSlots; ++slot)
        if (std::strcmp(name, kPaletteFileNames[slot]) == 0)
            for (int i = 0; i < 4; ++i) PaletteTable[slot][i] = argb[i];
}

void CloseColourDialog(DialogHandle dlg, intptr_t result) {
    platform::EndDialog(dlg, result);
    ColourDlgOpen = 0;
    DlgJustOpened = 1;
}

// ------------------------------------------------------------------ MYDLG3
// A scroll request applied to a bar's position.
int32_t ScrollTo(int32_t pos, uint32_t request, int32_t thumb, int32_t line, int32_t page) {
    switch (request) {
    case platform::SbLineLeft: return pos - line;
    case platform::SbLineRight: return pos + line;
    case platform::SbPageLeft: return pos - page;
    case platform::SbPageRight: return pos + page;
    case platform::SbThumbPosition:
    case platform::SbThumbTrack: return thumb;
    default: return pos;
    }
}

bool SetBgm() {
    // The music path may not exist (no sound device): then there is nothing to set.
    if (!pAudioPath.load()) return true;
    if (ApplyBgmVolume()) return true;
    Box("BGMボリューム変更に失敗", "MyDlgProc3");
    return false;
}

bool SetMaster() {
    if (!pPerformance.load()) return true;
    MasterVolume = g_mainBar - 10000;
    if (ApplyMasterVolume()) return true;
    Box("マスター・ボリューム変更に失敗", "MyDlgProc3");
    return false;
}

// ------------------------------------------------------------------ MYDLG4
// How the open MYDLG4 was opened, and the save it made from the template since it opened (that
// one is fresh already: a new game does not ask about it). The pump writes on a mode thread, the
// procedure on the window thread.
std::atomic<DialogHandle> g_dataDlg{0};
std::atomic<intptr_t> g_dataDlgHow{DataDlgChoose};
std::mutex g_madeLock;
std::string g_madeInDialog;

intptr_t HowOpened(DialogHandle dlg) { return dlg == g_dataDlg.load() ? g_dataDlgHow.load() : DataDlgChoose; }

void RememberMade(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_madeLock);
    g_madeInDialog = name;
}

bool MadeInThisDialog(const std::string& name) {
    std::lock_guard<std::mutex> lock(g_madeLock);
    return !g_madeInDialog.empty() && g_madeInDialog == name;
}

// The message of a refused name: clear and short, one per reason.
std::string RefusalText(SaveNameCheck why, const char* typed, const std::string& name) {
    switch (why) {
    case SaveNameCheck::Empty: return "Type a name for the save.";
    case SaveNameCheck::Space: return "A save name cannot contain spaces.";
    case SaveNameCheck::Scratch: return name + " is the game's own working file. Choose another name.";
    default: return typed;
    }
}

// Takes the combo text as the save: refuses a name that cannot be a save, makes the save from the
// template when it does not exist, or - only in a new game's dialog, after the player's yes -
// when it does; makes it the current save and writes the speed file. The pump's Enter
// (`byPump`) only makes a missing save: the dialog's OK, which it posts, does the rest. An
// existing save that a new game's dialog would start afresh is left wholly to that OK (it may
// ask first, and a declined question takes nothing). False when the name was refused: nothing
// was taken and the dialog stays open.
bool TakeSaveName(DialogHandle dlg, bool byPump, const char* who) {
    char typed[99];
    platform::GetDlgItemText(dlg, IDC_COMBO_2P, typed, sizeof typed);
    std::string name;
    const SaveNameCheck why = CheckTypedSaveName(typed, name);
    if (why != SaveNameCheck::Ok) {
        Box(RefusalText(why, typed, name).c_str(), "invalid save name");
        return false;
    }
    // The existence test uses the name the save will really have, so a name typed without its
    // extension never replaces an existing save of that name with the template.
    char rel[200];
    std::snprintf(rel, sizeof rel, "common\\save\\%s", name.c_str());
    const bool exists = platform::FileExists(rel);
    const intptr_t how = HowOpened(dlg);
    bool afresh = !exists;
    if (exists && how != DataDlgChoose && !MadeInThisDialog(name)) {
        if (byPump) return true;  // the posted OK decides
        if (how == DataDlgNewGameAsk) {
            char question[160];
            std::snprintf(question, sizeof question, "Start %s afresh? Its progress will be lost.", name.c_str());
            if (platform::MessageBox(question, "Initialize？", platform::MbYesNo) != platform::IdYes) return false;
        }
        afresh = true;
    }
    if (afresh && CopySaveTemplate(name.c_str(), who)) RememberMade(name);
    std::snprintf(SaveName, sizeof SaveName, "%s", name.c_str());
    WriteSpeedFile("commandSecret");
    return true;
}

void CloseDataDialog(DialogHandle dlg, intptr_t result) {
    platform::EndDialog(dlg, result);
    DataDlgOpen = 0;
    DlgJustOpened = 1;
}

// ------------------------------------------------------------------ pumps
bool Key(int vk) { return platform::input::KeyDown(vk); }

// Polls and reads a pad like a device that can be lost; false when no state came.
bool ReadPadState(PadDevice* pad, platform::input::PadState& st) {
    using platform::input::PadResult;
    if (platform::input::PadPoll(pad->Index) != PadResult::Ok) {
        PadResult r = platform::input::PadAcquire(pad->Index);
        for (int i = 0; i < kAcquireTries && AppActive.load() && r == PadResult::InputLost; ++i)
            r = platform::input::PadAcquire(pad->Index);
    }
    const PadResult r = platform::input::PadRead(pad->Index, st);
    if (r != PadResult::Ok) {
        if (AppActive.load() && r == PadResult::InputLost) platform::input::PadAcquire(pad->Index);
        return false;
    }
    return true;
}

// One pad pump: side 1 = player 1's pad (pFPad), side 2 = player 2's (pSPad).
void IdleDlgStick(DialogHandle dlg, int side) {
    PadDevice* pad = side == 1 ? pFPad.load() : pSPad.load();
    if (!pad) return;
    platform::input::PadState st;
    if (!ReadPadState(pad, st)) return;
    std::atomic<int32_t>& field = side == 1 ? DlgCaptureField : DlgStickCaptureField;
    int dir = 0;
    if (st.y == -1000 || st.hat == 0) dir = -1;
    else if (st.y == 1000 || st.hat == 18000) dir = 1;
    int32_t f = field.load() + dir;
    if (f < 1) f = 2;
    if (f > 2) f = 1;
    SelectCaptureField(dlg, side, f);

    FighterState& p = Fighter(side);
    if (side == 1 && DlgJustOpened.load()) {
        DlgJustOpened = 0; // the first tick after opening only clears the flag
    } else {
        p.Button = 0;
        for (int b = 0; b < platform::input::kPadButtons; ++b)
            if (st.buttons[b] & 0x80) p.Button = kPadCodeFirst + b;
    }
    if (p.Button != 0) {
        const bool ok = field.load() == 1;
        const int32_t edit = side == 1 ? (ok ? IDC_P1_OK_EDIT : IDC_P1_CANCEL_EDIT)
                                       : (ok ? IDC_P2_OK_EDIT : IDC_P2_CANCEL_EDIT);
        SetEditInt(dlg, edit, p.Button);
        p.ButtonConfig[ok ? BtnSmallPunch : BtnSmallKick] = p.Button;
        p.Button = 0;
    }
}

} // namespace

// ------------------------------------------------------------------ shared helpers
int32_t KeyCodeOfChar(unsigned char c) {
    if (c >= 'a' && c <= 'z') return c - 'a' + 'A';
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ') return c;
    return 0;
}

void ReadButtonEdits(DialogHandle dlg) {
    const ButtonEditCodes codes = ReadButtonEditCodes(dlg);
    for (int side = 1; side <= 2; ++side) {
        Fighter(side).ButtonConfig[BtnSmallPunch] = codes.ok[side];
        Fighter(side).ButtonConfig[BtnSmallKick] = codes.cancel[side];
    }
}

std::vector<std::string> ListedSaves() {
    std::vector<std::string> out;
    for (std::string& name : platform::ListFiles("common\\save\\*.sav"))
        if (IsValidSaveName(name.c_str())) out.push_back(std::move(name));
    return out;
}

namespace {
bool EndsWithSavExtension(const std::string& name) {
    static const char kExt[] = ".sav";
    const size_t n = name.size();
    if (n < 4) return false;
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(name[n - 4 + i])) != kExt[i]) return false;
    return true;
}
} // namespace

SaveNameCheck CheckTypedSaveName(const char* typed, std::string& out) {
    out.clear();
    if (!typed || typed[0] == '\0') return SaveNameCheck::Empty;
    std::string name = typed;
    if (name.find(' ') != std::string::npos) return SaveNameCheck::Space;
    if (!EndsWithSavExtension(name)) name += ".sav";
    out = name;
    if (IsScratchCopyName(name.c_str())) return SaveNameCheck::Scratch;
    if (!IsValidSaveName(name.c_str())) return SaveNameCheck::Unsafe;
    // The disk finds a save whatever the case of its name: the save listed is the one taken (one
    // of exactly that name first).
    const std::vector<std::string> listed = ListedSaves();
    for (const std::string& l : listed)
        if (l == name) return SaveNameCheck::Ok;
    for (const std::string& l : listed) {
        if (platform::SameFileName(l, name)) {
            out = l;
            break;
        }
    }
    return SaveNameCheck::Ok;
}

bool CopySaveTemplate(const char* name, const char* who) {
    char caption[64];
    std::string tmpl;
    if (!flowtext::ReadTextFile("common\\config\\initial.sav", tmpl)) {
        std::snprintf(caption, sizeof caption, "can't read in %s", who);
        Box("common\\config\\initial.sav", caption);
        return false;
    }
    std::string out;
    for (const SaveRecord& r : ParseSaveRecords(tmpl)) out += FormatSaveRecord(r);
    char path[600];
    const std::string rel = std::string("common\\save\\") + name;
    RefreshBaseDir();
    const bool fits = BaseDirPath(path, sizeof path, rel.c_str());
    if (!fits) std::snprintf(path, sizeof path, "%s", rel.c_str());
    if (!fits || !IsValidSaveName(name) || !flowtext::WriteTextFile(path, out)) {
        std::snprintf(caption, sizeof caption, "can't write in %s", who);
        Box(path, caption);
        return false;
    }
    return true;
}

bool ReadPaletteFile(const char* name, int32_t out[4], int& valuesRead) {
    valuesRead = 0;
    if (!flowtext::IsPlainFileName(name, 255)) return false;
    char path[300];
    std::snprintf(path, sizeof path, "palette\\%s", name);
    std::string text;
    if (!flowtext::ReadTextFile(path, text)) return false;
    flowtext::Scanner in(text);
    for (int i = 0; i < 4; ++i) {
        int32_t v = 0;
        if (in.ReadInt(v) != flowtext::ScanResult::Ok) break;
        out[i] = v;
        ++valuesRead;
    }
    return true;
}

bool WritePaletteFile(const char* name, const int32_t argb[4]) {
    if (!flowtext::IsPlainFileName(name, 255)) return false;
    char path[600];
    const std::string rel = std::string("palette\\") + name;
    RefreshBaseDir();
    if (!BaseDirPath(path, sizeof path, rel.c_str())) return false;
    char text[64];
    std::snprintf(text, sizeof text, "%d\n%d\n%d\n%d", static_cast<int>(argb[0]), static_cast<int>(argb[1]),
                  static_cast<int>(argb[2]), static_cast<int>(argb[3]));
    return flowtext::WriteTextFile(path, text);
}

// ------------------------------------------------------------------ procedures
intptr_t MyDlgProc(DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t) {
    hOptionDlg = dlg;
    switch (msg) {
    case platform::DlgInitDialog:
        ButtonDlgOpen = 1;
        FillButtonEdits(dlg);
        DlgJustOpened = 1;
        return 1;
    case platform::DlgActivate: {
        PadDevice* s = pSPad.load();
        if (!s) return 0;
        PadDevice* f = pFPad.load();
        if (wParam != 0) {
            platform::input::PadAcquire(s->Index);
            if (f) platform::input::PadAcquire(f->Index);
        }
        return 1;
    }
    case platform::DlgCommand:
        switch (platform::LoWord(wParam)) {
        case IDC_P1_OK_RADIO:
        case IDC_P1_OK_EDIT: SelectCaptureField(dlg, 1, 1); return 1;
        case IDC_P1_CANCEL_RADIO:
        case IDC_P1_CANCEL_EDIT: SelectCaptureField(dlg, 1, 2); return 1;
        case IDC_P2_OK_RADIO:
        case IDC_P2_OK_EDIT: SelectCaptureField(dlg, 2, 1); return 1;
        case IDC_P2_CANCEL_RADIO:
        case IDC_P2_CANCEL_EDIT: SelectCaptureField(dlg, 2, 2); return 1;
        case platform::IdDlgOk:
            if (RefuseUnwritableKeys(dlg)) return 1;
            ReadButtonEdits(dlg);
            CloseButtonDialog(dlg, 1);
            WriteButtonConfig();
            return 1;
        case platform::IdDlgCancel:
            CloseButtonDialog(dlg, 2);
            return 1;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

intptr_t MyDlgProc2(DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t) {
    hOptionDlg = dlg;
    switch (msg) {
    case platform::DlgInitDialog:
        for (const std::string& name : platform::ListFiles("palette\\*.xxx")) {
            platform::ComboAddString(dlg, IDC_COMBO_2P, name.c_str());
            platform::ComboAddString(dlg, IDC_COMBO_1P, name.c_str());
        }
        platform::ComboSetCurSel(dlg, IDC_COMBO_2P, 0);
        platform::ComboSetCurSel(dlg, IDC_COMBO_1P, 0);
        ColourDlgOpen = 1;
        FillTintEdits(dlg, kP1Tint);
        FillTintEdits(dlg, kP2Tint);
        DlgJustOpened = 1;
        return 1;
    case platform::DlgCommand:
        switch (platform::LoWord(wParam)) {
        case IDC_LOAD_1P: LoadPalette(dlg, kP1Tint); return 1;
        case IDC_LOAD_2P: LoadPalette(dlg, kP2Tint); return 1;
        case IDC_SAVE_1P: SavePalette(dlg, kP1Tint); return 1;
        case IDC_SAVE_2P: SavePalette(dlg, kP2Tint); return 1;
        case platform::IdDlgOk:
            TakeTintEditsAndBase(dlg);
            CloseColourDialog(dlg, 1);
            return 1;
        case platform::IdDlgCancel:
            CloseColourDialog(dlg, 2);
            return 1;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

intptr_t MyDlgProc3(DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    hOptionDlg = dlg;
    switch (msg) {
    case platform::DlgInitDialog: {
        int32_t speed = GameSpeed.load(), unlock = UnlockBits;
        if (ReadSpeedDialog(speed, unlock)) {
            GameSpeed = speed;
            UnlockBits = unlock;
        } else {
            Box("can't open speed.xxx", "WindowProc3");
        }
        GameSpeed = Clamp(GameSpeed.load(), 1, 10);
        PendingSpeed = GameSpeed.load();
        platform::SetScrollRange(dlg, IDC_SPEED_BAR, 1, 10);
        platform::SetScrollPos(dlg, IDC_SPEED_BAR, PendingSpeed.load());
        BgmVolume = Clamp(BgmVolume.load(), 0, 10000);
        platform::SetScrollRange(dlg, IDC_BGM_BAR, 0, 10000);
        platform::SetScrollPos(dlg, IDC_BGM_BAR, BgmVolume.load());
        // The dialog is open whether or not the master volume can be read: the flag tells the
        // mode threads to feed it and the frame to draw no scene.
        DataDlgOpen = 1;
        if (!pPerformance.load()) {
            Box("マスター・ボリュームの取得に失敗", "MyDlgPcoc3");
            return 1;
        }
        g_mainBar = Clamp(MasterVolume.load() + 10000, 0, 11000);
        platform::SetScrollRange(dlg, IDC_MAIN_BAR, 0, 11000);
        platform::SetScrollPos(dlg, IDC_MAIN_BAR, g_mainBar);
        return 1;
    }
    case platform::DlgHScroll: {
        const uint32_t request = platform::LoWord(wParam);
        const int32_t thumb = static_cast<int32_t>(platform::HiWord(wParam));
        const int32_t bar = static_cast<int32_t>(lParam);
        if (bar == IDC_SPEED_BAR) {
            const int32_t p = Clamp(ScrollTo(PendingSpeed.load(), request, thumb, 1, 2), 1, 10);
            platform::SetScrollPos(dlg, bar, p);
            PendingSpeed = p;
        } else if (bar == IDC_BGM_BAR) {
            const int32_t p = Clamp(ScrollTo(BgmVolume.load(), request, thumb, 1, 10), 0, 10000);
            platform::SetScrollPos(dlg, bar, p);
            BgmVolume = p;
            SetBgm();
        } else if (bar == IDC_MAIN_BAR) {
            if (!platform::ScrollRangeSet(dlg, bar)) return 1;
            g_mainBar = Clamp(ScrollTo(g_mainBar, request, thumb, 1, 10), 0, 11000);
            platform::SetScrollPos(dlg, bar, g_mainBar);
            SetMaster();
        } else {
            return 0;
        }
        return 1;
    }
    case platform::DlgCommand:
        switch (platform::LoWord(wParam)) {
        case platform::IdDlgOk:
            GameSpeed = PendingSpeed.load();
            if (!SetBgm()) return 1;
            if (platform::ScrollRangeSet(dlg, IDC_MAIN_BAR) && !SetMaster()) return 1;
            platform::EndDialog(dlg, 1);
            DataDlgOpen = 0;
            WriteSpeedFile("MyDlgProc3");
            return 1;
        case platform::IdDlgCancel:
            platform::EndDialog(dlg, 2);
            DataDlgOpen = 0;
            return 1;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

intptr_t MyDlgProc4(DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam) {
    hOptionDlg = dlg;
    switch (msg) {
    case platform::DlgInitDialog: {
        g_dataDlg = dlg;
        g_dataDlgHow = lParam;
        RememberMade("");
        for (const std::string& name : ListedSaves()) platform::ComboAddString(dlg, IDC_COMBO_2P, name.c_str());
        const int at = platform::ComboFindStringExact(dlg, IDC_COMBO_2P, SaveName);
        platform::ComboSetCurSel(dlg, IDC_COMBO_2P, at >= 0 ? at : 0);
        DataDlgOpen = 1;
        DlgJustOpened = 1;
        return 1;
    }
    case platform::DlgCommand:
        switch (platform::LoWord(wParam)) {
        case platform::IdDlgOk:
            if (!TakeSaveName(dlg, false, "MyDlgProc4")) return 1;
            CloseDataDialog(dlg, 1);
            return 1;
        case platform::IdDlgCancel:
            CloseDataDialog(dlg, 2);
            return 1;
        default:
            return 0;
        }
    default:
        return 0;
    }
}

// ------------------------------------------------------------------ opening
intptr_t DialogBoxParam(const char* resourceName, platform::WindowHandle owner, DialogProcFn proc,
                        intptr_t param) {
    const platform::DialogDef* def = LoadDialogResource(resourceName);
    if (!def) return -1;
    platform::SetDialogAbortCheck([] { return QuitRequested.load() != 0; });
    const intptr_t result = platform::DialogBoxParam(*def, owner, proc, param);
    if (result == -1) {
        // Ended by a quit before its own OK or CANCEL: its flag must not stay raised.
        if (def == &MYDLG) ButtonDlgOpen = 0;
        else if (def == &MYDLG2) ColourDlgOpen = 0;
        else DataDlgOpen = 0;
    }
    return result;
}

// ------------------------------------------------------------------ pumps
namespace {
// The pump ends the dialog with a key (OK or CANCEL): the dialog took that press, so the game
// does not see it when the dialog is gone.
void CloseByKey(DialogHandle dlg, int vk, int32_t button) {
    platform::PostDialogMessage(dlg, platform::DlgCommand, button);
    platform::input::OverlayTookKey(vk);
}
} // namespace

void IdleDlg(DialogHandle dlg) {
    if (DlgJustOpened.load()) DlgCaptureField = 1;
    if (Key(kVkEscape)) CloseByKey(dlg, kVkEscape, platform::IdDlgCancel);
    if (DlgJustOpened.load()) {
        DlgJustOpened = 0; // the tick right after opening does not scan the keys
    } else {
        int32_t code = 0;
        for (int c = 'A'; c <= 'Z'; ++c) {
            if (Key(kVkSpace)) code = 32;
            if (Key(c)) code = c;
        }
        Player1.Button = code;
    }
    if (Player1.Button != 0) {
        const bool ok = DlgCaptureField.load() == 1;
        char buf[2] = {static_cast<char>(Player1.Button), 0};
        platform::SetDlgItemText(dlg, ok ? IDC_P1_OK_EDIT : IDC_P1_CANCEL_EDIT, buf);
        Player1.ButtonConfig[ok ? BtnSmallPunch : BtnSmallKick] = Player1.Button;
        Player1.Button = 0;
    }
    if (Key(kVkReturn) && platform::DialogIsOpen(dlg)) {
        if (RefuseUnwritableKeys(dlg)) {
            platform::input::OverlayTookKey(kVkReturn);  // one refusal per press
            return;
        }
        ReadButtonEdits(dlg);
        CloseByKey(dlg, kVkReturn, platform::IdDlgOk);
        WriteButtonConfig();
    }
}

void IdleDlgStick2(DialogHandle dlg) { IdleDlgStick(dlg, 1); }
void IdleDlgStick1(DialogHandle dlg) { IdleDlgStick(dlg, 2); }

void IdleDlg2(DialogHandle dlg) {
    if (Key(kVkEscape)) CloseByKey(dlg, kVkEscape, platform::IdDlgCancel);
    if (Key(kVkReturn) && platform::DialogIsOpen(dlg)) {
        TakeTintEditsAndBase(dlg);
        CloseByKey(dlg, kVkReturn, platform::IdDlgOk);
    }
}

void IdleDlg4(DialogHandle dlg) {
    if (Key(kVkEscape)) CloseByKey(dlg, kVkEscape, platform::IdDlgCancel);
    if (!Key(kVkReturn) || !platform::DialogIsOpen(dlg)) return;
    const std::string name = platform::DialogName(dlg);
    if (name == "MYDLG4") {
        if (!TakeSaveName(dlg, true, "IdleDlg4")) {
            platform::input::OverlayTookKey(kVkReturn);  // one refusal per press
            return;
        }
        CloseByKey(dlg, kVkReturn, platform::IdDlgOk);
    } else if (name == "MYDLG3") {
        CloseByKey(dlg, kVkReturn, platform::IdDlgOk);
    }
}

void DialogPumpsPreRound() {
    const DialogHandle dlg = hOptionDlg.load();
    if (ButtonDlgOpen.load()) {
        if (pFPad.load()) IdleDlgStick2(dlg);
        else IdleDlg(dlg);
    }
    if (ButtonDlgOpen.load()) IdleDlgStick1(dlg);
    if (ColourDlgOpen.load()) IdleDlg2(dlg);
}

void DialogPumps() {
    DialogPumpsPreRound();
    if (DataDlgOpen.load()) IdleDlg4(hOptionDlg.load());
}

void ResetDialogs() {
    platform::CloseAllDialogs();
    hOptionDlg = 0;
    DlgJustOpened = 0;
    DlgCaptureField = 1;
    DlgStickCaptureField = 1;
    PendingSpeed = 4;
    g_mainBar = 10000;
    ButtonDlgOpen = 0;
    ColourDlgOpen = 0;
    DataDlgOpen = 0;
}
