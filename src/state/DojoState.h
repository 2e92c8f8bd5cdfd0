// The tutorial dojo's counters. The dojo step itself is ProgressValue (state/ConfigValues.h);
// DojoCount and DojoCursor live with the story's progress words (state/DramaState.h).
//
// DojoCount is the success counter of the running exercise (0 on entering a step); at the
// greeting it holds the highest step the student may choose. DojoCursor is the greeting's lesson
// cursor (a step number), the same integer as the speed file's second progress word: Init loads
// the file's fourth line into it and into the seen-flags, so both meanings of that line stay
// alive. The basic drills keep their four marks in DojoCount, DojoCursor, DojoMark3 and
// DojoMark4; the aerial and G-mode lessons use DojoMark3 to count each combo once.
//
// Written by the dojo tick on the fight thread, by the dojo set-up, Init, the new game and the
// gym's ability caps; plain integers like the other story words.
#pragma once
#include <cstdint>

#include "state/DramaState.h"

extern int32_t DojoMark3;
extern int32_t DojoMark4;

// DojoCount and the marks back to 0 (DojoCursor is reset with the drama words).
void ResetDojoState();
