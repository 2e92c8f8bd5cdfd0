// The globals of the current story scene that the fight, the frame and the text windows read,
// and the gym's working record.
#pragma once
#include <atomic>
#include <cstdint>

#include "state/Shared.h"

// 0 none, 1..27 story dramas, 31..99 adventure dramas, 100 while the ending picture show runs.
extern Shared<int32_t> DramaNo;
// 1 once the adventure's post-battle script has started (never in the running game).
extern Shared<int32_t> BattleEventStarted;
// The adventure stage number (below 0: the adventure map).
extern Shared<int32_t> StoryStage;

extern Shared<int32_t> LoseDramaNo;     // drama after a lost round
extern Shared<int32_t> EventStep;       // packed decimal event progress
extern Shared<int32_t> DramaCode;       // code of the running drama
extern Shared<int32_t> DramaEventWord;  // the word kept beside DramaCode and BattleEventStarted
extern Shared<int32_t> Sli;             // drama balance meter
extern Shared<int32_t> ProgressWord2;   // second progress word (line 4 of the speed file)

// The gym's working copy of the human side's save record.
struct GymWorkRecord {
    int32_t Status = 0;
    int32_t Skills = 0;
    int32_t Level = 0, Hp = 0, Vp = 0, Ap = 0, Gp = 0;
};
extern std::atomic<int32_t> GymMenu; // hundreds = phase, units = item
extern GymWorkRecord GymWork;
extern std::atomic<uint8_t> EventEnd; // raised by DrawEventActor to stop the actor loop

// DramaNo, BattleEventStarted and StoryStage back to 0.
void ResetDramaState();
// The story's progress words (LoseDramaNo .. ProgressWord2) back to 0.
void ResetStoryWords();
// The gym's menu, working record and EventEnd back to their start values.
void ResetGymState();
