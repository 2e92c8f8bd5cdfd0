// The program's dialog resources as data: the option dialogs MYDLG (button configuration),
// MYDLG2 (colour edit), MYDLG3 (speed and volume) and MYDLG4 (save data), every control with
// its id, caption and place in dialog units. Texts are Shift-JIS.
#pragma once
#include <cstdint>

#include "platform/Dialog.h"

// Control ids of the option dialogs.
enum : int32_t {
    IDC_P1_OK_EDIT = 1000,      // MYDLG: player 1 small punch; MYDLG2: player 2 alpha
    IDC_P1_CANCEL_EDIT = 1001,  // MYDLG: player 1 small kick; MYDLG2: player 2 red
    IDC_EDIT_1002 = 1002,       // MYDLG2: player 2 green
    IDC_EDIT_1003 = 1003,       // MYDLG2: player 2 blue
    IDC_EDIT_1004 = 1004,       // MYDLG2: player 1 alpha
    IDC_EDIT_1005 = 1005,       // MYDLG2: player 1 red
    IDC_P2_OK_EDIT = 1006,      // MYDLG: player 2 small punch; MYDLG2: player 1 green
    IDC_P2_CANCEL_EDIT = 1007,  // MYDLG: player 2 small kick; MYDLG2: player 1 blue
    IDC_P1_OK_RADIO = 1014,
    IDC_P1_CANCEL_RADIO = 1015,
    IDC_P1_GROUP_LAST = 1019,
    IDC_P2_OK_RADIO = 1020,
    IDC_P2_CANCEL_RADIO = 1021,
    IDC_P2_GROUP_LAST = 1055,
    IDC_COMBO_2P = 1034,        // MYDLG2: player 2's palette file; MYDLG4: the save file
    IDC_LOAD_2P = 1036,
    IDC_COMBO_1P = 1037,
    IDC_SAVE_2P = 1038,
    IDC_LOAD_1P = 1039,
    IDC_SAVE_1P = 1040,
    IDC_SPEED_BAR = 1043,
    IDC_BGM_BAR = 1051,
    IDC_MAIN_BAR = 1052,
};

extern const platform::DialogDef MYDLG;
extern const platform::DialogDef MYDLG2;
extern const platform::DialogDef MYDLG3;
extern const platform::DialogDef MYDLG4;

// A dialog resource by name ("MYDLG" ... "MYDLG4"); nullptr when there is none.
const platform::DialogDef* LoadDialogResource(const char* name);
