/*
 * Asks for confirmation except in GameMode 12, then resets speed, unlock bits, save name and
 * progress values, writes the speed file and opens the save dialog with parameter 0.
 */
#include "story/NewGameMin.h"

#include <cstdio>

#include "flow/Config.h"
#include "flow/Dialogs.h"
#include "state/ModeFlags.h"
#include "platform/MessageBox.h"
#include "shell/Device.h"
#include "shell/Sound.h"
#include "story/InitStateMin.h"

int32_t NewGame() {
    if (GameMode != 12) {
        const int answer = platform::MessageBox("Are you sure to start new game?", "Initialize？", platform::MbYesNo);
        // Only an explicit No declines; any other answer goes on with the reset.
        if (answer == platform::IdNo) return 0;
    }
    GameSpeed = 4;
    UnlockBits = 9;
    std::snprintf(SaveName, sizeof SaveName, "%s", "default.sav");
    ProgressValue = 0;
    BgmSilenceCount = 1;
    ProgressWord2 = 1;
    DramaFlags = 0;
    WriteSpeedFileNewGame("commandSecret");
    DialogBoxParam("MYDLG4", hMainWnd, MyDlgProc4, 0);
    return 1;
}
