// The names the scene composer and the page-text window build their file names from: the stage
// folder and scene kind of the running mode (SetSceneFolder), and the result of the last round
// set with the folder and name of the event script and its page (NextDramaPage). Both run once
// per tick on the mode thread.
//
// The window thread reads the folder and name texts while it draws (under the render lock); they
// are rewritten only when they change, and then under the render lock.
#pragma once
#include <cstdint>

#include "fighter/Shared.h"

extern char StageFolder[52];     // folder of the scene's stage pictures and layers
extern char PrevStageFolder[52]; // StageFolder of the previous call
extern char SceneKind[20];       // "stage", "status", "room", "drama0"

// Folder prefix of the event script and the digit after it; with DramaName and DramaPage they
// form the page path "%s%d\%s_%03d.txt".
extern char DramaFolder[64];
extern Shared<int32_t> DramaFolderNo;
extern char DramaName[64];       // "drama%d", "windrama10", "losedrama%d", "status", "stage", "stand"
extern Shared<int32_t> ResultCode;   // result of the last set: 32 won, 33 lost, 0 undecided
extern int32_t DramaPage;            // page number of the page text, from 0 (mode thread writes)
extern Shared<int32_t> EventPicFrames; // frame count of the event script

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
