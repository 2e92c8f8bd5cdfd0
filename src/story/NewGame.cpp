#include "story/NewGame.h"

#include <cstdio>

#include "state/FighterState.h"
#include "flow/Config.h"
#include "flow/Dialogs.h"
#include "state/GameFlags.h"
#include "state/RoundState.h"
#include "flow/ModeThreads.h"
#include "platform/MessageBox.h"
#include "shell/Device.h"
#include "app/Shell.h"
#include "story/StoryProgress.h"

int32_t NewGame() {
    const bool asked = GameMode != 12;
    if (asked) {
        const int answer = platform::MessageBox("Are you sure to start new game?", "Initialize？", platform::MbYesNo);
        if (answer != platform::IdYes) return 0;
    }
    GameSpeed = 4;
    UnlockBits = 9;
    std::snprintf(SaveName, sizeof SaveName, "%s", "default.sav");
    ProgressValue = 0;
    DojoCount = 1;
    DojoCursor = 1;
    DramaFlags = 0;
    // The story starts again from its first round, not from the round the last game reached
    // (the fighter records start again as for every game, when the title hands over to it).
    RoundCount = 1;
    // A failure is reported by the writer ("can't write speed.xxx"); the reset stays in memory
    // and the dialog still opens.
    WriteSpeedFileNewGame("commandSecret");
    // The save chosen there starts afresh: the player said yes above; without the question (no
    // save to continue at the title) the dialog asks before it replaces an existing save.
    DialogBoxParam("MYDLG4", hMainWnd, MyDlgProc4, asked ? DataDlgNewGameConfirmed : DataDlgNewGameAsk);
    return 1;
}

int32_t HasOwnDramaMusic() {
    const int32_t fighter = HumanSide > 1 ? Player2.FighterNo : Player1.FighterNo;
    (void)fighter;
    return 0;
}
