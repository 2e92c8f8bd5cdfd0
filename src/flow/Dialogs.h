// The option dialogs and their pumps.
//
// Four dialogs change the options while the game runs: MYDLG assigns the OK (small punch) and
// cancel (small kick) buttons of both players, MYDLG2 edits the fighters' tint colours and the
// palette files, MYDLG3 sets the game speed and the two volumes, MYDLG4 chooses or creates the
// save file. Their procedures run on the window thread. While one is open the mode threads stop
// reading input and instead call the pumps once per tick, which feed the keyboard and the pads
// into the dialog so a player can assign buttons and confirm or cancel without the mouse; the
// pumps close a dialog only by posting OK or CANCEL to it.
//
// Pump order per tick (title, story, gallery and gym threads; DialogPumps does exactly this):
//   1. while ButtonDlgOpen: IdleDlgStick2 when player 1's pad exists, else IdleDlg;
//   2. while ButtonDlgOpen: IdleDlgStick1;
//   3. while ColourDlgOpen: IdleDlg2;
//   4. while DataDlgOpen: IdleDlg4.
// The pre-round thread runs steps 1-3 only (DialogPumpsPreRound); the round thread runs none.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "flow/ModeThreads.h"
#include "platform/Dialog.h"
#include "platform/Window.h"

using DialogProcFn = platform::DialogProcFn;

// The open option dialog: set by every dialog procedure on each message it receives.
extern std::atomic<platform::DialogHandle> hOptionDlg;
// Set when MYDLG, MYDLG2 or MYDLG4 opens or closes; the next player-1 button pump tick only
// clears it.
extern std::atomic<uint8_t> DlgJustOpened;
// Which edit of MYDLG a captured code goes to: 1 = OK row (small punch), 2 = cancel row (small
// kick); player 1's and player 2's.
extern std::atomic<int32_t> DlgCaptureField;
extern std::atomic<int32_t> DlgStickCaptureField;
// The speed MYDLG3 shows; GameSpeed takes it only on OK.
extern std::atomic<int32_t> PendingSpeed;

// How MYDLG4 is opened (the parameter of its opening). From the menu it chooses a save, making one
// from the template only when the chosen name has none. A new game opens it to start the chosen
// save afresh: after the player said yes to the new game, or asking first when the new game asked
// nothing (the title had no save to continue).
enum : intptr_t { DataDlgChoose = 0, DataDlgNewGameConfirmed = 1, DataDlgNewGameAsk = 2 };

// The dialog procedures.
intptr_t MyDlgProc(platform::DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);
intptr_t MyDlgProc2(platform::DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);
intptr_t MyDlgProc3(platform::DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);
intptr_t MyDlgProc4(platform::DialogHandle dlg, uint32_t msg, uintptr_t wParam, intptr_t lParam);

// Opens a dialog resource by name with its procedure, owned by the main window. From the window
// thread it is modal (headless: it stays open and this returns 0); from a mode thread the
// window thread serves it while the caller waits, until it ends or a quit is requested (-1).
intptr_t DialogBoxParam(const char* resourceName, platform::WindowHandle owner, DialogProcFn proc,
                        intptr_t param);

// The pumps (mode threads, once per tick).
void IdleDlg(platform::DialogHandle dlg);        // player 1 on the keyboard
void IdleDlgStick2(platform::DialogHandle dlg);  // player 1's pad
void IdleDlgStick1(platform::DialogHandle dlg);  // player 2's pad
void IdleDlg2(platform::DialogHandle dlg);       // colour edit
void IdleDlg4(platform::DialogHandle dlg);       // speed and volume / save data
// The pumps in the order of the title, story, gallery and gym threads / of the pre-round thread.
void DialogPumps();
void DialogPumpsPreRound();
// OptionDialogOpen(): state/ModeFlags.h.

// Reads edits 1000/1001 (player 1) and 1006/1007 (player 2) into the small punch and small kick
// codes as OK does: player 2 and a player 1 on a pad read pad codes (accepted only in the pad
// range), a player 1 on the keyboard reads one character (letters upper-cased, the key code of
// that character). An edit that yields no acceptable value leaves its code unchanged.
void ReadButtonEdits(platform::DialogHandle dlg);
// The key code of a typed character (letters upper-cased), 0 when it names no key.
int32_t KeyCodeOfChar(unsigned char c);

// A typed save name as MYDLG4 takes it: ".sav" appended unless the name already ends in ".sav"
// (in any case); a listed save whose name differs only in case is the save taken (the disk finds
// it so). Refused: an empty name, a space (the speed file holds the name as one token), one of
// the game's temporary copies, a name that is no plain file name or does not fit SaveName.
// `out` holds the name as it would be taken, also when refused.
enum class SaveNameCheck { Ok, Empty, Space, Scratch, Unsafe };
SaveNameCheck CheckTypedSaveName(const char* typed, std::string& out);
// The saves MYDLG4 lists: the "*.sav" files of the save folder that it would take as saves.
std::vector<std::string> ListedSaves();
// Writes "common\save\<name>" from the template "common\config\initial.sav" (overwriting the
// file when it exists). Failures show the template path / "can't read in <who>" or the save
// path / "can't write in <who>" and return false.
bool CopySaveTemplate(const char* name, const char* who);

// Palette files: "palette\<name>", four numbers A R G B. Reading stops at the first value that
// cannot be read (the earlier ones are taken).
bool ReadPaletteFile(const char* name, int32_t out[4], int& valuesRead);
bool WritePaletteFile(const char* name, const int32_t argb[4]);

void ResetDialogs();
