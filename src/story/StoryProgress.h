// Progress words of the story that other parts of the game keep beside the drama state.
#pragma once
#include <cstdint>

#include "fighter/Shared.h"

// The second progress word: the speed file's fourth line as the game read it at start. It is
// the dojo cursor (the lesson the dojo's menu starts on); the same line also carries DramaFlags.
// Both meanings live on: every writer stores the larger of ProgressValue and DramaFlags there,
// the new game stores 1, and the reader hands the one value to both.
extern int32_t ProgressWord2;
inline int32_t& DojoCursor = ProgressWord2;
// The dojo's visit counter (0 after a start; the new game sets 1).
extern int32_t DojoCount;
// The adventure's packed event progress (step, fade counter, dropped-item slot, screen change).
extern Shared<int32_t> EventStep;
// The word kept beside DramaCode and BattleEventStarted.
extern int32_t DramaEventWord;
// The score the human side may spend in the gym; during a drama a fresh big punch toggles it
// between 0 and -1, and -1 switches the speech balloons off.
extern Shared<int32_t> GymScore;

void ResetStoryProgress();
// Every story global back to its start value (tests and the configuration reset).
void ResetStory();
