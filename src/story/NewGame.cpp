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

namespace {
// The fighter records as the program starts with them.
constinit const FighterState kStartRecord1{1};
constinit const FighterState kStartRecord2{2};

// Puts a side's vitals, gauge and progress back to the values the program starts with. The
// round set-up refills the life and tops up only an empty gauge (one of 1 or less), and the save
// loading fills the status, skills, score and items only when the side's save can be read: what
// the last game left here would otherwise go on into the new one - the part of a gauge that a
// paid continue left would start it without a full gauge, so that its first continue could not
// be paid. From the start values the loading and the set-up give every new game the same first
// round: the life and one full gauge of the loaded status, and the intro pose.
void RestartRecord(int side) {
    FighterState& f = Fighter(side);
    const FighterState& start = side == 2 ? kStartRecord2 : kStartRecord1;
    f.Life = start.Life;
    f.MaxLife = start.MaxLife;
    f.Gauge = start.Gauge;
    f.Level = start.Level;
    f.Skills = start.Skills;
    f.MaxStamina = start.MaxStamina;
    f.Defence = start.Defence;
    f.Attack = start.Attack;
    f.Armour = start.Armour;
    f.Stamina = start.Stamina;
    f.SaveData = start.SaveData;
    f.WinCount = start.WinCount;
    f.Score = start.Score;
    f.Meter = start.Meter;
    f.FighterCounter = start.FighterCounter;
    f.IntroPose = start.IntroPose;
}
} // namespace

int32_t NewGame() {
    if (GameMode != 12) {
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
    // Which side the player takes is decided after this, so both records start again; and the
    // story starts again from its first round, not from the round the last game reached.
    RestartRecord(1);
    RestartRecord(2);
    RoundCount = 1;
    // A failure is reported by the writer ("can't write speed.xxx"); the reset stays in memory
    // and the dialog still opens.
    WriteSpeedFileNewGame("commandSecret");
    DialogBoxParam("MYDLG4", hMainWnd, MyDlgProc4, 0);
    return 1;
}

int32_t HasOwnDramaMusic() {
    const int32_t fighter = HumanSide > 1 ? Player2.FighterNo : Player1.FighterNo;
    (void)fighter;
    return 0;
}
