// The globals of the current story scene that the fight code reads.
#pragma once
#include <cstdint>


// 0 none, 1..27 story dramas, 31..99 adventure dramas, 100 while the ending picture show runs.
extern int32_t DramaNo;
// 1 once the adventure's post-battle script has started (never in the running game).
extern int32_t BattleEventStarted;
// The adventure stage number (below 0: the adventure map).
extern int32_t StoryStage;

void ResetDramaState();
