/*
 * Holds the two menu trees as static data and hands them out by resource name. Nested items point
 * at their child arrays with element counts computed by sizeof, so an edited list keeps a correct
 * count.
 */
#include "resources/Menus.h"

#include <cstring>

namespace {
const platform::MenuItem kPopupItems[] = {
    {"button config(&B)", IDM_BUTTON_CONFIG, nullptr, 0},
    {"color edit(&C)", IDM_COLOR_EDIT, nullptr, 0},
    {"speed && volume(&S)", IDM_SPEED_VOLUME, nullptr, 0},
    {"about(&A)", IDM_ABOUT, nullptr, 0},
    {"load && save&(L)", IDM_LOAD_SAVE, nullptr, 0},
    {"exit(&E)", IDM_EXIT, nullptr, 0},
};

const platform::MenuItem kFileItems[] = {
    {"終了(&X)", IDM_EXIT, nullptr, 0},
};
const platform::MenuItem kOptionItems[] = {
    {"ボタン設定(&B)", IDM_BUTTON_CONFIG, nullptr, 0},
    {"カラー設定(&C)", IDM_COLOR_EDIT, nullptr, 0},
    {"スピード設定(&S)", IDM_SPEED_VOLUME, nullptr, 0},
};
} // namespace

// A single top-level wrapper whose caption is not displayed. Its six children are the popup's
// entries.
const platform::MenuItem MYMENU2[1] = {
    {"dammy", 0, kPopupItems, sizeof kPopupItems / sizeof kPopupItems[0]},
};

const platform::MenuItem MYMENU[3] = {
    {"ファイル(&F)", 0, kFileItems, sizeof kFileItems / sizeof kFileItems[0]},
    {"オプション(&O)", 0, kOptionItems, sizeof kOptionItems / sizeof kOptionItems[0]},
    {"ヘルプ(&H)", IDM_ABOUT, nullptr, 0},
};

const platform::MenuItem* LoadMenuResource(const char* name, int& count) {
    // Reset first, so a null or unknown name returns nullptr with count left at 0.
    count = 0;
    if (!name) return nullptr;
    if (std::strcmp(name, "MYMENU2") == 0) {
        // These counts must match the array bounds 1 and 3 declared above.
        count = 1;
        return MYMENU2;
    }
    if (std::strcmp(name, "MYMENU") == 0) {
        count = 3;
        return MYMENU;
    }
    return nullptr;
}
