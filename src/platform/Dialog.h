// Dialogs: the game keeps each dialog's layout as data (its controls with their numeric ids,
// captions and positions in dialog units) and a procedure that answers the dialog's messages in
// the window-procedure shape. The platform keeps one model per open dialog (the texts of its
// edits, the checked radios, the entries and selections of its combo boxes, the ranges and
// positions of its scroll bars) and draws it as an ImGui window over the frame.
//
// Threads. Every dialog procedure runs on the window thread. Opening a dialog from the window
// thread is modal: a nested loop on the window thread that keeps serving messages and painting
// until the dialog ends. Opening one from any other thread (a mode thread) is a request that the
// window thread serves while the caller waits; the wait ends when the dialog ends or when the
// abort check (the game's quit request) says so. The model may be read and written from any
// thread (the game's per-tick pumps set edit texts); posting a message to a dialog runs its
// procedure on the window thread, and posting to a dialog that has ended does nothing.
//
// Headless: a dialog opened on the window thread is not modal (the open call returns 0 at once
// and the dialog stays open), so a test can drive its model and messages between pumps; tests
// find it with FindOpenDialog and end it like the user would, through its buttons.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Window.h"

namespace platform {

// ------------------------------------------------------------------ resources
enum class ControlKind : uint8_t {
    GroupBox,
    Label,
    Radio,        // auto radio button
    Edit,         // one-line edit with border
    PushButton,
    DefPushButton,
    Combo,        // drop-down combo box with an edit part
    HScroll,      // horizontal scroll bar
};
enum : uint32_t {
    CtlGroupStart = 0x1,   // starts a group (radio groups, tab groups)
    CtlSorted = 0x2,       // combo box keeps its entries sorted
    CtlEditable = 0x4,     // combo box with an edit part
    CtlVScroll = 0x8,
    CtlAutoScroll = 0x10,  // edit scrolls horizontally
};

struct ControlDef {
    ControlKind kind;
    int32_t id;            // -1 for static controls
    const char* text;      // Shift-JIS caption ("" for none)
    int16_t x, y, w, h;    // dialog units
    uint32_t flags;
};

struct DialogDef {
    const char* name;      // resource name ("MYDLG")
    const char* caption;   // Shift-JIS
    int16_t w, h;          // dialog units
    const char* fontName;  // Shift-JIS face name
    int16_t fontPoints;
    const ControlDef* controls;
    size_t controlCount;
};

// ------------------------------------------------------------------ messages
// Opaque handle of an open dialog (0 = none). Handles are never reused within a run.
using DialogHandle = uintptr_t;

enum DialogMsg : uint32_t {
    DlgInitDialog = 0x0110,   // wParam: 0; lParam: the opener's parameter
    DlgCommand = 0x0111,      // wParam low word: control id, high word: notification
    DlgHScroll = 0x0114,      // wParam low word: scroll request, high word: thumb position;
                              // lParam: id of the scroll bar
    DlgActivate = 0x0006,     // wParam: 0 deactivated, else activated
};
// Notifications in DlgCommand's high word.
enum : uint32_t { BnClicked = 0, EnChange = 0x300, CbnSelChange = 1, CbnEditChange = 5 };
// Scroll requests.
enum : uint32_t {
    SbLineLeft = 0, SbLineRight = 1, SbPageLeft = 2, SbPageRight = 3,
    SbThumbPosition = 4, SbThumbTrack = 5, SbEndScroll = 8,
};
// Results of the standard buttons.
enum : int32_t { IdDlgOk = 1, IdDlgCancel = 2 };

inline uintptr_t MakeWParam(uint32_t lo, uint32_t hi) {
    return static_cast<uintptr_t>((lo & 0xFFFF) | ((hi & 0xFFFF) << 16));
}

using DialogProcFn = intptr_t (*)(DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// ------------------------------------------------------------------ opening
// Opens the dialog and runs it (see the header comment). Returns the result given to EndDialog,
// 0 when the headless window thread leaves it open, -1 when it could not be opened or was
// aborted before it ended.
intptr_t DialogBoxParam(const DialogDef& def, WindowHandle owner, DialogProcFn proc, intptr_t param);
// The check that ends a waiting or modal dialog early (the game's quit request). With an abort
// the dialog is ended with result -1 and its procedure is not told.
void SetDialogAbortCheck(std::function<bool()> check);

// ------------------------------------------------------------------ procedures' services
// Ends the dialog with a result (any thread; the open call returns it).
bool EndDialog(DialogHandle dlg, intptr_t result);
// Queues a message for the dialog's procedure, which runs on the window thread. Called on the
// window thread it is served at once. Nothing happens for a dialog that has ended.
void PostDialogMessage(DialogHandle dlg, uint32_t msg, uintptr_t wParam = 0, intptr_t lParam = 0);

// Texts are Shift-JIS. Unknown ids do nothing / read as empty.
void SetDlgItemText(DialogHandle dlg, int32_t id, const char* text);
std::string GetDlgItemText(DialogHandle dlg, int32_t id);
// Copies at most max - 1 bytes (never half a double-byte character) and a terminating zero;
// returns the bytes copied.
size_t GetDlgItemText(DialogHandle dlg, int32_t id, char* buf, size_t max);
// Checks `check` and clears the other radios with ids first..last.
void CheckRadioButton(DialogHandle dlg, int32_t first, int32_t last, int32_t check);
bool IsDlgButtonChecked(DialogHandle dlg, int32_t id);

// Combo boxes: entries (kept sorted when the control is sorted), selection (-1 none) and the
// text of the edit part (selecting an entry copies it there).
int ComboAddString(DialogHandle dlg, int32_t id, const char* text);
int ComboFindStringExact(DialogHandle dlg, int32_t id, const char* text);
bool ComboSetCurSel(DialogHandle dlg, int32_t id, int index);
int ComboGetCurSel(DialogHandle dlg, int32_t id);
std::vector<std::string> ComboEntries(DialogHandle dlg, int32_t id);

// Scroll bars.
void SetScrollRange(DialogHandle dlg, int32_t id, int32_t min, int32_t max);
void SetScrollPos(DialogHandle dlg, int32_t id, int32_t pos);
int32_t GetScrollPos(DialogHandle dlg, int32_t id);
// False while the range was never set (the bar shows nothing).
bool ScrollRangeSet(DialogHandle dlg, int32_t id);

// ------------------------------------------------------------------ queries
bool DialogIsOpen(DialogHandle dlg);
// The newest open dialog of that resource name (0 = none).
DialogHandle FindOpenDialog(const char* name);
// The resource name of an open dialog ("" when it is not open).
std::string DialogName(DialogHandle dlg);
// The result of a dialog that ended (0 while open or unknown).
intptr_t DialogResult(DialogHandle dlg);
// Number of dialogs open right now.
int OpenDialogCount();

// The user's actions as the view performs them (tests use them to press, type and scroll like
// the user): each changes the model and sends the procedure the message the control sends.
// Window thread.
void DialogClick(DialogHandle dlg, int32_t id);                 // button or radio
void DialogType(DialogHandle dlg, int32_t id, const char* text); // edit or combo edit part
void DialogSelect(DialogHandle dlg, int32_t id, int index);     // combo entry
void DialogScroll(DialogHandle dlg, int32_t id, uint32_t request, int32_t thumb = 0);

// The user opens a combo box's drop-down list (the view opens it in its next frame). Any thread.
void DialogOpenList(DialogHandle dlg, int32_t id);
// True while the view shows that combo box's list open.
bool DialogListOpen(DialogHandle dlg, int32_t id);

// The resource names of every dialog opened so far, in order (tests).
std::vector<std::string> DialogsOpenedLog();
void ClearDialogsOpenedLog();

// ------------------------------------------------------------------ message boxes
// A message box drawn by the view as a small dialog of its own (resource name "MSGBOX"): its
// text above a row of buttons, the first button the default one. It answers the keyboard as
// desktop message boxes do: Enter or Space press the default button, Esc the button `escapeId`,
// and a letter the button whose caption begins with it. While it is open the dialogs under it
// take no clicks. It opens and runs as DialogBoxParam does (modal on the window thread, a
// request that the window thread serves from any other thread); the result is the id of the
// button pressed, -1 when it was aborted.
struct BoxButton {
    int32_t id;
    const char* caption;  // Shift-JIS
};
intptr_t DialogMessageBox(const std::string& sjisText, const std::string& sjisCaption,
                          const std::vector<BoxButton>& buttons, int32_t escapeId);
inline constexpr const char* kMessageBoxDialogName = "MSGBOX";

// Ends every open dialog with -1 (tests and shut-down).
void CloseAllDialogs();

// Where the view placed each open dialog and its controls in its last frame (screen pixels).
struct DialogViewLayout {
    struct Rect {
        float x = 0, y = 0, w = 0, h = 0;
    };
    struct Item {
        int32_t id = -1;
        ControlKind kind = ControlKind::Label;
        std::string text;      // the caption, Shift-JIS
        Rect box;              // the control (a combo: its closed line)
        Rect list;             // a combo's drop-down list (empty for other controls)
        float needed = 0.0f;   // the width its text needs
    };
    std::string name;
    Rect window;
    std::vector<Item> items;
};
std::vector<DialogViewLayout> LastDialogViewLayouts();

// Lays out one frame of the view of every open dialog in a private ImGui context of the given
// display size, with no renderer but the overlay's own font and style (tests of the view);
// returns the vertices it produced.
int LayOutDialogViewsForTests(int width, int height);

namespace detail {
// The ImGui view: true while a dialog wants to be drawn; draws every open dialog inside the
// current ImGui frame. Window thread.
bool DialogViewActive();
void DrawDialogViews();
// The newest open dialog's own keys, from the window's key events (a Windows virtual-key code):
// Esc closes an open combo list, else presses CANCEL (a message box: its Esc button); Enter
// closes an open combo list, else presses the default button unless an edit is being typed in;
// a message box also takes Space (the default button) and a button's first letter. True when
// the dialog took the key (the game then never sees that press).
bool DialogKeyDown(uint32_t key);
// The same for Esc (escape) or Enter.
void DialogKey(bool escape);
// The overlay that draws menus and dialogs over the frame (platform/Menu.cpp): installs it (and
// sets ImGui up) / removes it once neither a popup nor a dialog is shown. Window thread.
bool InstallOverlay();
// Loads the overlay's font (the IPA gothic at 18 pixels with the Japanese glyphs, or ImGui's own
// when it is missing) and style into the current ImGui context.
void SetUpOverlayFontAndStyle();
void RemoveOverlayIfIdle();
// Shows the overlay's current state: the last frame presented again with the overlay over it
// (the shell's refresh, SetMenuRefresh), or an ordinary repaint when the shell gave none. Window
// thread. QueueOverlayRefresh asks for one from any thread (coalesced).
void RefreshOverlay();
void QueueOverlayRefresh();
} // namespace detail

} // namespace platform
