// Command normaliser and action commit (see Commit.h).
#include "fighter/Commit.h"

#include "fighter/FighterAccess.h"
#include "state/ConfigValues.h"
#include "state/ModeFlags.h"
#include "state/DramaState.h"
#include "state/GameFlags.h"
#include "state/TerritoryState.h"

int32_t OldCommittedAction = 0;

namespace {

bool IsAttackRequest(int32_t r, const int32_t* list, int n) {
    for (int i = 0; i < n; ++i)
        if (list[i] == r) return true;
    return false;
}

// Requests that commit unchanged.
bool CommitsUnchanged(int32_t r) {
    static const int32_t kList[] = {1,  2,  3,  4,  5,  6,  13, 14, 15, 16, 22, 23, 24, 25, 32, 33,
                                    44, 45, 46, 47, 48, 49, 50, 51, 52, 55, 56, 57, 62, 63, 70, 71,
                                    72, 73, 74, 81, 82, 83, 84, 85, 86, 87, 88, 89, 93, 94};
    for (int32_t v : kList)
        if (v == r) return true;
    return false;
}

// The plain attacks: standing 7-12, crouching 26-31, in the air 37-43.
bool IsPlainAttack(int32_t r) { return (r >= 7 && r <= 12) || (r >= 26 && r <= 31) || (r >= 37 && r <= 43); }

} // namespace

void NormaliseCommand(int side) {
    FighterState& me = Fighter(side);

    // 1. Stick to request; other stick codes leave the request alone.
    const int32_t stick = me.Stick;
    if (stick == StickNone) me.RequestedAction = 0;
    else if (StickIsDown(stick)) me.RequestedAction = 19;
    else if (stick == StickLeft) me.RequestedAction = 1;
    else if (stick == StickRight) me.RequestedAction = 2;
    else if (StickIsUp(stick)) me.RequestedAction = 34;

    // 2. A button equal to the buttons of two and three ticks ago is a held button: repeated
    // attack requests fall back and the pause button is blanked (a held pause button is passed
    // three ticks out of five). Not on the tick after a landing.
    const int32_t button = me.Button;
    if (me.ButtonHistory[2] == me.ButtonHistory[1] && me.ButtonHistory[1] == button && me.PrevAction != 58) {
        static const int32_t kStanding[] = {7, 8, 10, 11};
        static const int32_t kCrouching[] = {26, 27, 29, 30};
        static const int32_t kAir[] = {37, 38, 40, 41};
        const int32_t r = me.RequestedAction;
        if (IsAttackRequest(r, kStanding, 4)) me.RequestedAction = 0;
        else if (IsAttackRequest(r, kCrouching, 4)) me.RequestedAction = 19;
        else if (IsAttackRequest(r, kAir, 4)) me.RequestedAction = 0;
        if (button == me.ButtonConfig[2]) me.Button = 0;
    }

    // 3. History of the buttons after blanking, newest first.
    me.ButtonHistory[2] = static_cast<int32_t>(me.ButtonHistory[1]);
    me.ButtonHistory[1] = static_cast<int32_t>(me.ButtonHistory[0]);
    me.ButtonHistory[0] = static_cast<int32_t>(me.Button);
}

void FNormaliseCommand() { NormaliseCommand(1); }
void SNormaliseCommand() { NormaliseCommand(2); }

void CommitAction(int side) {
    FighterState& me = Fighter(side);
    const int32_t req = me.RequestedAction;
    const int32_t stick = me.Stick;
    bool decided = false;

    // 1. While a line is being cut the stick attacks instead of walking. Only the four straight
    // directions convert: a diagonal (up-left, down-right ...) commits its plain request below.
    if (LineBeingCut()) {
        const int32_t a = me.Action;
        if (a == 62) { me.Action = 26; decided = true; }
        else if (a == 63) { me.Action = 30; decided = true; }
        else if (a == 40) { me.Action = 29; decided = true; }
        else if (a == 38) { me.Action = 27; decided = true; }
        else if (req == 1 && stick == StickLeft) { me.Action = 7; decided = true; }
        else if (req == 2 && stick == StickRight) { me.Action = 11; decided = true; }
        else if (req == 34 && stick == StickUp) { me.Action = 8; decided = true; }
        else if (req == 19 && stick == StickDown) { me.Action = 10; decided = true; }
    }

    // 2. By the request.
    if (!decided) {
        if (req == 0) me.Action = 0;
        else if (CommitsUnchanged(req)) me.Action = req;
        else if ((req == 35 || req == 36) && DuelSceneRuns()) {
            // In a two-fighter fight a jump to the left or right starts as asked (the player's
            // stick up-left / up-right, a computer side's jump toward its opponent); the
            // territory round knows only the straight jump.
            me.Action = req;
        } else if (req == 34 || req == 35 || req == 36) me.Action = 34;
        else if (req == 19 || req == 20 || req == 21) me.Action = 19;
        else if (req == 18) {
            if (me.ThrowPhase == 0) {
                me.Action = 18;
                me.ThrowPhase = 1;
                me.ThrowCode = 92;
            }
        } else if (req == 17) {
            if (me.ThrowPhase == 0) {
                me.Action = 17;
                me.ThrowPhase = 1;
                me.ThrowCode = me.ThrowCode / 100 * 100 + 1;
            }
        } else if (IsPlainAttack(req) && DuelSceneRuns()) {
            // In a two-fighter fight the buttons' attacks (the fight's input decoder), the
            // computer opponents' and the dojo master's requests start as they are.
            me.Action = req;
        } else {
            // In the territory round attacks reach Action through the command interpreters or
            // the cutting stick above.
            me.Action = 0;
        }
    }

    // 3. Stick flags.
    if (StickIsUp(stick)) me.OnGround = 0;
    if (stick == StickUp) me.IntroPose = 1;
    else if (stick == StickLeft || stick == StickRight || stick == StickDown) me.IntroPose = 0;
}

void FCommitAction() { CommitAction(1); }
void SCommitAction() { CommitAction(2); }

namespace {
int32_t OldCommitMap(int side) {
    FighterState& me = Fighter(side);
    const int32_t r = me.RequestedAction;
    const bool airborne = me.PosY != me.GroundY && !me.OnGround;
    // Player 2's plain attacks are matched before the air rule and so stay plain.
    if (side == 1 && r >= 7 && r <= 12 && airborne) return r + 30;
    if (r == 0 || r == 1 || r == 2 || r == 3 || r == 5 || r == 6) return r;
    if (r >= 7 && r <= 16) return r;
    if (r == 22 || r == 23 || r == 24) return r;
    if (r >= 26 && r <= 31) return r;
    if (r >= 34 && r <= 42) return r;
    if (r == 51 || r == 52 || r == 55) return r;
    if (r >= 19 && r <= 21) return 19;
    return 0;
}
} // namespace

void FCommitActionOld() {
    OldCommittedAction = OldCommitMap(1);
    OldCommittedAction = OldCommitMap(2);
}
