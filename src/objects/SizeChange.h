// Timed size changes: a fighter grows to double or shrinks to half its scale for a while, then
// returns. SizeChange holds +/-(scale at the start x 1000 + ticks left); + grows, - shrinks.
#pragma once
#include <cstdint>

// Starts growing (grow true) or shrinking side 1 or 2: target scale, ground line, draw order,
// and the walk speed changed by walkChange (the old speed is kept as the default one). A start
// while a change runs starts over from the current scale.
void StartSizeChange(int side, bool grow, int32_t walkChange);
// One tick of both fighters' size changes.
void UpdateSizeChange();
