// After an adventure fight: the item the defeated fighter drops, the location a won fight
// opens (with its message, sound and level-up), and the fighter it unlocks.
#pragma once
#include <cstdint>

// Drops the defeated side's item at its position; the item table slot, 0 when nothing was added.
int32_t DropItem(int32_t side);
// Acts only while the event step is at most `step`: opens at most one location, shows its
// message, and sets the step to step + 1 (also when it opened nothing).
void GetNewStage(int32_t step);
// request 0: the unlock rule; > 0: the rule, else fighter `request`; < 0: fighter -request,
// toggled. Writes the speed file when a bit changed. The fighter number, 0 when nothing changed.
int32_t GetNewCharacter(int32_t request);
