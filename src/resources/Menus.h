// The program's menu resources as data: the right-click popup MYMENU2 and the menu-bar form
// MYMENU (not attached to the window). Texts are Shift-JIS with "&" accelerators.
#pragma once
#include <cstdint>

#include "platform/Menu.h"

// Menu command ids.
enum : uint32_t {
    IDM_EXIT = 40001,
    IDM_BUTTON_CONFIG = 40002,
    IDM_ABOUT = 40003,
    IDM_COLOR_EDIT = 40004,
    IDM_NOTHING = 40005,
    IDM_SPEED_VOLUME = 40006,
    IDM_LOAD_SAVE = 40007,
};

// MYMENU2: one popup "dammy" (never shown itself) holding the six commands.
extern const platform::MenuItem MYMENU2[1];
// MYMENU: "ファイル(&F)", "オプション(&O)", "ヘルプ(&H)".
extern const platform::MenuItem MYMENU[3];

// A menu resource by name ("MYMENU2", "MYMENU"); nullptr when there is none. count gets the
// number of its top-level entries.
const platform::MenuItem* LoadMenuResource(const char* name, int& count);
