// The tutorial dojo's counters (the dojo step itself is ProgressValue, state/ConfigValues.h).
//
// DojoCount is the success counter of the running exercise (0 on entering a step); at the
// greeting it holds the highest step the student may choose. DojoCursor is the greeting's lesson
// cursor (a step number). The basic drills keep their four marks in DojoCount, DojoCursor,
// DojoMark3 and DojoMark4.
//
// DojoCursor is the second progress word of the speed file: Init loads the file's fourth line
// into it and into the seen-flags (DramaFlags), so both meanings of that line stay alive.
// DojoCount is a counter of its own (the music poller keeps its silence count apart).
//
// Written by the dojo tick on the fight thread, by the dojo set-up, Init and the gym's ability
// caps; plain integers like the other story words.
#pragma once
#include <cstdint>

extern int32_t DojoCount;
extern int32_t& DojoCursor;  // the same integer as ProgressWord2 (state/DramaState.h)
extern int32_t DojoMark3;
extern int32_t DojoMark4;

// DojoCount and the marks back to 0 (DojoCursor is reset with the drama words).
void ResetDojoState();
