// The adventure's event script: numbered steps in EventStep % 100. Each routine acts only while
// the step is its own and advances it when its work is done, so calling a script's routines once
// per tick, in step order, runs the script.
#pragma once
#include <cstdint>

// Holds step s until the shown line is read and confirmed (passes at once with no window open).
void WaitMessageKey(int32_t step);
// Step s of a multi-opponent fight: fighter `next` enters when the current opponent is beaten.
void StepOpponentSwap(int32_t step, int32_t next);
// The script after the last opponent, steps a .. a + 7: item drop, new location, new fighter,
// after-fight line, end of the fight.
void AfterBattleEvent(int32_t step);
// The human's confirm press of this tick (sp, mp or mk in any stance, not held).
bool ConfirmPress();
// The step field of EventStep.
int32_t ScriptStep();
void SetScriptStep(int32_t s);
