// Reaction steppers: hit reaction, knock-down and side blow, the reaction reset they run first
// and the follow-up of fighter "4A" they run last (see Animation.h).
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
#include "shell/Screen.h"

namespace {

// Phase values of the companion slots Opt1Phase / Opt2Phase.
constexpr int32_t kPhaseAppear = 1, kPhaseHit = 3, kPhaseVanish = 4;

int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// The victim's first reaction tick: one of its reaction counters reads 1.
bool FirstReactionTick(const FighterState& v) {
    // The -1 case covers a side blow that slides left. Inside the steppers, ResetForReaction runs
    // before the counter is raised, so there this sees the count left by the previous tick.
    return v.HitFrameCounter == 1 || v.DownFrameCounter == 1 || v.SwingFrameCounter == 1 || v.ThrownFrameCounter == 1 ||
           v.SideBlowCounter == 1 || v.SideBlowCounter == -1;
}

// Reads the attack the opponent ran last tick: its first value becomes this side's stun, its
// fourth the opponent's damage. A missing file leaves both.
void ReadStunFromAttacker(FighterState& me, FighterState& other) {
    char path[160];
    BuildAttackPath(path, sizeof path, other.FighterId, other.Form, other.LastActionName);
    int32_t v[4] = {};
    // ReadCachedInts returns how many values it read. The stun needs at least one value, and the
    // damage needs all four.
    const int n = ReadCachedInts(path, v, 4);
    if (n >= 1) me.StunLength = v[0];
    if (n >= 4) other.Damage = v[3];
}

// Letters other than these give 0, which leaves LastHitAttack unchanged.
int32_t OptionHitAttack(int32_t letter) {
    switch (letter) {
    case 65: return 75;
    case 66: return 76;
    case 68: return 77;
    default: return 0;
    }
}

void StunReReadHit(FighterState& me, FighterState& other) {
    // Companion hits take precedence: slot 1, then slot 2, and only then the attacker's landing or
    // jump file.
    if (other.Opt1Phase == kPhaseHit) {
        if (int32_t a = OptionHitAttack(other.Opt1Letter)) other.LastHitAttack = a;
    } else if (other.Opt2Phase == kPhaseHit) {
        if (int32_t a = OptionHitAttack(other.Opt2Letter)) other.LastHitAttack = a;
    } else if (other.Action == ActionLand ||
               ((std::strcmp(other.ActionName, "jump") == 0 || std::strcmp(other.ActionName, "hjump") == 0) &&
                other.Action != ActionNone)) {
        ReadStunFromAttacker(me, other);
    }
    // The victim's requested action scales the stun. Examples: 7 or 26 double it (ClampToInt32
    // keeps the double in range), 8 or 27 leave it, and 9 or 28 halve it with truncation.
    if (other.Action == 51 || other.Action == 52) {
        const int32_t r = me.RequestedAction;
        if (r == 7 || r == 26) {
            me.SpecialPower = 2;
            me.StunLength = ClampToInt32(int64_t(me.StunLength) * 2);
        } else if (r == 8 || r == 27) {
            me.SpecialPower = 3;
        } else if (r == 9 || r == 28) {
            me.SpecialPower = 4;
            me.StunLength /= 2;
        }
    }
}

void StunReReadDown(FighterState& me, FighterState& other) {
    // A companion that hits or has just hit leaves the stun as it is.
    if (other.Opt1Phase == kPhaseHit || other.Opt1PrevPhase == kPhaseHit || other.Opt2Phase == kPhaseHit ||
        other.Opt2PrevPhase == kPhaseHit)
        return;
    // Unlike the hit variant, only "jump" qualifies here, not "hjump".
    if (other.Action == ActionLand || (std::strcmp(other.ActionName, "jump") == 0 && other.Action != ActionNone))
        ReadStunFromAttacker(me, other);
}

// Restores upright, unrotated drawing and records which action finished.
void EndReaction(FighterState& me) {
    me.FinishedAction = static_cast<int32_t>(me.Action);
    me.InAction = 0;
    me.FlipY = 1;
    me.Spin = 0;
    me.Rotation = 0;
}

bool OpponentSuspendsInvulnerability(const FighterState& other) {
    return other.AfterimageOn || other.Freeze != 0 || other.SuperTimer != 0;
}

} // namespace

// ------------------------------------------------------------------------------- reaction reset
void ResetForReaction(int side) {
    FighterState& me = Fighter(side);
    const int otherSide = side == 2 ? 1 : 2;
    const int32_t a = me.Action;

    // 1. A throw of this side ends.
    if (me.ThrowPhase != 0) {
        me.ThrowPhase = 0;
        me.ThrowCode = 0;
    }
    // 2. Companions vanish; super mode and option calls end.
    if (me.Opt1Phase != 0) me.Opt1Phase = kPhaseVanish;
    if (me.Opt2Phase != 0) me.Opt2Phase = kPhaseVanish;
    me.SuperTimer = 0;
    // Clearing OptionCounter also overrides the vanish phase set above, emptying both slots.
    if (me.OptionCounter != 0) {
        me.OptionCounter = 0;
        me.Opt1Phase = 0;
        me.Opt2Phase = 0;
    }
    // 3. Counters of the other families.
    me.FrameCounter = 0;
    me.GuardFrameCounter = 0;
    me.MotionFrameCounter = 0;
    // The counter of the family currently running is kept, so that reaction continues. For
    // example, a = 5 keeps HitFrameCounter while the down and side blow counters are cleared.
    if (a != 5 && a != 23 && a != 83) me.HitFrameCounter = 0;
    if (a != 6 && a != 24 && a != 82 && a != 43) me.DownFrameCounter = 0;
    if (a != 44) me.SideBlowCounter = 0;
    if (a != 45 && a != 46) me.SwingFrameCounter = 0;
    me.SuperHalf = 0;
    me.SlowStepCounter = 0;
    me.GuardCancel = 0;
    // Drops the last decimal digit: 47 becomes 40.
    me.MoveCode = me.MoveCode / 10 * 10;

    // 4. The tactic that got this side hit loses weight.
    static const int32_t kPlaces[5] = {100, 1000, 10000, 100000, 0};
    // The digit at place 10 of ControlDigits names the tactic. kPlaces[t - 1] gives the place
    // whose weight changes, for example t = 2 gives 1000.
    const int32_t t = ControlDigitAt(me.ControlDigits, 10);
    if (t >= 1 && t <= 4) {
        LowerTacticWeight(side, kPlaces[t - 1]);
    } else if (t == 5) {
        SetControlDigit(side, 10000, 10000);
        SetControlDigit(side, 100000, 100000);
    }
    // Cleared after use, so the penalty applies once per tactic recorded.
    SetControlDigit(side, 10, 0);

    // 5. The tactic that hit gains weight (the throw, tactic 3, is credited by the throw end).
    if (FirstReactionTick(me)) {
        FighterState& other = Opponent(side);
        const int32_t e = ControlDigitAt(other.ControlDigits, 10);
        if (e == 1 || e == 2 || e == 4) {
            RaiseTacticWeight(otherSide, kPlaces[e - 1]);
            SetControlDigit(otherSide, 10, 0);
        }
    }
}

void FResetForReaction() { ResetForReaction(1); }
void SResetForReaction() { ResetForReaction(2); }

// ------------------------------------------------------------------------------ 4A follow-up
void FollowUp4A(int victimSide) {
    FighterState& victim = Fighter(victimSide);
    FighterState& attacker = Opponent(victimSide);
    // The companion is summoned only by attacker "4A" with AttackBonus of 1 or more, and only on
    // the victim's first reaction tick. Steppers call this after the increment. A throw counter is
    // not checked here.
    if (attacker.AttackBonus < 1 || std::strcmp(attacker.FighterId, "4A") != 0) return;
    if (!(victim.HitFrameCounter == 1 || victim.DownFrameCounter == 1 || victim.SwingFrameCounter == 1 ||
          victim.SideBlowCounter == 1 || victim.SideBlowCounter == -1))
        return;
    const int32_t a = attacker.Action;
    if (a != 8 && a != 26 && a != 27 && a != 37 && a != 38) return;
    // The companion fills a free slot, but not while the other slot is just appearing.
    if (attacker.Opt1Phase == 0 && attacker.Opt2Phase != kPhaseAppear) {
        attacker.Opt1Letter = 65;
        attacker.Opt1Phase = kPhaseAppear;
    } else if (attacker.Opt2Phase == 0 && attacker.Opt1Phase != kPhaseAppear) {
        attacker.Opt2Letter = 65;
        attacker.Opt2Phase = kPhaseAppear;
    }
}

void FFollowUp4A() { FollowUp4A(1); }
void SFollowUp4A() { FollowUp4A(2); }

// -------------------------------------------------------------------------------- hit reaction
void StepHitReaction(int side) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    // The counter restarts whenever the action changed since the last tick.
    if (me.PrevAction != me.Action) me.HitFrameCounter = 0;
    ResetForReaction(side);
    // The stun is read only on the first tick, before the counter rises.
    if (me.HitFrameCounter == 0) StunReReadHit(me, other);

    me.HitFrameCounter += 1;
    const int64_t k = me.HitFrameCounter;
    me.PrevAction = static_cast<int32_t>(me.Action);
    me.InAction = 1;

    // The frames are stretched over the stun so that the last picture meets its last tick.
    // (64-bit: the stun comes from data files and may be anything.)
    const int64_t s = me.StunLength;
    const int64_t n = me.FrameCount;
    const int64_t h = n / 2;
    int64_t frame;
    // Example with n = 8 and s = 20 (h = 4): ticks 1 to 4 show frames 1 to 4, ticks 5 to 17 hold
    // frame 5, and ticks 18 to 20 show 6 to 8. With s = 4 instead: ticks 1 and 2 show 1 and 2,
    // then ticks 3 and 4 show 7 and 8.
    if (s > n) {
        if (k <= h) frame = k;
        else if (k <= s + 1 - h) frame = h + 1;
        else frame = n - s + k;
    } else {
        frame = k <= s / 2 ? k : n - s + k;
    }
    if (frame > n) frame = n;
    if (frame < 1) frame = 1;
    me.FrameNo = static_cast<int32_t>(frame);
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 5);

    // The reaction lasts s ticks. On leaving it, the fighter gets at least 20 ticks of
    // DefenceBuffTimer.
    if (k >= s) {
        EndReaction(me);
        me.Invulnerable = 0;
        if (me.DefenceBuffTimer < 20) me.DefenceBuffTimer = 20;
    }
    FollowUp4A(side);
}

void FStepHitReaction() { StepHitReaction(1); }
void SStepHitReaction() { StepHitReaction(2); }

// ---------------------------------------------------------------------------------- knock-down
void StepDownReaction(int side) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    // The last five frames are kept for getting up.
    constexpr int64_t L = 5;
    if (me.PrevAction != me.Action) me.DownFrameCounter = 0;
    ResetForReaction(side);
    if (me.DownFrameCounter == 0) StunReReadDown(me, other);
    me.DownFrameCounter += 1;
    const int64_t k = me.DownFrameCounter;
    me.FrameNo = static_cast<int32_t>(k);
    me.PrevAction = static_cast<int32_t>(me.Action);
    me.InAction = 1;

    const int64_t n = me.FrameCount;
    const int64_t s = me.StunLength;
    const int32_t a = me.Action;
    const bool onGround = me.OnGround || me.PosY >= me.GroundY;
    // An air knock-down keeps lying while still airborne, whatever the counter.
    const bool airLying = a == ActionAirKnockDown && me.PosY != me.GroundY && !me.OnGround && me.CancelPhase < 2;

    // Example with n = 12 and s = 10: falling covers k = 1 to 6, lying covers k = 7 to 17 on frame
    // 7, getting up covers k = 18 to 21 on frames 8 to 11, and k = 22 shows frame 12 and ends.
    if (k < n - L) {
        // Falling.
        if (!(OpponentSuspendsInvulnerability(other) || me.SlowTimer > 0 || a == ActionAirKnockDown)) me.Invulnerable = 1;
        if (me.CancelPhase == 1) me.CancelPhase = 0;
    } else if ((k >= n - L && k <= s + n - L) || airLying) {
        // Lying.
        me.FrameNo = ClampToInt32(n - L);
        if (!(OpponentSuspendsInvulnerability(other) || (a == ActionAirKnockDown && k <= s))) me.Invulnerable = 1;
        if (me.PosY < me.GroundY && me.Button == me.ComboCodes[0]) {
            // Air recovery.
            me.DownFrameCounter = ClampToInt32(s + n - L);
            me.CancelPhase = 3;
        }
        // For side 1, OnGround alone counts as ground. For side 2, only the height decides.
        const bool groundForCancel = side == 1 ? onGround : me.PosY >= me.GroundY;
        if ((a == 6 || a == 24) && k == n - L && groundForCancel) me.CancelPhase = 4;
        // A bounce needs an earlier trail point with a smaller Y than now. Setting CancelPhase to
        // 2 stops it repeating.
        if ((a == 43 || a == 82 || a == 6 || a == 24) && me.CancelPhase == 0 && onGround &&
            me.Trail.TrailPos[3].Y < me.PosY) {
            // Bounce.
            me.DownFrameCounter = ClampToInt32(n - 8);
            me.FrameNo = ClampToInt32(n - 8);
            me.CancelPhase = 2;
        }
    } else if (k > s + n - L && k < s + n) {
        // Getting up.
        me.FrameNo = ClampToInt32(k - s);
        me.Invulnerable = 1;
        // Odd phases (1 or 3) are kept, and even ones become 1.
        if (me.CancelPhase % 2 == 0) me.CancelPhase = 1;
    } else if (k >= s + n) {
        // Up.
        me.FrameNo = ClampToInt32(k - s);
        me.Invulnerable = 0;
        me.CancelPhase = 0;
    }

    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 6);
    if (me.DownFrameCounter >= n + s) {
        me.DownFrameCounter = 0;
        me.Invulnerable = 0;
        EndReaction(me);
    }
    FollowUp4A(side);
}

void FStepDownReaction() { StepDownReaction(1); }
void SStepDownReaction() { StepDownReaction(2); }

// ----------------------------------------------------------------------------------- side blow
void StepSideBlow(int side) {
    FighterState& me = Fighter(side);
    FighterState& other = Opponent(side);
    if (me.PrevAction != me.Action) me.SideBlowCounter = 0;
    ResetForReaction(side);
    if (me.SideBlowCounter == 0) StunReReadDown(me, other);

    int32_t b = me.SideBlowCounter;
    // The sign holds the slide direction, and the magnitude is the tick.
    b += b >= 0 ? 1 : -1;
    me.SideBlowCounter = b;
    me.FrameNo = Abs(b);
    me.PrevAction = static_cast<int32_t>(me.Action);
    me.InAction = 1;

    const int32_t edge = EdgeMargin;
    const int32_t right = LogicalWidth - edge;
    const int32_t step = 9 * PushStep.load();
    // Frames after 3 never slide, and neither does a fighter already at an edge.
    bool pinned = me.PosX <= edge || me.PosX >= right || me.FrameNo > 3;

    if (me.FrameNo == 1) {
        // The opponent's push direction fixes the sign. If it is neither -1 nor 1, the slide keeps
        // the positive sign from the increment.
        if (other.PushDirection == -1) {
            b = -1;
            me.PosX -= step;
        } else if (other.PushDirection == 1) {
            b = 1;
            me.PosX += step;
        }
        me.SideBlowCounter = b;
    } else if (me.FrameNo == 2 && !pinned) {
        me.PosX += b > 0 ? step : -step;
    }
    if ((me.PosX <= edge && b < 0) || (me.PosX >= right && b > 0)) pinned = true;

    const int64_t s = me.StunLength;
    const int64_t n = me.FrameCount;
    // Rewinding the counter to 2 makes frames 2 and 3 alternate, so the slide lasts until an edge
    // pins the fighter.
    if (me.FrameNo == 3 && !pinned) {
        // The slide goes on, one step per tick, showing frame 2.
        me.PosX += b > 0 ? step : -step;
        b = b > 0 ? 2 : -2;
        me.SideBlowCounter = b;
        me.FrameNo = 2;
        if (!(OpponentSuspendsInvulnerability(other) || me.SlowTimer != 0)) me.Invulnerable = 1;
    } else {
        const int64_t m = Abs(b);
        // Example with s = 6 and n = 9: m = 4 keeps frame 4, m = 5 to 11 holds frame 5, m = 12 to
        // 14 shows frames 6 to 8, and m = 15 shows frame 9 and ends.
        if (m >= 5 && m <= s + 5) {
            me.FrameNo = 5;
            me.Invulnerable = 0;
        } else if (m > s + 5 && m < s + n) {
            me.FrameNo = ClampToInt32(m - s);
            me.Invulnerable = 1;
        } else if (m >= s + n && m >= 5) {
            me.FrameNo = ClampToInt32(m - s);
            me.Invulnerable = 0;
        }
    }

    // Only a pinned fighter is pulled back inside the edges.
    if (pinned) {
        if (me.PosX < edge) me.PosX = edge;
        if (me.PosX > right) me.PosX = right;
    }
    BuildFramePath(me);
    LoadFrameTexture(side, me.FramePath, 44);

    // The magnitude is used so that a slide in either direction ends after n + s ticks.
    if (int64_t(Abs(me.SideBlowCounter)) >= n + s) {
        me.SideBlowCounter = 0;
        EndReaction(me);
    }
    FollowUp4A(side);
}

void FStepSideBlow() { StepSideBlow(1); }
void SStepSideBlow() { StepSideBlow(2); }
