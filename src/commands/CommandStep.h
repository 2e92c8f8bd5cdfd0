// The command step: the human side's per-tick entry into its fighter's command interpreter.
//
// The round thread calls it once per tick for the human side (when the side is not held in a
// hit reaction, see the round's human step), after the commit step and before the action-name
// step. It runs the interpreter of the side's fighter, then keeps the side's current attack
// values: the hit flags of a new action, the attack record of the current action name, and the
// release of an opponent a finished grab still holds.
#pragma once

// The calling condition the tick checks before the step: the side is not held in a hit
// reaction, a throw of the opponent or a lost fight (player 1 also not while the game is paused
// with -1) unless the opponent's time stop runs, the side lies down longer than its stun length
// or the opponent is held (action 94); and no option call waits for its button to be released.
bool CommandStepRuns(int side);

// Player 1's and player 2's step (the same routine on the two sides' records).
void FCommandStep();
void SCommandStep();
void CommandStep(int side);

// The interpreter of a fighter code on a side, or nothing for a code without one (the
// comparison is exact).
void RunCommandOf(int side, const char* fighterId);
