/*
 * Counts down the fighters' timed states once per tick, the paired routines handling player 1
 * before player 2. Hit-stop, time stop and slow motion step frame counters back through Held, so
 * the animation stepper that runs later in the tick shows the same frame again. Haste instead
 * pushes some actions' frame counters forward. Buff and super timers count to zero and then
 * restore the walk speed, attack bonus or effect kind, and the two super states also drain the
 * power gauge through AddGauge. The control-digit helpers read or edit one decimal digit of a
 * fighter's ControlDigits word.
 */
#include "fighter/StatusTimers.h"

#include <cstring>

#include "combat/Gauge.h"
#include "state/FighterState.h"
#include "fighter/Zoom.h"
#include "state/StageLayerBanks.h"


namespace {

// Holding a counter puts it back by one (not below 1) so the stepper that runs later in the
// tick advances it to the same frame again.
int32_t Held(int32_t c) { return c - 1 < 1 ? 1 : c - 1; }
// Two overloads let the same hold work on Shared counters and on plain ints such as the jump
// counters and stage layer frames. Example: a counter at 5 becomes 4, while one at 1 or 0 becomes
// 1.
void Hold(Shared<int32_t>& c) { c = Held(c); }
void Hold(int32_t& c) { c = Held(c); }

// FrameCounter is put back with a floor of 0 here, not through Held, so a counter at 0 stays 0.
void CountHitStopSide(FighterState& f) {
    const int32_t h = f.HitStop;
    if (h != 0 && h < 1000) {
        // Only odd values hold the frame: starting at 3, the counter is put back while hit-stop is
        // 3 and 1, so the generic animation moves on only at 2.
        if (h % 2 != 0) {
            const int32_t fc = f.FrameCounter;
            f.FrameCounter = fc - 1 < 0 ? 0 : fc - 1;
        }
        f.HitStop = h - 1 < 1 ? 0 : h - 1;
    } else if (h >= 1000) {
        // From 1000 up the value only measures time: 1002, 1001, 1000 and then 0, with no frame
        // held.
        f.HitStop = h == 1000 ? 0 : h - 1;
    }
}

void HoldFrozenSide(FighterState& x, FighterState& other) {
    // HoldFrozenFrames can pass this check for at most one side per tick, because it needs a
    // frozen opponent and an unfrozen self, so the shared stage layers are held at most once per
    // tick.
    if (other.Freeze == 0 || x.Freeze != 0 || x.Action == 94) return;
    if (std::strcmp(x.FighterId, "3A") == 0 && x.Action == 71) return;
    const int32_t a = x.Action;
    if (a == 5 || a == 23) {
        // Hit frames are capped rather than held, so a counter at 5 drops to 3 and then stays
        // there while the stop lasts.
        if (x.HitFrameCounter > 3) x.HitFrameCounter = 3;
    } else if (a == 43) {
        if (x.HitFrameCounter > 7) x.HitFrameCounter = 7;
    } else if (a == 44) {
        const int32_t s = x.SideBlowCounter;
        x.SideBlowCounter = s < -5 ? -5 : (s > 5 ? 5 : s);
    } else if (a == 24 || a == 6) {
        const int32_t lim = x.FrameCount - 6;
        if (x.DownFrameCounter > lim) x.DownFrameCounter = lim;
    } else if (a == 34 || a == 35 || a == 36 || x.JumpFrameCounter != 0) {
        Hold(x.JumpFrameCounter);
    } else if (x.ThrowPhase == 3) {
        Hold(x.MotionFrameCounter);
    } else if (a == 0) {
        Hold(x.StandFrameCounter);
    } else if (a == 3 || a == 22 || a == 51 || a == 52) {
        // These actions hold no counter, and the pending RequestedAction is dropped instead.
        x.RequestedAction = 0;
    } else if (a == 19) {
        Hold(x.CrouchFrameCounter);
    } else if (a == 1 || a == 2) {
        Hold(x.WalkFrameCounter);
    } else if (a == 32 || a == 33) {
        // poses keep running
    } else {
        Hold(x.FrameCounter);
    }
    // This runs whichever branch was taken above, so nonzero jump counters, option-slot counters
    // and stage layers are held in every case that gets past the early returns.
    for (int32_t& j : x.JumpCounters)
        if (j != 0) Hold(j);
    if (x.Opt1Phase != 0) Hold(x.Opt1FrameCounter);
    if (x.Opt2Phase != 0) Hold(x.Opt2FrameCounter);
    for (StageLayerBank& bank : StageLayerSet)
        for (int i = 0; i < StageLayerCount; ++i) Hold(bank.Frame[i]);
}

void CountSlowDownSide(FighterState& f) {
    if (f.SlowTimer == 0 || f.Action == 94) return;
    const int32_t a = f.Action;
    // SlowPhase cycles from 0 to last, and counters are held only on nonzero phases.
    if (f.SlowPhase != 0) {
        if (a == 5 || a == 23 || a == 43) {
            Hold(f.HitFrameCounter);
        } else if (a == 24 || a == 6) {
            Hold(f.DownFrameCounter);
        } else if (a == 34 || a == 35 || a == 36 || a == 59 || a == 60 || a == 61) {
            // Maps actions 34..36 to slots 0..2 and 59..61 to slots 3..5, so action 60 gives 59 -
            // 59 + 3 = 4.
            const int idx = a <= 36 ? a - 34 : a - 59 + 3;
            Hold(f.JumpCounters[idx]);
            Hold(f.JumpFrameCounter);
        } else if (f.ThrowPhase == 3) {
            Hold(f.MotionFrameCounter);
        } else if (a == 0) {
            Hold(f.StandFrameCounter);
        } else if (a == 3 || a == 22 || a == 58) {
            // guards and landings are not slowed
        } else if (a == 19) {
            Hold(f.CrouchFrameCounter);
        } else if (a == 1 || a == 2) {
            Hold(f.WalkFrameCounter);
        } else {
            Hold(f.FrameCounter);
        }
    }
    // Quarter speed with more than 300 ticks left, third speed from 300 to 201, half below.
    const int32_t last = f.SlowTimer > 300 ? 3 : (f.SlowTimer > 200 ? 2 : 1);
    // With SlowTimer 400, last is 3 and the phases run 0, 1, 2, 3, so frames are held on three
    // ticks out of four. At 250 they are held on two out of three, and at 200 or below on one out
    // of two.
    f.SlowPhase = f.SlowPhase >= last ? 0 : f.SlowPhase + 1;
    f.SlowTimer -= 1;
    if (f.SlowTimer <= 0) {
        f.SlowTimer = 0;
        f.SlowPhase = 0;
        f.WalkSpeed = f.DefaultWalkSpeed;
    }
}

void CountHasteSide(FighterState& f) {
    // Haste is a negative SlowTimer that counts up toward 0.
    if (f.SlowTimer >= 0) return;
    switch (f.Action) {
    case 7: case 8: case 10: case 11: case 26: case 27:
    case 29: case 30: case 37: case 38: case 40: case 41: {
        const int32_t fc = f.FrameCounter;
        const int32_t n = f.FrameCount;
        // With FrameCount 10, counters 1, 7 and 8 gain one extra step, so the stepper skips frame
        // 2, 8 or 9.
        if (fc == 1 || (fc >= n - 3 && fc <= n - 2)) f.FrameCounter = fc + 1;
        break;
    }
    default:
        break;
    }
    f.SlowTimer += 1;
    if (f.SlowTimer >= 0) {
        f.SlowTimer = 0;
        f.SlowPhase = 0;
        f.WalkSpeed = f.DefaultWalkSpeed;
    }
}

// One buff countdown: true when it ran out on this call.
template <class T>
bool CountDown(T& timer) {
    // A zero timer is idle rather than expired, so the undo runs once: 2 → 1 (false), 1 → 0
    // (true), and afterwards it stays 0 and returns false.
    if (timer == 0) return false;
    timer = timer - 1;
    if (timer < 1) {
        timer = 0;
        return true;
    }
    return false;
}

void DrainSuperModeSide(int side) {
    FighterState& f = Fighter(side);
    if (f.SuperTimer == 0) return;
    // Drains one hundredth of MaxLife per tick, with a minimum of 1: MaxLife 250 takes 2 from the
    // gauge.
    const int32_t unit = f.MaxLife / 100;
    AddGauge(side, -(unit < 1 ? 1 : unit));
    f.SuperTimer = f.SuperTimer - 1;
    if (f.SuperTimer < 1) {
        f.SuperTimer = 0;
        f.EffectKind = 0;
    } else if (f.FrameCounter >= f.FrameCount / 2) {
        f.SuperHalf = 1;
    }
}

void DrainSuperEffectSide(int side) {
    FighterState& f = Fighter(side);
    if (f.SuperEffectTimer == 0) return;
    // At least one per call, as the super mode drains: a fighter with less than 100 maximum
    // life would otherwise keep the effect on the opponent for ever.
    int32_t step = f.MaxLife / 100;
    if (step < 1) step = 1;
    // The timer itself drops by step, not by 1. With MaxLife 1000 and a timer of 25 it goes 15, 5,
    // then 0, ending on the third call.
    f.SuperEffectTimer = f.SuperEffectTimer - step;
    AddGauge(side, -step);
    if (f.SuperEffectTimer < 1) {
        f.SuperEffectTimer = 0;
        OtherFighter(side).EffectKind = 0;
    }
}

void RecoverStamina(FighterState& f, int32_t cost) {
    // u is 1/200 of MaxStamina with a floor of 1, so MaxStamina 1000 gives 5 and standing regains
    // 10 per tick.
    int32_t u = f.MaxStamina / 200;
    if (u < 1) u = 1;
    if (cost >= 1 && (f.FrameCounter == 1 || f.MotionFrameCounter == 1) && f.Stamina >= 1) {
        if (SceneStyle == 69) {
            const int32_t strength = f.Strength;
            const int32_t damage = f.Damage;
            if (f.CounterFlag != 0 && strength != 0 && damage != 0 && f.HoldFlag == 0) {
                // The cost is computed in 64 bits, (FrameCount / Strength) × Damage, and the
                // result is clamped at the low end of int32.
                const int64_t spend = static_cast<int64_t>(f.FrameCount / strength) * damage;
                const int64_t s = static_cast<int64_t>(f.Stamina) - spend;
                f.Stamina = static_cast<int32_t>(s < INT32_MIN ? INT32_MIN : s);
            } else {
                f.Stamina -= cost;
            }
        }
        if (f.Stamina < 1) {
            f.Stamina -= f.MaxStamina;
            f.WalkSpeed = f.WalkSpeed - 1 < 0 ? 0 : f.WalkSpeed - 1;
            if (f.SlowTimer == 0) f.SlowTimer += 100;
        }
        return;
    }
    if (f.Stamina < 1 && f.SlowTimer <= 30) f.SlowTimer += 1;
    int32_t gain;
    switch (f.Action) {
    case 51: case 52: gain = 5 * u; break;
    case 0: case 19:
        gain = 2 * u;
        if (std::strcmp(f.ActionName, "stamina") == 0) gain += 3 * u;
        break;
    case 3: case 22: gain = 3 * u; break;
    default: gain = u; break;
    }
    if (f.Stamina < 1 && f.Stamina + gain >= 1) {
        // Crossing back above zero refills to the maximum at once, and the clamp below cuts off
        // the gain added after it.
        f.Stamina = f.MaxStamina;
        f.SlowTimer = 2;
    }
    f.Stamina += gain;
    if (f.Stamina > f.MaxStamina) f.Stamina = f.MaxStamina;
}

}  // namespace

void CountHitStop() {
    CountHitStopSide(Player1);
    CountHitStopSide(Player2);
}

void HoldFrozenFrames() {
    HoldFrozenSide(Player1, Player2);
    HoldFrozenSide(Player2, Player1);
}

void CountSlowDown() {
    CountSlowDownSide(Player1);
    CountSlowDownSide(Player2);
}

void CountHaste() {
    CountHasteSide(Player1);
    CountHasteSide(Player2);
}

void CountSpeedBuff() {
    for (FighterState* f : {&Player1, &Player2})
        if (CountDown(f->SpeedBuffTimer)) f->WalkSpeed = f->DefaultWalkSpeed;
}

void CountAttackBuff() {
    for (FighterState* f : {&Player1, &Player2})
        if (CountDown(f->AttackBuffTimer)) f->AttackBonus = 0;
}

void CountDefenceBuff() {
    for (FighterState* f : {&Player1, &Player2}) CountDown(f->DefenceBuffTimer);
}

void DrainSuperMode() {
    DrainSuperModeSide(1);
    DrainSuperModeSide(2);
}

void DrainSuperEffect() {
    DrainSuperEffectSide(1);
    DrainSuperEffectSide(2);
}

int32_t ControlDigitAt(int32_t word, int32_t place) {
    if (place <= 0) return 0;
    // The 64-bit product stops 10 × place from overflowing. Example: word 53012 at place 10 gives
    // 53012 % 100 = 12, then 12 / 10 = 1. A negative word gives a digit of 0 or below.
    return static_cast<int32_t>((static_cast<int64_t>(word) % (static_cast<int64_t>(place) * 10)) / place);
}

void SetControlDigit(int side, int32_t place, int32_t value) {
    if (place <= 0) return;
    FighterState& f = Fighter(side);
    const int64_t w = f.ControlDigits;
    const int32_t digit = ControlDigitAt(static_cast<int32_t>(w), place);
    int64_t out = w;
    // Example: 53012 at place 10 with value 4 has digit 1 and becomes 53012 + 3 × 10 = 53042.
    if (value >= 0 && value <= 9)
        out = w + static_cast<int64_t>(value - digit) * place;
    else if (value >= 10) {
        if (digit < 9) out = w + value;
    } else if (digit > 1) {
        out = w + value;
    }
    if (out > INT32_MAX || out < INT32_MIN) return;  // a word that cannot hold the digit stays
    f.ControlDigits = static_cast<int32_t>(out);
}

void FSetControlDigit(int32_t place, int32_t value) { SetControlDigit(1, place, value); }
void SSetControlDigit(int32_t place, int32_t value) { SetControlDigit(2, place, value); }

void CountRoundEnd() {
    // The counter restarts whenever KoState changes. In state 32 it then cycles 1, 2, 0, 1, 2. In
    // state 7 it counts up to 4, and the fifth call clears both the counter and KoState.
    if (KoState != LastKoState) KoFlashCounter = 0;
    KoFlashCounter += 1;
    LastKoState = KoState;
    if (KoState == 32 && KoFlashCounter > 2) KoFlashCounter = 0;
    if (KoState == 7 && KoFlashCounter > 4) {
        KoFlashCounter = 0;
        KoState = 0;
    }
}

void FRecoverStamina(int32_t cost) { RecoverStamina(Player1, cost); }
void SRecoverStamina(int32_t cost) { RecoverStamina(Player2, cost); }

void ResetStatusTimers() { ResetKoState(); }
