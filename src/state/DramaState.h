// The globals of the story scene and the adventure that the fight, the frame, the text windows
// and the story code share, and the gym's working record. The story's operations on them live
// in story/.
//
// Threads: the drama thread and the window thread (which runs the event actor and the drama
// rules inside the scene drawing) both read and write the scalars, each a single whole write.
#pragma once
#include <atomic>
#include <cstdint>

#include "state/Shared.h"

// 0 = drama0 or none, 1..27 story dramas, 31..99 adventure dramas (99 also while "windrama10"
// runs), 100 the ending picture show.
extern Shared<int32_t> DramaNo;
// 1 once the adventure's post-battle script has ended the winner's pose (WinPoseDone): the
// round's knock-out handling then stays off.
extern int32_t BattleEventStarted;
inline int32_t& WinPoseDone = BattleEventStarted;
// The adventure location (below 0: the adventure map is shown).
extern Shared<int32_t> StoryStage;

// The lose drama 0..14; n * 100 marks one picked by a grab until its pages run out.
extern Shared<int32_t> LoseDramaNo;
// The adventure's packed event progress: step (% 100), fade counter (/ 100 % 100), dropped
// item's slot (% 1000000 / 10000), screen change (/ 1000000).
extern Shared<int32_t> EventStep;
// Gallery code of DramaName (101..108, 201..235); 0 until a name of the table was looked up.
extern Shared<int32_t> DramaCode;
extern int32_t DramaEventWord;  // the word kept beside DramaCode and BattleEventStarted
// The balance meter and its shown value (the other two meters are the fighters' Meter fields).
extern Shared<int32_t> Sli;
extern Shared<int32_t> SliShown;
// The second progress word: the speed file's fourth line as read at start. It is the dojo
// cursor; the same line also carries DramaFlags (every writer stores the larger of
// ProgressValue and DramaFlags there, the new game stores 1, and the reader gives the one value
// to both).
extern int32_t ProgressWord2;
inline int32_t& DojoCursor = ProgressWord2;
// The dojo's visit counter (0 after a start; the new game sets 1).
extern int32_t DojoCount;
// Alpha 0..255 of the event actor; during the ending show picture * 1000 + alpha.
extern Shared<int32_t> EventFade;
// 1 while the story scene is in mouse-interaction mode.
extern Shared<int32_t> TouchMode;
// The score the human side may spend in the gym; during a drama a fresh big punch toggles it
// between 0 and -1, and -1 switches the speech balloons off.
extern Shared<int32_t> GymScore;

// 0 while the pre-fight line holds the fight, 1 while fighting, 2 after the adventure's event
// script brought in the next opponent. Cleared by the round-state reset.
extern int32_t FightStarted;
// Kind-13 enemies spawned by the round-driven spawn rule (cleared with FightStarted).
extern int32_t KindSpawnCount;

// The gym's working copy of the human side's save record.
struct GymWorkRecord {
    int32_t Status = 0;
    int32_t Skills = 0;
    int32_t Level = 0, Hp = 0, Vp = 0, Ap = 0, Gp = 0;
};
extern std::atomic<int32_t> GymMenu; // hundreds = phase, units and tens = item
extern GymWorkRecord GymWork;
extern std::atomic<uint8_t> EventEnd; // raised by the event actor to stop the actor loop

// DramaNo, BattleEventStarted and StoryStage back to 0.
void ResetDramaState();
// The story's progress words (LoseDramaNo .. ProgressWord2, the meters, the fade, touch mode,
// the gym score) back to their start values.
void ResetStoryWords();
// The gym's menu, working record and EventEnd back to their start values.
void ResetGymState();
