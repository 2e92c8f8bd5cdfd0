// Small helpers shared by the fighter action, animation and reaction code.
#pragma once
#include <cstdint>
#include <limits>

#include "fighter/Zoom.h"
#include "objects/ItemCounts.h"
#include "objects/OptionObjects.h"
#include "shell/Sound.h"
#include "state/ConfigValues.h"
#include "state/DramaState.h"
#include "state/FighterState.h"
#include "state/TerritoryState.h"

inline FighterState& Opponent(int side) { return OtherFighter(side); }

inline int32_t ClampToInt32(int64_t v) {
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// The zoom as a divisor: a zero zoom counts as 1 (the nearest valid value).
inline int32_t ZoomDivisor() {
    const int32_t z = ZoomDenominator.load();
    return z == 0 ? 1 : z;
}

// --- Services of other subsystems ------------------------------------------------------------
inline bool LineBeingCut() { return CutLine_head != nullptr; }
// Both fighters stand in the two-fighter duel scene and fight: neither is out of play (action
// 94, as the territory round's computer side), and the adventure's after-fight event has not
// begun. The camera zoom and the commit step follow the duel's rules only then.
inline bool DuelSceneRuns() {
    return SceneStyle == 69 && Player1.Action != 94 && Player2.Action != 94 && BattleEventStarted != 1;
}
inline int32_t UnlockBitsValue() { return UnlockBits; }

// Plays on this side's own channel (PlayFirst for player 1, PlaySecond for player 2).
inline void PlayOnOwnChannel(int side, const char* path, int channel) {
    if (side == 2) PlaySecond(path, channel);
    else PlayFirst(path, channel);
}

// Builds FramePath = "<code><form>\\<action>_<nnn>.abdc" from FighterId, Form, ActionName, FrameNo.
void BuildFramePath(FighterState& me);

// The grab of an attack of attack kind 10: the opponent is held (action 94) and the grabber
// takes the opponent's apex, a recomputed ground line and the opponent's size.
void ApplyGrab(int side);

// Tactic-weight idioms on a side's ControlDigits (side 1 or 2, place 100 .. 100000):
// raise: a 0 becomes 5, otherwise one step up (9 stays); lower: a 0 becomes 4, otherwise one
// step down (1 stays).
void RaiseTacticWeight(int side, int32_t place);
void LowerTacticWeight(int side, int32_t place);
