// The two-fighter fight: the round set-up and the tick of the fight modes that no title choice
// starts (the duel against a computer opponent, the tutorial dojo, the adventure's encounters).
//
// The sides are chosen before a match (fighter, form, control digit, level, life, as the select
// screen leaves them); then each round starts with FightRoundStart and runs FightTick once per
// tick until the fight ending has decided it (FightRoundOver). Each tick, in this order:
//   the tick's random number; input polling; the players' input decoder (buttons become attack
//   requests, the stick walks, crouches and jumps); the computer side's turn (ComTurn, or the
//   dojo's lesson in the dojo mode); the adventure's event script (FightSetEventScript); the
//   commit step of both sides; the command interpreters;
//   action names, repeat tables, status timers, animation; the side-view movement and facing;
//   the fighters' per-frame update; the frame's own steps (zoom, fight camera, round clock,
//   motion trails), then the repaint request; the tick's sleep; the collision checks, whose last
//   step is the fight ending.
// While a match runs, the tick owns the frame's steps (state/Camera.h), so a drawn frame only
// draws. Fight thread only.
#pragma once
#include <cstdint>

// The start of a match: the fight scene's stage at 1:1 and its margin at the screen edges
// (EdgeMargin 70), the camera at rest, the duel scene style, the first round, no wins, no event
// script begun (EventStep and WinPoseDone cleared). Call after the sides are chosen.
void FightMatchStart();
// The end of a match: the frame's steps go back to the drawing, no fight round runs any more,
// the scene style is cleared, the event script is dropped and both sides' pose-end flags
// (ActionDone) are cleared.
void FightMatchEnd();

// The set-up of a round: both fighters reset at their start marks facing each other, the scene
// faded in, the clock standing at 0 until the fight starts, the pre-fight message phase (the
// dojo has none); from here a fight round runs (FightRoundRuns) until the match ends. A round
// after the first counts one more round of the match. Lives are refilled as between rounds: in
// every mode but the story and the endless challenge, where only a computer side (a new
// opponent) is.
void FightRoundStart();

// One tick of the fight: its two phases, one after the other.
void FightTick();
// The tick up to and including the commit step: the random number, input and decoder, the
// computer side's turn, the event script and the commit step of both sides.
void FightTickUpToCommit();
// The rest of the tick, from the command interpreters to the collision checks and the ending.
// An attack that starts between the two phases starts where a command interpreter starts it.
void FightTickFromCommandStep();

// The side whose WinCount the fight ending raised in this round: 1, 2, or 0 while none.
int FightRoundWinner();
// The fight ending has counted a win and both fighters' poses have run to their end.
bool FightRoundOver();

// The dojo mode's round flow after a tick: a pause step (10, 20, 100) starts the next round and
// goes on at the following step; the exam (102) is won (103) when the fight ending counted the
// student's win or the master lies without life, and lost (104) when the student has none;
// step 105 ends the visit (stored as 101). Returns true when the visit ended; *gym then tells
// whether the gym follows.
bool DojoRoundFlow(bool* gym);

// The start of a dojo visit: the greeting with the cursor on lesson 1 and the browser bound.
void DojoVisitStart(int32_t bound);

// The adventure's fight at a location: its event script after the fight (AfterBattleEvent from
// step `firstStep` on; 0: no script, as in the duel and the dojo). Chosen with the sides before
// the match; each round then starts the script at that step, and every tick runs it once, after
// the tick's input has been read (a confirm press is this tick's request) and before the commit
// step.
void FightSetEventScript(int32_t firstStep);

// Start marks of the two fighters (logical x).
constexpr int32_t kFightStartX[2] = {300, 724};
