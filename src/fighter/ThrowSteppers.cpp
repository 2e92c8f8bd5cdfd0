// Throw, thrown, swung, guard and fall steppers (see Animation.h).
#include <cstdio>
#include <cstring>

#include "fighter/Actions.h"
#include "fighter/Animation.h"
#include "fighter/FighterAccess.h"
#include "state/ConfigValues.h"
#include "state/ModeFlags.h"
#include "state/DramaState.h"
#include "state/GameFlags.h"
#include "state/TerritoryState.h"
#include "fighter/FrameTextures.h"
#include "fighter/StatusTimers.h"
#include "fighter/Zoom.h"

// Per-side direction flag of the guard animation, index 0 for side 1 and 1 for side 2: 1 climbs
// toward FrameCount, while 0 holds or steps back.
int32_t GuardRising[2] = {0, 0};

// -------------------------------------------------------------------------------------- thrown
void StepThrowed(int side) {
    // The held fighter copies the thrower's FrameNo each tick, unless RepeatCount is set, in which
    // case it counts on its own. It takes the thrower's position and the opposite facing, and it
    // ends once its counter reaches FrameCount by recording FinishedAction and clearing InAction.
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    const int32_t a = me.Action;

    // 1. The held fighter's frames follow the thrower's (unless a repeat table drives them).
    if (me.RepeatCount != 0) {
        me.ThrownFrameCounter += 1;
    } else {
        me.ThrownFrameCounter = static_cast<int32_t>(other.FrameNo);
        // A thrower on frame 12 of a 10-frame thrown action, or a new action, restarts the counter
        // at 1.
        if (me.PrevAction != a || me.ThrownFrameCounter > me.FrameCount) me.ThrownFrameCounter = 1;
    }
    // 2. Carried by the thrower.
    me.PrevAction = a;
    me.FrameNo = static_cast<int32_t>(me.ThrownFrameCounter);
    me.PosX = static_cast<int32_t>(other.PosX);
    me.PosY = static_cast<int32_t>(other.PosY);
    if (a == ActionPairedThrow) me.HeldByGrab = 1;
    // Any facing other than 1 on the thrower gives this side 1.
    me.Facing = other.Facing == 1 ? -1 : 1;
    ResetForReaction(side);
    me.EffectKind = 0;

    // 3. Some throws draw the thrown fighter on top.
    const int32_t family = other.ThrowCode / 100;
    // The family is the hundreds of ThrowCode, so 312 gives 3. FrontOverride is set to -1 for side
    // 1 and 1 for side 2.
    if ((other.FighterNo == 1 && family == 1) || family == 3 || family == 4) FrontOverride = side == 1 ? -1 : 1;

    // 4. The frame: a paired throw's pictures always come from the form-0 folder.
    if (a == ActionPairedThrow)
        std::snprintf(me.FramePath, sizeof me.FramePath, "%s0\\%s_%03d.abdc", me.FighterId, me.ActionName,
                      static_cast<int>(me.FrameNo));
    else
        BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 67);

    // 5. The end.
    if (me.ThrownFrameCounter >= me.FrameCount) {
        me.FinishedAction = a;
        me.InAction = 0;
    }
}

void FStepThrowed() { StepThrowed(1); }
void SStepThrowed() { StepThrowed(2); }

// ------------------------------------------------------------------------------ swung and rolled
void StepSwinged(int side) {
    FighterState& me = Fighter(side);
    // The counter restarts at 0 so that the increment below shows frame 1 on the first tick.
    if (me.PrevAction != me.Action || me.SwingFrameCounter > me.FrameCount) me.SwingFrameCounter = 0;
    me.SwingFrameCounter += 1;
    me.PrevAction = static_cast<int32_t>(me.Action);
    me.FrameNo = static_cast<int32_t>(me.SwingFrameCounter);
    me.InAction = 1;
    ResetForReaction(side);
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 45);
    if (me.SwingFrameCounter >= me.FrameCount) {
        // The last frame is held as long as the thrower carries the fighter.
        if (me.Attached) me.SwingFrameCounter = me.FrameCount - 1;
        else me.InAction = 0;
    }
    FollowUp4A(side);
}

void FStepSwinged() { StepSwinged(1); }
void SStepSwinged() { StepSwinged(2); }

// --------------------------------------------------------------------------------------- throw
void StepThrow(int side) {
    // ThrowPhase moves 1 → 2 at the end of its frames, 2 → 4 when the throw caught nobody and 4 →
    // 0. Phase 3 is the hit and also ends at 0. MotionFrameCounter restarts on each phase change,
    // and the generic, guard, down and side-blow counters are zeroed on every tick of the throw.
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    const int otherSide = side == 2 ? 1 : 2;

    // 1. A new phase starts its frames again.
    if (me.PrevThrowPhase != me.ThrowPhase) {
        me.MotionFrameCounter = 0;
        me.SparkKind = 0;
    }
    // 2. A grabbing throw holds the opponent.
    if (me.CurrentAttack[1] == 10) ApplyGrab(side);

    // 3. Advance.
    me.MotionFrameCounter += 1;
    me.FrameNo = static_cast<int32_t>(me.MotionFrameCounter);
    me.PrevThrowPhase = static_cast<int32_t>(me.ThrowPhase);
    me.PrevAction = static_cast<int32_t>(me.Action);
    me.InAction = 1;
    me.FrameCounter = 0;
    me.GuardFrameCounter = 0;
    me.DownFrameCounter = 0;
    me.SideBlowCounter = 0;
    if (me.MotionFrameCounter > me.FrameCount) me.MotionFrameCounter = 1;
    me.FrameNo = static_cast<int32_t>(me.MotionFrameCounter);
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 17);

    // 4. The HIT phase takes the throw's attack values.
    const int32_t rest = me.ThrowCode % 100;
    if (me.ThrowPhase == 3) {
        if (rest == 1) me.LastHitAttack = 17;
        else if (rest == 92) me.LastHitAttack = 18;
        char path[160];
        BuildAttackPath(path, sizeof path, me.FighterId, me.Form, me.ActionName);
        int32_t v[5] = {};
        // Values are taken in file order: strength, kind, damage from the fourth and cancel phase
        // from the fifth. Fields that the file does not reach keep their old values.
        const int n = ReadCachedInts(path, v, 5);
        if (n >= 1) me.Strength = v[0];
        if (n >= 2) me.AttackKind = v[1];
        if (n >= 4) me.Damage = v[3];
        if (n >= 5) me.CancelPhase = v[4];
        // Only on the first hit frame is the opponent turned to face away from the thrower's
        // facing.
        if (rest == 1 && me.MotionFrameCounter <= 1) other.Facing = me.Facing == -1 ? 1 : -1;
    }
    // 5. The first frames after a guard cancel cannot be hit.
    if (me.GuardCancel && me.MotionFrameCounter <= 4) {
        me.Invulnerable = 1;
        me.GuardFrameCounter = 0;
    }
    // 6. The phase's last frame.
    if (me.MotionFrameCounter < me.FrameCount) return;
    me.MotionFrameCounter = 0;
    me.FinishedAction = static_cast<int32_t>(me.Action);
    me.Invulnerable = 0;
    me.GuardCancel = 0;
    me.SlowStepCounter = 0;
    if (other.Action == ActionPairedThrow) other.Action = 0;
    switch (me.ThrowPhase) {
    case 1: me.ThrowPhase = 2; break;
    case 2: me.ThrowPhase = 4; break; // the throw caught nobody
    case 3:
        other.FrameCounter = 0;
        me.ThrowPhase = 0;
        me.ThrowCode = 0;
        me.PrevThrowPhase = 0;
        me.InAction = 0;
        other.FlipY = 1;
        // Tactic 3 (the throw) worked for a computer side.
        if (ControlDigitAt(me.ControlDigits, 10) == 3) RaiseTacticWeight(side, 10000);
        SetControlDigit(side, 10, 0);
        // An opponent running tactic 5 gets its tactic 3 and 4 weights raised by one each, since
        // value equals place, and then its running tactic cleared.
        if (ControlDigitAt(other.ControlDigits, 10) == 5) {
            SetControlDigit(otherSide, 10000, 10000);
            SetControlDigit(otherSide, 100000, 100000);
            SetControlDigit(otherSide, 10, 0);
        }
        break;
    case 4:
        me.ThrowPhase = 0;
        me.ThrowCode = 0;
        me.PrevThrowPhase = 0;
        me.InAction = 0;
        // A missed throw lowers the tactic 3 weight of a computer side that chose it.
        if (ControlDigitAt(me.ControlDigits, 10) == 3) LowerTacticWeight(side, 10000);
        SetControlDigit(side, 10, 0);
        break;
    default: break;
    }
}

void FStepThrow() { StepThrow(1); }
void SStepThrow() { StepThrow(2); }

// --------------------------------------------------------------------------------------- guard
void StepGuardPose(int side, int32_t g) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    int32_t& rising = GuardRising[side == 2 ? 1 : 0];
    // Strength 30 makes the guard last 15 ticks. Strength below 2 gives 0 or less, so the guard
    // ends on its first tick.
    const int32_t h = other.Strength / 2; // the guard lasts half the attack's strength

    if (g != me.PrevAction) {
        me.GuardFrameCounter = 0;
        me.FrameNo = 0;
        rising = 1;
        me.GuardCancel = 0;
        me.GuardHit = 0;
    }
    ResetActionCounters(side);

    me.GuardFrameCounter += 1;
    const int32_t n = me.FrameCount;
    if (n == 1) {
        me.FrameNo = 1;
    } else {
        // With 4 frames and h of 10, frames 1 to 4 play over ticks 1 to 4 and frame 4 holds
        // through tick 9. Frame 3 shows on tick 10, where the guard ends, unless g equals
        // FinishedAction, which keeps frame 4.
        if (rising && me.FrameNo < n) me.FrameNo += 1;
        else if (me.GuardFrameCounter < h || g == me.FinishedAction) me.FrameNo = n;
        else if (me.FrameNo > 1) me.FrameNo -= 1;
        if (me.FrameNo == 1) rising = 1;
        else if (me.FrameNo == n) rising = 0;
    }

    if (me.PrevAction == 3 || me.PrevAction == 22) me.GuardHit = 0;
    me.PrevAction = g;
    // InAction stays set while the opponent's attack connects, in addition to the rule at the end.
    if (other.AttackConnected) me.InAction = 1;
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 3);

    if (me.GuardFrameCounter >= h) {
        me.GuardFrameCounter = 0;
        me.FinishedAction = static_cast<int32_t>(me.Action);
        me.InAction = 0;
        me.GuardHit = 0;
    }
}

void FStepGuardPose(int32_t g) { StepGuardPose(1, g); }
void SStepGuardPose(int32_t g) { StepGuardPose(2, g); }

// ---------------------------------------------------------------------------------------- fall
void StepFall(int side) {
    // Entering the fall zeroes the air counter and records the starting height used by the
    // hard-landing test. While the opponent's time stop freezes this side, there is no drop, frame
    // change or landing damage.
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);

    // 1. The fall starts.
    if (me.PrevAction != ActionFall) {
        me.JumpFrameCounter = 0;
        me.FallStartY = static_cast<int32_t>(me.PosY);
    }
    // 2. Time in the air.
    if (!(me.PosY == me.GroundY && me.OnGround)) me.JumpFrameCounter += 1;
    const int64_t j = me.JumpFrameCounter;

    const bool frozen = other.Freeze != 0 && me.Freeze == 0;
    if (!frozen) {
        // 3. Drop, faster each tick, never below the ground line.
        int64_t v = 25 * j * j;
        if (v == 0) v = 20;
        if (!me.OnGround && me.PosY != me.GroundY) {
            const int64_t cap = int64_t(90) * StageScale.load() / ZoomDivisor();
            // The drop grows with the square of the tick count, 25, 100, 225 and so on, capped at
            // 90 scaled by StageScale over ZoomDivisor.
            int64_t y = int64_t(me.PosY) + (v < cap ? v : cap);
            if (y > me.GroundY) y = me.GroundY;
            me.PosY = ClampToInt32(y);
        }
        // Frames advance only when fewer than three drops remain: 50 above the ground with v of 25
        // gives 2, so the frame moves on. Higher up, the fall shows frame 1.
        if ((int64_t(me.GroundY) - me.PosY) / v < 3 || me.OnGround) me.FrameNo += 1;
        else me.FrameNo = 1;

        // 4. A long fall hurts on landing.
        const int32_t scale = me.Scale == 0 ? 1 : static_cast<int32_t>(me.Scale); // guard: size 0
        const int64_t airTime = j * 110 / scale;
        // airTime scales ticks by 110 / Scale, so Scale 110 makes it equal to j. A hard landing
        // needs more than 8 with over 329 fallen, or more than 19 regardless of height.
        if (((airTime > 8 && int64_t(me.PosY) - me.FallStartY > 329) || airTime > 19) &&
            (me.PosY == me.GroundY || me.OnGround)) {
            // A shrunk fighter can land hard before its sixth tick: the landing then costs
            // nothing, it never heals.
            me.Life = ClampToInt32(int64_t(me.Life) - int64_t(me.MaxLife / 10) * (j > 6 ? j - 6 : 0));
            me.StunLength = ClampToInt32(j - 2);
            const char* sound = StartHardLanding(me, 15);
            // The landing thud plays on the opponent's hit channel.
            if (side == 1) PlaySecond(sound, 2);
            else PlayFirst(sound, 2);
            other.SparkPoint[0] = static_cast<int32_t>(me.PosX);
            other.SparkPoint[1] = static_cast<int32_t>(me.PosY);
            // Resetting the counter stops the same landing from counting again on a later tick of
            // the fall.
            me.JumpFrameCounter = 0;
        }
    }

    // 5. The frame.
    me.PrevAction = ActionFall;
    ResetActionCounters(side);
    me.InAction = 1;
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 87);

    // 6. Down on the ground.
    if ((me.FrameNo >= me.FrameCount && (me.PosY == me.GroundY || me.OnGround)) || me.OnGround) {
        me.JumpFrameCounter = 0;
        me.InAction = 0;
    }
}

void FStepFall() { StepFall(1); }
void SStepFall() { StepFall(2); }
