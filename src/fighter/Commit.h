// Command normaliser and action commit.
//
// Two small per-player steps stand between the raw input of a tick and the fighter's action:
// - the normaliser turns this tick's stick into a requested action (`RequestedAction`),
//   blanks a button held for several ticks where that matters (the pause button, repeated
//   attacks) and keeps the three-entry button history;
// - the commit step copies the request into `Action` when the fighter is free to change what
//   it does, starts throws, turns the stick into attacks while a line is being cut in the
//   territory round, and keeps the stick-driven flags `OnGround` and `IntroPose`.
// The command interpreters run after the commit step and may override `Action`.
//
// Mode thread only (title, gallery, round or story scene).
#pragma once
#include <cstdint>

// Stick codes (the direction of a tick).
constexpr int32_t StickNone = 0, StickLeft = 1, StickRight = 2, StickDown = 19, StickDownLeft = 20,
                  StickDownRight = 21, StickUp = 34, StickUpLeft = 35, StickUpRight = 36;

inline bool StickIsDown(int32_t s) { return s == StickDown || s == StickDownLeft || s == StickDownRight; }
inline bool StickIsUp(int32_t s) { return s == StickUp || s == StickUpLeft || s == StickUpRight; }

void FNormaliseCommand();
void SNormaliseCommand();
// side 1 = player 1, 2 = player 2.
void NormaliseCommand(int side);

void FCommitAction();
void SCommitAction();
void CommitAction(int side);

// Older commit routine that nothing calls: maps both sides' requests and stores the result in
// OldCommittedAction (player 2's replaces player 1's) instead of the fighters' actions.
void FCommitActionOld();
extern int32_t OldCommittedAction;
