// Status timers of the fighters and the control-digit word.
//
// Fights have timed states that change how fast a fighter animates or how strong it is:
// hit-stop, a time stop started by one side (which freezes the other), slow motion, haste,
// speed / attack / defence buffs and two super states that drain the power gauge. Other code
// starts them by setting the counters in FighterState; the routines here count them down once
// per tick (player 1 first, then player 2) and undo their effect when they run out.
//
// ControlDigits is a per-player word of decimal digits: the units digit tells a player-driven
// side (0) from a computer side; the tens digit is the computer tactic 1..5 that chose the
// running action; the hundreds to hundred-thousands digits weigh tactics 1 to 4 (0..9).
#pragma once
#include <cstdint>

#include "state/GameFlags.h"

// KoState, LastKoState, KoFlashCounter: state/GameFlags.h.

// Hit-stop: 1..999 holds the generic frame on odd values; 1000 and more counts down to 1000.
void CountHitStop();
// Time stop: holds the frozen side's frame counters, jump counters, option-slot counters and
// the stage layers so the stepper that runs later in the tick shows the same frame again.
void HoldFrozenFrames();
void CountSlowDown();
void CountHaste();
void CountSpeedBuff();
void CountAttackBuff();
void CountDefenceBuff();
void DrainSuperMode();
void DrainSuperEffect();

// Digit setter of ControlDigits at place p (1, 10, 100, ...): 0 <= v <= 9 sets the digit;
// v >= 10 adds v while the digit is below 9; v < 0 adds v while the digit is above 1.
void FSetControlDigit(int32_t place, int32_t value);
void SSetControlDigit(int32_t place, int32_t value);
// One routine for both sides (side 1 = player 1, 2 = player 2).
void SetControlDigit(int side, int32_t place, int32_t value);
// The digit at place p of a ControlDigits word: (w mod 10p) / p, truncating.
int32_t ControlDigitAt(int32_t word, int32_t place);

// Old round-end flash counter (nothing in the running game calls it).
void CountRoundEnd();
// Old stamina recovery (nothing calls it).
void FRecoverStamina(int32_t cost);
void SRecoverStamina(int32_t cost);

// Clears KoState, LastKoState and KoFlashCounter.
void ResetStatusTimers();
