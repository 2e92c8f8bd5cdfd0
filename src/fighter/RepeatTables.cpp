// Frame repeat tables: small per-frame files beside the frame pictures that loop an action back
// over some of its frames or skip ahead (see Animation.h).
//
// "<code><form>\<action>_repeat_<nnn>.txt" holds two numbers, the target frame T and the count
// C: after the frame nnn is shown, the fighter's frame counter jumps to T, C times in a row (the
// stepper then shows T + 1). A fighter held in a throw reads "_srepeat_" files instead, and
// while the opponent is held in this fighter's throw the opponent's form-0 table is read first,
// so both animations loop and skip at the same frames. A forward skip (T beyond the shown
// frame) is allowed only for a special from a small button, or for an attack with the hold flag
// that has reached nobody.
#include <cstdio>

#include "fighter/Actions.h"
#include "fighter/Animation.h"
#include "fighter/FighterAccess.h"
#include "state/ConfigValues.h"
#include "state/ModeFlags.h"
#include "state/DramaState.h"
#include "state/GameFlags.h"
#include "state/TerritoryState.h"
#include "state/EnemySlots.h"

namespace {

bool In(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (x == v) return true;
    return false;
}

// Reads "T C" from a cached repeat file. False when the file is missing.
bool ReadRepeat(const char* path, int32_t& t, int32_t& c) {
    int32_t v[2] = {};
    const int n = ReadCachedInts(path, v, 2);
    if (n < 0) return false;
    t = v[0];
    c = n >= 2 ? v[1] : 0;
    return true;
}

bool AnyEnemyReacting() {
    for (const EnemySlot& slot : EnemySlots) {
        if (slot.Kind == 0) continue;
        if (In(slot.Action, {5, 6, 23, 24, 43, 44, 45, 46, 57, 67, 82, 83})) return true;
    }
    return false;
}

Shared<int32_t>& RepeatCounter(FighterState& me) {
    const int32_t a = me.Action;
    if (a == 5 || a == 23 || a == 43) return me.HitFrameCounter;
    if (a == 24) return me.DownFrameCounter;
    if (a == 34 || a == 35 || a == 36) return me.JumpFrameCounter;
    if (me.ThrowPhase != 0) return me.MotionFrameCounter;
    if (a == 0) return me.StandFrameCounter;
    if (a == 3 || a == 22) return me.GuardFrameCounter;
    if (a == 19) return me.CrouchFrameCounter;
    if (a == 57 || a == 67) return me.ThrownFrameCounter;
    if (a == 1 || a == 2) return me.WalkFrameCounter;
    if (In(a, {32, 33, 47, 48, 49, 50})) return me.PoseFrameCounter;
    return me.FrameCounter;
}

void RepeatOne(int side) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    int32_t t = 0, c = 0;
    char path[160];

    // The table of the frame shown last tick.
    bool found = false;
    if (other.Action == ActionPairedThrow) {
        std::snprintf(path, sizeof path, "%s0\\%s_repeat_%03d.txt", other.FighterId, other.ActionName,
                      static_cast<int>(other.FrameNo));
        found = ReadRepeat(path, t, c);
    }
    if (!found) {
        std::snprintf(path, sizeof path, "%s%d\\%s_repeat_%03d.txt", me.FighterId, static_cast<int>(me.Form),
                      me.ActionName, static_cast<int>(me.FrameNo));
        ReadRepeat(path, t, c);
    }
    if (me.Action == ActionThrown || me.Action == ActionPairedThrow) {
        std::snprintf(path, sizeof path, "%s%d\\%s_srepeat_%03d.txt", me.FighterId, static_cast<int>(me.Form),
                      me.ActionName, static_cast<int>(me.FrameNo));
        int32_t st = 0, sc = 0;
        if (ReadRepeat(path, st, sc)) {
            t = st;
            c = sc;
        }
    }
    if (c == 0) return;

    // Forward skips.
    if (me.FrameNo < t) {
        if (me.SpecialPower != 2 && me.HoldFlag != 1) {
            me.RepeatCount = 100;
        } else if (me.HoldFlag == 1) {
            const int32_t oa = other.Action;
            if (oa == 5 || oa == 23 || ((oa == 6 || oa == 24) && other.DownFrameCounter <= other.FrameCount - 6) ||
                In(oa, {43, 44, 45, 46, 51, 52}))
                me.RepeatCount = 100;
        }
        if (me.HoldFlag == 1 && AnyEnemyReacting()) me.RepeatCount = 100;
    }

    Shared<int32_t>& counter = RepeatCounter(me);
    if (me.RepeatCount < c) {
        counter = t;
        me.RepeatCount += 1;
    } else {
        me.RepeatCount = 0;
    }
}

} // namespace

void RepeatFrames() {
    for (int side = 1; side <= 2; ++side) {
        FighterState& me = Fighter(side);
        if (me.Action != me.PrevAction) me.RepeatCount = 0;
    }
    if (Player1.SlowPhase == 0) RepeatOne(1);
    if (Player2.SlowPhase == 0) RepeatOne(2);
}
