// The names the scene composer and the page-text window build their file names from (their
// records are in state/SceneState.h): the stage folder and scene kind of the running mode
// (SetSceneFolder), and the result of the last round set with the folder and name of the event
// script and its page (NextDramaPage). Both run once per tick on the mode thread.
#pragma once
#include <cstdint>

#include "state/SceneState.h"
#include "state/Shared.h"

void SetSceneFolder();
void NextDramaPage();
// A random opponent for the endless challenge (the pre-round thread in mode 3).
void PickChallenger();
// Marks the stage-object slots of one half (1: this room, 2: the neighbour room) by their files.
void ScanStageObjects(int half);
// The older round loops' end test.
void CheckRoundEnd();
// Places the drama picture from its motion file (nothing calls it).
void PlaceDramaPicture();

// The human side of a set's result: 2 when player 2 is human by HumanSide 2, 1 when player 1 is
// player-driven and player 2 computer-driven, 2 when the reverse, 0 when there is no single
// human side.
int ResultHumanSide();
// The extra-pack rule for a side (1 or 2).
bool ExtraPackRule(int side);

void ResetSceneFolder();
