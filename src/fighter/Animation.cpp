// Animation dispatch and the generic, stand, airborne, loop, hold-pose and crouch steppers
// (see Animation.h).
#include "fighter/Animation.h"

#include <cstdio>
#include <cstring>

#include "fighter/Actions.h"
#include "fighter/Commit.h"
#include "fighter/FighterAccess.h"
#include "flow/FighterTable.h"
#include "state/ConfigValues.h"
#include "state/ModeFlags.h"
#include "state/Camera.h"
#include "state/DramaState.h"
#include "state/GameFlags.h"
#include "state/TerritoryState.h"
#include "fighter/FrameTextures.h"
#include "fighter/StatusTimers.h"
#include "fighter/Zoom.h"
#include "shell/Screen.h"
#include "objects/ItemCounts.h"

// Advances each fighter's animation by one frame. Animate picks a stepper from the action code,
// and each stepper moves its own frame counter, copies it to FrameNo, builds the frame path from
// the ActionName set by the naming step and loads the picture. Each stepper stores the code it ran
// in PrevAction, which is how the next tick tells a restart from a continuation. The looping
// steppers wrap at FrameCount, while StepAction ends its action and clears the action state.
// ResetActionCounters zeroes the other steppers' counters so a switch starts each one from zero;
// it also clears the shared FrontOverride.
int32_t FrontOverride = 0;

namespace {

bool In(int32_t v, std::initializer_list<int32_t> list) {
    for (int32_t x : list)
        if (x == v) return true;
    return false;
}

// True when the human plays this side (player 1 unless HumanSide is 2; player 2 from 2 on).
bool HumanPlays(int side) { return side == 2 ? HumanSide >= 2 : HumanSide != 2; }

// Spends n rounds of fighter "5A"'s ammunition (last two digits of FighterCounter).
void SpendRounds(FighterState& me, int32_t n) {
    const int32_t fc = me.FighterCounter;
    // Only the last two digits hold rounds, and the hundreds above them are kept. For example,
    // 1205 minus 3 gives 1202. 1202 minus 5 gives 1200, because too few rounds are left.
    if (fc % 100 >= n) me.FighterCounter = fc - n;
    else me.FighterCounter = fc / 100 * 100;
}

// Charged by PrevAction, the action that just ended. Code 56 reloads the last two digits to 20
// while using up one item 34. Below 100, one item 35 adds 1200, so 57 becomes 1257.
void Ammunition5A(int side, FighterState& me) {
    if (std::strcmp(me.FighterId, "5A") != 0) return;
    const int32_t finished = me.PrevAction;
    const bool form0 = me.Form == 0;
    switch (finished) {
    case 7: if (form0) SpendRounds(me, 1); break;
    case 27: SpendRounds(me, 3); break;
    case 37: SpendRounds(me, form0 ? 2 : 1); break;
    case 38: SpendRounds(me, 5); break;
    case 56:
        if (GetItemCount(34, side) != 0) {
            me.FighterCounter = me.FighterCounter / 100 * 100 + 20;
            ChangeItemCount(34, -1, -side);
        }
        break;
    default: break;
    }
    if (me.FighterCounter < 100 && GetItemCount(35, side) >= 1) {
        me.FighterCounter += 1200;
        ChangeItemCount(35, -1, -side);
    }
}

} // namespace

void BuildFramePath(FighterState& me) {
    // For example, "2A", form 0, "stand" and frame 3 give "2A0\stand_003.abdc".
    std::snprintf(me.FramePath, sizeof me.FramePath, "%s%d\\%s_%03d.abdc", me.FighterId, static_cast<int>(me.Form),
                  me.ActionName, static_cast<int>(me.FrameNo));
}

// ------------------------------------------------------------------------------------ dispatch
static void Animate(int side) {
    FighterState& me = Fighter(side);
    const int32_t a = me.Action;
    if (a == ActionNone) return;
    // The checks run top-down, so earlier tests win. Code 17 or 18 without a throw phase falls
    // through to the stand or airborne stepper at the end. A crouch right after a jump does the
    // same.
    if ((a >= 7 && a <= 12) || (a >= 26 && a <= 31) || (a >= 37 && a <= 42)) StepAction(side, a);
    else if (a == ActionIntro) StepHoldAction(side, 47);
    else if ((a == 17 || a == 18) && me.ThrowPhase != 0) StepThrow(side);
    else if (a == ActionPairedThrow) {
        // Player 1's paired throw is not stepped here. SAnimate steps it once player 2 has moved.
        if (side == 2) StepThrowed(2);
    } else if ((a >= 13 && a <= 16) || a == 55 || a == 56 || (a >= 70 && a <= 74) || a == 81) StepAction(side, a);
    else if (In(a, {5, 23, 83})) StepHitReaction(side);
    else if (In(a, {6, 24, 43, 82})) StepDownReaction(side);
    else if (a == ActionThrown) StepThrowed(side);
    else if (a == 45 || a == 46) StepSwinged(side);
    else if (a == ActionBurst) StepAction(side, a);
    else if (a == ActionSideBlow) StepSideBlow(side);
    else if (In(a, {32, 33, 48, 49, 50})) StepHoldAction(side, a);
    else if (a == 3 || a == 22) StepGuardPose(side, a);
    else if (In(a, {4, 51, 52})) StepAction(side, a);
    else if (a == ActionCrouchWalk) StepLoopAction(side, 84);
    else if (In(a, {85, 86, 88, 89, 90, 91, 92, 93})) StepAction(side, a);
    else if (a == ActionFall) StepFall(side);
    else if (a == ActionLand) StepAction(side, a);
    else if (In(a, {35, 36, 59, 60, 61, 78, 79, 80})) StepAction(side, a);
    else if (a == ActionCrouch && !In(me.PrevAction, {34, 35, 36, 59, 60, 61})) StepCrouch(side);
    else if (a == 1 || a == 2) StepLoopAction(side, a);
    else if (a == 62 || a == 63) StepAction(side, a);
    else if (a == ActionJump) StepLoopAction(side, 34);
    else if (me.PosY >= me.GroundY || me.OnGround) StepStand(side);
    else StepAirborne(side);
}

void FAnimate() { Animate(1); }
void SAnimate() {
    Animate(2);
    // Player 1's held pose is stepped only after player 2's stepper has run.
    if (Player1.Action == ActionPairedThrow) StepThrowed(1);
}

// ------------------------------------------------------------------------------ generic stepper
void ApplyGrab(int side) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    // Action none hides the opponent while it is held. StepAction puts it back to stand when the
    // grabbing action ends.
    other.Action = ActionNone;
    other.HeldByGrab = 1;
    // SavedApexY of 0 means nothing is saved yet, so repeated grab ticks keep the first value.
    // StepAction restores it on a restart.
    if (me.SavedApexY == 0) me.SavedApexY = static_cast<int32_t>(me.ApexY);
    me.ApexY = static_cast<int32_t>(other.ApexY);
    const int64_t z = ZoomDivisor();
    const int64_t s = StageScale.load();
    // The ground line uses the opponent's apex with the grabber's Scale, which is still its own
    // here. Scale is copied from the opponent only after this.
    int64_t g = LogicalHeight - int64_t(FloorMargin) * s / z - int64_t(me.ApexY) * me.Scale / z +
                2 * (int64_t(CameraHomeY) - CameraY) * s / z;
    me.GroundY = ClampToInt32(static_cast<int64_t>(static_cast<float>(g) * ScaleY));
    me.Scale = static_cast<int32_t>(other.Scale);
}

void RaiseTacticWeight(int side, int32_t place) {
    // A zero digit at that place becomes 5. Otherwise SetControlDigit is given place itself as the
    // value.
    if (ControlDigitAt(Fighter(side).ControlDigits, place) == 0) SetControlDigit(side, place, 5);
    else SetControlDigit(side, place, place);
}

void LowerTacticWeight(int side, int32_t place) {
    // A zero digit at that place becomes 4. Otherwise SetControlDigit is given -place.
    if (ControlDigitAt(Fighter(side).ControlDigits, place) == 0) SetControlDigit(side, place, 4);
    else SetControlDigit(side, place, -place);
}

void StepAction(int side, int32_t code) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);

    // 1. A throw phase left over ends.
    if (me.ThrowPhase != 0) me.ThrowPhase = 0;

    // 2. Restart: a new action, or (in super mode) the attack that hit last requested again in
    // its second half.
    const bool restart = me.PrevAction != me.Action ||
                         (me.SuperHalf && me.PrevAction == me.RequestedAction && me.FrameCounter >= me.FrameCount / 2 &&
                          code == me.LastHitAttack);
    // For example, with FrameCount 20 and FrameCounter 10 in super mode, requesting the
    // last-hitting attack again restarts it at frame 1.
    if (restart) {
        me.FrameCounter = 0;
        // The land action keeps its SparkKind.
        if (me.Action != ActionLand) me.SparkKind = 0;
        me.SlowStepCounter = 0;
        // A scale and apex saved by a grab are restored, except when standing on an object in
        // story stage 16. SavedScale is read modulo 1000.
        if (!(me.StandOnObject && StoryStage == 16)) {
            const int32_t saved = me.SavedScale;
            if (saved != 0 && saved % 1000 != me.Scale) me.Scale = saved % 1000;
            me.SavedScale = 0;
            if (me.SavedApexY != 0) me.ApexY = static_cast<int32_t>(me.SavedApexY);
            me.SavedApexY = 0;
        }
    }

    // 3. Grab: the opponent is held, and the grabber takes its apex, ground line and size.
    if (me.CurrentAttack[1] == 10) ApplyGrab(side);

    // 4. Advance.
    me.FrameCounter += 1;
    me.FrameNo = static_cast<int32_t>(me.FrameCounter);
    // PrevAction now equals Action, so the next tick continues this action unless Action changes.
    me.PrevAction = static_cast<int32_t>(me.Action);
    me.InAction = 1;
    me.GuardFrameCounter = 0;
    me.MotionFrameCounter = 0;
    me.HitFrameCounter = 0;
    me.DownFrameCounter = 0;
    me.SideBlowCounter = 0;
    me.SwingFrameCounter = 0;

    // 5. Slow step: the same frame is shown again while the hold lasts.
    const int32_t rest = me.SlowStepCounter % 1000;
    // A hold of 2 shows the same frame for two more ticks as the counter goes down to 0. A value
    // whose last three digits are 0 is cleared.
    if (rest != 0) me.FrameCounter -= 1;
    if (rest >= 1) me.SlowStepCounter -= 1;
    else me.SlowStepCounter = 0;

    // 6. The frame.
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 7);

    // 7. The first frames of an action entered by a guard cancel cannot be hit.
    if (me.GuardCancel && me.FrameCounter <= 4) {
        // Covers FrameCounter 1 to 4.
        me.Invulnerable = 1;
        me.GuardFrameCounter = 0;
    }

    // 8. Goes on?
    const bool landed = me.Action == ActionLand && (me.PosY >= me.GroundY || me.OnGround);
    // The land action also ends as soon as the fighter is on the ground. A running action returns
    // before the end block.
    if (me.FrameCounter < me.FrameCount && !landed) return;

    // 9. The end.
    me.FrameCounter = 0;
    me.SuperHalf = 0;
    me.FinishedAction = static_cast<int32_t>(me.Action);
    me.GuardCancel = 0;
    me.Invulnerable = 0;
    me.InAction = 0;
    me.SlowStepCounter = 0;
    // Clears the last digit of MoveCode, which is the move effect read by FinishNaming.
    me.MoveCode = me.MoveCode / 10 * 10;
    SetControlDigit(side, 10, 0);
    Ammunition5A(side, me);
    // When the grabber's action ends, a held opponent is released to stand.
    if (other.Action == ActionPairedThrow) {
        other.Action = 0;
        other.InAction = 0;
        other.HeldByGrab = 0;
    }
}

void FStepAction(int32_t code) { StepAction(1, code); }
void SStepAction(int32_t code) { StepAction(2, code); }

// -------------------------------------------------------------------------------- counter reset
void ResetActionCounters(int side) {
    FighterState& me = Fighter(side);
    const int32_t a = me.Action;
    me.GuardCancel = 0;
    me.FrameCounter = 0;
    me.MotionFrameCounter = 0;
    me.ThrowCode = 0;
    me.ThrowPhase = 0;
    // Hit, down and guard counters survive while the fighter is in their own reactions, so those
    // steppers keep counting.
    if (!In(a, {5, 23, 43})) me.HitFrameCounter = 0;
    if (a != 6 && a != 24) me.DownFrameCounter = 0;
    me.SideBlowCounter = 0;
    me.SwingFrameCounter = 0;
    me.ThrownFrameCounter = 0;
    // Attached is cleared on both players, not only on this side.
    Player1.Attached = 0;
    Player2.Attached = 0;
    if (a != 3 && a != 22) me.GuardFrameCounter = 0;
    me.SuperHalf = 0;
    me.SlowStepCounter = 0;
    if (me.Spin == 0) me.Rotation = 0;
    FrontOverride = 0;
    me.FlipY = 1;
}

void FResetActionCounters() { ResetActionCounters(1); }
void SResetActionCounters() { ResetActionCounters(2); }

// ---------------------------------------------------------------------------------------- stand
namespace {

// The fighter preview of the older selection screens: moves the side's fighter number to the
// next selectable fighter that has a stand picture. Bounded to one full cycle through the
// fighter numbers; when none has a picture the last number tried stays.
void PreviewNextFighter(int side, FighterState& me) {
    FighterState& other = Opponent(side);
    const int otherSide = side == 2 ? 1 : 2;
    for (int tries = 0; tries < kPreviewSearchLimit; ++tries) {
        for (int step = 0; step < kPreviewSearchLimit; ++step) {
            // The direction follows this side's stick, or the other side's stick when the human
            // plays that side. The number wraps from 21 to 1 and from 1 to 21.
            const bool up = me.Stick == StickLeft || (other.Stick == StickLeft && HumanPlays(otherSide));
            int32_t n = me.FighterNo + (up ? 1 : -1);
            if (n > 21) n = 1;
            if (n < 1) n = 21;
            me.FighterNo = n;
            // A number is accepted when the control digit is nonzero, its unlock bit is set or
            // GameMode is not 0. After kPreviewSearchLimit steps the last number tried is used
            // anyway.
            if (me.ControlDigits % 10 != 0 || ((UnlockBitsValue() >> n) & 1) != 0 || GameMode != 0) break;
        }
        SetFighterParams(side);
        me.PosY = static_cast<int32_t>(me.GroundY);
        char path[100];
        std::snprintf(path, sizeof path, "%s%d\\stand_001.abdc", me.FighterId, static_cast<int>(me.Form));
        ReplaceFrameTexture(side, path);
        if (me.FrameTexture.load() != nullptr) return;
    }
}

} // namespace

void StepStand(int side) {
    FighterState& me = Fighter(side);
    // The stand counter restarts when the fighter comes from another action.
    if (me.PrevAction != 0) {
        me.StandFrameCounter = 0;
        me.JumpFrameCounter = 0;
    }
    me.StandFrameCounter += 1;
    me.FrameNo = static_cast<int32_t>(me.StandFrameCounter);
    me.PrevAction = 0;
    me.InAction = 0;
    ResetActionCounters(side);

    BuildFramePath(me);
    bool found = ReplaceFrameTexture(side, me.FramePath);
    // If the frame picture is missing, the stand falls back to frame 001.
    if (!found) {
        me.StandFrameCounter = 1;
        me.FrameNo = 1;
        std::snprintf(me.FramePath, sizeof me.FramePath, "%s%d\\%s_001.abdc", me.FighterId, static_cast<int>(me.Form),
                      me.ActionName);
        found = ReplaceFrameTexture(side, me.FramePath);
    }
    // If frame 001 is missing as well and the round thread is not running, the preview switches to
    // another fighter.
    if (!found && !RoundThreadRunning()) PreviewNextFighter(side, me);

    me.ShadowHeight = static_cast<int32_t>(me.ImageInfo.Height);
    // After the last frame the stand restarts and Action is set back to stand.
    if (me.StandFrameCounter >= me.FrameCount) {
        me.StandFrameCounter = 0;
        me.Action = 0;
    }
}

void FStepStand() { StepStand(1); }
void SStepStand() { StepStand(2); }

// ------------------------------------------------------------------------------------- airborne
void StepAirborne(int side) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    // The frame advances only while the jump counter is at most b, the height above ground divided
    // by d is at most b, or the fighter is number 21. SceneStyle 69 adds 4 to the speed.
    const int64_t s = int64_t(me.WalkSpeed) + (SceneStyle == 69 ? 4 : 0);
    if (me.PrevAction != 34) me.JumpFrameCounter = 0;

    if (!(other.Freeze != 0 && me.Freeze == 0)) {
        const int64_t ss = StageScale.load();
        const int64_t z = ZoomDivisor();
        const int32_t ground = me.GroundY;
        const int32_t y = me.PosY;
        int64_t j = 0, d = 0, b = 4;
        auto sq = [](int64_t v) { return v * v; };
        switch (me.JumpKind) {
        // For example, with s 4, JumpCounters[0] 8 and StageScale equal to the zoom divisor, d is
        // (4*5)^2*8/140 = 22. At 100 above ground, 100/22 = 4 is at most 4, so the frame advances.
        case 34: j = me.JumpCounters[0]; d = sq(s * (j - 3)) * 8 / 140 * ss / z; b = 4; break;
        case 35: j = me.JumpCounters[1]; d = sq((s - 2) * (j - 5)) * 4 / 140 * ss / z; b = 7; break;
        case 36: j = me.JumpCounters[2]; d = sq((s - 2) * (j - 5)) * 4 / 140 * ss / z; b = 7; break;
        case 59: j = me.JumpCounters[3]; d = sq((s - 2) * (j - 9)) * 4 / 140 * ss / z; b = 9; break;
        case 60: j = me.JumpCounters[4]; d = sq((s - 2) * (j - 9)) * 2 / 140 * ss / z; b = 9; break;
        case 61: j = me.JumpCounters[5]; d = sq((s - 2) * (j - 9)) * 2 / 140 * ss / z; b = 9; break;
        case 78: j = me.JumpCounters[6]; d = sq(s * (j - 4)) * 3 / 140 * ss / z; b = 4; break;
        case 79: j = me.JumpCounters[7]; d = sq(s * (j - 4)) * 3 / 140 * ss / z; b = 6; break;
        case 80: j = me.JumpCounters[8]; d = sq(s * (j - 4)) * 3 / 140 * ss / z; b = 6; break;
        default:
            // The case where y equals ground is handled here, so the division below never sees a
            // zero height.
            if (y == ground) {
                j = 0;
                d = 4;
                b = 7;
            } else {
                j = me.JumpFrameCounter;
                // d grows as the fighter nears the ground. Ground 400 with y 300 gives 160, which
                // is then capped at 50.
                d = int64_t(ground) * 40 / (int64_t(ground) - y);
                b = 4;
            }
            break;
        }
        if (d > 50) d = 50;
        // Turning a zero d into 37 keeps the height division defined.
        if (d == 0) d = 37;
        if (j <= b || (int64_t(ground) - y) / d <= b || me.FighterNo == 21) me.JumpFrameCounter += 1;
    }

    // Frame 0 is never shown.
    if (me.JumpFrameCounter == 0) me.JumpFrameCounter = 1;
    me.FrameNo = static_cast<int32_t>(me.JumpFrameCounter);
    me.PrevAction = 34;
    me.InAction = 0;
    ResetActionCounters(side);
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 34);
    // The counter wraps after the last frame or once the fighter touches the ground.
    if (me.JumpFrameCounter >= me.FrameCount || me.PosY >= me.GroundY) me.JumpFrameCounter = 0;
}

void FStepAirborne() { StepAirborne(1); }
void SStepAirborne() { StepAirborne(2); }

// ----------------------------------------------------------------------------------------- loop
void StepLoopAction(int side, int32_t c) {
    FighterState& me = Fighter(side);
    // The counter resets once it has reached FrameCount - 1, so with FrameCount 8 the frames shown
    // cycle from 1 to 7.
    if (c != me.PrevAction || me.WalkFrameCounter >= me.FrameCount - 1) me.WalkFrameCounter = 0;
    me.WalkFrameCounter += 1;
    me.FrameNo = static_cast<int32_t>(me.WalkFrameCounter);
    me.PrevAction = c;
    ResetActionCounters(side);
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, c);
    if (me.WalkFrameCounter >= me.FrameCount) me.WalkFrameCounter = 0;
}

void FStepLoopAction(int32_t code) { StepLoopAction(1, code); }
void SStepLoopAction(int32_t code) { StepLoopAction(2, code); }

// ------------------------------------------------------------------------------------ hold pose
void StepHoldAction(int side, int32_t c) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    me.ThrowPhase = 0;
    if (c != me.PrevAction) me.PoseFrameCounter = 0;
    me.FrameCounter = 0;
    me.SuperTimer = 0;
    // The human's intro waits on its first frame until the other fighter's intro is done.
    const bool waitIntro = c == ActionIntro && me.PoseFrameCounter > 0 && !other.ActionDone && HumanPlays(side);
    // Apart from the waiting intro, the counter moves each tick even though FrameCounter is held
    // at 0.
    if (!waitIntro) me.PoseFrameCounter += 1;
    me.FrameNo = static_cast<int32_t>(me.PoseFrameCounter);
    me.PrevAction = c;
    me.InAction = 1;
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 32);
    if (me.PoseFrameCounter >= me.FrameCount) {
        // The pose holds its last frame. With FrameCount 10, after frame 10 the counter goes back
        // to 9, so frame 10 repeats on every later tick. Only the intro clears InAction.
        me.PoseFrameCounter = me.FrameCount - 1;
        me.FinishedAction = c;
        me.ActionDone = 1;
        if (c == ActionIntro) me.InAction = 0;
    }
}

void FStepHoldAction(int32_t code) { StepHoldAction(1, code); }
void SStepHoldAction(int32_t code) { StepHoldAction(2, code); }

// --------------------------------------------------------------------------------------- crouch
void StepCrouch(int side) {
    FighterState& me = Fighter(side);
    // Coming from any other action restarts the crouch at frame 1.
    if (me.PrevAction != ActionCrouch) me.CrouchFrameCounter = 0;
    me.CrouchFrameCounter += 1;
    me.FrameNo = static_cast<int32_t>(me.CrouchFrameCounter);
    me.PrevAction = ActionCrouch;
    me.InAction = 0;
    ResetActionCounters(side);
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 19);
    if (me.CrouchFrameCounter >= me.FrameCount) me.CrouchFrameCounter = 0;
}

void FStepCrouch() { StepCrouch(1); }
void SStepCrouch() { StepCrouch(2); }

void ResetAnimation() {
    // Clears the shared FrontOverride and both GuardRising slots.
    FrontOverride = 0;
    GuardRising[0] = GuardRising[1] = 0;
}
