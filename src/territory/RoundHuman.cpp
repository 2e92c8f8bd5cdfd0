// The human fighter's part of the round tick.
#include "commands/CommandStep.h"
#include "fighter/Actions.h"
#include "fighter/Animation.h"
#include "fighter/Commit.h"
#include "state/FighterState.h"
#include "fighter/StatusTimers.h"
#include "state/GameFlags.h"
#include "territory/Round.h"
#include "territory/RoundInternal.h"
#include "territory/Territory.h"

void RunHumanFighterStep() {
    const int side = HumanSide > 1 ? 2 : 1;
    FighterState& h = Fighter(side);
    FighterState& o = OtherFighter(side);
    // The ground line is taken from the current height before this tick's steps can move the
    // fighter.
    h.GroundY = h.PosY.load();
    const int32_t dummy = h.DummyMode;
    if (h.ControlDigits % 10 == 0 || dummy == 1 || dummy == 3 || dummy == 4) NormaliseCommand(side);
    // Both fighters are placed at the cursor, not only the human one, so whichever side is human
    // stands where the cut is being made.
    Player1.PosX = CursorX;
    Player1.PosY = CursorY;
    Player2.PosX = CursorX;
    Player2.PosY = CursorY;
    // No new action is committed while one is held (CheckRoundLoss holds the lose pose this way),
    // while the other side's throw is in phase 3, or during action 94, which AfterInit also gives
    // the computer side.
    if (!h.InAction && o.ThrowPhase != 3 && h.Action != 94) CommitAction(side);
    if (CommandStepRuns(side)) {
        if (side == 1)
            FCommandStep();
        else
            SCommandStep();
    }
    if (side == 1)
        FRoundActionName();
    else
        SRoundActionName();
    RepeatFrames();
    HoldFrozenFrames();
    UpdateStatusTimers();
    if (side == 1)
        FAnimate();
    else
        SAnimate();

}
