// The tutorial dojo: the master (the computer-driven side) teaches the student (the player) twenty
// lessons and then fights an exam.
//
// DojoLesson is one tick of the dojo. The dojo's fight tick calls it once per tick for the
// computer side, in the place where a duel tick calls ComTurn: after input polling and the
// student's input decoder, before the commit step. It steers the master only through the master's
// own FighterState fields (RequestedAction, FrameCounter, PoseFrameCounter and a few flags), as a
// player's input would, talks through MessageWindow1 and moves the dojo step ProgressValue
// (1 the greeting with its lesson browser, 2..38 the lessons, 97/98 Rec&Play, 99..104 the exam,
// 105 the end of the visit; the fight thread then leaves the dojo).
//
// From step 101 on the master is handed to the computer-opponent rules (ControlDigits 1): the
// dojo tick then runs the master's computer side step after DojoLesson. Steps 103 and 104 (exam
// won / lost) take him back (ControlDigits 2).
//
// Fight thread only; the window thread types MessageWindow1 out while the dojo rewrites it.
#pragma once
#include <cstdint>

void DojoLesson();

// The lesson number the greeting shows for a cursor on `step` (the step itself outside the
// lessons), and the title line a lesson start adds to the greeting (nullptr on other steps).
int32_t DojoLessonNumber(int32_t step);
const char* DojoLessonTitle(int32_t step);

// The greeting's lesson browser: the cursor after one tick with the student's request (34 up,
// 19 down, anything else none) and the greeting's bound; lands on a lesson start whenever the
// request moves it.
int32_t DojoBrowse(int32_t cursor, int32_t request, int32_t bound);

// The dojo's texts (Shift-JIS), named for the tests.
extern const char* const kDojoTextOuch;      // hit while talking, stun below 5
extern const char* const kDojoTextHurts;     // hit while talking, stun 5 or more
extern const char* const kDojoTextGoodPunch; // hit after the text is out (steps 21..100)
